// Mean and Gaussian curvature per vertex: analytic shapes, Gauss-Bonnet on
// real scans, boundary copying, attribute bookkeeping, focus values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "MoxCldCurvatureFocusPrivate.h"
#include "MoxCldCurvatureOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTraces.h"
#include "MoxCldVertexCurvaturePrivate.h"
#include "MoxICldMesh.h"
#include "MoxMeshFixtures.h"
#include "MoxTestData.h"
#include "MoxTrace.h"

namespace {
// Checks the curvature operator against shapes whose curvature is known in closed form, and the
// focus routine against hand-made value lists. The builders below turn point and corner arrays
// into meshes. Compute then runs the operator through the mesh's extension interface and reads
// attributes 1 and 2 back into arrays indexed by vertex number. Some tests also call
// MoxCldComputeVertexCurvature directly to get the exact value the operator should have stored.
// Objects made with a bare new or obtained from Extension are released by hand, while meshes sit
// in a MoxMeshPtr.
const double kPi = 3.14159265358979323846;

// Takes three coordinates per point and three corners per triangle. Corners are vertex numbers
// counted from 1, so the first point is vertex 1.
MoxCldPolygonQal* Make(const std::vector<double>& iXyz, const std::vector<int>& iCorners) {
  return MoxCldPolygonQal::CreateFromArrays(static_cast<int>(iXyz.size() / 3), iXyz.data(),
                                            static_cast<int>(iCorners.size() / 3), iCorners.data());
}

// Icosahedron subdivided iLevels times, its points pushed onto the sphere.
MoxCldPolygonQal* MakeSphere(double iRadius, int iLevels) {
  // With the golden ratio t, the twelve points (0, ±1, ±t) and their cyclic shifts are the corners
  // of a regular icosahedron, listed below with its twenty faces.
  const double t = (1.0 + std::sqrt(5.0)) / 2.0;
  std::vector<double> xyz = {-1, t, 0, 1, t, 0, -1, -t, 0, 1, -t, 0, 0, -1, t, 0, 1, t,
                             0, -1, -t, 0, 1, -t, t, 0, -1, t, 0, 1, -t, 0, -1, -t, 0, 1};
  std::vector<int> corners = {1, 12, 6, 1, 6, 2, 1, 2, 8, 1, 8, 11, 1, 11, 12, 2, 6, 10, 6, 12, 5,
                              12, 11, 3, 11, 8, 7, 8, 2, 9, 4, 10, 5, 4, 5, 3, 4, 3, 7, 4, 7, 9,
                              4, 9, 10, 5, 10, 6, 3, 5, 12, 7, 3, 11, 9, 7, 8, 10, 9, 2};
  for (int level = 0; level < iLevels; ++level) {
    // Neighbouring triangles must share the vertex in the middle of their common edge, or the
    // surface would fall apart into loose pieces with borders. The key holds the smaller number
    // first because the two triangles run along the edge in opposite directions.
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
      const auto key = std::make_pair(std::min(a, b), std::max(a, b));
      auto it = middles.find(key);
      if (it != middles.end()) return it->second;
      for (int c = 0; c < 3; ++c) xyz.push_back(0.5 * (xyz[3 * (a - 1) + c] + xyz[3 * (b - 1) + c]));
      // The point has already been appended, so the new count is also its 1-based number: 12
      // points plus one give 39 / 3 = 13.
      return middles[key] = static_cast<int>(xyz.size() / 3);
    };
    std::vector<int> finer;
    for (size_t i = 0; i < corners.size(); i += 3) {
      const int a = corners[i], b = corners[i + 1], c = corners[i + 2];
      const int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      // Three corner triangles and the middle one, all turning the same way as the parent. Each
      // level multiplies the count by four, so five levels give 20 x 1024 = 20480 triangles.
      finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    corners.swap(finer);
  }
  // The projection runs once, after the last level. Until then the midpoints lie in the flat faces
  // of the icosahedron, so the final triangles are not all the same size.
  for (size_t i = 0; i < xyz.size(); i += 3) {
    const double n = std::sqrt(xyz[i] * xyz[i] + xyz[i + 1] * xyz[i + 1] + xyz[i + 2] * xyz[i + 2]);
    for (int c = 0; c < 3; ++c) xyz[i + c] *= iRadius / n;
  }
  return Make(xyz, corners);
}

// Open cylinder of radius iRadius along z: iRings rings of iSides points,
// each quad between rings split along one diagonal.
MoxCldPolygonQal* MakeCylinder(double iRadius, int iSides, int iRings, double iHeight) {
  // Needs at least two rings, since the height step divides by iRings - 1. Both ends stay open, so
  // the first and last rings are boundary vertices.
  std::vector<double> xyz;
  std::vector<int> corners;
  for (int j = 0; j < iRings; ++j)
    for (int i = 0; i < iSides; ++i) {
      const double a = 2.0 * kPi * i / iSides;
      xyz.insert(xyz.end(), {iRadius * std::cos(a), iRadius * std::sin(a), iHeight * j / (iRings - 1)});
    }
  // The modulo joins the last side to the first: with 48 sides, id(48, 0) is vertex 1 again. The
  // numbering follows the order in which the points were pushed, ring by ring.
  auto id = [&](int i, int j) { return 1 + (i % iSides) + j * iSides; };
  for (int j = 0; j + 1 < iRings; ++j)
    for (int i = 0; i < iSides; ++i)
      corners.insert(corners.end(),
                     {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j), id(i + 1, j + 1), id(i, j + 1)});
  return Make(xyz, corners);
}

