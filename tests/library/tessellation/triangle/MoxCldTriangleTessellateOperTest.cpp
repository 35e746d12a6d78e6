// Re-triangulation of one triangle around curve strands: tiling, strand
// edges, orientation, crossings and the degenerate inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTriangleTessellateOper.h"
#include "MoxRef.h"

namespace {

// One triangle (1, 2, 3) with its curve; strands are index lists into it.
struct Scene {
  MoxRef<MoxCldPolygonQal> mesh;
  MoxRef<MoxCldMeshCurve> curve;
  // Each list has its own allocation, so the addresses that SegmentList hands out stay valid when
  // this vector grows.
  std::vector<std::unique_ptr<MoxRawCollint>> segments;
  MoxMathPoint corners[3];

  explicit Scene(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iC) {
    corners[0] = iA;
    corners[1] = iB;
    corners[2] = iC;
    const double xyz[] = {iA.GetX(), iA.GetY(), iA.GetZ(), iB.GetX(), iB.GetY(), iB.GetZ(),
                          iC.GetX(), iC.GetY(), iC.GetZ()};
    const int corner[] = {1, 2, 3};
    mesh = MoxRef<MoxCldPolygonQal>(MoxCldPolygonQal::CreateFromArrays(3, xyz, 1, corner));
    curve = MoxRef<MoxCldMeshCurve>(new MoxCldMeshCurve(mesh.Get()));
  }
  Scene() : Scene(MoxMathPoint(0, 0, 0), MoxMathPoint(1, 0, 0), MoxMathPoint(0, 1, 0)) {}

