// Adjacency right after every kind of edit, on manifold, free and
// non-manifold configurations.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshReferenceChecks.h"

namespace {

using MoxMeshReference::CheckAll;
using MoxMeshReference::ToVector;

// Each fixture is checked as built, so a fault in the starting mesh can be told from one caused by
// the edits in the tests below.
TEST(MoxCldPolygonQalAdjacency, EveryFixtureMatchesTheReference) {
  const std::pair<const char*, std::function<MoxCldPolygonQal*()>> fixtures[] = {
      {"triangle", MoxMakeSingleTriangle},
      {"fan", [] { return MoxMakeFan(5); }},
      {"octahedron", MoxMakeOctahedron},
      {"grid", [] { return MoxMakeGrid(3, 2); }},
      {"strip with hole", MoxMakeStripWithHole},
      {"three on an edge", MoxMakeThreeTrianglesOnEdge},
      {"bow-tie", MoxMakeBowTie},
  };
  for (const auto& fixture : fixtures) {
    SCOPED_TRACE(fixture.first);
    MoxMeshPtr mesh(fixture.second());
    CheckAll(*mesh);
  }
}

// One edit per row, each followed by the full reference check.
TEST(MoxCldPolygonQalAdjacency, EveryKindOfEditKeepsAdjacencyExact) {
  struct Edit {
    const char* name;
    // Builds a new mesh for each run, because apply changes the mesh in place.
    std::function<MoxCldPolygonQal*()> make;
    std::function<void(MoxCldPolygonQal&)> apply;
  };
  const Edit edits[] = {
      {"add a third triangle on an edge", [] { return MoxMakeGrid(2, 2); },
       [](MoxCldPolygonQal& m) {
         int v = 0;
         m.AddPoint(MoxMathPoint(0.5, 0.5, 1), v);
         // The two triangles of the square already share this diagonal, so the new one makes it
         // non-manifold.
         const int c[3] = {1, 5, v};  // edge (1, 5) is the diagonal of square (0, 0)
         m.AddTriangle(c);
       }},
      {"remove an inner triangle", [] { return MoxMakeGrid(2, 2); }, [](MoxCldPolygonQal& m) { m.RemoveTriangle(2); }},
      {"remove a non-manifold triangle", MoxMakeThreeTrianglesOnEdge,
       [](MoxCldPolygonQal& m) { m.RemoveTriangle(1); }},
      {"rotate corners in place", [] { return MoxMakeGrid(2, 2); },
       [](MoxCldPolygonQal& m) {
         // Triangle 1 is (1, 2, 5), so this is the same cycle started at its last corner. The
         // corner set and direction stay; only the places of the edges inside the triangle move.
         const int c[3] = {5, 1, 2};
         m.SetTriangle(1, c);
       }},
      {"re-point a triangle to a new vertex", [] { return MoxMakeGrid(2, 2); },
       [](MoxCldPolygonQal& m) {
         int v = 0;
         m.AddPoint(MoxMathPoint(1, 1, 1), v);
         // Both triangles of the first square move together, so they still share a diagonal, now
         // (1, v), while their edges towards the neighbouring squares become free. Vertex 5 stays
         // in use by the other squares.
         for (int t : {1, 2}) {
           int c[3];
           m.GetTriangle(t, c);
           for (int& x : c)
             if (x == 5) x = v;
           m.SetTriangle(t, c);
         }
       }},
      {"set a low triangle onto a high vertex list", [] { return MoxMakeGrid(3, 3); },
       [](MoxCldPolygonQal& m) {
         // These are corners of the last square, whose vertices are used by higher-numbered
         // triangles only. Triangle 1 therefore has to come first in their triangle lists, which
         // must stay ascending; appending it would break the order.
         const int c[3] = {16, 12, 11};
         m.SetTriangle(1, c);
       }},
      {"flip the diagonal", [] { return MoxMakeGrid(2, 2); }, [](MoxCldPolygonQal& m) { m.FlipEdge(5, 9); }},
      {"degenerate triangle", [] { return MoxMakeGrid(1, 1); },
       [](MoxCldPolygonQal& m) {
         // Corner 1 appears twice, yet the triangle may be listed only once among the triangles of
         // vertex 1.
         const int c[3] = {1, 1, 2};
         m.AddTriangle(c);
       }},
      {"fully degenerate triangle", [] { return MoxMakeGrid(1, 1); },
       [](MoxCldPolygonQal& m) {
         const int c[3] = {3, 3, 3};
         m.AddTriangle(c);
       }},
      {"orphan then remove a vertex", MoxMakeBowTie,
       [](MoxCldPolygonQal& m) {
         // RemoveVertex refuses a point that a triangle still uses, so the triangles have to go
         // first.
         m.RemoveTriangle(3);
         m.RemoveTriangle(4);
         for (int v : {5, 6, 7}) m.RemoveVertex(v);
       }},
      {"duplicate triangle and inconsistent orientation", MoxMakeSingleTriangle,
       [](MoxCldPolygonQal& m) {
         // With the original (1, 2, 3), each of the three edges ends up with three triangles, two
         // running it one way and one the other.
         const int same[3] = {1, 2, 3}, reversed[3] = {3, 2, 1};
         m.AddTriangle(same);
         m.AddTriangle(reversed);
       }},
      {"activation changes nothing", MoxMakeOctahedron,
       [](MoxCldPolygonQal& m) {
         m.DeactivateAll();
         m.ActivateVertex(1);
       }},
  };
  // Each edit once on a fresh mesh and once after every query was asked (so
  // that whatever the queries keep has to follow the edit).
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    for (int queried = 0; queried < 2; ++queried) {
      MoxMeshPtr mesh(edit.make());
      if (queried) {
        // The second pass applies the edit in the optimized state, after a full check has already
        // asked the queries once.
        mesh->Optimize();
        CheckAll(*mesh);
      }
      edit.apply(*mesh);
      CheckAll(*mesh);
    }
  }
}

