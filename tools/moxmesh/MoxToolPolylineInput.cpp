/*
 * Turns command text and curve files into vertex paths and polylines, and can make up a path from
 * the mesh alone. A typed path goes through the number parser first, then each number is checked
 * as a vertex and each neighbouring pair as an edge. The readers return false with a message in
 * oError, except the number parser, which only returns false.
 */
#include "MoxToolPolylineInput.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "MoxCldPolygon.h"
#include "MoxCurveFileReader.h"
#include "MoxMeshIOError.h"

// Appends to oValues without clearing it, and values read before a bad field stay there. Each
// field must be a finite number to its last character, so "3x", "nan" and the gap in "1,,2" are
// refused.
bool MoxToolParseNumbers(const std::string& iText, std::vector<double>& oValues) {
  std::stringstream in(iText);
  std::string field;
  while (std::getline(in, field, ',')) {
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    if (field.empty() || *end != '\0' || !std::isfinite(value)) return false;
    oValues.push_back(value);
  }
  return !oValues.empty();
}

bool MoxToolParseVertexPath(const std::string& iText, const MoxCldPolygon& iMesh, MoxRawCollint& oPath,
                            std::string& oError) {
  std::vector<double> numbers;
  if (!MoxToolParseNumbers(iText, numbers) || numbers.size() < 2) {
    oError = "expects two vertex numbers or more, separated by commas";
    return false;
  }
  oPath.RemoveAll();
  for (double v : numbers) {
    // The range tests come before the casts, so only whole numbers within the mesh's numbering are
    // converted and looked up.
    if (v != std::floor(v) || v < 1 || v > iMesh.GetNbPoints(TRUE) || !iMesh.IsAVertex(static_cast<int>(v))) {
      oError = std::to_string(v) + " is no vertex of the mesh";
      return false;
    }
    oPath.Append(static_cast<int>(v));
  }
  // oPath counts from 1, so the path 5, 9, 12 has its edges 5-9 and 9-12 tested at i = 1 and 2.
  for (int i = 1; i < oPath.Size(); ++i) {
    int t0 = 0, t1 = 0;
    if (!iMesh.GetEdgeTriangles(oPath[i], oPath[i + 1], t0, t1)) {
      oError = "vertices " + std::to_string(oPath[i]) + " and " + std::to_string(oPath[i + 1]) + " share no edge";
      return false;
    }
  }
  return true;
}

bool MoxToolReadPolylines(const std::string& iPath, std::vector<MoxMathSetOfPoints>& oPolylines, std::string& oError) {
  MoxMeshIOError error;
  if (MoxCurveFileReader::Read(iPath.c_str(), oPolylines, error)) return true;
  oError = error.ToString();
  return false;
}

// Keeps the first polyline of the file and drops the rest.
bool MoxToolReadPolyline(const std::string& iPath, MoxMathSetOfPoints& oPoints, std::string& oError) {
  std::vector<MoxMathSetOfPoints> polylines;
  if (!MoxToolReadPolylines(iPath, polylines, oError)) return false;
  oPoints = polylines.front();
  return true;
}

// Searches breadth first from the lowest-numbered vertex, then walks back from the last vertex
// reached. That one is as many edges away as any in the connected piece, and the path to it is a
// shortest one. Without a vertex the path is empty.
MoxRawCollint MoxToolLongPath(const MoxCldPolygon& iMesh, int iMaxVertices) {
  MoxRawCollint path;
  int from = 1;
  while (from <= iMesh.GetNbPoints(TRUE) && !iMesh.IsAVertex(from)) ++from;
  if (from > iMesh.GetNbPoints(TRUE)) return path;
  std::vector<int> previous(static_cast<size_t>(iMesh.GetNbPoints(TRUE)) + 1, 0);
  std::deque<int> queue{from};
  // Zero means not reached yet, so the start is entered as its own predecessor to keep the search
  // from returning to it.
  previous[from] = from;
  MoxRawCollint ring;
  int last = from;
  while (!queue.empty()) {
    last = queue.front();
    queue.pop_front();
    iMesh.GetVertexRings(last, 1, nullptr, ring);
    for (int i = 2; i <= ring.Size(); ++i)
      if (!previous[ring[i]]) previous[ring[i]] = last, queue.push_back(ring[i]);
  }
  std::vector<int> backwards;
  for (int v = last; v != from; v = previous[v]) backwards.push_back(v);
  backwards.push_back(from);
  for (auto it = backwards.rbegin(); it != backwards.rend(); ++it) {
    // Cuts from the far end, so the path still begins at the start vertex; a limit of 0 or less
    // means no limit.
    if (iMaxVertices > 0 && path.Size() == iMaxVertices) break;
    path.Append(*it);
  }
  return path;
}
