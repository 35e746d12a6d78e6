/*
 * Checks the helpers that fetch meshes from a body, those that empty lists of pointers, and the
 * test for a point on a segment. The main concern is ownership: fetched meshes arrive with an
 * added reference that the caller must give back, while the typed list helpers delete the entries
 * themselves. Reference counts are compared before and after, so a leak or a double release shows
 * up as a wrong number.
 */
#include "MoxCldUtil.h"

#include <gtest/gtest.h>

#include "MoxCldBody.h"
#include "MoxCldCell.h"
#include "MoxCldPolygonQal.h"
#include "MoxMathPoint.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMeshFixtures.h"
#include "MoxRawCollPV.h"
#include "MoxRawColldouble.h"
#include "MoxRawCollint.h"
#include "MoxTolerance.h"

namespace {

TEST(MoxCldUtil, PolygonsOfABodyComeFromItsMeshCellsWithAReference) {
  EXPECT_EQ(MoxCldUtil::GetPolygonFromBody(nullptr), nullptr);
  MoxCldBody* body = new MoxCldBody();
  EXPECT_EQ(MoxCldUtil::GetPolygonFromBody(body), nullptr);

  MoxCldPolygonQal* first = MoxMakeSingleTriangle();
  MoxCldPolygonQal* second = MoxMakeFan(4);
  // A cell without a mesh is placed first, so the search has to skip it to find the meshes.
  MoxCldCell* other = new MoxCldCell(7);
  body->AddCell(other);
  // Drops the reference from new; from here on the cell relies on the one held by the body.
  other->Release();
  body->AddMeshCell(first);
  body->AddMeshCell(second);
  // The counts are taken after the cells are added, so the differences below come from the
  // fetching calls alone.
  const unsigned long firstCount = first->GetRefCount(), secondCount = second->GetRefCount();

  MoxCldPolygon* found = MoxCldUtil::GetPolygonFromBody(body);
  EXPECT_EQ(found, first);
  EXPECT_EQ(first->GetRefCount(), firstCount + 1);
  found->Release();

  MoxRawCollPV meshes;
  EXPECT_TRUE(MoxCldUtil::GetPolygonsFromBody(body, meshes));
  ASSERT_EQ(meshes.Size(), 2);
  // The list counts from 1 and stores untyped pointers. The cast matters because a base class
  // pointer can differ in address from the derived one, and the entries were stored as
  // MoxCldPolygon.
  EXPECT_EQ(meshes[1], static_cast<MoxCldPolygon*>(first));
  EXPECT_EQ(meshes[2], static_cast<MoxCldPolygon*>(second));
  EXPECT_EQ(second->GetRefCount(), secondCount + 1);
  // Gives back one reference per entry and empties the list, which lets it be reused below.
  MoxCldUtil::ReleaseObjects(meshes);
  EXPECT_EQ(meshes.Size(), 0);
  EXPECT_EQ(first->GetRefCount(), firstCount);
  EXPECT_EQ(second->GetRefCount(), secondCount);

  body->Release();
  first->Release();
  second->Release();

  MoxCldBody* empty = new MoxCldBody();
  EXPECT_FALSE(MoxCldUtil::GetPolygonsFromBody(empty, meshes));
  EXPECT_FALSE(MoxCldUtil::GetPolygonsFromBody(nullptr, meshes));
  EXPECT_EQ(meshes.Size(), 0);
  empty->Release();
}

TEST(MoxCldUtil, ReleaseObjectsSkipsNullEntries) {
  MoxCldCell* cell = new MoxCldCell(1);
  // The count is now 2: one reference for the list to give back and one for the test, which keeps
  // the cell alive for the check.
  cell->AddRef();
  MoxRawCollPV objects;
  objects.Append(cell);
  objects.Append(nullptr);
  MoxCldUtil::ReleaseObjects(objects);
  EXPECT_EQ(objects.Size(), 0);
  EXPECT_EQ(cell->GetRefCount(), 1u);
  cell->Release();
}

TEST(MoxCldUtil, OwnedListsAreDeletedAndTheListEmptied) {
  // Each list needs the helper for its own element type, because an untyped pointer does not tell
  // delete which destructor to run.
  MoxRawCollPV ints, doubles, sets;
  ints.Append(new MoxRawCollint());
  ints.Append(new MoxRawCollint());
  doubles.Append(new MoxRawColldouble());
  sets.Append(new MoxMathSetOfPoints(3));
  MoxCldUtil::ReleaseMoxListOfInt(ints);
  MoxCldUtil::ReleaseMoxListOfDouble(doubles);
  MoxCldUtil::ReleaseMoxMathSetOfPoints(sets);
  // Sizes are not negative, so a zero sum means three empty lists.
  EXPECT_EQ(ints.Size() + doubles.Size() + sets.Size(), 0);
}

// The pair 0.0009 and 0.0011 brackets the resolution from both sides. In the last case the point
// equals an end, yet the answer is false, because so short a segment has no usable direction.
TEST(MoxCldUtil, IsOnLineSegment) {
  const MoxTolerance& tol = MoxGetDefaultTolerance();  // resolution 0.001
  const MoxMathPoint a(0, 0, 0), b(2, 0, 0);
  struct Case {
    const char* name;
    MoxMathPoint p, a, b;
    bool on;
  } cases[] = {
      {"middle", MoxMathPoint(1, 0, 0), a, b, true},
      {"end", b, a, b, true},
      {"within the resolution of the line", MoxMathPoint(1, 0.0009, 0), a, b, true},
      {"off the line", MoxMathPoint(1, 0.0011, 0), a, b, false},
      {"beyond an end", MoxMathPoint(2.5, 0, 0), a, b, false},
      {"segment shorter than the resolution", a, a, MoxMathPoint(0.0009, 0, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(MoxCldUtil::IsOnLineSegment(c.p, c.a, c.b, tol) == TRUE, c.on) << c.name;
}

}  // namespace
