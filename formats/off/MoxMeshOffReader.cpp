// OFF and its variants named by prefixes of the keyword (C: colours, N:
// normals, ST: texture coordinates): a keyword line, "nbVertices nbFaces
// [nbEdges]", one vertex per line, then one face per line ("n i1 ... in",
// 0-based, optionally followed by a face colour). '#' starts a comment.
// The 4D and n-dimensional variants and binary OFF are refused.

#include <algorithm>
#include <cmath>
#include <string>

#include "MoxMeshFormatReaders.h"
#include "MoxMeshPolygonTriangulator.h"
#include "MoxMeshTextScanner.h"

namespace {

// 715827882, so that three times a count, as for coordinates or corners, still fits an int.
const long long kMaxCount = 0x7fffffff / 3;

// The prefixes that change how a vertex line is read: ReadVertices needs them to know whether
// colours are present and at which field they start.
struct OffKeyword {
  bool colours = false;
  bool normals = false;
};

// [ST][C][N][4][n]OFF; FALSE when the field is no OFF keyword at all.
bool ParseKeyword(const std::string& iWord, OffKeyword& oKeyword, bool& oSupported) {
  if (iWord.size() < 3 || iWord.compare(iWord.size() - 3, 3, "OFF") != 0) return false;
  std::string prefix = iWord.substr(0, iWord.size() - 3);
  oSupported = true;
  // Prefixes are peeled off from the left in one fixed order. "STCNOFF" leaves nothing and is
  // accepted; "NCOFF" loses its N, keeps a C that is no longer looked for, and is refused.
  if (prefix.compare(0, 2, "ST") == 0) prefix.erase(0, 2);
  if (!prefix.empty() && prefix[0] == 'C') { oKeyword.colours = true; prefix.erase(0, 1); }
  if (!prefix.empty() && prefix[0] == 'N') { oKeyword.normals = true; prefix.erase(0, 1); }
  // A rest of "4", "n" or "4n" is a genuine OFF keyword, so the result is still true and Parse can
  // say that the variant is unsupported rather than that the header is missing.
  if (!prefix.empty() && (prefix == "4" || prefix == "n" || prefix == "4n")) oSupported = false;
  else if (!prefix.empty()) return false;
  return true;
}

// Parse handles the header and then calls ReadVertices and ReadFaces, which go on from the same
// line position. They move forward through NextLine, which sets _lines and _end together. Values
// are appended to the output arrays as they are read, so a failed parse can leave them partly
// filled.
class OffParser {
 public:
  OffParser(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays)
      : _lines(iData, iData + iSize), _context(ioContext), _arrays(oArrays) {}

  bool Parse() {
    if (!NextLine()) return _context.Fail("no OFF header");
    MoxMeshFields fields(_lines.begin, _end);
    const char *b = _lines.begin, *e = _lines.begin;
    fields.Next(b, e);
    bool supported = false;
    OffKeyword keyword;
    if (!ParseKeyword(std::string(b, e), keyword, supported))
      return _context.FailAtLine(_lines.lineNumber, "missing 'OFF' header, found " + MoxMeshQuoteField(b, e));
    if (!supported) return _context.FailAtLine(_lines.lineNumber, MoxMeshQuoteField(b, e) + " (not 3D) is not supported");
    // Both "OFF" alone on its line and "OFF 8 6 12" are accepted; in the second case the scan
    // simply goes on after the keyword.
    if (fields.AtEnd()) {  // counts on the next line, as usual
      if (!NextLine()) return _context.FailAtLine(_lines.lineNumber, "truncated: no vertex and face counts");
      fields = MoxMeshFields(_lines.begin, _end);
    }
    if (fields.Next(b, e) && Is(b, e, "BINARY")) return _context.FailAtLine(_lines.lineNumber, "binary OFF is not supported");
    // The first field was consumed to compare it with BINARY. Scanning again from its first byte
    // gives it back, otherwise the vertex count would be lost.
    fields = MoxMeshFields(b, _end);
    // The third count, the edges, is optional: it is checked like the others when present, but
    // nothing uses it.
    long long counts[3] = {0, 0, 0};
    int nbCounts = 0;
    while (nbCounts < 3 && fields.Next(b, e)) {
      if (!MoxMeshParseInt(b, e, counts[nbCounts]) || counts[nbCounts] < 0)
        return _context.FailAtLine(_lines.lineNumber, "count " + MoxMeshQuoteField(b, e) + " is not a non-negative integer");
      if (counts[nbCounts] > kMaxCount)
        return _context.FailAtLine(_lines.lineNumber, "count " + MoxMeshQuoteField(b, e) + " is too large");
      ++nbCounts;
    }
    if (nbCounts < 2) return _context.FailAtLine(_lines.lineNumber, "vertex and face counts needed");
    if (counts[0] == 0) return _context.FailAtLine(_lines.lineNumber, "no vertices");
    // The order matters beyond the file layout: ReadFaces passes the positions to the
    // triangulator, so they must be complete by then.
    return ReadVertices(counts[0], keyword) && ReadFaces(counts[0], counts[1]);
  }

 private:
  static bool Is(const char* iBegin, const char* iEnd, const char* iWord) { return std::string(iBegin, iEnd) == iWord; }

  // The next line with something on it once its comment is cut.
  bool NextLine() {
    // Callers must scan up to _end and not _lines.end, which still includes the comment.
    while (_lines.Next()) {
      _end = MoxMeshStripComment(_lines.begin, _lines.end);
      if (!MoxMeshIsBlankLine(_lines.begin, _end)) return true;
    }
    return false;
  }

