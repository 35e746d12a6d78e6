/*
 * Flattens a mesh, or the arrays of a mesh file, into zero-based drawing arrays and collects line
 * and triangle layers to draw on them. The mesh arrays have to be filled first: triangle layers
 * translate their numbers through triangleOf, and curves read from a file are checked against the
 * mesh's box. MoxToolGatherLayers keeps that order and stops at the first layer that fails.
 * MoxToolComposeScene then merges everything into one scene, in which all triangle layers become a
 * single flag per triangle.
 */
#include "MoxToolLayers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMeshArrays.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolCurvatureColours.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolSelectionFiles.h"
#include "MoxToolSelfIntersect.h"

namespace {
// Strong colours that stand out on the grey surface and on each other.
const uint8_t kLineColours[][3] = {{230, 30, 30}, {20, 110, 240}, {0, 170, 60}, {250, 140, 0}, {140, 40, 200}};

// The colours repeat after the fifth: index 5 gets the colour of index 0 again.
void SetColour(MoxRenderLines& ioLines, size_t iIndex) {
  const uint8_t* rgb = kLineColours[iIndex % (sizeof kLineColours / sizeof kLineColours[0])];
  std::copy(rgb, rgb + 3, ioLines.rgb);
}

// Every segment stores both of its ends, six floats, so lines need no separators between
// polylines. A polyline of 4 points becomes 3 segments and 18 floats, its inner points stored
// twice.
void AppendSegment(MoxRenderLines& ioLines, const double iA[3], const double iB[3]) {
  for (int c = 0; c < 3; ++c) ioLines.xyz.push_back(static_cast<float>(iA[c]));
  for (int c = 0; c < 3; ++c) ioLines.xyz.push_back(static_cast<float>(iB[c]));
}

// A mesh without holes still gets a "holes" layer, with no segments in it.
bool HolesLayer(MoxCldPolygon* iMesh, MoxToolLayers& ioLayers) {
  MoxListPtrMoxCldMeshCurve curves;
  MoxRef<MoxCldHolesExtractOper> extract(new MoxCldHolesExtractOper);
  extract->Run(iMesh, curves);
  MoxRenderLines lines;
  lines.name = "holes";
  SetColour(lines, 0);
  for (const MoxMathSetOfPoints& points : MoxToolCurvePositions(curves)) {
    for (int i = 1; i < points.GetNumberOfPoints(); ++i) {
      const MoxMathPoint& a = points.GetPoint(i - 1);
      const MoxMathPoint& b = points.GetPoint(i);
      const double from[3] = {a.GetX(), a.GetY(), a.GetZ()}, to[3] = {b.GetX(), b.GetY(), b.GetZ()};
      AppendSegment(lines, from, to);
    }
  }
  // The positions have been copied into the layer, so the curves are no longer needed.
  for (MoxCldMeshCurve* curve : curves) curve->Release();
  ioLayers.lines.push_back(std::move(lines));
  return true;
}

// Whether every curve point lies in the mesh's box grown by a tenth of its
// diagonal: curves of another mesh (another scan, another scale) do not.
bool NearMesh(const MoxRenderLines& iLines, const MoxRenderScene& iMesh) {
  float low[3] = {HUGE_VALF, HUGE_VALF, HUGE_VALF}, high[3] = {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
  // The box is taken over triangle corners, not over all of xyz, because points that no triangle
  // uses would stretch it. Without triangles the box stays infinite and inverted, the comparisons
  // below meet NaN, and every curve is refused.
  for (int corner : iMesh.corners)
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], iMesh.xyz[3 * corner + c]);
      high[c] = std::max(high[c], iMesh.xyz[3 * corner + c]);
    }
  const float diagonal = std::sqrt((high[0] - low[0]) * (high[0] - low[0]) + (high[1] - low[1]) * (high[1] - low[1]) +
                                   (high[2] - low[2]) * (high[2] - low[2]));
  // A box of 100 by 100 by 50 has a diagonal of 150 and a slack of 15, so x may run from 15 below
  // the box to 15 above it. The small constant keeps some slack when the box has no size.
  const float slack = 0.1f * diagonal + 1e-6f;
  // The coordinates run x, y, z, so i % 3 picks the axis. The negated form also refuses a NaN
  // coordinate.
  for (size_t i = 0; i < iLines.xyz.size(); ++i)
    if (!(iLines.xyz[i] >= low[i % 3] - slack && iLines.xyz[i] <= high[i % 3] + slack)) return false;
  return true;
}

}  // namespace