TEST(MoxCldPolygonQalAdjacency, EdgeTrianglesOnFreeMissingAndNonManifoldEdges) {
  MoxMeshPtr mesh(MoxMakeThreeTrianglesOnEdge());
  // -1 is neither a triangle number nor the 0 that stands for no triangle, so an output left unset
  // would show.
  int t0 = -1, t1 = -1;
  // The return value counts all triangles on the edge, whichever way the pair is given, while t0
  // and t1 hold only the two lowest numbers: the count is 3, the outputs are 1 and 2.
  EXPECT_EQ(mesh->GetEdgeTriangles(2, 1, t0, t1), 3);
  EXPECT_EQ(t0, 1);
  EXPECT_EQ(t1, 2);
  EXPECT_EQ(mesh->GetEdgeTriangles(1, 3, t0, t1), 1);  // free
  EXPECT_EQ(t0, 1);
  EXPECT_EQ(t1, 0);
  EXPECT_EQ(mesh->GetEdgeTriangles(3, 4, t0, t1), 0);  // no edge
  EXPECT_EQ(t0, 0);
  EXPECT_EQ(t1, 0);

  // The corners of both triangle queries agree; the orientation flag is TRUE.
  int c[3], b[3], d[3];
  MoxBoolean orientation = FALSE;
  for (int t = 1; t <= 3; ++t) {
    mesh->GetTriangle(t, c);
    ASSERT_TRUE(mesh->GetTriangleVertices(t, d, orientation));
    EXPECT_EQ(std::vector<int>(c, c + 3), std::vector<int>(d, d + 3));
    EXPECT_TRUE(orientation);
  }
  EXPECT_FALSE(mesh->GetTriangleVertices(4, d, orientation));
  // A failed query still writes its corners: the three values or-ed together give 0 only if each
  // one is 0.
  EXPECT_EQ(d[0] | d[1] | d[2], 0);

  // Across the non-manifold edge: the lowest-numbered other triangle.
  mesh->GetTriangle(3, c, b);
  EXPECT_EQ(b[0], 1);
  mesh->GetTriangle(1, c, b);
  // A triangle is not its own neighbour, so of 1, 2 and 3 on the edge, triangle 1 gets 2. The 0
  // below stands for a free edge.
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(mesh->GetAdjacentTriangle(2, 1, 2), 1);
  EXPECT_EQ(mesh->GetAdjacentTriangle(1, 3, 4), 0);

  MoxRawCollint list;
  // The leftover entry shows that the query empties the list before filling it; a pair that is no
  // edge leaves it empty.
  list.Append(99);
  EXPECT_EQ(mesh->GetAllEdgeTriangles(1, 2, list), 3);
  EXPECT_EQ(ToVector(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(mesh->GetAllEdgeTriangles(3, 4, list), 0);
  EXPECT_EQ(list.Size(), 0);
}

TEST(MoxCldPolygonQalAdjacency, ManifoldTestAndNonManifoldEdges) {
  MoxMeshPtr bowTie(MoxMakeBowTie()), hole(MoxMakeStripWithHole()), three(MoxMakeThreeTrianglesOnEdge());
  EXPECT_TRUE(bowTie->IsManifold());  // a bow-tie vertex is allowed
  EXPECT_TRUE(hole->IsManifold());    // free edges are allowed
  int n = -1;
  // Address 1 is a marker that no allocation returns, so the null check below proves that the
  // query resets the pointer when it has nothing to hand out.
  int* pairs = reinterpret_cast<int*>(1);
  EXPECT_FALSE(hole->GetNonManifoldEdges(n, pairs, FALSE));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pairs, nullptr);

  EXPECT_FALSE(three->IsManifold());
  ASSERT_TRUE(three->GetNonManifoldEdges(n, pairs, TRUE));
  ASSERT_EQ(n, 1);
  EXPECT_EQ(pairs[0], 1);
  EXPECT_EQ(pairs[1], 2);
  // The array belongs to the caller and has to be given back with free, not delete[].
  std::free(pairs);
  // Two triangles stay on edge (1, 2), which is manifold again. Adding (2, 1, 4) brings the count
  // back to three, so the answer has to follow edits in both directions.
  three->RemoveTriangle(2);
  EXPECT_TRUE(three->IsManifold());
  const int back[3] = {2, 1, 4};
  three->AddTriangle(back);
  EXPECT_FALSE(three->IsManifold());

  MoxMeshPtr closed(MoxMakeOctahedron());
  // The pointer still holds the address freed above, so the marker is set again before the null
  // check.
  pairs = reinterpret_cast<int*>(1);
  EXPECT_FALSE(closed->GetFreeEdges(pairs, n));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pairs, nullptr);
  // Free edges come in the direction of their triangle.
  MoxMeshPtr single(MoxMakeSingleTriangle());
  ASSERT_TRUE(single->GetFreeEdges(pairs, n));
  ASSERT_EQ(n, 3);
  // A set makes the comparison independent of the order in which the edges come, but keeps each
  // direction: (3, 1) differs from (1, 3). The count is checked apart, since a set would hide
  // duplicates.
  std::set<std::pair<int, int>> got;
  for (int i = 0; i < n; ++i) got.insert({pairs[2 * i], pairs[2 * i + 1]});
  EXPECT_EQ(got, (std::set<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}}));
  std::free(pairs);
}