  bool ReadVertices(long long iNb, const OffKeyword& iKeyword) {
    // A vertex line takes at least 6 bytes: the count may be a lie.
    _arrays.xyz.reserve(3 * static_cast<size_t>(std::min<unsigned long long>(iNb, _lines.Left() / 6 + 1)));
    std::vector<double> colours;
    long long nbColoured = 0;
    double maxColour = 0.0;
    for (long long i = 0; i < iNb; ++i) {
      if (!NextLine())
        return _context.FailAtLine(_lines.lineNumber, "truncated: " + std::to_string(i) + " of " + std::to_string(iNb) + " vertices");
      MoxMeshFields fields(_lines.begin, _end);
      double values[10];
      int n = 0;
      const char *b, *e;
      // Ten fields make room for a position, a normal and a colour with alpha; whatever follows
      // them on the line is not read.
      while (n < 10 && fields.Next(b, e)) {
        if (!MoxMeshParseDouble(b, e, values[n]))
          return _context.FailAtLine(_lines.lineNumber, "non-numeric field " + MoxMeshQuoteField(b, e));
        if (n < 3 && !std::isfinite(values[n]))
          return _context.FailAtLine(_lines.lineNumber, "NaN or infinite coordinate " + MoxMeshQuoteField(b, e));
        ++n;
      }
      if (n < 3) return _context.FailAtLine(_lines.lineNumber, "vertex with " + std::to_string(n) + " coordinates (3 needed)");
      _arrays.xyz.insert(_arrays.xyz.end(), values, values + 3);
      const int c = iKeyword.normals ? 6 : 3;  // colour after position and normal
      // With both C and N, fields 0-2 are the position, 3-5 the normal and 6-8 the colour, so n
      // must reach 9. A single colour-map index falls short of that. The test against i stops
      // collecting after the first vertex without a colour.
      if (iKeyword.colours && n >= c + 3 && nbColoured == i) {
        for (int k = c; k < c + 3; ++k) {
          colours.push_back(values[k]);
          maxColour = std::max(maxColour, values[k]);
        }
        ++nbColoured;
      }
    }
    // Colours only when every vertex has one (not a colour-map index); values
    // above 1 mean a 0-255 scale.
    if (iKeyword.colours && nbColoured == iNb) {
      const double scale = maxColour > 1.0 ? 1.0 : 255.0;
      _arrays.rgb.resize(colours.size());
      for (size_t k = 0; k < colours.size(); ++k)
        _arrays.rgb[k] = static_cast<uint8_t>(std::clamp(std::lround(colours[k] * scale), 0L, 255L));
    }
    return true;
  }

  bool ReadFaces(long long iNbVertices, long long iNb) {
    // The shortest triangle line, "3 0 1 2" and its line end, takes 8 bytes, so the reservation is
    // bounded by the text that is left and not by the declared count.
    _arrays.corners.reserve(3 * static_cast<size_t>(std::min<unsigned long long>(iNb, _lines.Left() / 8 + 1)));
    MoxMeshPolygonTriangulator triangulator;
    std::vector<int> polygon;
    for (long long i = 0; i < iNb; ++i) {
      if (!NextLine())
        return _context.FailAtLine(_lines.lineNumber, "truncated: " + std::to_string(i) + " of " + std::to_string(iNb) + " faces");
      const int line = _lines.lineNumber;
      MoxMeshFields fields(_lines.begin, _end);
      const char *b = _lines.begin, *e = _lines.begin;
      fields.Next(b, e);
      long long n;
      if (!MoxMeshParseInt(b, e, n) || n < 0)
        return _context.FailAtLine(line, "face size " + MoxMeshQuoteField(b, e) + " is not a non-negative integer");
      if (n < 3) return _context.FailAtLine(line, "face with " + std::to_string(n) + " vertices (at least 3 needed)");
      polygon.clear();
      // An oversized n does no harm by itself: polygon grows only with fields that are really
      // there, and the first missing one ends the read.
      for (long long k = 0; k < n; ++k) {
        if (!fields.Next(b, e))
          return _context.FailAtLine(line, "face with " + std::to_string(k) + " of its " + std::to_string(n) + " vertex indices");
        long long index;
        if (!MoxMeshParseInt(b, e, index)) return _context.FailAtLine(line, "non-numeric vertex index " + MoxMeshQuoteField(b, e));
        if (index < 0 || index >= iNbVertices)
          return _context.FailAtLine(line, "vertex index " + std::to_string(index) + " out of range (" +
                                               std::to_string(iNbVertices) + " vertices)");
        // OFF counts vertices from 0, the mesh arrays from 1.
        polygon.push_back(static_cast<int>(index + 1));
      }
      // A polygon of n corners becomes n - 2 triangles: 5 indices add 3 * 3 = 9 corners. The total
      // is checked before anything is appended, so that it stays within an int.
      if (_arrays.corners.size() + 3 * static_cast<size_t>(n - 2) > static_cast<size_t>(3 * kMaxCount))
        return _context.FailAtLine(line, "too many triangles");
      if (n == 3)
        _arrays.corners.insert(_arrays.corners.end(), polygon.begin(), polygon.end());
      else
        triangulator.Triangulate(polygon.data(), static_cast<int>(n), _arrays.xyz.data(), _arrays.corners);
      // Anything after the indices is a face colour, which a mesh does not keep.
    }
    return true;
  }

  MoxMeshTextLines _lines;
  const char* _end = nullptr;  // end of the current line without its comment
  MoxMeshParseContext& _context;
  MoxMeshArrays& _arrays;
};

}  // namespace

bool MoxMeshReadOff(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays) {
  OffParser parser(iData, iSize, ioContext, oArrays);
  return parser.Parse();
}