// The caller owns the reference that QueryInterface hands out and must release it. Answers null if
// the mesh does not offer the interface.
MoxICldMesh* Extension(MoxCldPolygon* iMesh) {
  void* out = nullptr;
  if (iMesh->QueryInterface(IID_MoxICldMesh, &out) != S_OK) return nullptr;
  return static_cast<MoxICldMesh*>(out);
}

// Computes on the mesh; answers the result and fills attributes 1 and 2 per
// vertex number (NaN where the vertex has none).
struct Curvatures {
  MoxBoolean ok = FALSE;
  // Indexed by vertex number, so slot 0 is unused and stays NaN.
  std::vector<float> mean, gaussian;
};
// A caller passes its own operator to look at its state afterwards or to run it on several meshes,
// and keeps ownership of it. Without one, a temporary operator is created and released here.
Curvatures Compute(MoxCldPolygon* iMesh, MoxCldCurvatureOper* iOper = nullptr) {
  Curvatures result;
  MoxICldMesh* extension = Extension(iMesh);
  MoxCldCurvatureOper* oper = iOper ? iOper : new MoxCldCurvatureOper();
  result.ok = oper->ComputeCurvatures(extension);
  const int n = iMesh->GetNbPoints(TRUE);
  // The NaN fill marks the vertices for which the reads below deliver nothing, which tells "no
  // value" apart from a curvature of 0.
  result.mean.assign(n + 1, NAN);
  result.gaussian.assign(n + 1, NAN);
  for (int v = 1; v <= n; ++v) {
    extension->GetVertexAttribute(v, 1, reinterpret_cast<char*>(&result.mean[v]));
    extension->GetVertexAttribute(v, 2, reinterpret_cast<char*>(&result.gaussian[v]));
  }
  if (!iOper) oper->Release();
  extension->Release();
  return result;
}

// Works on a copy because it removes and reorders values. NaNs go first, as they would break the
// ordering nth_element relies on. For an even count it answers the upper middle value, the third
// smallest of four. At least one value must be a number.
double Median(std::vector<float> iValues) {
  iValues.erase(std::remove_if(iValues.begin(), iValues.end(), [](float x) { return std::isnan(x); }), iValues.end());
  std::nth_element(iValues.begin(), iValues.begin() + iValues.size() / 2, iValues.end());
  return iValues[iValues.size() / 2];
}

// Keeps the given order, which matters to the histogram case where two bins tie.
MoxRawCollfloat Floats(std::initializer_list<float> iValues) {
  MoxRawCollfloat list;
  for (float v : iValues) list.Append(v);
  return list;
}
}  // namespace

