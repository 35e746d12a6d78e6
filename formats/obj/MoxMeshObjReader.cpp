// Wavefront OBJ: "v" positions (optionally followed by a colour), "f" faces
// with v, v/vt, v//vn or v/vt/vn references (negative ones count back from
// the last vertex), "l" polylines. Every other statement (vt, vn, g, o, s,
// usemtl, mtllib, p, ...) carries nothing a triangle mesh keeps.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MoxMeshFormatReaders.h"
#include "MoxMeshPolygonTriangulator.h"
#include "MoxMeshTextScanner.h"

namespace {

// Faces of different sizes packed end to end: face f runs from vertices[starts[f]] up to
// vertices[starts[f + 1]]. A triangle 1 2 3 followed by a quad 1 3 4 5 gives starts 0 and 3, and
// the end marker 7 that Finish adds. Until Finish has run, the last face has no end.
struct ObjFaces {
  std::vector<int> vertices;  // references as resolved, 1-based
  std::vector<int> starts;    // start of each face in vertices, plus an end marker
  std::vector<int> lines;     // source line of each face, for forward references
};

// Takes statements one at a time through ParseLine, then Finish once. Positions and polylines go
// straight to the output arrays, while faces and colours wait in the parser: a face may name
// vertices that come later, and whether the colours are kept is known only after the last vertex.
class ObjParser {
 public:
  ObjParser(MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays) : _context(ioContext), _arrays(oArrays) {}

  bool ParseLine(const char* iBegin, const char* iEnd, int iLine) {
    MoxMeshFields fields(iBegin, iEnd);
    const char *kb, *ke;
    if (!fields.Next(kb, ke)) return true;
    const size_t klen = static_cast<size_t>(ke - kb);
    if (klen == 1 && *kb == 'v') return ParseVertex(fields, iLine);
    if (klen == 1 && *kb == 'f') return ParseReferences(fields, iLine, true);
    if (klen == 1 && *kb == 'l') return ParseReferences(fields, iLine, false);
    return true;
  }

  bool Finish(int iLastLine) {
    const long long nbPoints = static_cast<long long>(_arrays.xyz.size() / 3);
    // Only the highest forward reference was recorded, which is enough: if that vertex exists, so
    // do the lower ones. This has to come before the triangulation, which is handed the
    // coordinates that these numbers point into.
    if (_maxForward > nbPoints)
      return _context.FailAtLine(_maxForwardLine, "vertex index " + std::to_string(_maxForward) +
                                                      " out of range (" + std::to_string(nbPoints) + " vertices)");
    if (nbPoints == 0) return _context.FailAtLine(iLastLine, "no vertices");
    _arrays.corners.reserve(_faces.vertices.size());
    MoxMeshPolygonTriangulator triangulator;
    const size_t nbFaces = _faces.starts.size();
    // nbFaces is taken before the marker goes in, so the loop does not take the marker for a face,
    // yet starts[f + 1] exists for the last face too.
    _faces.starts.push_back(static_cast<int>(_faces.vertices.size()));
    for (size_t f = 0; f < nbFaces; ++f) {
      const int* v = _faces.vertices.data() + _faces.starts[f];
      const int n = _faces.starts[f + 1] - _faces.starts[f];
      if (n == 3)
        _arrays.corners.insert(_arrays.corners.end(), v, v + 3);
      else
        triangulator.Triangulate(v, n, _arrays.xyz.data(), _arrays.corners);
    }
    // Colours only when every vertex has one; values above 1 mean a 0-255 scale.
    if (_nbColoured == nbPoints) {
      // A colour written 1 1 1 becomes 255 255 255 while no component in the file exceeds 1, and
      // stays 1 1 1 as soon as one does.
      const double scale = _maxColour > 1.0 ? 1.0 : 255.0;
      _arrays.rgb.resize(_colours.size());
      for (size_t k = 0; k < _colours.size(); ++k)
        _arrays.rgb[k] = static_cast<uint8_t>(std::clamp(std::lround(_colours[k] * scale), 0L, 255L));
    }
    return true;
  }

 private:
  bool ParseVertex(MoxMeshFields& ioFields, int iLine) {
    double values[7];
    int n = 0;
    const char *b, *e;
    while (ioFields.Next(b, e)) {
      // Seven is the length of values, so the test has to precede the store.
      if (n == 7) return _context.FailAtLine(iLine, "vertex with more than 7 fields");
      if (!MoxMeshParseDouble(b, e, values[n])) return _context.FailAtLine(iLine, "non-numeric field " + MoxMeshQuoteField(b, e));
      if (n < 3 && !std::isfinite(values[n]))
        return _context.FailAtLine(iLine, "NaN or infinite coordinate " + MoxMeshQuoteField(b, e));
      ++n;
    }
    if (n < 3) return _context.FailAtLine(iLine, "vertex with " + std::to_string(n) + " coordinates (3 needed)");
    if (_arrays.xyz.size() / 3 >= static_cast<size_t>(kMaxPoints)) return _context.FailAtLine(iLine, "too many vertices");
    _arrays.xyz.insert(_arrays.xyz.end(), values, values + 3);
    if (n == 6 || n == 7) {  // x y z r g b [a]
      // A colour is kept only while the vertices before it had one too. The position is already
      // in, hence the - 1: at the third vertex xyz holds 3 points and _nbColoured must be 2. After
      // one plain vertex the counts cannot meet again, and Finish then drops the colours.
      if (_nbColoured == static_cast<long long>(_arrays.xyz.size() / 3) - 1) {
        for (int k = 3; k < 6; ++k) {
          _colours.push_back(values[k]);
          _maxColour = std::max(_maxColour, values[k]);
        }
        ++_nbColoured;
      }
    }
    return true;
  }

