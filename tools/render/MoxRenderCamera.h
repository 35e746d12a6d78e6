#pragma once
// An orthographic camera that looks at a mesh from one of seven named
// directions and frames it: the projected extent of the triangles' corners
// fills the picture up to a margin, centred. Because the framing uses only
// the projected extent, a mesh moved or scaled uniformly gives the same
// picture.
//
// Axes: y is up; "front" looks from +z towards -z, "right" from +x, "top"
// from +y (with -z up in the picture), "iso" from (+1, +1, +1).

#include <string>

struct MoxRenderScene;

class MoxRenderCamera {
 public:
  // The view names, "front|back|left|right|top|bottom|iso".
  static const char* ViewNames();
  // False when iName is not one of them.
  static bool IsView(const std::string& iName);

  // Frames the triangles of iScene (points no triangle uses are left out) in
  // a picture of iWidth x iHeight pixels seen from iView, leaving iMargin
  // (a fraction of each side) free. Precondition: IsView(iView), sizes > 0.
  // A scene without triangles gets a unit frame around the origin. O(points).
  static MoxRenderCamera Frame(const MoxRenderScene& iScene, const std::string& iView, int iWidth, int iHeight,
                               double iMargin = 0.05);

  // Picture position of a point: x to the right, y downwards (pixels), and
  // its depth, growing away from the viewer.
  void Project(const float iXYZ[3], float oPixel[3]) const;
  // The direction the camera looks along (unit).
  const double* Toward() const { return _toward; }
  // The depth extent of the framed points, for depth tolerances.
  double DepthRange() const { return _depthHigh - _depthLow; }

 private:
  double _right[3] = {1, 0, 0}, _up[3] = {0, 1, 0}, _toward[3] = {0, 0, -1};
  double _centreRight = 0.0, _centreUp = 0.0, _scale = 1.0;
  double _depthLow = 0.0, _depthHigh = 1.0;
  double _halfWidth = 0.5, _halfHeight = 0.5;
};