TEST(MoxCldCurvatureOper, SphereOfRadiusR) {
  for (double r : {0.5, 3.0}) {
    MoxMeshPtr sphere(MakeSphere(r, 5));
    const Curvatures c = Compute(sphere.Get());
    ASSERT_TRUE(c.ok);
    // A sphere has mean curvature 1/r and Gaussian curvature 1/r² everywhere, so r = 0.5 expects 2
    // and 4. Both are allowed to be off by one percent.
    EXPECT_NEAR(Median(c.mean), 1.0 / r, 0.01 / r) << r;
    EXPECT_NEAR(Median(c.gaussian), 1.0 / (r * r), 0.01 / (r * r)) << r;
  }
}

TEST(MoxCldCurvatureOper, CylinderHasNoGaussianCurvatureInside) {
  const double radius = 2.0;
  MoxMeshPtr cylinder(MakeCylinder(radius, 48, 20, 6.0));
  const Curvatures c = Compute(cylinder.Get());
  ASSERT_TRUE(c.ok);
  std::vector<float> interiorMean;
  // With 48 points per ring, vertices 1 to 48 and 913 to 960 form the two open ends. The loop
  // covers the 18 rings between them.
  for (int v = 48 + 1; v <= 48 * 19; ++v) {
    // The strip around an interior vertex unrolls flat, so its angles add up to a full turn and
    // the deficit vanishes for the faceted cylinder too, not just in the limit.
    EXPECT_NEAR(c.gaussian[v], 0.0, 1e-6) << v;
    interiorMean.push_back(c.mean[v]);
  }
  // One principal curvature is 1/radius and the other 0, so their mean is 1/4 for radius 2.
  EXPECT_NEAR(Median(interiorMean), 1.0 / (2.0 * radius), 0.02 / (2.0 * radius));
}

TEST(MoxCldCurvatureOper, FlatGridIsFlatAndBoundaryCopiesTheInterior) {
  MoxMeshPtr grid(MoxMakeGrid(5, 5));
  const Curvatures c = Compute(grid.Get());
  ASSERT_TRUE(c.ok);
  for (int v = 1; v <= 36; ++v) {
    EXPECT_NEAR(c.mean[v], 0.0f, 1e-6) << v;
    EXPECT_NEAR(c.gaussian[v], 0.0f, 1e-6) << v;
  }
}

TEST(MoxCldCurvatureOper, BoundaryVerticesTakeTheirNearestInteriorNeighbour) {
  // A fan whose centre is lifted: the centre's estimate is copied onto every
  // ring vertex (the only interior neighbour each has).
  MoxMeshPtr fan(MoxMakeFan(6));
  fan->SetPoint(1, MoxMathPoint(0.0, 0.0, 0.5));
  MoxRawCollint triangles;
  const MoxCldVertexCurvature centre = MoxCldComputeVertexCurvature(*fan, 1, triangles);
  // A centre value clearly above 0 is needed here, because 0 is also what a boundary vertex gets
  // when there is nothing to copy.
  ASSERT_GT(centre.gaussian, 0.1);
  const Curvatures c = Compute(fan.Get());
  for (int v = 1; v <= 7; ++v) {
    // Exact equality is intended: the ring holds copies of the centre's stored float, not
    // estimates of its own.
    EXPECT_EQ(c.mean[v], static_cast<float>(centre.mean)) << v;
    EXPECT_EQ(c.gaussian[v], static_cast<float>(centre.gaussian)) << v;
  }

  // Without any interior neighbour a boundary vertex gets 0.
  MoxMeshPtr single(MoxMakeSingleTriangle());
  const Curvatures s = Compute(single.Get());
  for (int v = 1; v <= 3; ++v) {
    EXPECT_EQ(s.mean[v], 0.0f);
    EXPECT_EQ(s.gaussian[v], 0.0f);
  }
}

TEST(MoxCldCurvatureOper, BoundaryVertexPicksTheNearestInteriorVertex) {
  // Border vertex (2, 0) of a 4 x 4 grid has two interior neighbours,
  // (2, 1) and (3, 1); moving (2, 1) away makes (3, 1) the nearer one.
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  const int s = MoxGridVertex(4, 2, 0), far = MoxGridVertex(4, 2, 1), near = MoxGridVertex(4, 3, 1);
  // Seen from (2, 0, 0), the squared distance to this point is 1.69 + 0.04 = 1.73, against 0.36 +
  // 0.81 + 0.09 = 1.26 for the other one. In the untouched grid the order is the reverse, 1
  // against 2.
  grid->SetPoint(far, MoxMathPoint(2.0, 1.3, -0.2));
  grid->SetPoint(near, MoxMathPoint(2.6, 0.9, 0.3));
  const Curvatures c = Compute(grid.Get());
  EXPECT_EQ(c.mean[s], c.mean[near]);
  EXPECT_EQ(c.gaussian[s], c.gaussian[near]);
  // If both interior vertices had the same curvature, the two checks above would pass whichever
  // one was copied.
  EXPECT_NE(c.gaussian[near], c.gaussian[far]);
}

