/*
 * Checks an axis-aligned bounding box on its own: the planes it offers for splitting, the extents
 * it takes from listed triangles, its overlap test and its trace output. Most expected values
 * follow from small boxes placed at a fixed low corner or from a flat grid with whole-number
 * coordinates. The tests are independent except for the trace channel, which is shared state and
 * has to be switched off again after use.
 */
#include <gtest/gtest.h>

#include <string>

#include "MoxCldAABoundingBox.h"
#include "MoxCldAABoundingBoxFactory.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTraces.h"
#include "MoxMeshFixtures.h"
#include "MoxTrace.h"

namespace {
// The low corner differs on each axis and is off the origin, so a mixed-up axis or a forgotten
// offset changes the result. BoxOf(1, 2, 3) spans (1, 2, 3) to (2, 4, 6).
MoxCldAABoundingBox BoxOf(double dx, double dy, double dz) {
  MoxCldAABoundingBox box;
  box.SetBox(MoxMathBox(MoxMathPoint(1, 2, 3), MoxMathPoint(1 + dx, 2 + dy, 3 + dz)));
  return box;
}
}  // namespace

TEST(MoxCldAABoundingBox, SplitPlanesStartWithTheLongestAxisThenKeepAFixedOrder) {
  struct Case {
    double dx, dy, dz;
    std::string axes;  // normals of the planes, in order
  };
  // Only the first plane depends on size; the others follow in x, y, z order. Extents 1, 2, 3 give
  // z, then x before y although y is longer.
  const Case cases[] = {
      {1, 2, 3, "zxy"}, {1, 3, 2, "yxz"}, {3, 1, 2, "xyz"}, {2, 1, 3, "zxy"},
      {2, 2, 1, "xyz"},  // tie between x and y: x
      {1, 2, 2, "yxz"},  // tie between y and z: z is not strictly longest
      {2, 1, 2, "xyz"},  // tie between x and z
      {2, 2, 2, "xyz"},
      {3, 2, 0, "xy"},   // flat: no plane across the zero extent
      {0, 0, 5, "z"},
  };
  for (const Case& c : cases) {
    const MoxCldAABoundingBox box = BoxOf(c.dx, c.dy, c.dz);
    MoxMathPlane planes[3];
    // Starts at an impossible count, so the call has to write it.
    int count = -1;
    ASSERT_EQ(box.GetSplitPlanes(planes, count), TRUE);
    std::string axes;
    for (int k = 0; k < count; ++k) {
      const MoxMathVector& n = planes[k].GetNormal();
      // Falls back to z when neither x nor y is 1; the check on the next line then confirms that
      // choice.
      const int axis = n.GetX() == 1 ? 0 : (n.GetY() == 1 ? 1 : 2);
      EXPECT_EQ(n[axis], 1.0);
      axes += "xyz"[axis];
      // Through the middle along its axis, at the low corner along the others.
      const double extents[3] = {c.dx, c.dy, c.dz};
      // For extents 1, 2, 3 the z plane must pass through (1, 2, 4.5) and the x plane through
      // (1.5, 2, 3).
      const double low[3] = {1, 2, 3};
      for (int j = 0; j < 3; ++j)
        EXPECT_DOUBLE_EQ(planes[k].GetOrigin()[j], j == axis ? low[j] + extents[j] / 2 : low[j]);
    }
    EXPECT_EQ(axes, c.axes) << c.dx << " " << c.dy << " " << c.dz;
  }
}

// A box shrunk to a point and an empty box both give FALSE, and the point box also sets the count
// to 0.
TEST(MoxCldAABoundingBox, NoSplitPlaneWithoutExtent) {
  MoxMathPlane planes[3];
  int count = -1;
  EXPECT_EQ(BoxOf(0, 0, 0).GetSplitPlanes(planes, count), FALSE);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(MoxCldAABoundingBox().GetSplitPlanes(planes, count), FALSE);  // empty
}