  // Edge iEdge runs from corner iEdge to the next one, wrapping at the end. On the default
  // triangle, edge 2 at 0.5 lies between (0,1,0) and (0,0,0), at (0,0.5,0).
  MoxMathPoint Lerp(int iEdge, double iT) const {
    const MoxMathPoint& a = corners[iEdge];
    return a + (corners[(iEdge + 1) % 3] - a) * iT;
  }
  // Appends a curve point; answers its index.
  int Add(MoxCldMeshPoint iPoint, const MoxMathPoint& iPosition) {
    // The caller has already set where the point lies on the mesh (edge, vertex or triangle); the
    // position is added here. The count after the append serves as the index, so indices start at
    // 1.
    iPoint.SetPosition(iPosition);
    curve->AppendPoint(iPoint);
    return curve->GetNumPoints();
  }
  int OnEdge(int iEdge, double iT) {
    MoxCldMeshPoint p;
    // Turns the scene's edge number, from 0, into mesh vertex numbers, from 1: edge 2 becomes the
    // pair (3, 1).
    p.SetEdge(iEdge + 1, (iEdge + 1) % 3 + 1);
    return Add(p, Lerp(iEdge, iT));
  }
  int AtCorner(int iCorner) {
    MoxCldMeshPoint p;
    p.SetVertex(iCorner + 1);
    return Add(p, corners[iCorner]);
  }
  int Inside(const MoxMathPoint& iPosition) {
    MoxCldMeshPoint p;
    p.SetTriangle(1);
    return Add(p, iPosition);
  }
  void Segment(std::initializer_list<int> iIndices) {
    segments.push_back(std::make_unique<MoxRawCollint>());
    for (int i : iIndices) segments.back()->Append(i);
  }
  void Segment(const std::vector<int>& iIndices) {
    segments.push_back(std::make_unique<MoxRawCollint>());
    for (int i : iIndices) segments.back()->Append(i);
  }
  // The list borrows the pointers; the scene keeps owning the index lists and must outlive the
  // run.
  MoxRawCollPV SegmentList() const {
    MoxRawCollPV list;
    for (const auto& s : segments) list.Append(s.get());
    return list;
  }
  // Makes a new operator for each run, so no state carries over between runs of one scene. The 1
  // is the number of the mesh's single triangle.
  MoxBoolean Run(MoxRawCollint& oTriples) {
    MoxRef<MoxCldTriangleTessellateOper> op(new MoxCldTriangleTessellateOper(mesh.Get()));
    return op->Run(curve.Get(), SegmentList(), 1, oTriples);
  }
  MoxMathPoint Position(int iReference) const {
    // Triples name curve points by positive index and corners by 0, -1 and -2, so negating the
    // reference gives the corner's place in the array.
    if (iReference <= 0) return corners[-iReference];
    MoxMathPoint p;
    curve->GetPoint(iReference, p);
    return p;
  }
};

// The length is the area and the direction the normal, so two of these vectors can be compared for
// size and for turning sense at once.
MoxMathVector AreaVector(const MoxMathPoint& a, const MoxMathPoint& b, const MoxMathPoint& c) {
  return ((b - a) ^ (c - a)) * 0.5;
}

// The triples tile the triangle, each turning as it does; every strand step
// is a triple's edge.
void ExpectTiling(const Scene& iScene, const MoxRawCollint& iTriples) {
  ASSERT_EQ(iTriples.Size() % 3, 0);
  const MoxMathVector whole = AreaVector(iScene.corners[0], iScene.corners[1], iScene.corners[2]);
  MoxMathVector sum(0, 0, 0);
  std::set<std::pair<int, int>> edges;
  for (int k = 1; k <= iTriples.Size(); k += 3) {
    const int r[3] = {iTriples[k], iTriples[k + 1], iTriples[k + 2]};
    const MoxMathVector a = AreaVector(iScene.Position(r[0]), iScene.Position(r[1]), iScene.Position(r[2]));
    // The dot product is zero for a flat triple and negative for one turned the other way, so both
    // fail here.
    EXPECT_GT(a.Dot(whole), 0.0) << "triple " << (k + 2) / 3 << " is flat or turned: " << r[0] << " " << r[1] << " " << r[2];
    sum = sum + a;
    // Stores each edge with its smaller reference first, so the direction in which a triple or a
    // strand runs along it does not matter.
    for (int e = 0; e < 3; ++e) edges.emplace(std::min(r[e], r[(e + 1) % 3]), std::max(r[e], r[(e + 1) % 3]));
  }
  // The check above rules out turned triples, so on this plane areas cannot cancel: a missing
  // piece makes the sum too small and an extra one too large. The tolerance scales with the
  // triangle.
  EXPECT_NEAR((sum - whole).Norm(), 0.0, 1e-9 * whole.Norm());
  // Walks each pair of neighbouring points in a strand. A step from 5 to 4 is looked up as (4, 5),
  // matching the order used for the stored edges.
  for (const auto& s : iScene.segments)
    for (int k = 1; k < s->Size(); ++k)
      EXPECT_TRUE(edges.count({std::min((*s)[k], (*s)[k + 1]), std::max((*s)[k], (*s)[k + 1])}))
          << "strand step " << (*s)[k] << "-" << (*s)[k + 1] << " is no edge";
}

std::vector<int> Values(const MoxRawCollint& iList) { return std::vector<int>(iList.begin(), iList.end()); }

}  // namespace

TEST(MoxCldTriangleTessellateOper, NoStrandOrOnlyInsideStrandsGiveTheTriangle) {
  Scene scene;
  MoxRawCollint triples;
  ASSERT_TRUE(scene.Run(triples));
  EXPECT_EQ(Values(triples), (std::vector<int>{0, -1, -2}));
  const int a = scene.Inside({0.2, 0.2, 0}), b = scene.Inside({0.3, 0.2, 0});
  // Neither end touches the boundary, so the strand divides nothing and the run gives the plain
  // triangle instead of failing.
  scene.Segment({a, b});
  MoxRawCollint inside;
  ASSERT_TRUE(scene.Run(inside));
  EXPECT_EQ(Values(inside), (std::vector<int>{0, -1, -2}));
}

