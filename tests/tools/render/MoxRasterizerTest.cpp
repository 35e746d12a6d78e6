// The software rasteriser, checked by the content of its pictures: where the
// mesh covers the picture, what hides what, where lines and flagged
// triangles land, and that framing makes a moved and scaled mesh look the
// same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxPictureChecks.h"
#include "MoxRasterizer.h"
#include "MoxRenderCamera.h"
#include "MoxRenderScene.h"
#include "MoxTestData.h"

namespace {
const uint8_t kWhite[3] = {255, 255, 255};
const uint8_t kRed[3] = {230, 30, 30};

// A square [0, 1] x [0, 1] in z = iZ as two triangles, appended to ioScene.
void AddSquare(MoxRenderScene& ioScene, float iX0, float iX1, float iZ) {
  const int first = ioScene.GetNbPoints();
  const float xyz[12] = {iX0, 0, iZ, iX1, 0, iZ, iX1, 1, iZ, iX0, 1, iZ};
  ioScene.xyz.insert(ioScene.xyz.end(), xyz, xyz + 12);
  for (int c : {0, 1, 2, 0, 2, 3}) ioScene.corners.push_back(first + c);
}

MoxRenderImage Draw(const MoxRenderScene& iScene, const char* iView, int iWidth, int iHeight) {
  MoxRasterizer rasterizer(iWidth, iHeight, kWhite);
  rasterizer.Draw(iScene, MoxRenderCamera::Frame(iScene, iView, iWidth, iHeight, 0.05));
  return rasterizer.Image();
}

bool IsBackground(const uint8_t* iPixel) { return iPixel[0] == 255 && iPixel[1] == 255 && iPixel[2] == 255; }

TEST(MoxRasterizerTest, TheBackgroundIsExactlyWhereTheMeshIsNot) {
  MoxRenderScene scene;
  AddSquare(scene, 0, 1, 0);
  const MoxRenderImage image = Draw(scene, "front", 100, 100);
  // The square fills [5, 95) x [5, 95): a pixel is covered when its centre is.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const bool inside = x >= 5 && x < 95 && y >= 5 && y < 95;
      ASSERT_EQ(IsBackground(image.At(x, y)), !inside) << "pixel " << x << ", " << y;
    }
  // Facing the light, the surface is at its full grey.
  EXPECT_EQ(image.At(50, 50)[0], MoxRasterizer::kSurface[0]);
}

TEST(MoxRasterizerTest, TheNearerSurfaceHidesTheFartherOneWhicheverIsDrawnFirst) {
  for (bool nearFirst : {true, false}) {
    MoxRenderScene scene;
    // Seen from the front (+z), z = 1 is nearer than z = 0.
    AddSquare(scene, 0, 1, nearFirst ? 1.0f : 0.0f);
    AddSquare(scene, 0, 1, nearFirst ? 0.0f : 1.0f);
    scene.rgb.resize(3 * 8);
    for (int p = 0; p < 8; ++p) {
      const bool nearPoint = (p < 4) == nearFirst;
      scene.rgb[3 * p] = nearPoint ? 255 : 0;
      scene.rgb[3 * p + 2] = nearPoint ? 0 : 255;
    }
    const MoxRenderImage image = Draw(scene, "front", 64, 64);
    EXPECT_GT(image.At(32, 32)[0], 200) << (nearFirst ? "near first" : "far first");
    EXPECT_EQ(image.At(32, 32)[2], 0);
  }
}

TEST(MoxRasterizerTest, LinesShowOnTheSurfaceAndNotThroughIt) {
  MoxRenderScene scene;
  AddSquare(scene, 0, 1, 0);
  MoxRenderLines onSurface, behind;
  onSurface.xyz = {0.2f, 0.5f, 0.0f, 0.8f, 0.5f, 0.0f};
  behind.xyz = {0.5f, 0.2f, -0.5f, 0.5f, 0.8f, -0.5f};
  behind.rgb[0] = 0;
  behind.rgb[1] = 0;
  behind.rgb[2] = 250;
  scene.lines = {onSurface, behind};
  const MoxRenderImage image = Draw(scene, "front", 100, 100);
  // x = 0.2 .. 0.8 falls on pixels 23 .. 77, y = 0.5 on row 50; lines are 3 pixels wide.
  for (int x = 25; x < 75; ++x) EXPECT_EQ(image.At(x, 50)[0], kRed[0]) << "x " << x;
  const uint8_t blue[3] = {0, 0, 250};
  EXPECT_EQ(MoxCountPixelsNear(image, blue, 0), 0);
  // From pixel 23 to 77, one pixel more on each side.
  EXPECT_EQ(MoxCountPixelsNear(image, kRed, 0), 3 * (78 - 22 + 1));
}

TEST(MoxRasterizerTest, FlaggedTrianglesTakeTheFlagColourAndTheOthersKeepTheirs) {
  MoxRenderScene scene;
  AddSquare(scene, 0, 1, 0);
  scene.flagged = {1, 0};  // (0,0)-(1,0)-(1,1): the lower right half
  const MoxRenderImage image = Draw(scene, "front", 100, 100);
  const uint8_t* lowerRight = image.At(80, 80);
  const uint8_t* upperLeft = image.At(20, 20);
  EXPECT_EQ(lowerRight[0], scene.flagRgb[0]);
  EXPECT_EQ(lowerRight[1], scene.flagRgb[1]);
  EXPECT_EQ(upperLeft[0], MoxRasterizer::kSurface[0]);
}

// The scan's valid triangles and points, as the tool hands them over.
MoxRenderScene SceneOf(MoxCldPolygon* iMesh) {
  MoxRenderScene scene;
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    float xyz[3];
    iMesh->GetFloatPoint(v, xyz);
    scene.xyz.insert(scene.xyz.end(), xyz, xyz + 3);
  }
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int corners[3];
    if (iMesh->IsTriangleValid(t) && iMesh->GetTriangle(t, corners))
      for (int c : corners) scene.corners.push_back(c - 1);
  }
  return scene;
}

TEST(MoxRasterizerTest, ARealScanMovedAndScaledLooksTheSameAfterFraming) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxCldPolygon* mesh = MoxLoadTestMesh("cgal/data/meshes/bunny00.off");
  ASSERT_NE(mesh, nullptr);
  const MoxRenderScene scene = SceneOf(mesh);
  mesh->Release();
  MoxRenderScene moved = scene;
  for (size_t i = 0; i < moved.xyz.size(); ++i) moved.xyz[i] = moved.xyz[i] * 37.5f + (i % 3 == 1 ? -120.0f : 55.0f);
  for (const char* view : {"iso", "front", "top"}) {
    const MoxRenderImage a = Draw(scene, view, 320, 240), b = Draw(moved, view, 320, 240);
    const long covered = MoxCountPixelsOtherThan(a, kWhite);
    EXPECT_GT(covered, 320 * 240 / 10) << view;
    // Rounding may move a pixel or two on the outline; the shading is the same.
    EXPECT_LE(MoxCountDifferentPixels(a, b, 2), covered / 200) << view;
    EXPECT_LE(std::labs(MoxCountPixelsOtherThan(b, kWhite) - covered), covered / 500 + 2) << view;
  }
}
}  // namespace
