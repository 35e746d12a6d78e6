// Boundary paths along the holes of a real scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldRegularizeHoleOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxTestCurves.h"
#include "MoxTestData.h"

namespace {

// For a closed hole the result includes the first vertex again at the end. A failed GetVertexPath
// is recorded but does not stop the test.
std::vector<int> VertexPath(const MoxCldMeshCurve& iCurve) {
  MoxRawCollint vertices;
  EXPECT_TRUE(iCurve.GetVertexPath(vertices));
  return std::vector<int>(vertices.begin(), vertices.end());
}

TEST(MoxCldRegularizeHoleOperScan, PathsBetweenTwoHoleVerticesMakeTheLoop) {
  const char* name = "cgal/data/meshes/elephant-with-holes.off";
  MOX_REQUIRE_TEST_FILE(file, name);
  MoxCldPolygon* mesh = MoxLoadTestMesh(name);
  ASSERT_NE(mesh, nullptr);
  MoxListPtrMoxCldMeshCurve holes;
  MoxCldHolesExtractOper* extract = new MoxCldHolesExtractOper;
  extract->Run(mesh, holes);
  extract->Release();
  ASSERT_EQ(holes.Size(), 106);

  MoxCldRegularizeHoleOper* oper = new MoxCldRegularizeHoleOper(mesh);
  // The same two curves serve for each run. The exact sizes checked below hold only because Run
  // replaces their old points instead of appending.
  MoxCldMeshCurve* path0 = new MoxCldMeshCurve(mesh);
  MoxCldMeshCurve* path1 = new MoxCldMeshCurve(mesh);
  MoxListPtrMoxCldMeshCurve shown;
  int nbPairs = 0;
  for (MoxCldMeshCurve* hole : holes) {
    const std::vector<int> loop = VertexPath(*hole);
    // The loop ends with its first vertex again, so it has one vertex fewer than entries.
    const int n = static_cast<int>(loop.size()) - 1;
    // Three starts round each hole, every distance from each.
    for (int from : {0, n / 3, (2 * n) / 3}) {
      for (int k = 1; k < n; ++k, ++nbPairs) {
        const int start = loop[from], end = loop[(from + k) % n];
        MoxCldMeshPoint a, b;
        ASSERT_TRUE(hole->GetMeshPoint(from + 1, a));
        // Mesh points count from 1 but loop from 0. With n = 10, from = 6 and k = 7 the end is
        // loop[3], which is mesh point 4.
        ASSERT_TRUE(hole->GetMeshPoint((from + k) % n + 1, b));
        ASSERT_TRUE(oper->Run(a, b, path0, path1)) << start << " to " << end;
        std::vector<int> sizes = {path0->GetNumPoints(), path1->GetNumPoints()};
        std::sort(sizes.begin(), sizes.end());
        // One way round has k edges, the other n - k, and a path has one point more than edges: n
        // = 10 and k = 3 give 4 and 8. The sizes are sorted because either path may be the
        // shorter.
        ASSERT_EQ(sizes, (std::vector<int>{std::min(k, n - k) + 1, std::max(k, n - k) + 1})) << start << " to " << end;
        ASSERT_TRUE(path0->IsRegular() && path1->IsRegular());
        // Path 0 then path 1 backwards is the hole from the start, one way
        // round or the other.
        const std::vector<int> p = VertexPath(*path0), q = VertexPath(*path1);
        std::vector<int> round(p.begin(), p.end());
        // Skips the last point of path 1, the end vertex that path 0 has already added. The start
        // closes the round, giving n + 1 entries.
        round.insert(round.end(), q.rbegin() + 1, q.rend());
        std::vector<int> forward, backward;
        for (int i = 0; i <= n; ++i) {
          forward.push_back(loop[(from + i) % n]);
          // Adding n keeps the index from going negative: from = 0 and i = n still give 0.
          backward.push_back(loop[(from - i + n) % n]);
        }
        ASSERT_TRUE(round == forward || round == backward) << start << " to " << end;
      }
    }
    // Keeps the last pair of paths of a hole with more than 10 vertices. Pairs are added while
    // fewer than 3 curves are held, so at most 4 curves from two holes are written.
    if (shown.Size() < 3 && n > 10) {
      // Copies are needed, as the next hole's runs overwrite path0 and path1.
      shown.Append(new MoxCldMeshCurve(*path0));
      shown.Append(new MoxCldMeshCurve(*path1));
    }
  }
  // Guards against the loops passing with hardly any pairs tested.
  EXPECT_GT(nbPairs, 1000);
  MoxTestWriteCurves("elephant-with-holes", mesh, shown, "hole-paths");
  for (MoxCldMeshCurve* curve : shown) curve->Release();
  for (MoxCldMeshCurve* hole : holes) hole->Release();
  path0->Release();
  path1->Release();
  oper->Release();
  mesh->Release();
}

}  // namespace