bool MoxToolAddCurveLayer(const char* iCommand, const std::string& iPath, MoxToolLayers& ioLayers) {
  MoxMeshArrays arrays;
  if (!MoxToolLoadArrays(iCommand, iPath, arrays)) return false;
  MoxRenderLines lines;
  lines.name = iPath;
  // The number of line layers so far is the index, so each new layer takes the next colour.
  SetColour(lines, ioLayers.lines.size());
  // Polylines hold point numbers from 1, so point 4 starts at xyz[9]. A polyline with a single
  // point gives no segment.
  for (const std::vector<int>& polyline : arrays.polylines)
    for (size_t i = 1; i < polyline.size(); ++i)
      AppendSegment(lines, &arrays.xyz[3 * (polyline[i - 1] - 1)], &arrays.xyz[3 * (polyline[i] - 1)]);
  // Also reached when the file has polylines but none with two points.
  if (lines.xyz.empty()) {
    MoxToolFail(iCommand, iPath + ": holds no curves (polylines)");
    return false;
  }
  if (!NearMesh(lines, ioLayers.mesh)) {
    MoxToolFail(iCommand, iPath + ": the curves lie outside the mesh (curves of another mesh?)");
    return false;
  }
  ioLayers.lines.push_back(std::move(lines));
  return true;
}

namespace {
// Turns a triangle number into its position in the drawn mesh. Numbers out of range, or mapped to
// -1 because the triangle is not drawn, are left out silently.
void AddTriangle(const MoxToolLayers& iLayers, int iTriangle, MoxToolTriangleLayer& ioLayer) {
  if (iTriangle >= 0 && iTriangle < static_cast<int>(iLayers.triangleOf.size()) && iLayers.triangleOf[iTriangle] >= 0)
    ioLayer.triangles.push_back(iLayers.triangleOf[iTriangle]);
}

bool TrianglesLayer(const char* iCommand, MoxCldPolygon* iMesh, const std::string& iPath, MoxToolLayers& ioLayers) {
  MoxRawCollint numbers;
  std::string error;
  if (!MoxToolReadTriangleSelection(iPath, *iMesh, numbers, error)) {
    MoxToolFail(iCommand, iPath + ": " + error);
    return false;
  }
  MoxToolTriangleLayer layer;
  layer.name = iPath;
  // MoxRawCollint is indexed from 1 to Size() inclusive.
  for (int i = 1; i <= numbers.Size(); ++i) AddTriangle(ioLayers, numbers[i], layer);
  ioLayers.triangles.push_back(std::move(layer));
  return true;
}

void IntersectionsLayer(MoxCldPolygon* iMesh, MoxToolLayers& ioLayers) {
  MoxToolTriangleLayer layer;
  layer.name = "self-intersections";
  for (const std::pair<int, int>& pair : MoxToolFindSelfIntersections(iMesh)) {
    AddTriangle(ioLayers, pair.first, layer);
    AddTriangle(ioLayers, pair.second, layer);
  }
  // A triangle that crosses several others comes up once per pair. unique drops only neighbouring
  // duplicates, so the list is sorted first: 3, 8, 3, 11 becomes 3, 8, 11.
  std::sort(layer.triangles.begin(), layer.triangles.end());
  layer.triangles.erase(std::unique(layer.triangles.begin(), layer.triangles.end()), layer.triangles.end());
  ioLayers.triangles.push_back(std::move(layer));
}
}  // namespace

int MoxToolParseLayerChoice(const char* iCommand, MoxToolArgs& ioArgs, MoxToolLayerChoice& oChoice) {
  oChoice.colour = ioArgs.Get("color", "none");
  oChoice.holes = ioArgs.Has("holes");
  oChoice.intersections = ioArgs.Has("intersections");
  oChoice.curveFiles = ioArgs.GetAll("curves");
  oChoice.triangleFiles = ioArgs.GetAll("triangles");
  if (oChoice.colour != "mean" && oChoice.colour != "gaussian" && oChoice.colour != "none")
    return MoxToolFail(iCommand, "--color is mean, gaussian or none", 2);
  return 0;
}

