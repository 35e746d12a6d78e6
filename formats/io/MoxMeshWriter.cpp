/*
 * Checks mesh arrays against the target format and writes them through a temporary output file.
 * The mesh overload of Write copies the MoxCldPolygon into arrays and calls the array overload,
 * which gathers pointers to the arrays and to the extras of the options into one MoxMeshWriteData.
 * WriteData runs the checks before it opens the output, so refused data creates no file. The
 * pointers refer to the caller's arrays, which must stay unchanged until Write returns.
 */
#include "MoxMeshWriter.h"

#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include "MoxCldPolygon.h"
#include "MoxMeshFileFormat.h"
#include "MoxMeshFormatWriters.h"
#include "MoxMeshOutputFile.h"

namespace {

// A PLY property name must be one word that does not clash with the names
// the writer uses itself.
bool IsValidPropertyName(const std::string& iName) {
  if (iName.empty()) return false;
  // A PLY header separates its words by spaces, so a space would split the name. Bytes above 127
  // fail as well: where char is signed they are negative and fail the first test, elsewhere the
  // second.
  for (char c : iName)
    if (c <= ' ' || c > '~') return false;
  // The comparison is case-sensitive, so "X" is accepted while "x" is not.
  static const char* const kTaken[] = {"x", "y", "z", "red", "green", "blue"};
  for (const char* t : kTaken)
    if (iName == t) return false;
  return true;
}

// Binary STL and float PLY store floats: a coordinate beyond their range
// would be written as infinity, which no reader takes back.
bool FitsFloat(const double* iPoint) {
  // A double slightly above the limit that would still round down to it is refused too, which
  // keeps the test simple and on the strict side.
  const double kMaxFloat = static_cast<double>(std::numeric_limits<float>::max());
  return std::fabs(iPoint[0]) <= kMaxFloat && std::fabs(iPoint[1]) <= kMaxFloat && std::fabs(iPoint[2]) <= kMaxFloat;
}

std::string BeyondFloat(int iVertex, const char* iWhere) {
  return "vertex " + std::to_string(iVertex) + " has a coordinate beyond single precision, which " + iWhere +
         " stores (ASCII STL, double PLY, OBJ and OFF keep it)";
}

// Binary STL writes the corners of triangles only.
std::string CheckSinglePrecision(const std::vector<double>& iXYZ, const std::vector<int>& iCorners) {
  // Vertex v starts at index 3 * (v - 1), so vertex 5 starts at 12. The corners must have passed
  // the range check of CheckData before they are used as indices here. A vertex that no triangle
  // uses may lie beyond the float range.
  for (int v : iCorners)
    if (!FitsFloat(&iXYZ[3 * static_cast<size_t>(v - 1)])) return BeyondFloat(v, "binary STL");
  return std::string();
}

std::string CheckSinglePrecision(const std::vector<double>& iXYZ) {
  // Float PLY stores the unused vertices as well, so the whole array is tested. Its size must be a
  // multiple of 3, or the last step would read past the end.
  for (size_t v = 0; 3 * v < iXYZ.size(); ++v)
    if (!FitsFloat(&iXYZ[3 * v])) return BeyondFloat(static_cast<int>(v + 1), "float PLY");
  return std::string();
}

// The reason the data cannot be written to iFormat, or "" when it can.
std::string CheckData(const MoxMeshWriteData& iData, MoxMeshFileFormat iFormat) {
  const std::vector<double>& xyz = *iData.xyz;
  const std::vector<int>& corners = *iData.corners;
  // The order of the checks matters: the sizes come first because the later ones divide by 3, and
  // the ranges come before the precision checks that index with the corners.
  if (xyz.size() % 3 != 0) return "coordinate count is not a multiple of 3";
  if (corners.size() % 3 != 0) return "corner count is not a multiple of 3";
  // The limit is 715827882 vertices or triangles, so that three times the count still fits in an
  // int.
  if (xyz.size() / 3 > 0x7fffffff / 3 || corners.size() / 3 > 0x7fffffff / 3) return "too many vertices or triangles";
  const long long nbPoints = static_cast<long long>(xyz.size() / 3);
  if (nbPoints == 0) return "no vertices to write";
  // The message gives the 1-based vertex: a bad value at index 7 is reported at vertex 3.
  for (size_t k = 0; k < xyz.size(); ++k)
    if (!std::isfinite(xyz[k])) return "NaN or infinite coordinate at vertex " + std::to_string(k / 3 + 1);
  for (size_t k = 0; k < corners.size(); ++k)
    if (corners[k] < 1 || corners[k] > nbPoints)
      return "triangle " + std::to_string(k / 3 + 1) + " has vertex " + std::to_string(corners[k]) + " out of range (" +
             std::to_string(nbPoints) + " vertices)";
  for (const MoxMeshVertexProperty* p : iData.properties) {
    if (!IsValidPropertyName(p->name)) return "property name '" + p->name + "' is not a single free word";
    if (static_cast<long long>(p->values.size()) != nbPoints)
      return "property '" + p->name + "' has " + std::to_string(p->values.size()) + " values for " +
             std::to_string(nbPoints) + " vertices";
  }
  // Properties come from both the arrays and the options. An option that repeats a name already in
  // the arrays is an error, whereas option colours replace those of the arrays.
  for (size_t i = 0; i < iData.properties.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (iData.properties[i]->name == iData.properties[j]->name)
        return "property '" + iData.properties[i]->name + "' given twice";
  if (iData.rgb && static_cast<long long>(iData.rgb->size()) != 3 * nbPoints)
    return "colour array has " + std::to_string(iData.rgb->size()) + " values for " + std::to_string(nbPoints) +
           " vertices";
  for (const std::vector<int>* polyline : iData.polylines) {
    if (polyline->size() < 2) return "polyline with fewer than 2 vertices";
    for (int v : *polyline)
      if (v < 1 || v > nbPoints)
        return "polyline vertex " + std::to_string(v) + " out of range (" + std::to_string(nbPoints) + " vertices)";
  }
  // The checks above hold for any format; from here on they concern what the chosen one can store.
  const std::string format = MoxMeshFileFormatName(iFormat);
  if (!iData.properties.empty() && iFormat != eMoxMeshPly) return format + " cannot store per-vertex properties (PLY can)";
  if (iData.rgb && iFormat == eMoxMeshStl) return "STL cannot store colours (PLY, OBJ and OFF can)";
  if (!iData.polylines.empty() && iFormat != eMoxMeshPly && iFormat != eMoxMeshObj)
    return format + " cannot store polylines (PLY and OBJ can)";
  if (iFormat == eMoxMeshStl && corners.empty()) return "STL cannot store a mesh without triangles";
  if (iFormat == eMoxMeshStl && iData.binary) return CheckSinglePrecision(xyz, corners);
  if (iFormat == eMoxMeshPly && iData.singlePrecision) return CheckSinglePrecision(xyz);
  return std::string();
}

bool Fail(const std::string& iPath, const std::string& iMessage, MoxMeshIOError& oError) {
  oError.Set(iPath, 0, -1, iMessage);
  return false;
}

bool WriteData(const std::string& iPath, const MoxMeshWriteData& iData, MoxMeshIOError& oError) {
  bool gzip = false;
  const MoxMeshFileFormat format = MoxMeshFileFormatOfPath(iPath.c_str(), gzip);
  if (format == eMoxMeshUnknown) return Fail(iPath, "unknown format: use .obj, .ply, .stl or .off (optionally + .gz)", oError);
  const std::string problem = CheckData(iData, format);
  if (!problem.empty()) return Fail(iPath, problem, oError);
  // The output file is a local object, so if a format writer throws, its destructor removes the
  // temporary file and the old destination stays.
  MoxMeshOutputFile file;
  std::string message;
  if (!file.Open(iPath, gzip, message)) return Fail(iPath, message, oError);
  // The format writers return nothing. The output file remembers the first failed write, and
  // Commit reports it.
  switch (format) {
    case eMoxMeshObj: MoxMeshWriteObj(iData, file); break;
    case eMoxMeshPly: MoxMeshWritePly(iData, file); break;
    case eMoxMeshStl: MoxMeshWriteStl(iData, file); break;
    // Only OFF is left here, since an unknown format was refused above.
    default: MoxMeshWriteOff(iData, file); break;
  }
  if (!file.Commit(message)) return Fail(iPath, message, oError);
  return true;
}

// Whether every triangle and polyline names a vertex of the arrays (else the
// checks of the write report it, on the numbers as given).
bool UsesValidNumbers(const MoxMeshArrays& iArrays, const MoxMeshWriteOptions& iOptions) {
  const int n = iArrays.GetNbPoints();
  auto valid = [n](const std::vector<int>& iNumbers) {
    for (int v : iNumbers)
      if (v < 1 || v > n) return false;
    return true;
  };
  if (!valid(iArrays.corners)) return false;
  for (const std::vector<int>& p : iArrays.polylines)
    if (!valid(p)) return false;
  for (const std::vector<int>& p : iOptions.polylines)
    if (!valid(p)) return false;
  return true;
}

// The arrays with the extras of iOptions merged in, cut down to the
// vertices in use, renumbered in their order. Properties and colours of the
// wrong size are carried whole, for the checks to name them.
void KeepUsedVertices(const MoxMeshArrays& iArrays, const MoxMeshWriteOptions& iOptions, MoxMeshArrays& oCompact) {
  const size_t n = static_cast<size_t>(iArrays.GetNbPoints());
  // Indexed by 1-based vertex number, with slot 0 unused. An entry is first a mark for a vertex in
  // use, then its new number. With 5 vertices and the one triangle 2 4 5, the entries of 2, 4 and
  // 5 become 1, 2 and 3, and the triangle is written as 1 2 3.
  std::vector<int> newNumber(n + 1, 0);
  for (int v : iArrays.corners) newNumber[v] = 1;
  for (const auto* lines : {&iArrays.polylines, &iOptions.polylines})
    for (const std::vector<int>& p : *lines)
      for (int v : p) newNumber[v] = 1;
  std::vector<size_t> kept;
  for (size_t v = 1; v <= n; ++v)
    if (newNumber[v]) {
      // The kept list holds 0-based positions for copying from the arrays, while the new numbers
      // are 1-based like those in the corners.
      kept.push_back(v - 1);
      newNumber[v] = static_cast<int>(kept.size());
    }
  oCompact.xyz.reserve(3 * kept.size());
  // The end is formed by adding 3 to the start pointer, because indexing the element after the
  // last vertex would go past the vector.
  for (size_t v : kept) oCompact.xyz.insert(oCompact.xyz.end(), &iArrays.xyz[3 * v], &iArrays.xyz[3 * v] + 3);
  oCompact.corners.reserve(iArrays.corners.size());
  for (int v : iArrays.corners) oCompact.corners.push_back(newNumber[v]);
  for (const auto* lines : {&iArrays.polylines, &iOptions.polylines})
    for (const std::vector<int>& p : *lines) {
      oCompact.polylines.emplace_back();
      for (int v : p) oCompact.polylines.back().push_back(newNumber[v]);
    }
  for (const auto* properties : {&iArrays.properties, &iOptions.properties})
    for (const MoxMeshVertexProperty& p : *properties) {
      oCompact.properties.push_back({p.name, {}});
      // A wrong-sized list cannot be indexed by the kept vertices, so it must skip the loop below.
      if (p.values.size() != n) {
        oCompact.properties.back().values = p.values;
        continue;
      }
      for (size_t v : kept) oCompact.properties.back().values.push_back(p.values[v]);
    }
  const std::vector<uint8_t>& rgb = iOptions.rgb.empty() ? iArrays.rgb : iOptions.rgb;
  // Having no colours also leads here when there are vertices: the empty list is copied and the
  // result stays without colours.
  if (rgb.size() != 3 * n) {
    oCompact.rgb = rgb;
    return;
  }
  for (size_t v : kept) oCompact.rgb.insert(oCompact.rgb.end(), &rgb[3 * v], &rgb[3 * v] + 3);
}

}  // namespace

MoxBoolean MoxMeshWriter::Write(const char* iPath, const MoxMeshArrays& iArrays, const MoxMeshWriteOptions& iOptions,
                                MoxMeshIOError& oError) {
  oError.Clear();
  const std::string path = iPath ? iPath : "";
  // Allocation is the one thing here that can throw; it becomes an error.
  try {
    // KeepUsedVertices uses the vertex numbers as indices unchecked, so it runs only when all are
    // in range. Otherwise the write goes on with the full arrays, and CheckData refuses them.
    if (iOptions.usedVerticesOnly && UsesValidNumbers(iArrays, iOptions)) {
      MoxMeshArrays compact;
      // The second call gets only the two format flags. The extras are already merged into the
      // compact arrays, and passing them again would give each option property twice.
      // usedVerticesOnly stays at its default of FALSE, which ends the recursion after one step.
      MoxMeshWriteOptions rest;
      rest.binary = iOptions.binary;
      rest.singlePrecision = iOptions.singlePrecision;
      KeepUsedVertices(iArrays, iOptions, compact);
      return Write(iPath, compact, rest, oError);
    }
    MoxMeshWriteData data;
    data.xyz = &iArrays.xyz;
    data.corners = &iArrays.corners;
    data.binary = iOptions.binary != FALSE;
    data.singlePrecision = iOptions.singlePrecision != FALSE;
    // The addresses of the elements are stored, not copies, so large property lists cost no extra
    // memory. Those of the arrays come before those of the options.
    for (const MoxMeshVertexProperty& p : iArrays.properties) data.properties.push_back(&p);
    for (const MoxMeshVertexProperty& p : iOptions.properties) data.properties.push_back(&p);
    if (!iOptions.rgb.empty())
      data.rgb = &iOptions.rgb;
    else if (!iArrays.rgb.empty())
      data.rgb = &iArrays.rgb;
    for (const std::vector<int>& p : iArrays.polylines) data.polylines.push_back(&p);
    for (const std::vector<int>& p : iOptions.polylines) data.polylines.push_back(&p);
    return WriteData(path, data, oError) ? TRUE : FALSE;
  } catch (const std::bad_alloc&) {
    return Fail(path, "out of memory", oError) ? TRUE : FALSE;
  } catch (const std::length_error&) {
    return Fail(path, "out of memory", oError) ? TRUE : FALSE;
  }
}

// Copies the points and valid triangles of the mesh. Every point number up to the count gets a
// vertex, so triangle corners can be copied without renumbering. A null mesh gives empty arrays.
void MoxMeshWriter::GetArrays(MoxCldPolygon* iMesh, MoxMeshArrays& oArrays) {
  oArrays.Clear();
  if (!iMesh) return;
  const int nbPoints = iMesh->GetNbPoints(TRUE);
  oArrays.xyz.resize(3 * static_cast<size_t>(nbPoints));
  MoxMathPoint p;
  for (int v = 1; v <= nbPoints; ++v) {  // removed points keep their stored position
    iMesh->GetPoint(v, p);
    p.GetCoord(&oArrays.xyz[3 * static_cast<size_t>(v - 1)]);
  }
  const int nbTriangles = iMesh->GetNbTriangles(TRUE);
  // The reserve is an upper bound, as invalid triangles are skipped. Triangle numbers may
  // therefore shift: if only triangle 3 of the mesh is invalid, its triangle 4 becomes the third
  // one written.
  oArrays.corners.reserve(3 * static_cast<size_t>(nbTriangles));
  for (int t = 1; t <= nbTriangles; ++t) {
    int c[3];
    if (iMesh->IsTriangleValid(t) && iMesh->GetTriangle(t, c)) oArrays.corners.insert(oArrays.corners.end(), c, c + 3);
  }
}

MoxBoolean MoxMeshWriter::Write(const char* iPath, MoxCldPolygon* iMesh, const MoxMeshWriteOptions& iOptions,
                                MoxMeshIOError& oError) {
  // Without this test a null mesh would give empty arrays and the less telling message that there
  // are no vertices.
  if (!iMesh) {
    oError.Set(iPath ? iPath : "", 0, -1, "no mesh to write");
    return FALSE;
  }
  // The array overload turns its own allocation failures into errors; this block is for the copy
  // made by GetArrays.
  try {
    MoxMeshArrays arrays;
    GetArrays(iMesh, arrays);
    return Write(iPath, arrays, iOptions, oError);
  } catch (const std::bad_alloc&) {
    return Fail(iPath ? iPath : "", "out of memory", oError) ? TRUE : FALSE;
  }
}

// Acts on the table shared by the whole process, not on one writer. A write still under way loses
// its temporary file and then fails at the rename, so this suits a process that is about to end.
void MoxMeshWriter::RemoveUnfinishedFiles() { MoxMeshOutputFile::RemoveAllPending(); }
