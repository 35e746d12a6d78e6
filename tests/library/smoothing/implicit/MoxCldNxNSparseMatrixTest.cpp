// The compressed sparse matrix: products, row ownership and misuse.
#include <gtest/gtest.h>

#include "MoxCldNxNSparseMatrix.h"
#include "MoxCldSparseMatrixRow.h"

namespace {

// [[2, -1, 0], [0, 3, 1], [4, 0, 5]] with the diagonal first in each row.
void FillExample(MoxCldNxNSparseMatrix& oMatrix) {
  // Rows and columns count from 0. A row that SetRow accepts belongs to the matrix, so it is not
  // deleted here.
  oMatrix.SetSize(3);
  const int columns[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  const double values[3][2] = {{2, -1}, {3, 1}, {5, 4}};
  for (int i = 0; i < 3; ++i) {
    MoxCldSparseMatrixRow* row = new MoxCldSparseMatrixRow(2);
    for (int k = 0; k < 2; ++k) row->SetEntry(k, columns[i][k], values[i][k]);
    ASSERT_TRUE(oMatrix.SetRow(i, row));
  }
}

}  // namespace

TEST(MoxCldNxNSparseMatrix, ProductsWithTheMatrixAndItsTranspose) {
  MoxCldNxNSparseMatrix a;
  FillExample(a);
  const double x[3] = {1, 2, 3};
  double y[3];
  ASSERT_TRUE(a.ATimesX(3, x, y));
  // By hand, A x is 2·1 - 1·2 = 0, then 3·2 + 1·3 = 9, then 4·1 + 5·3 = 19.
  EXPECT_DOUBLE_EQ(y[0], 0.0);
  EXPECT_DOUBLE_EQ(y[1], 9.0);
  EXPECT_DOUBLE_EQ(y[2], 19.0);
  ASSERT_TRUE(a.ATransTimesX(3, x, y));
  // The transpose sums down the columns: 2·1 + 4·3 = 14, then -1·1 + 3·2 = 5, then 1·2 + 5·3 = 17.
  EXPECT_DOUBLE_EQ(y[0], 14.0);
  EXPECT_DOUBLE_EQ(y[1], 5.0);
  EXPECT_DOUBLE_EQ(y[2], 17.0);
  EXPECT_DOUBLE_EQ(a.GetDiagonal(2), 5.0);
}

TEST(MoxCldNxNSparseMatrix, MisuseAnswersFalseOrStops) {
  MoxCldNxNSparseMatrix a;
  FillExample(a);
  double x[3] = {0, 0, 0}, y[3];
  EXPECT_FALSE(a.ATimesX(2, x, y));
  EXPECT_FALSE(a.ATransTimesX(3, nullptr, y));
  MoxCldSparseMatrixRow* extra = MoxCldSparseMatrixRow::Identity(0);
  // Row 3 is one past the end. A refused row stays with the caller, hence the delete.
  EXPECT_FALSE(a.SetRow(3, extra));  // not taken
  delete extra;
  EXPECT_EQ(a.GetRow(7), nullptr);
  a.SetSize(2);  // rows freed, none set
  EXPECT_EQ(a.GetRow(0), nullptr);
  // Index 5 is out of range, while index 1 below is in range but has no row.
  EXPECT_DEATH(a.GetDiagonal(5), "AssertionFailed:row<_n");
  EXPECT_DEATH(a.GetDiagonal(1), "AssertionFailed:0");
  // The size now matches, so the product gets as far as the missing row.
  EXPECT_DEATH(a.ATimesX(2, x, y), "AssertionFailed:row");
}