TEST(MoxCldCurvatureOper, DegenerateFanHasNoCurvature) {
  // Three collinear points and a repeated point: nothing has an area.
  MoxMeshPtr mesh(Make({0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0}, {1, 2, 3, 1, 3, 2, 1, 4, 2}));
  MoxRawCollint triangles;
  const MoxCldVertexCurvature c = MoxCldComputeVertexCurvature(*mesh, 1, triangles);
  // The area is the divisor of the curvatures, so a zero area has to give plain zeros rather than
  // NaN or infinity.
  EXPECT_EQ(c.area, 0.0);
  EXPECT_EQ(c.mean, 0.0);
  EXPECT_EQ(c.gaussian, 0.0);
}

// Gauss-Bonnet: the angle deficits of a closed mesh add up to 2 pi times its
// Euler characteristic, and the mixed areas to its surface area; the stored
// Gaussian curvature is the deficit over the area.
TEST(MoxCldCurvatureOper, GaussBonnetOnClosedScans) {
  struct Case {
    const char* name;
    int euler;
  };
  // The expected sums are 4 pi for the bunny and -8 pi for the elephant, whose characteristic of
  // -4 means three handles.
  for (Case scan : {Case{"cgal/data/meshes/bunny00.off", 2}, Case{"cgal/data/meshes/refined_elephant.off", -4}}) {
    MoxMeshPtr mesh(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh(scan.name)));
    if (!mesh) {
      ADD_FAILURE() << "missing test file " << scan.name << " (run scripts/fetch-test-data.sh)";
      // A missing scan fails the test, but the other scan is still checked.
      continue;
    }
    const Curvatures c = Compute(mesh.Get());
    ASSERT_TRUE(c.ok);
    double deficits = 0.0, areas = 0.0, surface = 0.0;
    MoxRawCollint triangles;
    for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
      if (!mesh->IsAVertex(v)) continue;
      const MoxCldVertexCurvature k = MoxCldComputeVertexCurvature(*mesh, v, triangles);
      deficits += k.deficit;
      areas += k.area;
      if (k.area > 0.0) {
        EXPECT_EQ(c.gaussian[v], static_cast<float>(k.deficit / k.area)) << v;
      }
    }
    for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t) {
      MoxMathVector n;
      // FALSE leaves the normal at its full length, twice the triangle's area, hence the division
      // by 2 below.
      mesh->GetTriangleNormal(t, n, FALSE);
      surface += n.Norm() / 2.0;
    }
    EXPECT_NEAR(deficits, 2.0 * kPi * scan.euler, 1e-6) << scan.name;
    EXPECT_NEAR(areas, surface, 1e-9 * surface) << scan.name;
  }
}

TEST(MoxCldCurvatureOper, AttributesAndTheTemporaryFlag) {
  MoxMeshPtr sphere(MakeSphere(1.0, 2));
  MoxICldMesh* extension = Extension(sphere.Get());
  MoxCldCurvatureOper* oper = new MoxCldCurvatureOper();
  EXPECT_TRUE(oper->ComputeCurvatures(extension));
  EXPECT_TRUE(extension->IsVertexAttributeDefined(1));
  EXPECT_TRUE(extension->IsVertexAttributeDefined(2));
  // Attribute 10 exists only during a run. It must be gone afterwards, or the second run below
  // would be refused.
  EXPECT_FALSE(extension->IsVertexAttributeDefined(10));
  // Again on the same extension: attributes 1 and 2 are reused.
  EXPECT_TRUE(oper->ComputeCurvatures(extension));

  // Attribute 10 taken by someone else: refused, and left to its owner.
  ASSERT_TRUE(extension->DefineVertexAttribute(10, 4));
  EXPECT_FALSE(oper->ComputeCurvatures(extension));
  EXPECT_TRUE(extension->IsVertexAttributeDefined(10));
  EXPECT_FALSE(oper->ComputeCurvatures(nullptr));
  oper->Release();
  extension->Release();
}