TEST(MoxCldTriangleTessellateOper, StrandFromEdgeZeroToEdgeOneMakesThreeTriangles) {
  Scene scene;
  const int e0 = scene.OnEdge(0, 0.5), e1 = scene.OnEdge(1, 0.5);
  scene.Segment({e0, e1});
  MoxRawCollint triples;
  ASSERT_TRUE(scene.Run(triples));
  // Three corners and two strand ends make five boundary points, and without interior points that
  // gives 5 - 2 = 3 triples.
  EXPECT_EQ(triples.Size(), 9);
  // The small region (e0, corner 1, e1) comes second, in the walk's order.
  EXPECT_EQ(std::vector<int>(triples.begin() + 6, triples.end()), (std::vector<int>{e0, -1, e1}));
  ExpectTiling(scene, triples);
}

TEST(MoxCldTriangleTessellateOper, StrandsThroughCornersAndCutPoints) {
  {
    SCOPED_TRACE("corner 0 to a point on edge 1");
    Scene scene;
    const int c0 = scene.AtCorner(0), mid = scene.Inside({0.25, 0.25, 0}), e1 = scene.OnEdge(1, 0.5);
    scene.Segment({c0, mid, e1});
    MoxRawCollint triples;
    ASSERT_TRUE(scene.Run(triples));
    // The strand starts at a corner, so e1 alone is added to the three corners.
    EXPECT_EQ(triples.Size(), 3 * 4);  // 2 I + B - 2 with I = 1, B = 4
    // The strand check looks the corner up under the curve index c0, so the triples must name it
    // that way and not as 0.
    ExpectTiling(scene, triples);
  }
  {
    SCOPED_TRACE("a corner right before a point on an edge from it is dropped");
    Scene scene;
    // Edge 0 ends at corner 1, so the step from c1 to e0 runs along the boundary and separates
    // nothing.
    const int c1 = scene.AtCorner(1), e0 = scene.OnEdge(0, 0.9), e2 = scene.OnEdge(2, 0.5);
    scene.Segment({c1, e0, e2});
    MoxRawCollint triples;
    ASSERT_TRUE(scene.Run(triples));
    EXPECT_EQ(triples.Size(), 3 * 3);
    // The expected strand has to lose its first entry too, since the edge check would otherwise
    // look for the dropped point's index.
    scene.segments.back()->RemovePosition(1);
    ExpectTiling(scene, triples);
  }
  {
    SCOPED_TRACE("an interior edge point cuts the segment into two strands");
    Scene scene;
    const int e0 = scene.OnEdge(0, 0.3), e1 = scene.OnEdge(1, 0.6), e2 = scene.OnEdge(2, 0.3);
    scene.Segment({e0, e1, e2});
    MoxRawCollint triples;
    ASSERT_TRUE(scene.Run(triples));
    // Three edge points and three corners give B = 6 with no interior point, hence 6 - 2 = 4
    // triples.
    EXPECT_EQ(triples.Size(), 3 * 4);
    ExpectTiling(scene, triples);
  }
}