TEST(MoxCldAABoundingBox, BuildBoundsTheCornersOfTheListedTriangles) {
  MoxCldPolygonQal* grid = MoxMakeGrid(3, 2);
  MoxCldAABoundingBox box;
  MoxRawCollint triangles;
  // Square (2, 1): triangles 2 (2 + 1 * 3) + 1 and + 2.
  triangles.Append(11);
  triangles.Append(12);
  ASSERT_EQ(box.Build(grid, triangles), TRUE);
  EXPECT_EQ(box.GetBox().GetMin(), MoxMathPoint(2, 1, 0));
  EXPECT_EQ(box.GetBox().GetMax(), MoxMathPoint(3, 2, 0));
  // Rebuilding fits the new list, not the union.
  triangles.RemoveAll();
  triangles.Append(1);
  ASSERT_EQ(box.Build(grid, triangles), TRUE);
  // Triangle 1 lies in the first unit square; a union with the earlier list would still reach (3,
  // 2, 0).
  EXPECT_EQ(box.GetBox().GetMax(), MoxMathPoint(1, 1, 0));
  // An empty list gives an empty box; numbers of no triangle are skipped.
  triangles.RemoveAll();
  EXPECT_EQ(box.Build(grid, triangles), TRUE);
  EXPECT_EQ(box.GetBox().IsEmpty(), TRUE);
  // The 3 x 2 grid has only 12 triangles. Skipping an unknown number is no failure, whereas a null
  // mesh below is.
  triangles.Append(999);
  EXPECT_EQ(box.Build(grid, triangles), TRUE);
  EXPECT_EQ(box.GetBox().IsEmpty(), TRUE);
  EXPECT_EQ(box.Build(nullptr, triangles), FALSE);
  grid->Release();
}

// The mesh is given doubles, yet the box must hold the values rounded to float and widened again.
TEST(MoxCldAABoundingBox, BuildReadsSinglePrecision) {
  const double xyz[] = {0.1, 0, 0, 0.1, 1, 0, 0.3, 0, 1};
  const int corners[] = {1, 2, 3};
  MoxCldPolygonQal* mesh = MoxCldPolygonQal::CreateFromArrays(3, xyz, 1, corners);
  MoxCldAABoundingBox box;
  MoxRawCollint one;
  one.Append(1);
  box.Build(mesh, one);
  // Shows that the two values really differ; otherwise the checks below could not tell the
  // precisions apart.
  EXPECT_NE(0.1, static_cast<double>(0.1f));
  EXPECT_EQ(box.GetBox().GetXMin(), static_cast<double>(0.1f));
  EXPECT_EQ(box.GetBox().GetXMax(), static_cast<double>(0.3f));
  mesh->Release();
}

TEST(MoxCldAABoundingBox, OverlapCountsTouchingAndDispatchesOnBothVolumes) {
  const MoxCldAABoundingBox unit = BoxOf(1, 1, 1);  // [1,2] x [2,3] x [3,4]
  MoxCldAABoundingBox touching, apart;
  // Shares just the corner (2, 3, 4) with the unit box, the smallest contact possible.
  touching.SetBox(MoxMathBox(MoxMathPoint(2, 3, 4), MoxMathPoint(5, 5, 5)));
  // Overlaps in y and z and misses by 0.001 in x, so one separated axis must be enough.
  apart.SetBox(MoxMathBox(MoxMathPoint(2.001, 2, 3), MoxMathPoint(5, 5, 5)));
  // Calling through the base class makes the overlap test find out the types of both volumes
  // itself.
  const MoxCldBoundingVolume& volume = unit;
  EXPECT_EQ(volume.Intersects(&touching), TRUE);
  EXPECT_EQ(volume.Intersects(&apart), FALSE);
  EXPECT_EQ(volume.Intersects(nullptr), FALSE);
  EXPECT_EQ(unit.IntersectsBox(nullptr), FALSE);
  const MoxCldAABoundingBox empty;
  EXPECT_EQ(unit.Intersects(&empty), FALSE);
}

// The boxes come from a copy of the factory, so copying must keep it usable. The caller owns the
// volume and deletes it through the base class.
TEST(MoxCldAABoundingBox, FactoryMakesEmptyBoxes) {
  const MoxCldAABoundingBoxFactory factory;
  const MoxCldAABoundingBoxFactory copy = factory;
  MoxCldBoundingVolume* volume = copy.CreateBoundingVolume();
  auto* box = dynamic_cast<MoxCldAABoundingBox*>(volume);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetBox().IsEmpty(), TRUE);
  delete volume;
}

TEST(MoxCldAABoundingBox, DumpWritesTheExtentsWhenTheChannelIsActive) {
  MoxTrace& trace = MoxCldTraces::BoundingVolume();
  const MoxCldAABoundingBox box = BoxOf(0.5, 1, 2);
  trace.StartCapture();
  box.Dump();  // inactive: nothing
  EXPECT_EQ(trace.TakeCapture(), "");
  trace.SetActive(true);
  trace.StartCapture();
  box.Dump();
  const std::string text = trace.TakeCapture();
  // The channel outlives this test, so it is made inactive again for whatever runs next.
  trace.SetActive(false);
  // The low corner (1, 2, 3) plus the extents 0.5, 1 and 2 gives the upper values 1.5, 3 and 5,
  // each printed with six decimals.
  EXPECT_EQ(text, " xMin 1.000000 xMax 1.500000\n yMin 2.000000 yMax 3.000000\n zMin 3.000000 zMax 5.000000\n");
}
