/*
 * Checks the deformation operator on six points and a small turned box, where the expected
 * positions can be worked out by hand. A deformation is given its box first, then its points, then
 * a lattice, and only then can it return deformed points. Points are numbered from 1 in the order
 * they were added, and 0 means a point was refused. The tests also fix what ends this state: a new
 * box drops points and lattice, a refused lattice drops the previous one, and a resized lattice
 * has to be set again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MoxCldFFDOper.h"
#include "MoxCldOrientedBox.h"
#include "MoxGridOfPoints.h"
#include "MoxMetaObject.h"
#include "MoxRef.h"
#include "MoxTrivariateBernsteinBasis.h"

namespace {
// A box turned about the axis (1, 1, 1), edges 2, 1 and 4 long.
MoxCldOrientedBox TurnedBox() {
  // The three vectors are mutually perpendicular and right-handed; normalizing them makes the
  // lengths below true edge lengths.
  MoxMathVector a(2, -1, -1), b(0, 1, -1), c(1, 1, 1);
  a.Normalize();
  b.Normalize();
  c.Normalize();
  MoxCldOrientedBox box;
  box.SetOrigin(MoxMathPoint(3, -1, 2));
  box.SetDirections(a, b, c);
  box.SetLengths(2, 1, 4);
  return box;
}

// Point i of a deformation is kPoints[i - 1]. Tests rely on the first being the origin of
// TurnedBox and on the fourth lying outside it, so keep these places when adding points.
const MoxMathPoint kPoints[] = {{3, -1, 2}, {4, 0, 3.5}, {2.2, 0.7, 4.1}, {10, -5, 1}, {-3, 8, 0.25}, {3.5, -0.5, 2.5}};

MoxGridOfPoints* LatticeOn(const MoxCldOrientedBox& iBox) {
  MoxGridOfPoints* grid = new MoxGridOfPoints();
  grid->MakeBox(iBox);
  return grid;
}

// Outside the box, rounding grows with the sum of the absolute Bernstein
// weights, (|s| + |1 - s|)^degree per direction; 1 inside.
double WeightGrowth(const MoxCldFFDOper& iFfd, int iIndex, const MoxGridOfPoints& iGrid) {
  // The degrees come from the current counts, so pass the lattice as it is when evaluated. With
  // three points in S and s = 2, that direction contributes (2 + 1)^2 = 9.
  double stu[3];
  EXPECT_TRUE(iFfd.GetParameters(iIndex, stu));
  const int degrees[3] = {iGrid.GetNumPointsS() - 1, iGrid.GetNumPointsT() - 1, iGrid.GetNumPointsU() - 1};
  double growth = 1.0;
  for (int d = 0; d < 3; ++d) growth *= std::pow(std::fabs(stu[d]) + std::fabs(1 - stu[d]), degrees[d]);
  return growth;
}

// A deformation of kPoints against iBox.
MoxCldFFDOper* Deformation(const MoxCldOrientedBox& iBox) {
  MoxCldFFDOper* ffd = new MoxCldFFDOper();
  ffd->SetBox(iBox);
  for (const MoxMathPoint& p : kPoints) EXPECT_GT(ffd->AddPoint(p), 0);
  return ffd;
}
}  // namespace

TEST(MoxCldFFDOper, AnUnmovedLatticeGivesEveryPointBackAfterAnyElevation) {
  const MoxCldOrientedBox box = TurnedBox();
  // Each letter is one elevation in that direction: "sssttu" turns 2 x 2 x 2 into 5 x 4 x 3. A
  // string must not push a direction past 20 points, where elevation is refused and the assertion
  // fails.
  const char* elevations[] = {"", "s", "tuu", "sssttu", "uuuuuuuuuuuuuuuuuu"};
  for (const char* steps : elevations) {
    MoxRef<MoxCldFFDOper> ffd(Deformation(box));
    MoxRef<MoxGridOfPoints> grid(LatticeOn(box));
    MoxRef<MoxTrivariateBernsteinBasis> elevator(new MoxTrivariateBernsteinBasis());
    // The elevator works on the same lattice object, so it has to finish before ffd->SetGrid; a
    // later change of counts would make GetPoint refuse.
    ASSERT_TRUE(elevator->SetGrid(grid.Get()));
    for (const char* c = steps; *c; ++c)
      ASSERT_TRUE(*c == 's' ? elevator->ElevateDegreeS() : (*c == 't' ? elevator->ElevateDegreeT() : elevator->ElevateDegreeU()));
    ASSERT_TRUE(ffd->SetGrid(grid.Get()));
    for (int i = 1; i <= ffd->GetNbPoints(); ++i) {
      MoxMathPoint p;
      ASSERT_TRUE(ffd->GetPoint(i, p));
      const double tol = 1e-13 * WeightGrowth(*ffd, i, *grid);
      EXPECT_LT(p.DistanceTo(kPoints[i - 1]), tol) << "elevations '" << steps << "', point " << i;
    }
  }
}

TEST(MoxCldFFDOper, ParametersLocateThePointInTheBoxAndOutsideIt) {
  const MoxCldOrientedBox box = TurnedBox();
  MoxRef<MoxCldFFDOper> ffd(new MoxCldFFDOper());
  ffd->SetBox(box);
  const double params[][3] = {{0, 0, 0}, {1, 1, 1}, {0.25, 0.5, 0.75}, {-0.5, 2, 1.25}};
  for (const auto& stu : params) {
    // Each parameter is multiplied by its edge length, 2, 1 or 4, to get a distance along that
    // direction: (0.25, 0.5, 0.75) lies 0.5, 0.5 and 3 from the origin.
    const MoxMathPoint p = box.GetOrigin() + box.GetFirstDirection() * (2 * stu[0]) +
                           box.GetSecondDirection() * stu[1] + box.GetThirdDirection() * (4 * stu[2]);
    const int index = ffd->AddPoint(p);
    double got[3];
    // Parameters depend on the box alone, so no lattice is set in this test.
    ASSERT_TRUE(ffd->GetParameters(index, got));
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(got[d], stu[d], 1e-14);
  }
}

TEST(MoxCldFFDOper, MovedLatticePointsMoveThePointsTrilinearlyAndExtrapolateOutside) {
  const MoxCldOrientedBox box = TurnedBox();
  MoxRef<MoxCldFFDOper> ffd(Deformation(box));
  MoxRef<MoxGridOfPoints> grid(LatticeOn(box));
  const MoxMathVector shift(0.5, -1, 2);
  MoxMathPoint corner;
  grid->GetPoint(0, 0, 0, corner);
  grid->SetPoint(0, 0, 0, corner + shift);
  ASSERT_TRUE(ffd->SetGrid(grid.Get()));
  // Point 1 is the box origin: it follows its lattice point exactly.
  MoxMathPoint p;
  ASSERT_TRUE(ffd->GetPoint(1, p));
  EXPECT_LT(p.DistanceTo(corner + shift), 1e-14);
  // A 2 x 2 x 2 lattice is trilinear: each point moves by (1-s)(1-t)(1-u) of
  // the corner's shift, also with parameters outside [0, 1].
  for (int i = 1; i <= ffd->GetNbPoints(); ++i) {
    double stu[3];
    ASSERT_TRUE(ffd->GetParameters(i, stu));
    ASSERT_TRUE(ffd->GetPoint(i, p));
    // The weight at the middle of the box is 0.125. At s = 2, t = u = 0 it is -1, so such a point
    // moves against the shift.
    const double w = (1 - stu[0]) * (1 - stu[1]) * (1 - stu[2]);
    EXPECT_LT(p.DistanceTo(kPoints[i - 1] + shift * w), 1e-12) << i;
  }
  double far[3];
  // Guards the test itself: if the fourth point were inside the box, the loop might no longer
  // cover extrapolation.
  ASSERT_TRUE(ffd->GetParameters(4, far));
  EXPECT_TRUE(far[0] < 0 || far[0] > 1 || far[1] < 0 || far[1] > 1 || far[2] < 0 || far[2] > 1);
}

TEST(MoxCldFFDOper, FloatFormsNarrowTheDoubleResult) {
  MoxCldOrientedBox box;
  box.SetLengths(2, 2, 2);
  MoxRef<MoxCldFFDOper> ffd(new MoxCldFFDOper());
  ffd->SetBox(box);
  // These values are exact in binary floating point, so narrowing them to float loses nothing.
  const float a[3] = {0.25f, 1.5f, 1.0f};
  EXPECT_EQ(ffd->AddPoint(a), 1);
  EXPECT_EQ(ffd->AddPoint(0.5f, 0.125f, 1.75f), 2);
  MoxRef<MoxGridOfPoints> grid(LatticeOn(box));
  ASSERT_TRUE(ffd->SetGrid(grid.Get()));
  float out[3];
  ASSERT_TRUE(ffd->GetPoint(1, out));
  EXPECT_FLOAT_EQ(out[1], 1.5f);
  float x, y, z;
  ASSERT_TRUE(ffd->GetPoint(2, x, y, z));
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(z, 1.75f);
}

TEST(MoxCldFFDOper, GetPointAnswersFalseOutsideTheIndicesAndWithoutALattice) {
  const MoxCldOrientedBox box = TurnedBox();
  MoxRef<MoxCldFFDOper> ffd(Deformation(box));
  MoxMathPoint p;
  EXPECT_FALSE(ffd->GetPoint(1, p));  // before SetGrid
  EXPECT_FALSE(ffd->SetGrid(nullptr));
  MoxRef<MoxGridOfPoints> grid(LatticeOn(box));
  ASSERT_TRUE(ffd->SetGrid(grid.Get()));
  const int count = ffd->GetNbPoints();
  // The indices run from 1 to count, so 0 and count + 1 are the nearest refused ones on either
  // side.
  for (int index : {0, -1, count + 1})
    EXPECT_FALSE(ffd->GetPoint(index, p)) << index;
  EXPECT_TRUE(ffd->GetPoint(count, p));
}

TEST(MoxCldFFDOper, ARefusedLatticeLeavesNoLatticeToDeformBy) {
  const MoxCldOrientedBox box = TurnedBox();
  MoxRef<MoxCldFFDOper> ffd(Deformation(box));
  MoxRef<MoxGridOfPoints> grid(LatticeOn(box));
  ASSERT_TRUE(ffd->SetGrid(grid.Get()));
  MoxRef<MoxGridOfPoints> flat(LatticeOn(box));
  // One point in T means degree 0, which the operator does not accept.
  ASSERT_TRUE(flat->SetNumPointsT(1));
  EXPECT_FALSE(ffd->SetGrid(flat.Get()));
  EXPECT_EQ(flat->GetRefCount(), 1u);
  // Only the test's own reference is left: the refused call has also released the lattice that was
  // in use. MoxTrivariateBernsteinBasis differs here and keeps its previous one.
  EXPECT_EQ(grid->GetRefCount(), 1u);
  MoxMathPoint p;
  EXPECT_FALSE(ffd->GetPoint(1, p));
  // The points survive the refusal, so setting a good lattice is enough to go on.
  ASSERT_TRUE(ffd->SetGrid(grid.Get()));
  EXPECT_TRUE(ffd->GetPoint(1, p));
}

TEST(MoxCldFFDOper, ALatticeResizedAfterSetGridIsRefusedUntilSetAgain) {
  const MoxCldOrientedBox box = TurnedBox();
  MoxRef<MoxCldFFDOper> ffd(Deformation(box));
  MoxRef<MoxGridOfPoints> grid(LatticeOn(box));
  ASSERT_TRUE(ffd->SetGrid(grid.Get()));
  MoxRef<MoxTrivariateBernsteinBasis> other(new MoxTrivariateBernsteinBasis());
  ASSERT_TRUE(other->SetGrid(grid.Get()));
  // The lattice grows to 3 x 2 x 2 while ffd was set up for 2 x 2 x 2. Setting it again picks up
  // the new counts, and since elevation keeps the volume, the point comes back to its place.
  ASSERT_TRUE(other->ElevateDegreeS());
  MoxMathPoint p;
  EXPECT_FALSE(ffd->GetPoint(2, p));
  ASSERT_TRUE(ffd->SetGrid(grid.Get()));
  ASSERT_TRUE(ffd->GetPoint(2, p));
  EXPECT_LT(p.DistanceTo(kPoints[1]), 1e-12);
}

TEST(MoxCldFFDOper, AFlatBoxTakesNoPoint) {
  // Each box spans no volume, or almost none, so a point has no usable parameters in it. The last
  // case shows that the check needs a tolerance and cannot just compare with zero.
  struct Case {
    const char* what;
    MoxMathVector a, b, c;
    double la, lb, lc;
  } cases[] = {
      {"a zero length", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1, 0, 1},
      {"two equal directions", {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1, 1, 1},
      {"a zero direction", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 1, 1, 1},
      {"directions 1e-14 radians apart", {1, 0, 0}, {0, 1, 0}, {1, 1e-14, 0}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    MoxCldOrientedBox box;
    box.SetDirections(c.a, c.b, c.c);
    box.SetLengths(c.la, c.lb, c.lc);
    MoxRef<MoxCldFFDOper> ffd(new MoxCldFFDOper());
    ffd->SetBox(box);
    EXPECT_EQ(ffd->AddPoint(MoxMathPoint(0.5, 0.5, 0.5)), 0) << c.what;
    EXPECT_EQ(ffd->GetNbPoints(), 0) << c.what;
  }
  // A thin but real box still takes points: a micrometre sheet of a kilometre.
  MoxCldOrientedBox thin;
  // The edges differ by a factor of 1e9 yet the directions are independent, so small lengths alone
  // must not count as flat.
  thin.SetLengths(1e3, 1e3, 1e-6);
  MoxRef<MoxCldFFDOper> ffd(new MoxCldFFDOper());
  ffd->SetBox(thin);
  EXPECT_EQ(ffd->AddPoint(MoxMathPoint(0.5, 0.5, 5e-4)), 1);
}

TEST(MoxCldFFDOper, SetBoxDropsThePointsAndTheLattice) {
  const MoxCldOrientedBox box = TurnedBox();
  MoxRef<MoxCldFFDOper> ffd(Deformation(box));
  MoxRef<MoxGridOfPoints> grid(LatticeOn(box));
  ASSERT_TRUE(ffd->SetGrid(grid.Get()));
  // Even the same box starts everything over: the count returns to 0, the lattice is released and
  // the next point gets index 1.
  ffd->SetBox(box);
  EXPECT_EQ(ffd->GetNbPoints(), 0);
  EXPECT_EQ(grid->GetRefCount(), 1u);
  EXPECT_EQ(ffd->AddPoint(kPoints[2]), 1);
  MoxMathPoint p;
  EXPECT_FALSE(ffd->GetPoint(1, p));
}

TEST(MoxCldFFDOper, TheDeformationClassesAreRegisteredAndCreatable) {
  // Each class must be found by its name, derive from MoxBaseUnknown and create an object that
  // reports that same name.
  for (const char* name : {"MoxGridOfPoints", "MoxTrivariateBernsteinBasis", "MoxCldFFDOper"}) {
    const MoxMetaObject* meta = MoxMetaObject::Find(name);
    ASSERT_NE(meta, nullptr) << name;
    EXPECT_TRUE(meta->IsKindOf("MoxBaseUnknown")) << name;
    MoxRef<MoxBaseUnknown> made(meta->Create());
    ASSERT_TRUE(made) << name;
    EXPECT_STREQ(made->ClassName(), name);
  }
}
