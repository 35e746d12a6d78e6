#pragma once
// A small software rasteriser: triangles with a depth buffer and per-vertex
// (Gouraud) shading under a light at the eye, two-sided so that scans with
// flipped patches are not black, then line overlays drawn over the surface
// where they are not hidden by it.
//
// Memory: the picture (3 bytes per pixel), a float depth per pixel and the
// shaded colour of every point (12 bytes). Cost: O(points + triangles +
// covered pixels); the 871k-triangle dragon at 1600 x 1200 takes about
// 0.23 s (bench/render).

#include <cstdint>
#include <vector>

#include "MoxRenderCamera.h"
#include "MoxRenderImage.h"

struct MoxRenderScene;

class MoxRasterizer {
 public:
  // A picture of iWidth x iHeight pixels (> 0) filled with iBackground.
  MoxRasterizer(int iWidth, int iHeight, const uint8_t iBackground[3]);

  // Draws the scene's triangles, then its lines, as the camera sees them.
  void Draw(const MoxRenderScene& iScene, const MoxRenderCamera& iCamera);

  const MoxRenderImage& Image() const { return _image; }

  // The grey of points without a colour.
  static const uint8_t kSurface[3];

 private:
  struct Corner {
    float x, y, depth;
    float rgb[3];
  };
  void ProjectPoints(const MoxRenderScene& iScene, const MoxRenderCamera& iCamera);
  void ShadePoints(const MoxRenderScene& iScene, const MoxRenderCamera& iCamera);
  void DrawTriangles(const MoxRenderScene& iScene);
  void FillTriangle(const Corner& iA, const Corner& iB, const Corner& iC);
  void DrawLines(const MoxRenderScene& iScene, const MoxRenderCamera& iCamera);
  void PlotLinePixel(int iX, int iY, float iDepth, float iTolerance, const uint8_t iRgb[3]);

  MoxRenderImage _image;
  std::vector<float> _depth;
  std::vector<Corner> _corners;  // per point: picture position and shaded colour
};
