// The named views: which way each axis goes in the picture, and framing.
#include <gtest/gtest.h>

#include <string>

#include "MoxRenderCamera.h"
#include "MoxRenderScene.h"

namespace {
// A unit cube's corners as one triangle soup, so every corner is framed.
MoxRenderScene Cube() {
  MoxRenderScene scene;
  for (int i = 0; i < 8; ++i) {
    scene.xyz.push_back(static_cast<float>(i & 1));
    scene.xyz.push_back(static_cast<float>((i >> 1) & 1));
    scene.xyz.push_back(static_cast<float>((i >> 2) & 1));
  }
  scene.corners = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 3, 5, 2, 4, 6, 7, 0, 6};
  return scene;
}

struct AxisCase {
  const char* view;
  int axis;            // 0 x, 1 y, 2 z: the point moves by +1 along it
  int right, down, away;  // expected sign of the move in picture x, picture y, depth
};

const AxisCase kAxisCases[] = {
    {"front", 0, +1, 0, 0},  {"front", 1, 0, -1, 0}, {"front", 2, 0, 0, -1}, {"back", 0, -1, 0, 0},
    {"back", 2, 0, 0, +1},   {"right", 2, -1, 0, 0}, {"right", 0, 0, 0, -1}, {"left", 2, +1, 0, 0},
    {"top", 0, +1, 0, 0},    {"top", 2, 0, +1, 0},   {"top", 1, 0, 0, -1},   {"bottom", 2, 0, -1, 0},
    {"bottom", 1, 0, 0, +1}, {"iso", 1, 0, -1, -1},  {"iso", 0, +1, +1, -1},
};

int Sign(float iValue) { return iValue > 1e-4f ? 1 : (iValue < -1e-4f ? -1 : 0); }

TEST(MoxRenderCameraTest, EachViewTurnsTheAxesAsNamed) {
  const MoxRenderScene cube = Cube();
  for (const AxisCase& c : kAxisCases) {
    const MoxRenderCamera camera = MoxRenderCamera::Frame(cube, c.view, 200, 100);
    const float origin[3] = {0.5f, 0.5f, 0.5f};
    float moved[3] = {0.5f, 0.5f, 0.5f};
    moved[c.axis] += 1.0f;
    float a[3], b[3];
    camera.Project(origin, a);
    camera.Project(moved, b);
    EXPECT_EQ(Sign(b[0] - a[0]), c.right) << c.view << " axis " << c.axis;
    EXPECT_EQ(Sign(b[1] - a[1]), c.down) << c.view << " axis " << c.axis;
    EXPECT_EQ(Sign(b[2] - a[2]), c.away) << c.view << " axis " << c.axis;
  }
}

TEST(MoxRenderCameraTest, FramesTheTrianglesInsideTheMarginAndLeavesUnusedPointsOut) {
  MoxRenderScene square;
  square.xyz = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0, 100, 100, 0};  // the last point is in no triangle
  square.corners = {0, 1, 2, 0, 2, 3};
  const MoxRenderCamera camera = MoxRenderCamera::Frame(square, "front", 200, 200, 0.05);
  float low[3], high[3];
  camera.Project(&square.xyz[0], low);
  camera.Project(&square.xyz[6], high);
  // The wider side spans 90% of the width, centred; the picture's y goes down.
  EXPECT_NEAR(low[0], 10.0f, 1e-3f);
  EXPECT_NEAR(high[0], 190.0f, 1e-3f);
  EXPECT_NEAR(low[1], 145.0f, 1e-3f);
  EXPECT_NEAR(high[1], 55.0f, 1e-3f);
}

TEST(MoxRenderCameraTest, KnowsItsViewNames) {
  for (const char* name : {"front", "back", "left", "right", "top", "bottom", "iso"})
    EXPECT_TRUE(MoxRenderCamera::IsView(name)) << name;
  EXPECT_FALSE(MoxRenderCamera::IsView("side"));
  EXPECT_FALSE(MoxRenderCamera::IsView(""));
}
}  // namespace
