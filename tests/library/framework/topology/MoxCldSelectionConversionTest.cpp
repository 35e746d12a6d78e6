// The one triangles-to-vertices conversion and its marks, which the mesh
// extension, the topology utility, the decimation operator and engine, the
// holes object and the edge builder share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "MoxCldSelectionConversionPrivate.h"
#include "MoxFatalMessage.h"
#include "MoxMeshFixtures.h"

namespace {
// Copies into a standard vector, which googletest can compare and print on failure.
std::vector<int> Values(const MoxRawCollint& iList) { return std::vector<int>(iList.begin(), iList.end()); }
}  // namespace

TEST(MoxCldVertexMarks, ListsEachMarkedNumberOnceInIncreasingOrderAndIgnoresOutOfRange) {
  // The argument is the highest number that can be marked, so 1 to 10 are accepted.
  MoxCldVertexMarks marks(10);
  ASSERT_TRUE(marks.IsValid());
  // 7 comes twice and must be listed once; 0, -2 and 11 lie outside the range and must leave no
  // trace.
  for (int v : {7, 3, 7, 0, -2, 11, 10, 1}) marks.Mark(v);
  MoxRawCollint out;
  out.Append(99);  // emptied first
  marks.GetMarked(out);
  EXPECT_EQ(Values(out), (std::vector<int>{1, 3, 7, 10}));
  // Detach hands the buffer to the caller, who must release it with std::free. It is indexed by
  // vertex number, so it has 11 entries and entry 0 stays unset.
  unsigned char* bytes = marks.Detach();
  ASSERT_NE(bytes, nullptr);
  for (int v = 0; v <= 10; ++v) EXPECT_EQ(bytes[v], (v == 1 || v == 3 || v == 7 || v == 10) ? 1 : 0) << v;
  std::free(bytes);
  EXPECT_FALSE(marks.IsValid());
  marks.Mark(3);  // harmless once detached
  marks.GetMarked(out);
  EXPECT_TRUE(Values(out).empty());
}

TEST(MoxCldVerticesOfTriangles, HandsBackTheVerticesAndTheirMarks) {
  MoxMeshPtr grid(MoxMakeGrid(3, 3));
  MoxRawCollint triangles, vertices;
  // Two triangles per square give 18 in the grid. Triangle 1 has vertices 1, 2 and 6, and triangle
  // 18 has 11, 16 and 15, so the ascending result is 1, 2, 6, 11, 15, 16.
  for (int t : {1, 18}) triangles.Append(t);  // the first and last squares' halves
  unsigned char* marks = nullptr;
  ASSERT_TRUE(MoxCldVerticesOfTriangles(*grid, triangles, vertices, "unused", &marks));
  const std::vector<int> expected = {MoxGridVertex(3, 0, 0), MoxGridVertex(3, 1, 0), MoxGridVertex(3, 1, 1),
                                     MoxGridVertex(3, 2, 2), MoxGridVertex(3, 2, 3), MoxGridVertex(3, 3, 3)};
  EXPECT_EQ(Values(vertices), expected);
  ASSERT_NE(marks, nullptr);
  int marked = 0;
  // Summing the whole buffer shows that no vertex besides the six expected ones is marked.
  for (int v = 0; v <= grid->GetNbPoints(TRUE); ++v) marked += marks[v];
  EXPECT_EQ(marked, 6);
  for (int v : expected) EXPECT_EQ(marks[v], 1) << v;
  std::free(marks);
}

TEST(MoxCldVerticesOfTriangles, AnInvalidTriangleIsSkippedWithoutAMessageAndFatalWithOne) {
  MoxMeshPtr grid(MoxMakeGrid(2, 1));
  ASSERT_TRUE(grid->RemoveTriangle(2));
  MoxRawCollint triangles, vertices;
  // Triangle 2 has been removed and triangle 3 is still there, so only the corners of 3 may
  // appear: vertices 2, 3 and 6.
  for (int t : {2, 3}) triangles.Append(t);
  ASSERT_TRUE(MoxCldVerticesOfTriangles(*grid, triangles, vertices, nullptr));
  EXPECT_EQ(Values(vertices),
            (std::vector<int>{MoxGridVertex(2, 1, 0), MoxGridVertex(2, 2, 0), MoxGridVertex(2, 2, 1)}));
  // The last argument decides how an invalid triangle is treated: null skips it, a text stops the
  // program with that text. The death check runs in a child process, so this process goes on.
  EXPECT_DEATH(MoxCldVerticesOfTriangles(*grid, triangles, vertices, "AssertionFailed:test (triangle)"),
               MoxFatalMessage("AssertionFailed:test (triangle)"));
}
