/*
 * Checks that the working scale brings the box diagonal of a small mesh into the range from 512 up
 * to, but not including, 1024, and is 1 for meshes that need no scaling or cannot be scaled.
 */
#include "MoxCldWorkingScale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MoxCldPolygonQal.h"
#include "MoxMathPoint.h"
#include "MoxMeshFixtures.h"

namespace {

// The single triangle (0,0,0), (1,0,0), (0,1,0) scaled by iSize: its box
// diagonal is iSize * sqrt(2).
MoxMeshPtr TriangleOfSize(double iSize) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  for (int v = 1; v <= 3; ++v) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    mesh->SetPoint(v, p * iSize);
  }
  return mesh;
}

TEST(MoxCldWorkingScale, BringsSmallMeshesIntoTheMillimetreRangeByAPowerOfTwo) {
  // Size 1 has a diagonal of 1.414, so the scale is 512 and the result about 724. Size 300 starts
  // at 424 and needs a factor of 2.
  for (double size : {1e-6, 1e-3, 0.3, 1.0, 7.0, 300.0}) {
    MoxMeshPtr mesh = TriangleOfSize(size);
    const double scale = MoxCldWorkingScale(mesh.Get());
    const double diagonal = size * std::sqrt(2.0) * scale;
    EXPECT_GE(diagonal, 512.0) << size;
    EXPECT_LT(diagonal, 1024.0) << size;
    int exponent = 0;
    // frexp splits a number into a fraction in [0.5, 1) and an exponent, and the fraction is
    // exactly 0.5 just for powers of two.
    EXPECT_EQ(std::frexp(scale, &exponent), 0.5) << "a power of two, so scaling is exact: " << size;
  }
}

TEST(MoxCldWorkingScale, LeavesLargeAndDegenerateMeshesAlone) {
  EXPECT_EQ(MoxCldWorkingScale(TriangleOfSize(400.0).Get()), 1.0);  // diagonal 566
  // No factor can enlarge a zero diagonal.
  EXPECT_EQ(MoxCldWorkingScale(TriangleOfSize(0.0).Get()), 1.0);
}

}  // namespace