void MoxToolMeshArrays(MoxCldPolygon* iMesh, MoxToolLayers& oLayers) {
  MoxRenderScene& scene = oLayers.mesh;
  const int nbPoints = iMesh->GetNbPoints(TRUE), nbTriangles = iMesh->GetNbTriangles(TRUE);
  scene.xyz.assign(3 * static_cast<size_t>(nbPoints), 0.0f);
  for (int v = 1; v <= nbPoints; ++v) iMesh->GetFloatPoint(v, &scene.xyz[3 * static_cast<size_t>(v - 1)]);
  // One slot more than there are triangles, so that a triangle number is used directly as the
  // index; slot 0 stays -1.
  oLayers.triangleOf.assign(static_cast<size_t>(nbTriangles) + 1, -1);
  scene.corners.reserve(3 * static_cast<size_t>(nbTriangles));
  for (int t = 1; t <= nbTriangles; ++t) {
    int corners[3];
    if (!iMesh->IsTriangleValid(t) || !iMesh->GetTriangle(t, corners)) continue;
    // Read before the corners are appended, when the count equals the position this triangle is
    // about to get. If triangle 2 of 3 is not valid, triangleOf ends as -1, 0, -1, 1.
    oLayers.triangleOf[t] = scene.GetNbTriangles();
    for (int c : corners) scene.corners.push_back(c - 1);
  }
}

void MoxToolArraysLayers(const MoxMeshArrays& iArrays, MoxToolLayers& oLayers) {
  oLayers.mesh.xyz.assign(iArrays.xyz.begin(), iArrays.xyz.end());
  oLayers.mesh.corners.resize(iArrays.corners.size());
  // The file's corners count points from 1, the scene's from 0.
  for (size_t i = 0; i < iArrays.corners.size(); ++i) oLayers.mesh.corners[i] = iArrays.corners[i] - 1;
  oLayers.triangleOf.resize(static_cast<size_t>(iArrays.GetNbTriangles()) + 1);
  oLayers.triangleOf[0] = -1;
  // No triangle of the file is skipped, so number t is simply at position t - 1.
  for (int t = 1; t <= iArrays.GetNbTriangles(); ++t) oLayers.triangleOf[t] = t - 1;
  oLayers.colours = iArrays.rgb;
  oLayers.colourName = "from the file";
}

bool MoxToolGatherLayers(const char* iCommand, MoxCldPolygon* iMesh, const MoxToolLayerChoice& iChoice,
                         MoxToolLayers& oLayers) {
  // Comes first because the layers below read triangleOf and the mesh's box. When one of them
  // fails, those added before it stay in oLayers.
  MoxToolMeshArrays(iMesh, oLayers);
  if (iChoice.colour != "none" && !MoxToolCurvatureColours(iMesh, iChoice.colour, oLayers.colours)) return false;
  oLayers.colourName = iChoice.colour + " curvature";
  if (iChoice.holes && !HolesLayer(iMesh, oLayers)) return false;
  for (const std::string& path : iChoice.curveFiles)
    if (!MoxToolAddCurveLayer(iCommand, path, oLayers)) return false;
  for (const std::string& path : iChoice.triangleFiles)
    if (!TrianglesLayer(iCommand, iMesh, path, oLayers)) return false;
  if (iChoice.intersections) IntersectionsLayer(iMesh, oLayers);
  return true;
}

MoxRenderScene MoxToolComposeScene(const MoxToolLayers& iLayers) {
  // A copy, so iLayers keeps its separate layers and can be composed again.
  MoxRenderScene scene = iLayers.mesh;
  scene.rgb = iLayers.colours;
  scene.lines = iLayers.lines;
  if (!iLayers.triangles.empty()) {
    // Without triangle layers flagged stays empty. Otherwise it has one entry per drawn triangle,
    // and a triangle named by two layers is simply set to 1 twice.
    scene.flagged.assign(static_cast<size_t>(scene.GetNbTriangles()), 0);
    for (const MoxToolTriangleLayer& layer : iLayers.triangles)
      for (int t : layer.triangles) scene.flagged[static_cast<size_t>(t)] = 1;
  }
  return scene;
}