  // Shared by faces and polylines. Face references pile up in _faces.vertices, with start marking
  // where this face begins; a polyline is built in _polyline, which is empty on entry because the
  // previous call cleared it.
  bool ParseReferences(MoxMeshFields& ioFields, int iLine, bool iFace) {
    const long long nbPoints = static_cast<long long>(_arrays.xyz.size() / 3);
    std::vector<int>& out = iFace ? _faces.vertices : _polyline;
    const size_t start = out.size();
    const char *b, *e;
    while (ioFields.Next(b, e)) {
      // Of "7/2/5" only the 7 is parsed; the numbers after the first slash are not even checked.
      const char* slash = static_cast<const char*>(std::memchr(b, '/', static_cast<size_t>(e - b)));
      const char* ve = slash ? slash : e;
      long long index;
      if (!MoxMeshParseInt(b, ve, index)) return _context.FailAtLine(iLine, "non-numeric vertex index " + MoxMeshQuoteField(b, e));
      // With 10 vertices read so far, -1 becomes 10 and -10 becomes 1, while -11 gives 0 and is
      // refused below. The count at this line matters, not the final one, so this cannot wait for
      // Finish.
      if (index < 0) index += nbPoints + 1;
      if (index <= 0 || index > kMaxPoints)
        return _context.FailAtLine(iLine, "vertex index " + std::string(b, ve) + " out of range (" +
                                              std::to_string(nbPoints) + " vertices so far)");
      if (index > nbPoints && index > _maxForward) {  // checked once all vertices are known
        _maxForward = index;
        _maxForwardLine = iLine;
      }
      out.push_back(static_cast<int>(index));
    }
    const size_t n = out.size() - start;
    if (iFace) {
      if (n < 3) return _context.FailAtLine(iLine, "face with " + std::to_string(n) + " vertices (at least 3 needed)");
      // A face of n references makes n - 2 triangles, so this limit on references also keeps the
      // corner count, three per triangle, within an int.
      if (_faces.vertices.size() > static_cast<size_t>(kMaxPoints)) return _context.FailAtLine(iLine, "too many faces");
      _faces.starts.push_back(static_cast<int>(start));
    } else {
      if (n < 2) return _context.FailAtLine(iLine, "line with " + std::to_string(n) + " vertices (at least 2 needed)");
      _arrays.polylines.emplace_back(_polyline.begin(), _polyline.end());
      _polyline.clear();
    }
    return true;
  }

  // 715827882: three times as many coordinates or corners still fit an int.
  static const long long kMaxPoints = 0x7fffffff / 3;
  MoxMeshParseContext& _context;
  MoxMeshArrays& _arrays;
  ObjFaces _faces;
  std::vector<int> _polyline;
  std::vector<double> _colours;
  long long _nbColoured = 0;
  double _maxColour = 0.0;
  long long _maxForward = 0;
  int _maxForwardLine = 0;
};

}  // namespace

bool MoxMeshReadObj(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays) {
  ObjParser parser(ioContext, oArrays);
  MoxMeshTextLines lines(iData, iData + iSize);
  std::string joined;  // a statement continued over lines ending in '\'
  int joinedLine = 0;
  while (lines.Next()) {
    const char* end = MoxMeshStripComment(lines.begin, lines.end);
    const char* last = end;
    while (last > lines.begin && MoxMeshIsBlank(last[-1])) --last;
    // Tested after the comment is cut and trailing blanks are passed over, so a backslash inside a
    // comment continues nothing.
    const bool continued = last > lines.begin && last[-1] == '\\';
    if (continued || !joined.empty()) {
      if (joined.empty()) joinedLine = lines.lineNumber;
      // The backslash gives way to a space, so "f 1 2\" and "3" join as "f 1 2 3 ". That space
      // also keeps joined from being empty during a continuation, which the tests above rely on.
      // Errors name the first line of the statement.
      joined.append(lines.begin, continued ? last - 1 : end);
      joined.push_back(' ');
      if (continued) continue;
      const bool ok = parser.ParseLine(joined.data(), joined.data() + joined.size(), joinedLine);
      joined.clear();
      if (!ok) return false;
      continue;
    }
    if (!parser.ParseLine(lines.begin, end, lines.lineNumber)) return false;
  }
  // The data may end on a continued line; what was gathered is then parsed as it is.
  if (!joined.empty() && !parser.ParseLine(joined.data(), joined.data() + joined.size(), joinedLine)) return false;
  return parser.Finish(lines.lineNumber);
}
