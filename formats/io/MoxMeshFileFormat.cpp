/*
 * Tells mesh formats apart in two independent ways, by the lower-cased extension of a path or by
 * the leading bytes of the data. The byte check tries the size arithmetic of binary STL first and
 * then compares the first word of the text with known keywords. Nothing here opens a file or keeps
 * state.
 */
#include "MoxMeshFileFormat.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

std::string LowerExtension(const std::string& iName) {
  const size_t slash = iName.find_last_of('/');
  const size_t dot = iName.find_last_of('.');
  // A dot before the last slash belongs to a directory, so "out.d/mesh" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  std::string ext = iName.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The first line that is neither blank nor a '#' comment, as a word.
std::string FirstWord(const char* iData, size_t iSize) {
  size_t i = 0;
  while (i < iSize) {
    while (i < iSize && std::isspace(static_cast<unsigned char>(iData[i]))) ++i;
    if (i < iSize && iData[i] == '#') {
      while (i < iSize && iData[i] != '\n') ++i;
      continue;
    }
    break;
  }
  // The word is cut at 64 characters, more than any keyword it is compared with, so binary data
  // without white space is not copied at length.
  size_t j = i;
  while (j < iSize && j - i < 64 && !std::isspace(static_cast<unsigned char>(iData[j])) && iData[j] != '#') ++j;
  return std::string(iData + i, j - i);
}

bool IsOffKeyword(const std::string& iWord) {
  if (iWord.size() < 3 || iWord.compare(iWord.size() - 3, 3, "OFF") != 0) return false;
  // The letters before "OFF" are checked one by one: "COFF" passes on its 'C', and plain "OFF" has
  // none to check.
  for (size_t k = 0; k + 3 < iWord.size(); ++k)
    if (!std::strchr("STCN4n", iWord[k])) return false;
  return true;
}

}  // namespace

MoxMeshFileFormat MoxMeshFileFormatOfPath(const char* iPath, bool& oGzip) {
  std::string name = iPath ? iPath : "";
  oGzip = LowerExtension(name) == "gz";
  if (oGzip) name.erase(name.size() - 3);
  const std::string ext = LowerExtension(name);
  if (ext == "obj") return eMoxMeshObj;
  if (ext == "ply") return eMoxMeshPly;
  if (ext == "stl") return eMoxMeshStl;
  if (ext == "off") return eMoxMeshOff;
  return eMoxMeshUnknown;
}

MoxMeshFileFormat MoxMeshFileFormatOfContent(const char* iData, size_t iSize) {
  if (iSize >= 84) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(iData) + 80;
    // The triangle count is little-endian at byte 80, and each triangle takes 50 bytes, so 2
    // triangles need exactly 184 bytes. This runs before the "solid" test because a binary header
    // may begin with that word too.
    const unsigned long long n = b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned long long>(b[3]) << 24;
    if (iSize == 84 + 50 * n) return eMoxMeshStl;
  }
  // A UTF-8 byte-order mark may precede any of the text keywords.
  const unsigned char* u = reinterpret_cast<const unsigned char*>(iData);
  if (iSize >= 3 && u[0] == 0xef && u[1] == 0xbb && u[2] == 0xbf) {
    iData += 3;
    iSize -= 3;
  }
  const std::string word = FirstWord(iData, iSize);
  if (word == "ply" && iSize >= 4 && (iData[3] == '\n' || iData[3] == '\r')) return eMoxMeshPly;
  if (IsOffKeyword(word)) return eMoxMeshOff;
  if (word == "solid") return eMoxMeshStl;
  static const char* const kObjStatements[] = {"v", "vt", "vn", "f", "o", "g", "mtllib", "usemtl", "s", "l"};
  for (const char* s : kObjStatements)
    if (word == s) return eMoxMeshObj;
  return eMoxMeshUnknown;
}

const char* MoxMeshFileFormatName(MoxMeshFileFormat iFormat) {
  switch (iFormat) {
    case eMoxMeshObj: return "OBJ";
    case eMoxMeshPly: return "PLY";
    case eMoxMeshStl: return "STL";
    case eMoxMeshOff: return "OFF";
    default: return "unknown";
  }
}
