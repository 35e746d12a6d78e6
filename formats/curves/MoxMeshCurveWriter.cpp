/*
 * Turns lists of 3D points into mesh arrays without triangles and passes them to the general mesh
 * writer. Write settles the format from the path first, so a path it cannot serve is refused
 * before GetArrays copies a point. PathBeside only computes a name and touches no file.
 */
#include "MoxMeshCurveWriter.h"

#include "MoxMeshFileFormat.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"

void MoxMeshCurveWriter::GetArrays(const std::vector<MoxMathSetOfPoints>& iCurves, MoxMeshArrays& oArrays) {
  oArrays.Clear();
  size_t nbPoints = 0;
  for (const MoxMathSetOfPoints& curve : iCurves) nbPoints += curve.GetNumberOfPoints();
  oArrays.xyz.reserve(3 * nbPoints);
  for (const MoxMathSetOfPoints& curve : iCurves) {
    const int n = curve.GetNumberOfPoints();
    // Vertex numbers are 1-based and run on across curves. With 4 vertices stored, a closed curve
    // of 4 positions adds vertices 5 to 7 and the polyline 5 6 7 5.
    const int first = oArrays.GetNbPoints() + 1;
    // A closed loop stores its closing point twice; the file closes on the
    // first vertex instead, so viewers show one connected loop.
    const bool closed = n > 2 && curve[0] == curve[n - 1];
    const int written = closed ? n - 1 : n;
    for (int i = 0; i < written; ++i) {
      oArrays.xyz.push_back(curve[i].GetX());
      oArrays.xyz.push_back(curve[i].GetY());
      oArrays.xyz.push_back(curve[i].GetZ());
    }
    // A lone point has its vertex by now but gets no polyline, because the writer refuses
    // polylines of fewer than 2 vertices.
    if (n < 2) continue;
    std::vector<int> polyline;
    polyline.reserve(n);
    for (int i = 0; i < written; ++i) polyline.push_back(first + i);
    if (closed) polyline.push_back(first);
    oArrays.polylines.push_back(std::move(polyline));
  }
}

MoxBoolean MoxMeshCurveWriter::Write(const char* iPath, const std::vector<MoxMathSetOfPoints>& iCurves,
                                     MoxMeshIOError& oError, MoxBoolean iBinary) {
  const std::string path = iPath ? iPath : "";
  bool gzip = false;
  const MoxMeshFileFormat format = MoxMeshFileFormatOfPath(path.c_str(), gzip);
  if (format != eMoxMeshObj && format != eMoxMeshPly) {
    oError.Set(path, 0, -1, "curves are written as OBJ or PLY (.obj, .ply, optionally + .gz)");
    return FALSE;
  }
  MoxMeshArrays arrays;
  GetArrays(iCurves, arrays);
  if (arrays.GetNbPoints() == 0) {
    oError.Set(path, 0, -1, "no curve point to write");
    return FALSE;
  }
  MoxMeshWriteOptions options;
  options.binary = iBinary;
  return MoxMeshWriter::Write(path.c_str(), arrays, options, oError);
}

std::string MoxMeshCurveWriter::PathBeside(const std::string& iMeshPath, const std::string& iTag) {
  bool gzip = false;
  const MoxMeshFileFormat format = MoxMeshFileFormatOfPath(iMeshPath.c_str(), gzip);
  std::string stem = iMeshPath;
  if (gzip) stem.erase(stem.size() - 3);
  const size_t slash = stem.find_last_of('/');
  const size_t dot = stem.find_last_of('.');
  // Only a dot after the last slash starts an extension: "run.1/scan" tagged "holes" gives
  // "run.1/scan.holes.obj", with the directory name intact.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.erase(dot);
  return stem + "." + iTag + (format == eMoxMeshPly ? ".ply" : ".obj");
}
