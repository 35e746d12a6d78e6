/*
 * Checks evaluation and degree changes of a Bernstein volume over a lattice of control points. The
 * basis works on the lattice it was given, so elevating or reducing rewrites that lattice's points
 * and counts, and tests that need the old state build a second one. Results are compared with a
 * direct sum of Bernstein polynomials that does not use the basis. The basis holds a reference to
 * its lattice, keeps it when a new one is refused, and stops evaluating once the counts change
 * without its doing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MoxGridOfPoints.h"
#include "MoxRef.h"
#include "MoxTrivariateBernsteinBasis.h"

namespace {
// A lattice of the given counts with irregular points, so that every
// control point matters to the volume.
MoxGridOfPoints* Wobbly(int nS, int nT, int nU) {
  // The points depend only on the indices, so a second call with the same counts gives an
  // identical lattice. The tests use this to keep a copy of the starting state.
  MoxGridOfPoints* grid = new MoxGridOfPoints(nS, nT, nU);
  for (int i = 0; i < nS; ++i)
    for (int j = 0; j < nT; ++j)
      for (int k = 0; k < nU; ++k)
        grid->SetPoint(i, j, k, MoxMathPoint(i + 0.3 * std::sin(7.0 * j + k), j + 0.2 * std::cos(3.0 * i * k),
                                             k + 0.1 * (i - j) * (i + k)));
  return grid;
}

// Uses tgamma(n + 1) = n!, so Binomial(4, 2) is 24 / (2 * 2) = 6.
double Binomial(int n, int k) { return std::tgamma(n + 1.0) / (std::tgamma(k + 1.0) * std::tgamma(n - k + 1.0)); }
// pow(x, 0) is 1 even for x = 0, so the end weights come out right at 0 and 1. Negative bases are
// fine because the exponents are whole numbers.
double Bernstein(int n, int i, double x) { return Binomial(n, i) * std::pow(x, i) * std::pow(1.0 - x, n - i); }

// The volume's point by the textbook formula, independently of the basis.
MoxMathPoint Reference(const MoxGridOfPoints& iGrid, double s, double t, double u) {
  // The degree is one less than the count in each direction. The sum relies on a default
  // MoxMathPoint being the origin.
  const int nS = iGrid.GetNumPointsS(), nT = iGrid.GetNumPointsT(), nU = iGrid.GetNumPointsU();
  MoxMathPoint sum;
  for (int i = 0; i < nS; ++i)
    for (int j = 0; j < nT; ++j)
      for (int k = 0; k < nU; ++k) {
        MoxMathPoint p;
        iGrid.GetPoint(i, j, k, p);
        sum += p * (Bernstein(nS - 1, i, s) * Bernstein(nT - 1, j, t) * Bernstein(nU - 1, k, u));
      }
  return sum;
}

// Two opposite corners of the unit cube, two points within it and two outside.
const double kParams[][3] = {{0, 0, 0}, {1, 1, 1}, {0.5, 0.25, 0.75}, {0.1, 0.9, 0.3}, {-0.4, 1.3, 0.5}, {2, -1, 1.5}};

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper, and the
// calling test goes on.
void ExpectSameVolume(const MoxTrivariateBernsteinBasis& iBasis, const MoxGridOfPoints& iGrid, double iTol) {
  for (const auto& st : kParams) {
    MoxMathPoint p;
    ASSERT_TRUE(iBasis.Evaluate(st[0], st[1], st[2], p));
    EXPECT_LT(p.DistanceTo(Reference(iGrid, st[0], st[1], st[2])), iTol) << st[0] << " " << st[1] << " " << st[2];
  }
}

void ExpectSameLattice(const MoxGridOfPoints& a, const MoxGridOfPoints& b, double iTol) {
  // The loops use the counts of a for both lattices, so a mismatch has to stop here. The
  // comparison below is "less or equal" so that a tolerance of 0 can demand identical points.
  ASSERT_EQ(a.GetNumPointsS(), b.GetNumPointsS());
  ASSERT_EQ(a.GetNumPointsT(), b.GetNumPointsT());
  ASSERT_EQ(a.GetNumPointsU(), b.GetNumPointsU());
  for (int i = 0; i < a.GetNumPointsS(); ++i)
    for (int j = 0; j < a.GetNumPointsT(); ++j)
      for (int k = 0; k < a.GetNumPointsU(); ++k) {
        MoxMathPoint p, q;
        a.GetPoint(i, j, k, p);
        b.GetPoint(i, j, k, q);
        EXPECT_LE(p.DistanceTo(q), iTol) << i << j << k;
      }
}
}  // namespace

TEST(MoxTrivariateBernsteinBasis, EvaluatesTheBernsteinVolumeInsideAndOutsideTheUnitCube) {
  MoxRef<MoxGridOfPoints> grid(Wobbly(4, 3, 5));
  MoxRef<MoxTrivariateBernsteinBasis> basis(new MoxTrivariateBernsteinBasis());
  ASSERT_TRUE(basis->SetGrid(grid.Get()));
  ExpectSameVolume(*basis, *grid, 1e-12);
  MoxMathPoint corner, p;
  // The last index in S, the first in T and the last in U is the control point at (1, 0, 1), where
  // every other weight is zero.
  grid->GetPoint(3, 0, 4, corner);
  ASSERT_TRUE(basis->Evaluate(1, 0, 1, p));
  EXPECT_LT(p.DistanceTo(corner), 1e-14);
}

TEST(MoxTrivariateBernsteinBasis, RefusesLatticesWithoutADegreeAndKeepsThePreviousOne) {
  MoxRef<MoxGridOfPoints> good(Wobbly(3, 3, 3));
  MoxRef<MoxTrivariateBernsteinBasis> basis(new MoxTrivariateBernsteinBasis());
  MoxMathPoint p;
  EXPECT_FALSE(basis->Evaluate(0.5, 0.5, 0.5, p));
  ASSERT_TRUE(basis->SetGrid(good.Get()));
  // One point in a direction means degree 0. In the next lattice the count 21 is out of range and
  // is stored as 0.
  MoxRef<MoxGridOfPoints> oneInU(Wobbly(3, 3, 1));
  MoxRef<MoxGridOfPoints> tooMany(new MoxGridOfPoints(2, 21, 2));
  MoxRef<MoxGridOfPoints> empty(new MoxGridOfPoints());
  // The cast lets the list deduce a single pointer type. The MoxRefs above keep the lattices alive
  // while the raw pointers are in use.
  for (MoxGridOfPoints* refused : {oneInU.Get(), tooMany.Get(), empty.Get(), static_cast<MoxGridOfPoints*>(nullptr)}) {
    EXPECT_FALSE(basis->SetGrid(refused));
    EXPECT_EQ(basis->GetGrid(), good.Get());
  }
  // A refused lattice must not stay referenced; only the test's own reference remains.
  EXPECT_EQ(oneInU->GetRefCount(), 1u);
  ExpectSameVolume(*basis, *good, 1e-12);
}

TEST(MoxTrivariateBernsteinBasis, SettingTheSameLatticeAgainKeepsIt) {
  MoxRef<MoxGridOfPoints> grid(Wobbly(2, 3, 2));
  MoxRef<MoxTrivariateBernsteinBasis> basis(new MoxTrivariateBernsteinBasis());
  ASSERT_TRUE(basis->SetGrid(grid.Get()));
  ASSERT_TRUE(basis->SetGrid(grid.Get()));
  // One reference for the test and one for the basis: setting the same lattice again may neither
  // add another nor release the one in use.
  EXPECT_EQ(grid->GetRefCount(), 2u);
  ExpectSameVolume(*basis, *grid, 1e-12);
  basis->Clear();
  EXPECT_EQ(grid->GetRefCount(), 1u);
  MoxMathPoint p;
  EXPECT_FALSE(basis->Evaluate(0, 0, 0, p));
}

TEST(MoxTrivariateBernsteinBasis, ElevationAddsAPointAndKeepsTheVolume) {
  MoxRef<MoxGridOfPoints> grid(Wobbly(3, 2, 4));
  // Holds the volume as it was, because the elevations below rewrite grid.
  MoxRef<MoxGridOfPoints> before(Wobbly(3, 2, 4));
  MoxRef<MoxTrivariateBernsteinBasis> basis(new MoxTrivariateBernsteinBasis());
  MoxRef<MoxTrivariateBernsteinBasis> reference(new MoxTrivariateBernsteinBasis());
  ASSERT_TRUE(basis->SetGrid(grid.Get()));
  ASSERT_TRUE(reference->SetGrid(before.Get()));
  ASSERT_TRUE(basis->ElevateDegreeS());
  ASSERT_TRUE(basis->ElevateDegreeT());
  ASSERT_TRUE(basis->ElevateDegreeT());
  ASSERT_TRUE(basis->ElevateDegreeU());
  // One elevation in S, two in T and one in U take 3 x 2 x 4 to 4 x 4 x 5.
  EXPECT_EQ(grid->GetNumPointsS(), 4);
  EXPECT_EQ(grid->GetNumPointsT(), 4);
  EXPECT_EQ(grid->GetNumPointsU(), 5);
  for (const auto& st : kParams) {
    MoxMathPoint p, q;
    ASSERT_TRUE(basis->Evaluate(st[0], st[1], st[2], p));
    ASSERT_TRUE(reference->Evaluate(st[0], st[1], st[2], q));
    EXPECT_LT(p.DistanceTo(q), 1e-12);
  }
  // The loop above compares with the old lattice; this checks that the basis also agrees with the
  // new control points.
  ExpectSameVolume(*basis, *grid, 1e-12);
}

TEST(MoxTrivariateBernsteinBasis, ReductionUndoesElevationInEachDirection) {
  for (int direction = 0; direction < 3; ++direction) {
    MoxRef<MoxGridOfPoints> grid(Wobbly(5, 4, 3));
    MoxRef<MoxGridOfPoints> start(Wobbly(5, 4, 3));
    MoxRef<MoxTrivariateBernsteinBasis> basis(new MoxTrivariateBernsteinBasis());
    ASSERT_TRUE(basis->SetGrid(grid.Get()));
    // In S the count goes from 5 up to 8 and back to 5. A volume that was only elevated still has
    // its lower degree, so reducing loses nothing but rounding.
    for (int round = 0; round < 3; ++round)
      ASSERT_TRUE(direction == 0 ? basis->ElevateDegreeS()
                                 : (direction == 1 ? basis->ElevateDegreeT() : basis->ElevateDegreeU()));
    for (int round = 0; round < 3; ++round)
      ASSERT_TRUE(direction == 0 ? basis->ReduceDegreeS()
                                 : (direction == 1 ? basis->ReduceDegreeT() : basis->ReduceDegreeU()));
    ExpectSameLattice(*grid, *start, 1e-12);
    ExpectSameVolume(*basis, *grid, 1e-12);
  }
}

TEST(MoxTrivariateBernsteinBasis, DegreeChangesStopAtTwentyAndAtTwoPoints) {
  MoxRef<MoxGridOfPoints> grid(Wobbly(20, 2, 2));
  MoxRef<MoxGridOfPoints> copy(Wobbly(20, 2, 2));
  MoxRef<MoxTrivariateBernsteinBasis> basis(new MoxTrivariateBernsteinBasis());
  ASSERT_TRUE(basis->SetGrid(grid.Get()));
  EXPECT_FALSE(basis->ElevateDegreeS());
  EXPECT_FALSE(basis->ReduceDegreeT());
  EXPECT_FALSE(basis->ReduceDegreeU());
  // Tolerance 0, since a refused change may not touch any point.
  ExpectSameLattice(*grid, *copy, 0.0);
  ExpectSameVolume(*basis, *grid, 1e-5);  // degree 19 at s = 2: weights of 3^19

  // Without a lattice the six degree changes have nothing to work on and must answer false.
  MoxRef<MoxTrivariateBernsteinBasis> empty(new MoxTrivariateBernsteinBasis());
  EXPECT_FALSE(empty->ElevateDegreeS());
  EXPECT_FALSE(empty->ElevateDegreeT());
  EXPECT_FALSE(empty->ElevateDegreeU());
  EXPECT_FALSE(empty->ReduceDegreeS());
  EXPECT_FALSE(empty->ReduceDegreeT());
  EXPECT_FALSE(empty->ReduceDegreeU());
}

TEST(MoxTrivariateBernsteinBasis, ALatticeResizedBehindItsBackIsNotEvaluatedUntilSetAgain) {
  MoxRef<MoxGridOfPoints> grid(Wobbly(3, 3, 3));
  MoxRef<MoxTrivariateBernsteinBasis> first(new MoxTrivariateBernsteinBasis());
  MoxRef<MoxTrivariateBernsteinBasis> second(new MoxTrivariateBernsteinBasis());
  ASSERT_TRUE(first->SetGrid(grid.Get()));
  ASSERT_TRUE(second->SetGrid(grid.Get()));
  ASSERT_TRUE(first->ElevateDegreeU());  // 3 x 3 x 4 now
  MoxMathPoint p;
  // The second basis was set up for 3 x 3 x 3 and took no part in the elevation, so it has to
  // notice the new count and refuse.
  EXPECT_FALSE(second->Evaluate(0.5, 0.5, 0.5, p));
  ASSERT_TRUE(second->SetGrid(grid.Get()));
  ExpectSameVolume(*second, *grid, 1e-12);

  // No basis is involved in this change, so both must find at evaluation that the counts differ
  // from those they were set up for.
  ASSERT_TRUE(grid->SetNumPointsS(5));  // through the lattice itself
  EXPECT_FALSE(first->Evaluate(0.5, 0.5, 0.5, p));
  EXPECT_FALSE(second->Evaluate(0.5, 0.5, 0.5, p));
}
