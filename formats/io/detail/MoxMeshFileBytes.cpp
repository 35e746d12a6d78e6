/*
 * Reads a whole file into a string, inflates it when it is gzip data, and prepares text for
 * parsing. Loading takes in the raw bytes first, then their first two decide between inflating and
 * handing them over unchanged. Inflating grows its output in steps under a byte limit. The text
 * clean-up is a separate call on bytes already in memory.
 */
#include "MoxMeshFileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

bool MoxMeshIsGzip(const char* iData, size_t iSize) {
  // The casts matter where plain char is signed: there the second byte would read as negative and
  // never equal 0x8b.
  return iSize >= 2 && static_cast<unsigned char>(iData[0]) == 0x1f && static_cast<unsigned char>(iData[1]) == 0x8b;
}

size_t MoxMeshInflateLimit(size_t iCompressedSize) {
  const size_t kFloor = size_t(64) << 20;
  // The multiple takes over above 1 MiB: 2 MiB may become 128 MiB. The cap at SIZE_MAX keeps the
  // product from wrapping round to a small limit.
  return iCompressedSize > kFloor / 64 ? (iCompressedSize > SIZE_MAX / 64 ? SIZE_MAX : 64 * iCompressedSize) : kFloor;
}

bool MoxMeshGunzip(const char* iData, size_t iSize, std::string& oData, std::string& oMessage, size_t iLimit) {
  oData.clear();
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);
  if (inflateInit2(&stream, 15 + 32) != Z_OK) {  // 32: gzip or zlib header
    oMessage = "cannot start inflating";
    return false;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(iData));
  size_t inLeft = iSize;
  size_t produced = 0;
  // One byte beyond the limit tells a stream that passes it from one that
  // ends on it.
  const size_t capacity = iLimit < SIZE_MAX / 2 ? iLimit + 1 : SIZE_MAX / 2;
  oData.resize(std::min(capacity, iSize < 1024 ? size_t(4096) : 4 * iSize));
  int status = Z_OK;
  for (;;) {
    if (produced > iLimit) {
      oMessage = "gzip data inflates to more than " + std::to_string(iLimit) + " bytes";
      status = Z_DATA_ERROR;
      break;
    }
    if (produced == oData.size()) oData.resize(std::min(capacity, 2 * oData.size()));
    // zlib counts in 32 bits; feed and drain in chunks below that.
    const uInt inChunk = static_cast<uInt>(inLeft < (1u << 30) ? inLeft : (1u << 30));
    const size_t room = oData.size() - produced;
    const uInt outChunk = static_cast<uInt>(room < (1u << 30) ? room : (1u << 30));
    stream.avail_in = inChunk;
    // Set on each pass because a resize may move the buffer; next_in needs no such care, as
    // inflate advances it itself.
    stream.next_out = reinterpret_cast<Bytef*>(&oData[produced]);
    stream.avail_out = outChunk;
    status = inflate(&stream, Z_NO_FLUSH);
    inLeft -= inChunk - stream.avail_in;
    produced += outChunk - stream.avail_out;
    if (status == Z_STREAM_END) {
      // Concatenated members (as "cat a.gz b.gz" makes) go on.
      if (inLeft == 0) break;
      if (!MoxMeshIsGzip(reinterpret_cast<const char*>(stream.next_in), inLeft)) break;  // trailing bytes
      // Leaves next_in and produced as they are, so the next member is read where the last ended
      // and its output is appended.
      inflateReset(&stream);
      continue;
    }
    // No progress with the input used up and output room left means the stream stops short.
    if (status == Z_BUF_ERROR && inLeft == 0 && stream.avail_out != 0) {
      oMessage = "truncated gzip data";
      break;
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
      oMessage = std::string("corrupt gzip data") + (stream.msg ? std::string(" (") + stream.msg + ")" : "");
      break;
    }
  }
  inflateEnd(&stream);
  // A stream that ends breaks out before the check at the top of the loop: with a limit of 100, a
  // result of 101 bytes is caught here.
  if (status == Z_STREAM_END && produced > iLimit) {  // the last bytes filled the spare one
    oMessage = "gzip data inflates to more than " + std::to_string(iLimit) + " bytes";
    status = Z_DATA_ERROR;
  }
  if (status != Z_STREAM_END) {
    oData.clear();
    if (oMessage.empty()) oMessage = "truncated gzip data";
    return false;
  }
  oData.resize(produced);
  return true;
}

bool MoxMeshLoadFileBytes(const char* iPath, std::string& oData, std::string& oMessage, size_t iMaxInflated) {
  oData.clear();
  struct stat info;
  if (stat(iPath, &info) != 0) {
    oMessage = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    oMessage = "is a directory";
    return false;
  }
  const int fd = open(iPath, O_RDONLY);
  if (fd < 0) {
    oMessage = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  // Regular files are read straight into a buffer of their size; pipes and
  // the like grow it as they go.
  std::string raw;
  raw.resize(S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 1 << 16);
  size_t done = 0;
  for (;;) {
    // A read of zero bytes would look like the end of the file, so there must be room. A 1000-byte
    // file fills its buffer, which grows to 2000 before the read that returns 0.
    if (done == raw.size()) raw.resize(2 * raw.size());
    const ssize_t n = read(fd, &raw[done], raw.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close, which may change errno.
      oMessage = std::string("read error: ") + std::strerror(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  raw.resize(done);
  if (MoxMeshIsGzip(raw.data(), raw.size()))
    return MoxMeshGunzip(raw.data(), raw.size(), oData, oMessage,
                         iMaxInflated ? iMaxInflated : MoxMeshInflateLimit(raw.size()));
  oData.swap(raw);
  return true;
}

bool MoxMeshHasUtf8Mark(const char* iData, size_t iSize) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(iData);
  return iSize >= 3 && u[0] == 0xef && u[1] == 0xbb && u[2] == 0xbf;
}

bool MoxMeshHasUtf16Mark(const char* iData, size_t iSize) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(iData);
  return iSize >= 2 && ((u[0] == 0xfe && u[1] == 0xff) || (u[0] == 0xff && u[1] == 0xfe));
}

void MoxMeshNormaliseText(std::string& ioData) {
  const size_t n = ioData.size();
  const unsigned char* u = reinterpret_cast<const unsigned char*>(ioData.data());
  if (MoxMeshHasUtf16Mark(ioData.data(), n)) {
    const bool bigEndian = u[0] == 0xfe;
    std::string narrow;
    narrow.reserve(n / 2);
    // Starts past the mark and drops an odd last byte. After FE FF, the bytes 00 41 give 65, 'A',
    // while 20 AC gives 8364 and so '?'.
    for (size_t i = 2; i + 1 < n; i += 2) {
      const unsigned code = bigEndian ? (u[i] << 8 | u[i + 1]) : (u[i + 1] << 8 | u[i]);
      narrow.push_back(code < 256 ? static_cast<char>(code) : '?');
    }
    ioData.swap(narrow);
  } else if (MoxMeshHasUtf8Mark(ioData.data(), n)) {
    ioData.erase(0, 3);
  }
  // Lone carriage returns: only when the text has no '\n' near its start.
  const size_t probe = ioData.size() < 4096 ? ioData.size() : 4096;
  // Text with "\r\n" inside the probe keeps its bytes, and so does empty text, where neither
  // search finds anything.
  if (std::memchr(ioData.data(), '\n', probe) == nullptr && std::memchr(ioData.data(), '\r', probe) != nullptr)
    for (char& c : ioData)
      if (c == '\r') c = '\n';
}
