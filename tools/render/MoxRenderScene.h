#pragma once
// What the software renderer draws: a triangle mesh as flat arrays, with
// optional colours per point, triangles drawn in a flag colour, and line
// overlays (hole loops, curves) drawn over the surface.

#include <cstdint>
#include <string>
#include <vector>

struct MoxRenderLines {
  std::string name;
  std::vector<float> xyz;  // 6 per segment: its two ends
  uint8_t rgb[3] = {230, 30, 30};
};

struct MoxRenderScene {
  std::vector<float> xyz;        // 3 per point
  std::vector<int> corners;      // 3 per triangle, 0-based point positions
  std::vector<uint8_t> rgb;      // empty, or 3 per point
  std::vector<uint8_t> flagged;  // empty, or 1 per triangle (non-zero: drawn in flagRgb)
  uint8_t flagRgb[3] = {230, 0, 200};
  std::vector<MoxRenderLines> lines;

  int GetNbPoints() const { return static_cast<int>(xyz.size() / 3); }
  int GetNbTriangles() const { return static_cast<int>(corners.size() / 3); }
};