TEST(MoxCldCurvatureOper, VertexCountsFollowDeletedVertices) {
  // Deleted triangles leave orphan points, removed points leave holes in
  // the numbering: only live vertices are counted and given values.
  MoxMeshPtr sphere(MakeSphere(1.0, 2));
  MoxRawCollint around;
  // Vertices 5 and 9 are icosahedron corners, which keep their numbers through subdivision and lie
  // far enough apart at two levels to share no triangle. Vertex 5 is removed outright, while 9
  // only loses its triangles and so stops counting as a vertex.
  sphere->GetVertexTriangles(5, around);
  for (int t : around) sphere->RemoveTriangle(t);
  sphere->RemoveVertex(5);
  sphere->GetVertexTriangles(9, around);
  for (int t : around) sphere->RemoveTriangle(t);
  ASSERT_FALSE(sphere->IsAVertex(9));
  const Curvatures c = Compute(sphere.Get());
  ASSERT_TRUE(c.ok);
  EXPECT_TRUE(std::isnan(c.mean[5]));
  EXPECT_TRUE(std::isnan(c.mean[9]));
  EXPECT_FALSE(std::isnan(c.mean[1]));
}

TEST(MoxCldCurvatureOper, TracesItsTime) {
  MoxMeshPtr sphere(MakeSphere(1.0, 1));
  MoxTrace& trace = MoxCldTraces::Operators();
  const bool wasActive = trace.IsActive();
  trace.SetActive(true);
  trace.StartCapture();
  Compute(sphere.Get());
  const std::string text = trace.TakeCapture();
  // The trace is shared by the whole process, so its state is put back before the first ASSERT,
  // which would leave the test early.
  trace.SetActive(wasActive);
  // "<prefix><digits>.<six digits>\n" (std::regex trips a false warning in GCC 12).
  const std::string prefix = "MoxCldCurvatureOper::ComputeCurvatures - Time: ";
  ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
  const std::string number = text.substr(prefix.size());
  const size_t dot = number.find('.');
  ASSERT_NE(dot, std::string::npos) << text;
  EXPECT_GT(dot, 0u) << text;
  // Digits before the dot, the dot, six decimals and the newline: "0.001234\n" has its dot at 1
  // and a length of 9.
  EXPECT_EQ(number.size(), dot + 1 + 6 + 1) << text;
  EXPECT_EQ(number.back(), '\n') << text;
  EXPECT_TRUE(std::all_of(number.begin(), number.begin() + dot, ::isdigit)) << text;
  EXPECT_TRUE(std::all_of(number.begin() + dot + 1, number.end() - 1, ::isdigit)) << text;
}

TEST(MoxCldCurvatureOper, FocusValuesAndCopies) {
  MoxCldCurvatureOper* oper = new MoxCldCurvatureOper();
  EXPECT_EQ(oper->GetMeanFocusPosition(), 0.0f);
  EXPECT_EQ(oper->GetGaussianFocusRange(), 0.0f);
  MoxMeshPtr sphere(MakeSphere(1.0, 3));
  Compute(sphere.Get(), oper);
  const float position = oper->GetMeanFocusPosition(), range = oper->GetMeanFocusRange();
  EXPECT_GT(range, 0.0f);
  EXPECT_LE(range, 1.0f);
  // A flat grid has one curvature value everywhere: the focus stays.
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  Compute(grid.Get(), oper);
  EXPECT_EQ(oper->GetMeanFocusPosition(), position);
  EXPECT_EQ(oper->GetMeanFocusRange(), range);

  MoxCldCurvatureOper* copy = new MoxCldCurvatureOper(*oper);
  // The copy takes over the focus values but not the reference count, so it starts with one
  // reference of its own.
  EXPECT_EQ(copy->GetRefCount(), 1u);
  EXPECT_EQ(copy->GetMeanFocusPosition(), position);
  EXPECT_EQ(copy->GetGaussianFocusPosition(), oper->GetGaussianFocusPosition());
  MoxCldCurvatureOper* assigned = new MoxCldCurvatureOper();
  *assigned = *oper;
  EXPECT_EQ(assigned->GetMeanFocusRange(), range);
  EXPECT_EQ(assigned->GetGaussianFocusRange(), oper->GetGaussianFocusRange());
  EXPECT_STREQ(oper->ClassName(), "MoxCldCurvatureOper");
  EXPECT_TRUE(oper->IsAKindOf("MoxBaseUnknown"));
  assigned->Release();
  copy->Release();
  oper->Release();
}

