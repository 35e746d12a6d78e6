// STL, binary (80-byte header, triangle count, 50 bytes per triangle) or
// ASCII ("solid ... facet normal ... outer loop / vertex x y z ... endloop
// endfacet ... endsolid", several solids allowed). Corners at exactly the
// same position become one vertex.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "MoxMeshFileBytes.h"
#include "MoxMeshFormatReaders.h"
#include "MoxMeshPointWelder.h"
#include "MoxMeshTextScanner.h"

namespace {

// 80 bytes of free header plus the 4-byte triangle count.
const size_t kHeaderSize = 84;
// 12 bytes of normal, 36 of corner coordinates and 2 trailing bytes that the reader skips.
const size_t kTriangleSize = 50;
// Keeps the number of corners within a signed 32-bit int: 715827882 triangles have 2147483646
// corners.
const uint32_t kMaxTriangles = 0x7fffffff / 3;

// Assembles the count byte by byte, so the result doesn't depend on the machine's byte order:
// bytes 2 1 0 0 give 2 + 256 = 258. The caller must have checked that at least 84 bytes are there.
uint32_t TriangleCountOf(const char* iData) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(iData) + 80;
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// "solid" first and no NUL byte early on: binary headers that start with
// "solid" are followed by a binary count and coordinates.
bool LooksAscii(const char* iData, size_t iSize) {
  // Leading blanks are skipped before the word is compared, but the NUL search below still covers
  // the first 512 bytes from the start of the data.
  size_t i = 0;
  while (i < iSize && MoxMeshIsBlank(iData[i])) ++i;
  if (iSize - i < 5 || std::memcmp(iData + i, "solid", 5) != 0) return false;
  return std::memchr(iData, 0, iSize < 512 ? iSize : 512) == nullptr;
}

// Demands an exact size before it reads any triangle, so the loop can copy records without further
// bounds checks. Corner numbers come from the welder, which is built on oArrays.xyz; a failure
// midway leaves the arrays partly filled.
bool ReadBinary(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays) {
  if (iSize < kHeaderSize) return ioContext.FailAtByte(static_cast<int64_t>(iSize), "truncated binary STL header");
  const uint32_t n = TriangleCountOf(iData);
  // Computed in 64 bits, since a damaged count near 4294967295 times 50 would wrap in 32 bits and
  // could pass the size check.
  const uint64_t needed = kHeaderSize + uint64_t(n) * kTriangleSize;
  if (iSize < needed)
    return ioContext.FailAtByte(static_cast<int64_t>(iSize), "truncated: " + std::to_string(n) +
                                                                 " triangles need " + std::to_string(needed) +
                                                                 " bytes, the file has " + std::to_string(iSize));
  if (iSize > needed)
    return ioContext.FailAtByte(static_cast<int64_t>(needed), std::to_string(iSize - needed) + " bytes after the " +
                                                                  std::to_string(n) + " declared triangles");
  if (n > kMaxTriangles) return ioContext.FailAtByte(80, "too many triangles");
  if (n == 0) return ioContext.FailAtByte(80, "no triangles");
  oArrays.corners.reserve(3 * size_t(n));
  oArrays.xyz.reserve(3 * size_t(n) / 2 + 3);  // closed meshes have about half as many vertices as triangles
  MoxMeshPointWelder welder(oArrays.xyz, size_t(n) / 2 + 1);
  // Set only for binary input; ReadAscii parses doubles and leaves the flag alone.
  oArrays.singlePrecision = true;
  for (uint32_t t = 0; t < n; ++t) {
    const size_t offset = kHeaderSize + size_t(t) * kTriangleSize;
    float c[9];
    // Copied with memcpy because records of 50 bytes put the floats at addresses that need not be
    // multiples of 4.
    std::memcpy(c, iData + offset + 12, sizeof c);  // after the facet normal
    for (int k = 0; k < 9; ++k)
      if (!std::isfinite(c[k]))
        return ioContext.FailAtByte(static_cast<int64_t>(offset + 12 + 4 * k), "NaN or infinite coordinate");
    for (int k = 0; k < 3; ++k) oArrays.corners.push_back(welder.Weld(c[3 * k], c[3 * k + 1], c[3 * k + 2]));
  }
  return true;
}

// The lengths must agree too, so "solid" doesn't match "solids" and the comparison never runs past
// the field. Case matters.
bool Is(const char* iBegin, const char* iEnd, const char* iWord) {
  const size_t n = std::strlen(iWord);
  return static_cast<size_t>(iEnd - iBegin) == n && std::memcmp(iBegin, iWord, n) == 0;
}

// Runs a state machine over the lines, with the first field of each as keyword: outside, in solid,
// in facet, in loop, after loop, and back to in solid. Blank lines are skipped. Only vertex lines
// have their further fields examined, so solid names and facet normals are ignored. One welder
// serves all solids, hence equal positions are shared across them.
bool ReadAscii(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays) {
  MoxMeshPointWelder welder(oArrays.xyz, iSize / 200 + 1);  // about 250 bytes of text per facet
  MoxMeshTextLines lines(iData, iData + iSize);
  enum { eOutside, eInSolid, eInFacet, eInLoop, eAfterLoop } state = eOutside;
  int nbLoopVertices = 0;
  int corners[3];
  while (lines.Next()) {
    const int line = lines.lineNumber;
    MoxMeshFields fields(lines.begin, lines.end);
    const char *b, *e;
    if (!fields.Next(b, e)) continue;
    // Built now because the vertex branch moves b and e on to the coordinates.
    const std::string unexpected = "unexpected " + MoxMeshQuoteField(b, e);
    if (Is(b, e, "solid")) {
      if (state != eOutside) return ioContext.FailAtLine(line, unexpected + " inside a solid");
      state = eInSolid;
    } else if (Is(b, e, "endsolid")) {
      if (state != eInSolid) return ioContext.FailAtLine(line, unexpected + (state == eOutside ? "" : " inside a facet"));
      // Back outside, so another "solid" may follow.
      state = eOutside;
    } else if (Is(b, e, "facet")) {
      if (state != eInSolid) return ioContext.FailAtLine(line, unexpected);
      state = eInFacet;
    } else if (Is(b, e, "outer")) {
      if (state != eInFacet) return ioContext.FailAtLine(line, unexpected);
      state = eInLoop;
      // Each loop starts its own count; without this the second facet would be refused for having
      // too many vertices.
      nbLoopVertices = 0;
    } else if (Is(b, e, "vertex")) {
      if (state != eInLoop) return ioContext.FailAtLine(line, unexpected + " outside a loop");
      if (nbLoopVertices == 3) return ioContext.FailAtLine(line, "facet with more than 3 vertices");
      double p[3];
      for (double& c : p) {
        if (!fields.Next(b, e)) return ioContext.FailAtLine(line, "vertex with fewer than 3 coordinates");
        if (!MoxMeshParseDouble(b, e, c)) return ioContext.FailAtLine(line, "non-numeric field " + MoxMeshQuoteField(b, e));
        if (!std::isfinite(c)) return ioContext.FailAtLine(line, "NaN or infinite coordinate " + MoxMeshQuoteField(b, e));
      }
      if (!fields.AtEnd()) return ioContext.FailAtLine(line, "vertex with more than 3 coordinates");
      // The total grows by three at "endloop", so a full array is noticed at the first vertex of
      // the next facet.
      if (oArrays.corners.size() >= 3 * size_t(kMaxTriangles)) return ioContext.FailAtLine(line, "too many triangles");
      // Corners wait in the local array until the loop closes with exactly three, so the output
      // gets whole triangles only.
      corners[nbLoopVertices++] = welder.Weld(p[0], p[1], p[2]);
    } else if (Is(b, e, "endloop")) {
      if (state != eInLoop) return ioContext.FailAtLine(line, unexpected);
      if (nbLoopVertices != 3)
        return ioContext.FailAtLine(line, "facet with " + std::to_string(nbLoopVertices) + " vertices (3 needed)");
      oArrays.corners.insert(oArrays.corners.end(), corners, corners + 3);
      state = eAfterLoop;
    } else if (Is(b, e, "endfacet")) {
      if (state != eAfterLoop) return ioContext.FailAtLine(line, unexpected);
      state = eInSolid;
    } else {
      return ioContext.FailAtLine(line, unexpected);
    }
  }
  // The text ended within a solid. A solid without facets is accepted, provided some other solid
  // brings triangles.
  if (state != eOutside) return ioContext.FailAtLine(lines.lineNumber, "truncated: no 'endsolid'");
  if (oArrays.corners.empty()) return ioContext.FailAtLine(lines.lineNumber, "no triangles");
  return true;
}

}  // namespace

bool MoxMeshReadStl(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays) {
  // Binary files may start with "solid" too; a size that matches the binary
  // triangle count settles it.
  const bool sizeMatches = iSize >= kHeaderSize && iSize == kHeaderSize + uint64_t(TriangleCountOf(iData)) * kTriangleSize;
  if (!sizeMatches) {
    // A UTF-8 byte-order mark may precede "solid"; line numbers are unchanged.
    const size_t mark = MoxMeshHasUtf8Mark(iData, iSize) ? 3 : 0;
    if (LooksAscii(iData + mark, iSize - mark)) return ReadAscii(iData + mark, iSize - mark, ioContext, oArrays);
  }
  // Also takes input that is neither ASCII nor of matching size, so that its size checks produce
  // the error message.
  return ReadBinary(iData, iSize, ioContext, oArrays);
}