TEST(MoxCldTriangleTessellateOper, RandomTrianglesAndNonCrossingStrands) {
  // The fixed seed repeats the same trials from run to run, so a failing trial number can be found
  // again.
  std::mt19937 random(30);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int tried = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    SCOPED_TRACE(trial);
    auto corner = [&] { return MoxMathPoint(10 * unit(random), 10 * unit(random), 10 * unit(random)); };
    const MoxMathPoint a = corner(), b = corner(), c = corner();
    // Leaves out small and nearly flat triangles, where rounding could decide the orientation and
    // area checks.
    if (AreaVector(a, b, c).Norm() < 1.0) continue;
    Scene scene(a, b, c);
    // 2k distinct boundary places in boundary order, matched without
    // interleaving (a random balanced bracket word).
    const int k = 1 + static_cast<int>(unit(random) * 4);
    // A place holds the edge in its whole part and the position along it in the fraction: 1.25 is
    // a quarter of the way along edge 1.
    std::vector<double> places;
    while (static_cast<int>(places.size()) < 2 * k) {
      const double s = 3.0 * unit(random);
      // Stays clear of the corners by a twentieth of the edge, so no place falls on a corner or
      // makes a sliver beside one.
      if (s - std::floor(s) > 0.05 && s - std::floor(s) < 0.95) places.push_back(s);
    }
    std::sort(places.begin(), places.end());
    std::vector<int> open;
    std::vector<std::pair<int, int>> pairs;
    int opened = 0;
    for (int i = 0; i < 2 * k; ++i) {
      const bool mustClose = opened == k;
      const bool mayClose = !open.empty();
      // Closes when all k strands have been opened, otherwise by a coin toss, and never with
      // nothing open. After 2k steps each opened place therefore has its partner.
      if (mayClose && (mustClose || unit(random) < 0.5)) {
        // Pairing with the place opened last keeps the strands nested. For k = 2, the order open,
        // open, close, close gives the pairs (1, 2) and (0, 3), which do not cross.
        pairs.emplace_back(open.back(), i);
        open.pop_back();
      } else {
        open.push_back(i);
        ++opened;
      }
    }
    // A straight strand with both ends on one edge would run along it.
    if (std::any_of(pairs.begin(), pairs.end(), [&](const std::pair<int, int>& iPair) {
          return static_cast<int>(places[iPair.first]) == static_cast<int>(places[iPair.second]);
        }))
      continue;
    ++tried;
    int interior = 0;
    for (const auto& [from, to] : pairs) {
      const int e = static_cast<int>(places[from]), f = static_cast<int>(places[to]);
      const MoxMathPoint p = scene.Lerp(e, places[from] - e), q = scene.Lerp(f, places[to] - f);
      std::vector<int> strand = {scene.OnEdge(e, places[from] - e)};
      if (unit(random) < 0.5) {
        // The two ends lie on different edges and away from the corners, so their midpoint is
        // strictly inside the triangle.
        strand.push_back(scene.Inside(p + (q - p) * 0.5));
        ++interior;
      }
      strand.push_back(scene.OnEdge(f, places[to] - f));
      scene.Segment(strand);
    }
    MoxRawCollint triples;
    ASSERT_TRUE(scene.Run(triples));
    // The count is 2 I + B - 2, where B is the three corners plus two ends per strand. Two strands
    // with one midpoint give 2 + 7 - 2 = 7 triples.
    EXPECT_EQ(triples.Size(), 3 * (2 * interior + (3 + 2 * k) - 2));
    ExpectTiling(scene, triples);
  }
  // Trials are dropped above for small triangles and for strands along an edge, so this makes sure
  // that enough were really run.
  EXPECT_GT(tried, 200);
}