TEST(MoxCldCurvatureFocus, HistogramRules) {
  struct Case {
    const char* what;
    MoxRawCollfloat values;
    float position, range;
  };
  // Values are scaled from their minimum and maximum to bins 0 to 255. The position is the fullest
  // bin over 255, and the range is the distance between the edges found on either side of it, also
  // over 255. Here the peak counts 2 and each other bin 1, well above a tenth of the peak, so the
  // edges run out to 0 and 255.
  MoxRawCollfloat spread;  // one value per bin, bin 128 twice
  for (int k = 0; k <= 255; ++k) spread.Append(k / 255.0f);
  spread.Append(128.5f / 255.0f);
  // The span of 1000 makes each bin about 3.9 wide, so all hundred small values land in bin 0 and
  // bin 1 is empty.
  MoxRawCollfloat outlier;  // a cluster at 0..1 and one value at 1000
  for (int k = 0; k < 100; ++k) outlier.Append(k / 100.0f);
  outlier.Append(1000.0f);
  const Case cases[] = {
      {"peak at the top, left edge just below", Floats({0, 1, 1, 1}), 1.0f, 1.0f / 255},
      {"equal final counts: the first to get there", Floats({0, 1, 0, 1}), 0.0f, 1.0f / 255},
      {"no bin below a tenth: the whole range", spread, 128.0f / 255, 1.0f},
      {"an outlier squeezes the cluster into the first bin", outlier, 0.0f, 1.0f / 255},
  };
  for (const Case& c : cases) {
    // Starting from -1, which no case expects, shows up a call that leaves its outputs alone.
    float position = -1.0f, range = -1.0f;
    MoxCldComputeCurvatureFocus(c.values, position, range);
    EXPECT_FLOAT_EQ(position, c.position) << c.what;
    EXPECT_FLOAT_EQ(range, c.range) << c.what;
  }
  // An empty list and a list of equal values have no span to scale by, so both outputs must keep
  // what the caller put in.
  for (const MoxRawCollfloat& unchanged : {MoxRawCollfloat(), Floats({2.5f, 2.5f, 2.5f})}) {
    float position = 0.25f, range = 0.5f;
    MoxCldComputeCurvatureFocus(unchanged, position, range);
    EXPECT_EQ(position, 0.25f);
    EXPECT_EQ(range, 0.5f);
  }
}

TEST(MoxCldCurvatureFocus, LeftEdgeNeverFallsOnBinZero) {
  // Peak in bin 3, bins 1 and 2 busy, bin 0 empty: the scan stops at bin 1
  // without finding a quiet bin, so the left edge is 0; on the right bin 4
  // is empty.
  MoxRawCollfloat values;
  // Half a bin is added so that rounding cannot push a value into a neighbouring bin. This relies
  // on the minimum 0 and maximum 1 appended around these calls, which make the scale exactly 255.
  auto at = [&](int bin, int count) {
    for (int i = 0; i < count; ++i) values.Append((bin + 0.5f) / 255.0f);
  };
  values.Append(0.0f);  // the minimum, alone in bin 0
  at(1, 5);
  at(2, 5);
  at(3, 10);
  values.Append(1.0f);  // the maximum, bin 255
  float position = 0, range = 0;
  MoxCldComputeCurvatureFocus(values, position, range);
  EXPECT_FLOAT_EQ(position, 3.0f / 255);
  // From left edge 0 to right edge 4. Bins 1 and 2 hold 5 values each, above a tenth of the peak's
  // 10, so neither can serve as the left edge.
  EXPECT_FLOAT_EQ(range, 4.0f / 255);
}
