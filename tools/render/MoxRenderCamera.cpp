/*
 * Builds an orthographic view of a scene and maps points to pixels. Frame looks up a named
 * direction, derives three perpendicular unit axes from it, measures the used points along them,
 * and stores the centre, scale and nearest depth. Project then only applies these stored values,
 * so a camera stays tied to the scene and picture size it was framed for.
 */
#include "MoxRenderCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "MoxFatalError.h"
#include "MoxRenderScene.h"

namespace {
struct ViewAxes {
  const char* name;
  double toward[3], up[3];
};

// The first vector is the direction of looking, not the eye's position: "front" looks along -z. Up
// must not be parallel to it, or nothing would remain after orthogonalising; this is why "top" and
// "bottom" use z.
const ViewAxes kViews[] = {
    {"front", {0, 0, -1}, {0, 1, 0}}, {"back", {0, 0, 1}, {0, 1, 0}},  {"left", {1, 0, 0}, {0, 1, 0}},
    {"right", {-1, 0, 0}, {0, 1, 0}}, {"top", {0, -1, 0}, {0, 0, -1}}, {"bottom", {0, 1, 0}, {0, 0, 1}},
    {"iso", {-1, -1, -1}, {0, 1, 0}},
};

const ViewAxes* FindView(const std::string& iName) {
  for (const ViewAxes& view : kViews)
    if (iName == view.name) return &view;
  return nullptr;
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double DotF(const double a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The vector must not be zero, as the length is not tested.
void Normalize(double v[3]) {
  const double length = std::sqrt(Dot(v, v));
  for (int c = 0; c < 3; ++c) v[c] /= length;
}

// Which points the triangles use.
std::vector<bool> UsedPoints(const MoxRenderScene& iScene) {
  std::vector<bool> used(static_cast<size_t>(iScene.GetNbPoints()), false);
  for (int corner : iScene.corners) used[static_cast<size_t>(corner)] = true;
  return used;
}
}  // namespace

const char* MoxRenderCamera::ViewNames() { return "front|back|left|right|top|bottom|iso"; }

bool MoxRenderCamera::IsView(const std::string& iName) { return FindView(iName) != nullptr; }

MoxRenderCamera MoxRenderCamera::Frame(const MoxRenderScene& iScene, const std::string& iView, int iWidth,
                                       int iHeight, double iMargin) {
  const ViewAxes* view = FindView(iView);
  MOX_ASSERT(view != nullptr && iWidth > 0 && iHeight > 0);
  MoxRenderCamera camera;
  for (int c = 0; c < 3; ++c) {
    camera._toward[c] = view->toward[c];
    camera._up[c] = view->up[c];
  }
  Normalize(camera._toward);
  // Up made orthogonal to the viewing direction, right = toward x up.
  const double along = Dot(camera._up, camera._toward);
  // For "iso", along is about -0.577, and (0, 1, 0) becomes (-1/3, 2/3, -1/3), which is
  // perpendicular to the view and still needs normalising.
  for (int c = 0; c < 3; ++c) camera._up[c] -= along * camera._toward[c];
  Normalize(camera._up);
  const double* t = camera._toward;
  const double* u = camera._up;
  // For "front", (0, 0, -1) x (0, 1, 0) gives (1, 0, 0), so +x points right in the picture.
  camera._right[0] = t[1] * u[2] - t[2] * u[1];
  camera._right[1] = t[2] * u[0] - t[0] * u[2];
  camera._right[2] = t[0] * u[1] - t[1] * u[0];

  const double inf = std::numeric_limits<double>::infinity();
  double low[3] = {inf, inf, inf}, high[3] = {-inf, -inf, -inf};
  const std::vector<bool> used = UsedPoints(iScene);
  for (size_t p = 0; p < used.size(); ++p) {
    // A stray point that no triangle uses would otherwise enlarge the box and shrink the mesh in
    // the picture.
    if (!used[p]) continue;
    const float* xyz = &iScene.xyz[3 * p];
    const double coordinates[3] = {DotF(camera._right, xyz), DotF(camera._up, xyz), DotF(camera._toward, xyz)};
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], coordinates[c]);
      high[c] = std::max(high[c], coordinates[c]);
    }
  }
  // Without a used point the bounds are still infinite and reversed; the box from -1 to 1 replaces
  // them before they reach the centre and scale.
  if (!(low[0] <= high[0])) {
    for (int c = 0; c < 3; ++c) {
      low[c] = -1.0;
      high[c] = 1.0;
    }
  }
  camera._centreRight = 0.5 * (low[0] + high[0]);
  camera._centreUp = 0.5 * (low[1] + high[1]);
  camera._depthLow = low[2];
  camera._depthHigh = std::max(high[2], low[2] + 1e-12);
  camera._halfWidth = 0.5 * iWidth;
  camera._halfHeight = 0.5 * iHeight;
  // The margin is taken from both sides: 0.05 leaves 0.9 of the picture, and 0.5 or more leaves
  // none, giving a scale of 0.
  const double free = std::max(0.0, 1.0 - 2.0 * iMargin);
  const double spanRight = std::max(high[0] - low[0], 1e-30), spanUp = std::max(high[1] - low[1], 1e-30);
  // The smaller scale makes both extents fit without distortion. A 2 x 2 extent at 1600 x 1200
  // with margin 0.05 allows 720 across and 540 up, so 540 is used.
  camera._scale = std::min(free * iWidth / spanRight, free * iHeight / spanUp);
  return camera;
}

// Up is subtracted because picture rows count downwards. Depth is measured from the nearest framed
// point, which gets 0.
void MoxRenderCamera::Project(const float iXYZ[3], float oPixel[3]) const {
  oPixel[0] = static_cast<float>(_halfWidth + (DotF(_right, iXYZ) - _centreRight) * _scale);
  oPixel[1] = static_cast<float>(_halfHeight - (DotF(_up, iXYZ) - _centreUp) * _scale);
  oPixel[2] = static_cast<float>(DotF(_toward, iXYZ) - _depthLow);
}
