// Mesh curves in the tool, and "moxmesh curve", which builds a curve through
// given vertices, reports what the library says about it and writes it
// where --output says.
#include "MoxToolCurves.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxGeoFactory.h"
#include "MoxMathBox.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshCurveWriter.h"
#include "MoxMeshIOError.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

std::vector<MoxMathSetOfPoints> MoxToolCurvePositions(const MoxListPtrMoxCldMeshCurve& iCurves) {
  std::vector<MoxMathSetOfPoints> positions(static_cast<size_t>(iCurves.Size()));
  for (int i = 1; i <= iCurves.Size(); ++i)
    if (iCurves[i]) iCurves[i]->GetPoints(positions[i - 1]);
  return positions;
}

bool MoxToolWriteCurves(const char* iCommand, const std::string&, const std::string&,
                        const MoxListPtrMoxCldMeshCurve& iCurves, const std::string& iPath, std::string* oPath) {
  if (oPath) oPath->clear();
  if (!MoxToolWritePolylines(iCommand, MoxToolCurvePositions(iCurves), iPath)) return false;
  if (oPath) *oPath = iPath;
  return true;
}

bool MoxToolWritePolylines(const char* iCommand, const std::vector<MoxMathSetOfPoints>& iPolylines,
                           const std::string& iPath) {
  if (iPath.empty()) return true;  // nothing is written unasked, beside the mesh or elsewhere
  MoxMeshIOError error;
  if (!MoxMeshCurveWriter::Write(iPath.c_str(), iPolylines, error)) {
    MoxToolFail(iCommand, error.ToString());
    return false;
  }
  // On stderr, so that a --json report on stdout stays plain JSON.
  const size_t n = iPolylines.size();
  std::fprintf(stderr, "moxmesh %s: %zu curve%s written to %s\n", iCommand, n, n == 1 ? "" : "s", iPath.c_str());
  return true;
}

MoxToolCurveStats MoxToolMeasureCurves(const MoxListPtrMoxCldMeshCurve& iCurves) {
  MoxToolCurveStats stats;
  for (MoxCldMeshCurve* curve : iCurves) {
    if (!curve) continue;
    ++stats.curves;
    stats.closed += curve->IsClosedLoop() ? 1 : 0;
    stats.points += curve->GetNumPoints();
    stats.length += curve->GetLength();
  }
  return stats;
}

double MoxToolSetCurveResolution(MoxCldPolygon* iMesh, double iResolution) {
  double resolution = iResolution;
  if (!(resolution > 0.0)) {
    MoxMathBox box;
    iMesh->GetBoundingBox(box);
    const double diagonal = box.IsEmpty() ? 0.0 : box.GetDiagonal();
    resolution = diagonal > 0.0 ? 1e-6 * diagonal : MoxGetDefaultTolerance().GetResolution();
  }
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory(resolution));
  iMesh->SetFactory(factory.Get());
  return resolution;
}

namespace {
// "3,8,12" as vertex numbers; false on anything else.
bool ParseVertices(const std::string& iText, MoxRawCollint& oVertices) {
  const char* p = iText.c_str();
  while (*p) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p || v < 1 || v > 0x7fffffff) return false;
    oVertices.Append(static_cast<int>(v));
    p = end;
    if (*p == ',') ++p;
    else if (*p) return false;
  }
  return oVertices.Size() > 0;
}

int RunCurve(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string vertexList = ioArgs.Get("vertices");
  const std::string output = ioArgs.Get("output");
  if (!MoxToolCheckUnknownOptions("curve", ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail("curve", "expects one mesh file", 2);
  MoxRawCollint vertices;
  if (!ParseVertices(vertexList, vertices))
    return MoxToolFail("curve", "--vertices expects vertex numbers such as 3,8,12", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh("curve", path));
  if (!mesh) return 1;

  MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(mesh.Get()));
  for (int v : vertices) {
    if (!mesh->IsAVertex(v))
      return MoxToolFail("curve", "vertex " + std::to_string(v) + " is not a vertex of the mesh", 2);
    MoxCldMeshPoint point;
    MoxMathPoint position;
    mesh->GetPoint(v, position);
    point.SetVertex(v);
    point.SetPosition(position);
    curve->AppendPoint(point);
  }
  MoxRawCollint triangles;
  const bool regular = curve->IsRegular(&triangles) != FALSE;
  int gaps = 0;
  for (int i = 1; i < triangles.Size(); ++i)
    if (triangles[i] == 0) ++gaps;

  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(curve.Get());
  std::string written;
  const bool ok = MoxToolWriteCurves("curve", path, "curve", curves, output, &written);
  if (ok) {
    MoxToolReport report;
    report.Add("points", static_cast<long long>(curve->GetNumPoints()));
    report.Add("length", curve->GetLength());
    report.Add("closed", std::string(curve->IsClosedLoop() ? "yes" : "no"));
    report.Add("regular", std::string(regular ? "yes" : "no"));
    report.Add("pairs without a common triangle", static_cast<long long>(gaps));
    if (!written.empty()) report.Add("curve file", written);
    report.Print(json);
  }
  return ok ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Curve, "curve", "a curve through given vertices: length, closed, regular; written to --output",
                 "  moxmesh curve MESH --vertices V1,V2,... [--output CURVES.obj|.ply] [--json]\n"
                 "  Vertex numbers are 1-based.", "json", RunCurve, 0);
