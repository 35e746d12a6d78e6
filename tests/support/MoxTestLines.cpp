/*
 * Supplies paths and grids for operators that work along lines. The path comes from a
 * breadth-first search followed back from its last vertex; the grid is built as plain arrays,
 * which the fixture writes to a temporary file for the tool tests.
 */
#include "MoxTestLines.h"

#include <algorithm>
#include <deque>

#include "MoxCldPolygon.h"
#include "MoxMeshIOError.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxRawCollint.h"
#include "MoxToolRun.h"

std::vector<int> MoxEdgePathAcross(const MoxCldPolygon& iMesh, int iFrom) {
  // Holds the vertex from which each one was reached and doubles as the visited mark, 0 meaning
  // not reached. The start points to itself so that it is not queued again.
  std::vector<int> previous(static_cast<size_t>(iMesh.GetNbPoints(TRUE)) + 1, 0);
  std::deque<int> queue{iFrom};
  previous[iFrom] = iFrom;
  MoxRawCollint ring;
  int last = iFrom;
  while (!queue.empty()) {
    last = queue.front();
    queue.pop_front();
    iMesh.GetVertexRings(last, 1, nullptr, ring);
    for (int i = 2; i <= ring.Size(); ++i)
      if (!previous[ring[i]]) previous[ring[i]] = last, queue.push_back(ring[i]);
  }
  std::vector<int> path;
  // Breadth-first order makes the last vertex taken one of the farthest in edge steps. An isolated
  // start yields a path of just itself.
  for (int v = last; v != iFrom; v = previous[v]) path.push_back(v);
  path.push_back(iFrom);
  std::reverse(path.begin(), path.end());
  return path;
}

MoxMeshArrays MoxFlatGridArrays(int iN) {
  MoxMeshArrays a;
  for (int j = 0; j <= iN; ++j)
    for (int i = 0; i <= iN; ++i) a.xyz.insert(a.xyz.end(), {double(i), double(j), 0.0});
  for (int j = 0; j < iN; ++j)
    for (int i = 0; i < iN; ++i) {
      // With iN = 10, square i = 2, j = 1 has v00 = 14, v10 = 15, v01 = 25 and v11 = 26. Its
      // triangles (14, 15, 26) and (14, 26, 25) both run anticlockwise seen from +z.
      const int v00 = 1 + i + j * (iN + 1), v10 = v00 + 1, v01 = v00 + iN + 1, v11 = v01 + 1;
      a.corners.insert(a.corners.end(), {v00, v10, v11, v00, v11, v01});
    }
  return a;
}

void MoxToolFlatGridTest::SetUp() {
  if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
  folder = MoxMakeTempFolder("moxgrid");
  ASSERT_FALSE(folder.empty());
  input = folder + "/grid.ply";
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshWriter::Write(input.c_str(), MoxFlatGridArrays(10), MoxMeshWriteOptions(), error))
      << error.ToString();
}

void MoxToolFlatGridTest::TearDown() {
  // GoogleTest calls TearDown after a skipped SetUp as well, when no folder was made.
  if (!folder.empty()) MoxRemoveFolder(folder);
}