TEST(MoxCldTriangleTessellateOper, RunsThatFail) {
  {
    SCOPED_TRACE("interleaved strands cross");
    Scene scene;
    // Boundary order a, b, a2, b2.
    const int a = scene.OnEdge(0, 0.3), a2 = scene.OnEdge(1, 0.3), b = scene.OnEdge(0, 0.7), b2 = scene.OnEdge(1, 0.7);
    // The chord from a to a2 has b on one side and b2 on the other, so the second strand would
    // have to cross it.
    scene.Segment({a, a2});
    scene.Segment({b, b2});
    MoxRawCollint triples;
    EXPECT_FALSE(scene.Run(triples));
    EXPECT_EQ(triples.Size(), 0);
  }
  {
    SCOPED_TRACE("a strand with one end inside");
    Scene scene;
    // Unlike a strand that lies wholly inside, which is ignored, one that enters from an edge and
    // stops makes the run fail.
    const int e = scene.OnEdge(0, 0.5), f = scene.Inside({0.3, 0.3, 0});
    scene.Segment({e, f});
    MoxRawCollint triples;
    EXPECT_FALSE(scene.Run(triples));
  }
  {
    SCOPED_TRACE("collinear corners with a four-point region");
    Scene scene(MoxMathPoint(0, 0, 0), MoxMathPoint(1, 0, 0), MoxMathPoint(2, 0, 0));
    // The strand cuts off corner 1 and leaves a region of corner 0, e0, e1 and corner 2. All of
    // these lie on one line, so no triangle with area can be cut from it.
    scene.Segment({scene.OnEdge(0, 0.5), scene.OnEdge(1, 0.5)});
    MoxRawCollint triples;
    EXPECT_FALSE(scene.Run(triples));
  }
  {
    SCOPED_TRACE("collinear corners without a strand need no triangulation");
    Scene scene(MoxMathPoint(0, 0, 0), MoxMathPoint(1, 0, 0), MoxMathPoint(2, 0, 0));
    MoxRawCollint triples;
    // With nothing to cut, the triangle is passed through as it is, so its lack of area does not
    // matter.
    EXPECT_TRUE(scene.Run(triples));
  }
  {
    SCOPED_TRACE("a region whose points all coincide");
    const MoxMathPoint p(1, 1, 1);
    Scene scene(p, p, p);
    // Here not even a direction can be found: each corner, and so each point between two of them,
    // is the same position.
    scene.Segment({scene.OnEdge(0, 0.5), scene.OnEdge(1, 0.5)});
    MoxRawCollint triples;
    EXPECT_FALSE(scene.Run(triples));
  }
  {
    SCOPED_TRACE("no curve");
    Scene scene;
    MoxRef<MoxCldTriangleTessellateOper> op(new MoxCldTriangleTessellateOper(scene.mesh.Get()));
    MoxRawCollint triples;
    EXPECT_FALSE(op->Run(nullptr, MoxRawCollPV(), 1, triples));
    MoxRef<MoxCldTriangleTessellateOper> meshless(new MoxCldTriangleTessellateOper(nullptr));
    // The reverse case, with a curve but no mesh, must also answer false instead of reading
    // through the null pointer.
    EXPECT_FALSE(meshless->Run(scene.curve.Get(), MoxRawCollPV(), 1, triples));
  }
}

TEST(MoxCldTriangleTessellateOper, CopiesOwnWhatTheyHold) {
  Scene scene;
  scene.Segment({scene.OnEdge(0, 0.5), scene.OnEdge(1, 0.5)});
  MoxRef<MoxCldTriangleTessellateOper> first(new MoxCldTriangleTessellateOper(scene.mesh.Get()));
  MoxRawCollint triples;
  ASSERT_TRUE(first->Run(scene.curve.Get(), scene.SegmentList(), 1, triples));
  // One duplicate is built by the copy constructor and the other by assigning over an operator
  // without a mesh, so both ways are covered after a run has filled the source.
  MoxRef<MoxCldTriangleTessellateOper> copy(new MoxCldTriangleTessellateOper(*first));
  MoxRef<MoxCldTriangleTessellateOper> assigned(new MoxCldTriangleTessellateOper(nullptr));
  *assigned = *first;
  // Dropping the reference here makes the duplicates work without the source; anything they merely
  // shared with it would be gone by their runs.
  first = MoxRef<MoxCldTriangleTessellateOper>();  // the source goes first
  MoxRawCollint again, third;
  ASSERT_TRUE(copy->Run(scene.curve.Get(), scene.SegmentList(), 1, again));
  ASSERT_TRUE(assigned->Run(scene.curve.Get(), scene.SegmentList(), 1, third));
  // Comparing the whole lists demands the same triples in the same order, not just the same number
  // of them.
  EXPECT_EQ(Values(again), Values(triples));
  EXPECT_EQ(Values(third), Values(triples));
}
