/*
 * Checks the 3x3 matrix and the transformation built from such a matrix and a translation.
 * Products and determinants are compared with values worked out by hand, and inverses by
 * multiplying back to the identity. Singular input must report FALSE, and for the matrix it must
 * also leave the target as it was.
 */
#include <gtest/gtest.h>

#include "MoxMath3x3Matrix.h"
#include "MoxMathTransformation.h"

namespace {
void ExpectIdentity(const MoxMath3x3Matrix& m, double tol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m(i, j), i == j ? 1.0 : 0.0, tol) << i << "," << j;
}
}  // namespace

TEST(MoxMath3x3Matrix, RowsProductsAndDeterminant) {
  const MoxMath3x3Matrix m(MoxMathVector(1, 2, 3), MoxMathVector(0, 1, 4), MoxMathVector(5, 6, 0));
  EXPECT_EQ(m(0, 1), 2.0);
  EXPECT_EQ(m(2, 0), 5.0);
  EXPECT_EQ(m.GetRow(1), MoxMathVector(0, 1, 4));
  EXPECT_EQ(m.GetColumn(2), MoxMathVector(3, 4, 0));
  // Each component is a row dotted with the vector: 1+2+3 = 6, 0+1+4 = 5, 5+6+0 = 11.
  EXPECT_EQ(m * MoxMathVector(1, 1, 1), MoxMathVector(6, 5, 11));
  EXPECT_EQ(m * MoxMathPoint(1, 0, 0), MoxMathPoint(1, 0, 5));
  // Expanded along the first row: 1 * (0 - 24) - 2 * (0 - 20) + 3 * (0 - 5) = 1.
  EXPECT_DOUBLE_EQ(m.GetDeterminant(), 1.0);
  EXPECT_EQ(MoxMath3x3Matrix() * m, m);
  EXPECT_EQ(m.GetTranspose()(0, 2), 5.0);
}

TEST(MoxMath3x3Matrix, InverseOfRegularMatricesAtAnyScale) {
  const MoxMath3x3Matrix m(1, 2, 3, 0, 1, 4, 5, 6, 0);
  // The determinant grows with the cube of the scale, here 1, 1e-24 and 1e24. A singularity test
  // against a fixed threshold would refuse the small matrix, so the test has to be relative.
  for (double scale : {1.0, 1e-8, 1e8}) {
    MoxMath3x3Matrix s;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) s(i, j) = m(i, j) * scale;
    MoxMath3x3Matrix inv;
    ASSERT_EQ(s.GetInverse(inv), TRUE) << scale;
    ExpectIdentity(s * inv, 1e-12);
    ExpectIdentity(inv * s, 1e-12);
  }
  MoxMath3x3Matrix inPlace(m);
  ASSERT_EQ(inPlace.Invert(), TRUE);
  // With determinant 1 the inverse equals the adjugate: 1 * 0 - 4 * 6 = -24 here and 1 * 1 - 2 * 0
  // = 1 at (2, 2).
  EXPECT_DOUBLE_EQ(inPlace(0, 0), -24.0);
  EXPECT_DOUBLE_EQ(inPlace(2, 2), 1.0);
}

// Quadric matrices sum n n^T over the planes around a vertex: a flat
// neighbourhood gives rank 1, a straight crease rank 2.
TEST(MoxMath3x3Matrix, SingularMatricesFailAndStayUnchanged) {
  auto quadric = [](std::initializer_list<MoxMathVector> normals) {
    MoxMath3x3Matrix q(0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The normal is taken by value because Normalize changes it and the list elements are const.
    for (MoxMathVector n : normals) {
      n.Normalize();
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) q(i, j) += n[i] * n[j];
    }
    return q;
  };
  // Ranks 0, 2, 1, 2 and 1. Normalised normals bring in rounding, so a determinant may come out
  // tiny rather than exactly zero and must still count as singular.
  const MoxMath3x3Matrix singular[] = {
      MoxMath3x3Matrix(0, 0, 0, 0, 0, 0, 0, 0, 0),
      MoxMath3x3Matrix(1, 2, 3, 2, 4, 6, 0, 0, 1),
      quadric({{0.3, 0.4, 0.866}, {0.3, 0.4, 0.866}, {0.3, 0.4, 0.866}}),
      quadric({{1, 2, 3}, {2, 1, 0.1}, {1, 2, 3}, {2, 1, 0.1}}),
      quadric({{0, 0, 1}, {0, 0, 1}}),
  };
  for (const MoxMath3x3Matrix& m : singular) {
    // The nines are a marker: a failed inverse may not write even one element.
    MoxMath3x3Matrix out(9, 9, 9, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(m.GetInverse(out), FALSE);
    EXPECT_EQ(out, MoxMath3x3Matrix(9, 9, 9, 9, 9, 9, 9, 9, 9));
    MoxMath3x3Matrix copy(m);
    EXPECT_EQ(copy.Invert(), FALSE);
    EXPECT_EQ(copy, m);
  }
  // Three independent planes make a regular quadric.
  MoxMath3x3Matrix inv;
  EXPECT_EQ(quadric({{1, 0, 0}, {0, 1, 0}, {0.2, 0.3, 1}}).GetInverse(inv), TRUE);
}

TEST(MoxMathTransformation, MapsPointsWithTranslationAndVectorsWithout) {
  // Rows U, V, N of a frame and translation -O, as for a plane's 2D view.
  const MoxMath3x3Matrix rotation(0, 1, 0, -1, 0, 0, 0, 0, 1);
  // Apply computes rotation * p + translation: (1, 0, 0) turns into (0, -1, 0) and then moves to
  // (-1, -3, -3). A vector gets the rotation only.
  const MoxMathTransformation t(rotation, MoxMathVector(-1, -2, -3));
  EXPECT_EQ(t.Apply(MoxMathPoint(1, 0, 0)), MoxMathPoint(-1, -3, -3));
  EXPECT_EQ(t * MoxMathVector(1, 0, 0), MoxMathVector(0, -1, 0));
  MoxMathTransformation inv;
  ASSERT_EQ(t.GetInverse(inv), TRUE);
  EXPECT_EQ(inv.Apply(t.Apply(MoxMathPoint(4, 5, 6))), MoxMathPoint(4, 5, 6));
  EXPECT_EQ((inv * t).Apply(MoxMathPoint(7, 8, 9)), MoxMathPoint(7, 8, 9));
  EXPECT_EQ(MoxMathTransformation(MoxMath3x3Matrix(0, 0, 0, 0, 1, 0, 0, 0, 1), MoxMathVector()).GetInverse(inv),
            FALSE);
}
