/*
 * Breaks lists of vertex paths at the vertices where they meet and compares the pieces with
 * written-out vertex lists. A small holder owns the input curves, runs the operator and turns its
 * output curves into plain vectors, so a test deals only with vertex numbers. The order of the
 * pieces is part of the comparison: they follow the input curves, and within one curve its
 * direction.
 */
#include "MoxCldVertexPathIntersectOper.h"

#include <gtest/gtest.h>

#include "../../meshcurves/pieces/MoxPiecesTestCurves.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldUtil.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestEdits.h"

namespace {

// Runs the operator and answers each piece's vertex path; holds the curves.
struct Breaking {
  // The mesh pointer is borrowed, so the mesh has to outlive this object. The tests declare it
  // first for that reason. The operator is made here, before a curve is added.
  explicit Breaking(MoxCldPolygon* iMesh) : mesh(iMesh), oper(new MoxCldVertexPathIntersectOper(iMesh)) {}
  ~Breaking() { MoxCldUtil::ReleaseObjects(curves); }
  void Add(const std::vector<int>& iVertices) { curves.Append(MoxPiecesVertexPath(mesh, iVertices)); }
  // Paths are appended to oPieces, which is not cleared. The output curves are released once their
  // vertex numbers have been copied, separately from the input curves.
  MoxBoolean Run(std::vector<std::vector<int>>& oPieces) {
    MoxListPtrMoxCldMeshCurve pieces;
    const MoxBoolean result = oper->Run(curves, pieces);
    for (MoxCldMeshCurve* piece : pieces) {
      MoxRawCollint path;
      piece->GetVertexPath(path);
      oPieces.emplace_back(path.begin(), path.end());
    }
    MoxCldUtil::ReleaseObjects(pieces);
    return result;
  }
  MoxCldPolygon* mesh;
  MoxRef<MoxCldVertexPathIntersectOper> oper;
  MoxListPtrMoxCldMeshCurve curves;
};

// The numbering fits only grids 6 squares wide, so each test here builds its mesh with that width.
int V(int i, int j) { return MoxGridVertex(6, i, j); }

}  // namespace

// A path is broken at an inner vertex that another path also uses, or that it visits twice itself.
// In the crossing case (2, 3) lies inside both paths and gives four pieces. Where one path merely
// ends there, only the other is broken. Meeting ends break nothing, nor does a touch at a loop's
// closing vertex. The path crossing itself passes (2, 2) twice and falls into three.
TEST(MoxCldVertexPathIntersectOper, BreaksPathsWhereTheyMeet) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> paths;
    std::vector<std::vector<int>> pieces;
  };
  const Case cases[] = {
      {"crossing",
       {{V(1, 3), V(2, 3), V(3, 3)}, {V(2, 2), V(2, 3), V(2, 4)}},
       {{V(1, 3), V(2, 3)}, {V(2, 3), V(3, 3)}, {V(2, 2), V(2, 3)}, {V(2, 3), V(2, 4)}}},
      {"one ends inside the other",
       {{V(1, 3), V(2, 3), V(3, 3)}, {V(2, 1), V(2, 2), V(2, 3)}},
       {{V(1, 3), V(2, 3)}, {V(2, 3), V(3, 3)}, {V(2, 1), V(2, 2), V(2, 3)}}},
      {"ends meeting only",
       {{V(1, 1), V(2, 1)}, {V(2, 1), V(3, 1), V(4, 1)}},
       {{V(1, 1), V(2, 1)}, {V(2, 1), V(3, 1), V(4, 1)}}},
      {"a loop touched at its closing vertex",
       {{V(1, 1), V(2, 1), V(2, 2), V(1, 1)}, {V(0, 0), V(1, 1)}},
       {{V(1, 1), V(2, 1), V(2, 2), V(1, 1)}, {V(0, 0), V(1, 1)}}},
      {"a path crossing itself",
       {{V(1, 2), V(2, 2), V(3, 2), V(3, 3), V(2, 2), V(1, 1)}},
       {{V(1, 2), V(2, 2)}, {V(2, 2), V(3, 2), V(3, 3), V(2, 2)}, {V(2, 2), V(1, 1)}}},
  };
  for (const Case& c : cases) {
    // Each case gets a new mesh and operator, so no state carries over from the case before.
    MoxMeshPtr mesh(MoxMakeGrid(6, 6));
    Breaking breaking(mesh.Get());
    for (const auto& path : c.paths) breaking.Add(path);
    std::vector<std::vector<int>> pieces;
    EXPECT_TRUE(breaking.Run(pieces)) << c.what;
    EXPECT_EQ(pieces, c.pieces) << c.what;
  }
}

TEST(MoxCldVertexPathIntersectOper, RefusesAListWithACurveThatIsNoVertexPath) {
  MoxMeshPtr mesh(MoxMakeGrid(6, 6));
  Breaking breaking(mesh.Get());
  breaking.Add({V(1, 1), V(2, 1)});
  breaking.Add({V(1, 1), V(3, 3)});  // no common triangle
  std::vector<std::vector<int>> pieces;
  EXPECT_FALSE(breaking.Run(pieces));
  // One unusable curve refuses the whole list: the valid first path yields no piece either.
  EXPECT_TRUE(pieces.empty());
  breaking.curves.Append(nullptr);
  EXPECT_FALSE(breaking.Run(pieces));
}

TEST(MoxCldVertexPathIntersectOper, CountsVerticesAddedAfterConstruction) {
  MoxMeshPtr mesh(MoxMakeGrid(6, 6));
  // The operator has to be made before the split below, since the test is about a vertex that did
  // not exist at that moment.
  Breaking breaking(mesh.Get());
  // A vertex beyond the vertex count the operator saw when it was made.
  MoxCldTriangleMap map;
  // The number is that of the first triangle in square (2, 2): 2 * 14 + 1 = 29. Splitting it adds
  // a vertex inside, joined to its three corners.
  const int centre = MoxTestSplitTriangle(mesh.Get(), 2 * (2 + 2 * 6) + 1, map);
  ASSERT_GT(centre, V(6, 6));
  // Both paths pass through the new vertex, so each must be broken there, which gives the four
  // pieces expected below.
  breaking.Add({V(2, 2), centre, V(3, 3)});
  breaking.Add({V(3, 2), centre, V(2, 2)});
  std::vector<std::vector<int>> pieces;
  EXPECT_TRUE(breaking.Run(pieces));
  const std::vector<std::vector<int>> expected = {{V(2, 2), centre},
                                                  {centre, V(3, 3)},
                                                  {V(3, 2), centre},
                                                  {centre, V(2, 2)}};
  EXPECT_EQ(pieces, expected);
}