TEST(MoxCldPolygonQalAdjacency, VertexTrianglesAreAscendingValidAndOnceEach) {
  MoxMeshPtr mesh(MoxMakeFan(6));
  MoxRawCollint list;
  list.Append(42);
  EXPECT_EQ(mesh->GetVertexTriangles(1, list), 6);
  EXPECT_EQ(ToVector(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  mesh->RemoveTriangle(3);
  const int degenerate[3] = {1, 1, 2};
  mesh->AddTriangle(degenerate);  // 7, with vertex 1 twice
  const int c[3] = {1, 3, 2};
  mesh->SetTriangle(1, c);  // same corner set, new order: stays first
  // Six were there, number 3 is gone and number 7 is new. Triangle 7 names vertex 1 twice but
  // counts once.
  EXPECT_EQ(mesh->GetVertexTriangles(1, list), 6);
  EXPECT_EQ(ToVector(list), (std::vector<int>{1, 2, 4, 5, 6, 7}));
  // Vertex 2 belongs to the first and the last triangle of the fan, which closes around the
  // centre, and to the new triangle 7.
  EXPECT_EQ(mesh->GetVertexTriangles(2, list), 3);
  EXPECT_EQ(ToVector(list), (std::vector<int>{1, 6, 7}));
}

TEST(MoxCldPolygonQalAdjacency, RingsComeRingByRingWithStartPositions) {
  MoxMeshPtr fan(MoxMakeFan(6));
  MoxRawCollint out;
  int* starts = nullptr;
  ASSERT_TRUE(fan->GetVertexRings(1, 2, &starts, out));
  // Ring 1 in order: around each triangle of the centre, the corner after
  // it, then the one before; ring 2 is empty.
  EXPECT_EQ(ToVector(out), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // There are depth + 2 start positions, and ring r fills positions starts[r] to starts[r + 1] - 1
  // of the output, counted from 1. Here ring 0 is position 1, ring 1 is positions 2 to 7, and ring
  // 2 both starts and ends at 8, so it is empty. The array is the caller's to free.
  EXPECT_EQ(std::vector<int>(starts, starts + 4), (std::vector<int>{1, 2, 8, 8}));
  std::free(starts);

  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  ASSERT_TRUE(grid->GetVertexRings(1, 3, &starts, out));
  EXPECT_EQ(out[1], 1);
  // The last entry points one past the end: rings of 1, 3, 5 and 7 vertices make 16, so starts[4]
  // is 17.
  EXPECT_EQ(starts[4], out.Size() + 1);
  // The corner vertex of the grid sees 3, 7 and 12 vertices at distances 1..3.
  EXPECT_EQ(starts[2] - starts[1], 3);
  // The diagonals run away from this corner, so ring r is an L of 2r + 1 vertices: 3, then 5, then
  // 7.
  EXPECT_EQ(starts[3] - starts[2], 5);
  EXPECT_EQ(starts[4] - starts[3], 7);
  std::free(starts);
  // Same query, same answer.
  MoxRawCollint again;
  // Null for the start positions is allowed and asks for the vertices alone.
  ASSERT_TRUE(grid->GetVertexRings(1, 3, nullptr, again));
  EXPECT_EQ(ToVector(again), ToVector(out));

  // Depth 0 and an orphan: ring 0 only.
  ASSERT_TRUE(grid->GetVertexRings(7, 0, &starts, out));
  EXPECT_EQ(ToVector(out), std::vector<int>{7});
  EXPECT_EQ(std::vector<int>(starts, starts + 2), (std::vector<int>{1, 2}));
  std::free(starts);
  int v = 0;
  grid->AddPoint(MoxMathPoint(9, 9, 9), v);
  ASSERT_TRUE(grid->GetVertexRings(v, 1, &starts, out));
  EXPECT_EQ(ToVector(out), std::vector<int>{v});
  // An orphan has no neighbours, so ring 1 begins and ends at position 2.
  EXPECT_EQ(std::vector<int>(starts, starts + 3), (std::vector<int>{1, 2, 2}));
  std::free(starts);
  EXPECT_FALSE(grid->GetVertexRings(1, -1, &starts, out));
}

TEST(MoxCldPolygonQalAdjacency, FlipEdgeKeepsNumbersAndOrientation) {
  MoxMeshPtr mesh(MoxMakeGrid(1, 1));  // 1 = (1, 2, 4), 2 = (1, 4, 3)
  // Triangle 1 runs the edge from 4 to 1 with 2 facing it, and triangle 2 has 3 facing it. In the
  // notes below, x = 4 and y = 1 are the ends of the edge, c = 2 and d = 3 the facing corners. The
  // diagonal (1, 4) becomes (2, 3).
  ASSERT_TRUE(mesh->FlipEdge(4, 1));
  int c[3];
  mesh->GetTriangle(1, c);
  EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{2, 4, 3}));  // (c, x, d)
  mesh->GetTriangle(2, c);
  EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{2, 3, 1}));  // (c, d, y)
  EXPECT_EQ(mesh->GetNbTriangles(), 2);
  MoxMathVector n;
  // Both normals still point to +z, so the new corner orders turn the same way as the old ones.
  for (int t : {1, 2}) {
    mesh->GetTriangleNormal(t, n);
    EXPECT_EQ(n, MoxMathVector(0, 0, 1));
  }
  int t0, t1;
  EXPECT_EQ(mesh->GetEdgeTriangles(2, 3, t0, t1), 2);
  EXPECT_EQ(mesh->GetEdgeTriangles(1, 4, t0, t1), 0);
  CheckAll(*mesh);
}

