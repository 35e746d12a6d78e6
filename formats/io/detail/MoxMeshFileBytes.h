#pragma once
// Whole files in memory: reading (gzip data is inflated whatever the file is
// called), and the text clean-ups the parsers rely on.

#include <cstddef>
#include <string>

// Reads iPath into oData, inflating gzip (or zlib-wrapped) data up to
// iMaxInflated bytes (0: MoxMeshInflateLimit). On failure oMessage says why
// ("cannot open: No such file or directory", "corrupt gzip data", ...).
bool MoxMeshLoadFileBytes(const char* iPath, std::string& oData, std::string& oMessage, size_t iMaxInflated = 0);

// The most bytes that iCompressedSize bytes of gzip data may inflate to:
// 64 times as many, and at least 64 MiB. Meshes compress 2 to 10 times; a
// small file that inflates to gigabytes is a bomb, not a scan.
size_t MoxMeshInflateLimit(size_t iCompressedSize);

// Inflates the gzip stream(s) [iData, iData + iSize) into oData, failing
// ("inflates to more than N bytes") once the output passes iLimit bytes.
bool MoxMeshGunzip(const char* iData, size_t iSize, std::string& oData, std::string& oMessage, size_t iLimit);

// Whether the data starts with the gzip magic bytes.
bool MoxMeshIsGzip(const char* iData, size_t iSize);

// Whether the data starts with a UTF-8 byte-order mark (EF BB BF).
bool MoxMeshHasUtf8Mark(const char* iData, size_t iSize);
// Whether the data starts with a UTF-16 byte-order mark of either order.
bool MoxMeshHasUtf16Mark(const char* iData, size_t iSize);

// Text as the parsers want it (text formats only: it changes bytes): UTF-16 with a byte-order mark becomes 8-bit
// (characters above 255 become '?', which no format uses outside names), a
// UTF-8 byte-order mark is dropped, and text whose lines end in a lone '\r'
// gets '\n' instead.
void MoxMeshNormaliseText(std::string& ioData);
