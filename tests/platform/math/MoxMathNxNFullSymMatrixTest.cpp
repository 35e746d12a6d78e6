/*
 * Checks the eigenvalue computation of a symmetric matrix of any size. Results are tested by the
 * defining equation and by orthonormality rather than against fixed vectors, since the sign of an
 * eigenvector is free, and so is the basis of a repeated eigenvalue. Eigenvector k is column k of
 * the result and belongs to value k. The last flag asks for ascending values; without it a test
 * must not rely on an order in general.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MoxMathNxNFullSymMatrix.h"
#include "MoxTolerance.h"

namespace {
// A v_k = lambda_k v_k for every column, unit and mutually orthogonal.
void ExpectEigenPairs(const MoxMathNxNFullSymMatrix& a, const double* values, const MoxMathNxNMatrix& vectors,
                      double tol) {
  const int n = a.GetSize();
  // Stops the helper before it indexes a result of the wrong size.
  ASSERT_EQ(vectors.GetSize(), n);
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < n; ++i) {
      double av = 0.0;
      for (int j = 0; j < n; ++j) av += a(i, j) * vectors(j, k);
      EXPECT_NEAR(av, values[k] * vectors(i, k), tol) << "pair " << k << " row " << i;
    }
    // Column k against each column l: 1 with itself, 0 with the others, which is V^T V = I.
    for (int l = 0; l < n; ++l) {
      double dot = 0.0;
      for (int i = 0; i < n; ++i) dot += vectors(i, k) * vectors(i, l);
      EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, tol);
    }
  }
}
}  // namespace

TEST(MoxMathNxNFullSymMatrix, SetKeepsSymmetry) {
  MoxMathNxNFullSymMatrix a(3);
  // One call writes both (0, 2) and (2, 0), so filling the upper triangle is enough in the tests
  // below.
  a.Set(0, 2, 5.0);
  EXPECT_EQ(a(2, 0), 5.0);
  EXPECT_EQ(a.Get(1, 1), 0.0);
}

TEST(MoxMathNxNFullSymMatrix, EigenOfKnownMatrix) {
  // Eigenvalues 1 and 3 (the xy block) and 4.
  MoxMathNxNFullSymMatrix a(3);
  a.Set(0, 0, 2); a.Set(0, 1, 1); a.Set(1, 1, 2); a.Set(2, 2, 4);
  double values[3];
  // Left without a size here; the call has to give it the size of the matrix.
  MoxMathNxNMatrix vectors;
  ASSERT_EQ(a.EvalEigenVal(values, vectors, MoxGetDefaultTolerance().GetNumericTolerance(), TRUE), TRUE);
  EXPECT_NEAR(values[0], 1.0, 1e-12);
  EXPECT_NEAR(values[1], 3.0, 1e-12);
  EXPECT_NEAR(values[2], 4.0, 1e-12);
  // The eigenvector for 1 is (1, -1, 0) / sqrt(2) up to its sign. So the magnitude is checked here
  // and the opposite signs of the two components on the next line.
  EXPECT_NEAR(std::fabs(vectors(0, 0)), std::sqrt(0.5), 1e-10);
  EXPECT_NEAR(vectors(0, 0), -vectors(1, 0), 1e-10);
  EXPECT_NEAR(std::fabs(vectors(2, 2)), 1.0, 1e-10);
  ExpectEigenPairs(a, values, vectors, 1e-9);
}

TEST(MoxMathNxNFullSymMatrix, EigenOfPointScatterWithoutSorting) {
  // The covariance of points spread along (1, 1, 0), a little along z.
  MoxMathNxNFullSymMatrix a(3);
  const double m[3][3] = {{5.0, 4.9, 0.1}, {4.9, 5.0, -0.2}, {0.1, -0.2, 0.01}};
  for (int i = 0; i < 3; ++i)
    for (int j = i; j < 3; ++j) a.Set(i, j, m[i][j]);
  double values[3];
  MoxMathNxNMatrix vectors;
  ASSERT_EQ(a.EvalEigenVal(values, vectors, 1e-10, FALSE), TRUE);
  ExpectEigenPairs(a, values, vectors, 1e-8);
  // The trace 5 + 5 + 0.01 equals the sum of the eigenvalues in whatever order they come.
  EXPECT_NEAR(values[0] + values[1] + values[2], 10.01, 1e-12);  // trace kept
}

TEST(MoxMathNxNFullSymMatrix, DiagonalAndLargerMatrices) {
  MoxMathNxNFullSymMatrix d(3);
  d.Set(0, 0, 3); d.Set(1, 1, -1); d.Set(2, 2, 3);  // repeated eigenvalue
  double values[5];
  MoxMathNxNMatrix vectors;
  ASSERT_EQ(d.EvalEigenVal(values, vectors, 1e-10), TRUE);
  // The matrix is already diagonal, so the values stay exactly and in place: 3, -1, 3 without
  // sorting.
  EXPECT_EQ(values[0], 3.0); EXPECT_EQ(values[1], -1.0); EXPECT_EQ(values[2], 3.0);
  ExpectEigenPairs(d, values, vectors, 1e-12);

  MoxMathNxNFullSymMatrix h(5);  // Hilbert matrix: ill-conditioned but symmetric
  for (int i = 0; i < 5; ++i)
    for (int j = i; j < 5; ++j) h.Set(i, j, 1.0 / (i + j + 1));
  // The vectors still have size 3 from the matrix above, so the call must resize them to 5. The
  // values array was made for 5 from the start.
  ASSERT_EQ(h.EvalEigenVal(values, vectors, 1e-12, TRUE), TRUE);
  for (int k = 1; k < 5; ++k) EXPECT_LE(values[k - 1], values[k]);
  ExpectEigenPairs(h, values, vectors, 1e-10);
}