TEST(MoxCldPolygonQalAdjacency, FlipEdgeRefusesWhatItCannotFlip) {
  struct Case {
    const char* name;
    std::function<MoxCldPolygonQal*()> make;
    int a, b;
  };
  const Case cases[] = {
      {"free edge", [] { return MoxMakeGrid(1, 1); }, 1, 2},
      {"no edge", [] { return MoxMakeGrid(2, 2); }, 1, 9},
      {"non-manifold edge", MoxMakeThreeTrianglesOnEdge, 1, 2},
      {"inconsistent orientation",
       [] {
         MoxCldPolygonQal* m = MoxMakeGrid(1, 1);
         const int c[3] = {3, 4, 1};  // same direction of (1, 4) as triangle 1
         m->SetTriangle(2, c);
         return m;
       },
       1, 4},
      {"degenerate neighbour",
       [] {
         MoxCldPolygonQal* m = MoxMakeSingleTriangle();
         // This triangle shares edge (1, 2) with the first one but has no third corner that a new
         // diagonal could reach.
         const int c[3] = {2, 1, 1};
         m->AddTriangle(c);
         return m;
       },
       1, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MoxMeshPtr mesh(test.make());
    // A refused flip must not leave a half-done change, so the corners are copied before the call
    // and compared after it.
    const auto before = MoxMeshReference::Corners(*mesh);
    EXPECT_FALSE(mesh->FlipEdge(test.a, test.b));
    EXPECT_EQ(MoxMeshReference::Corners(*mesh), before);
  }
}

// Random edits on a grid, checked against an independent copy of the
// corners and the full reference after every step.
class MoxCldPolygonQalRandomEdits : public ::testing::TestWithParam<unsigned> {};

TEST_P(MoxCldPolygonQalRandomEdits, MatchTheReferenceAfterEveryStep) {
  std::mt19937 random(GetParam());
  MoxMeshPtr mesh(MoxMakeGrid(4, 3));
  // model[t] mirrors triangle t. Slot 0 is a filler, because numbers start at 1, and {0, 0, 0}
  // marks a removed triangle, because no vertex has number 0.
  std::vector<std::array<int, 3>> model(1, {0, 0, 0});
  for (int t = 1; t <= mesh->GetNbTriangles(); ++t) {
    int c[3];
    mesh->GetTriangle(t, c);
    model.push_back({c[0], c[1], c[2]});
  }
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(1, n)(random); };
  // Gives up with 0 after 100 draws, since few or no valid triangles may be left. The steps below
  // take 0 as nothing to edit.
  auto randomValid = [&]() {
    for (int tries = 0; tries < 100; ++tries) {
      const int t = pick(static_cast<int>(model.size()) - 1);
      if (model[t][0]) return t;
    }
    return 0;
  };
  // Removed points answer 0 and are drawn again: a triangle on one would be refused, and
  // AddTriangle would not return the number expected below.
  auto randomPoint = [&]() {
    for (;;) {
      const int v = pick(mesh->GetNbPoints());
      if (mesh->GetPointIndex(v)) return v;
    }
  };
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const int op = pick(6);
    if (op == 1) {
      // The corners are drawn independently, so they can repeat and give degenerate triangles, or
      // pile up on one edge.
      const int c[3] = {randomPoint(), randomPoint(), randomPoint()};
      // The model has slot 0 plus one slot for each number handed out, removed triangles included,
      // so its size is the next number.
      ASSERT_EQ(mesh->AddTriangle(c), static_cast<int>(model.size()));
      model.push_back({c[0], c[1], c[2]});
    } else if (op == 2) {
      const int t = randomValid();
      // The model changes only when the mesh reports success, so a refused edit must have left the
      // corners alone to pass the comparison below.
      if (t && mesh->RemoveTriangle(t)) model[t] = {0, 0, 0};
    } else if (op == 3) {
      const int t = randomValid();
      const int c[3] = {randomPoint(), randomPoint(), randomPoint()};
      if (t && mesh->SetTriangle(t, c)) model[t] = {c[0], c[1], c[2]};
    } else if (op == 4) {
      const int t = randomValid();
      if (!t) continue;
      // Takes the edge from corner k to the next one, wrapping round: k = 2 gives corners 2 and 0.
      const int k = pick(3) - 1, a = model[t][k], b = model[t][(k + 1) % 3];
      int t0, t1;
      // The two triangles have to be looked up before the flip, because afterwards no triangle is
      // left on edge (a, b).
      mesh->GetEdgeTriangles(a, b, t0, t1);
      if (mesh->FlipEdge(a, b)) {
        // These two rows are copied from the mesh, so the comparison below only proves that no
        // other triangle changed. Whether the pair itself is right rests on the edge test here and
        // on CheckAll.
        for (int s : {t0, t1}) {
          int c[3];
          mesh->GetTriangle(s, c);
          model[s] = {c[0], c[1], c[2]};
        }
        MoxRawCollint list;
        EXPECT_EQ(mesh->GetAllEdgeTriangles(a, b, list), 0);
      }
    } else if (op == 5) {
      const int v = randomPoint();
      // Asked before the call: removal has to succeed exactly for points that no triangle uses.
      const bool orphan = !mesh->IsAVertex(v);
      EXPECT_EQ(mesh->RemoveVertex(v), orphan ? TRUE : FALSE);
    } else {
      int v = 0;
      mesh->AddPoint(MoxMathPoint(pick(5), pick(5), 1), v);
    }
    ASSERT_EQ(mesh->GetNbTriangles(), static_cast<int>(model.size()) - 1);
    for (int t = 1; t < static_cast<int>(model.size()); ++t) {
      int c[3];
      mesh->GetTriangle(t, c);
      ASSERT_EQ((std::array<int, 3>{c[0], c[1], c[2]}), model[t]) << "triangle " << t;
    }
    CheckAll(*mesh);
    // The steps build on each other, so after a failure the later ones would tell nothing new.
    if (HasFailure()) return;
  }
}

// Each seed repeats its own sequence of edits with the same standard library, so a failing step
// can be replayed. Another library may draw different numbers, as the standard leaves the
// distribution's algorithm open.
INSTANTIATE_TEST_SUITE_P(Seeds, MoxCldPolygonQalRandomEdits, ::testing::Values(12345u, 777u, 4242u));

}  // namespace
