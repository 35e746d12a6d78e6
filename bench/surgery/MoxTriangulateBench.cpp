// The tessellation library's Triangulate (ear clipping, no added points) on
// random star-shaped, non-convex polygons of 4 to 64 points, next to CGAL's
// Constrained_Delaunay_triangulation_2 of the same polygons (its faces inside
// the polygon kept): time per polygon and the smallest angle over all, the
// fastest of three passes (CGAL's time includes the faces outside the polygon,
// which a constrained triangulation makes too).
// Usage: mox_bench_triangulate [polygons per size]. Build in Release.

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "MoxHLRMemoryManager.h"
#include "MoxRawCollint.h"
#include "MoxTriangulate.h"

namespace {

// Draws a set of random polygons per size and triangulates the same set with both libraries. In
// RunOurs and RunCgal three timed passes come first, then an untimed one repeats the work to count
// triangles and find the smallest angle, so that this bookkeeping does not touch the times. Both
// answer a Tally whose time covers the whole set, and main divides it by the number of polygons.
typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef CGAL::Constrained_Delaunay_triangulation_2<K> Cdt;

double Now() {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// n corners at increasing angles, radii between 0.3 and 1: simple, star-shaped
// about the origin, counter-clockwise, non-convex for most n.
std::vector<double> StarPolygon(int iNb, std::mt19937& ioRandom) {
  std::uniform_real_distribution<double> radius(0.3, 1.0), jitter(-0.4, 0.4);
  std::vector<double> xy(2 * static_cast<size_t>(iNb));
  for (int i = 0; i < iNb; ++i) {
    // Corner i stays within 0.1 to 0.9 of its own sector, so the angles strictly increase and the
    // outline cannot cross itself. Even with 4 corners, neighbours are at most 1.8 * 90 = 162
    // degrees apart, which keeps the origin inside.
    const double angle = 2.0 * M_PI * (i + 0.5 + jitter(ioRandom)) / iNb;
    const double r = radius(ioRandom);
    xy[2 * i] = r * std::cos(angle), xy[2 * i + 1] = r * std::sin(angle);
  }
  return xy;
}

double SmallestAngle(const double a[2], const double b[2], const double c[2]) {
  const double* p[3] = {a, b, c};
  double smallest = 180.0;
  for (int k = 0; k < 3; ++k) {
    const double u[2] = {p[(k + 1) % 3][0] - p[k][0], p[(k + 1) % 3][1] - p[k][1]};
    const double w[2] = {p[(k + 2) % 3][0] - p[k][0], p[(k + 2) % 3][1] - p[k][1]};
    // atan2 of cross and dot product needs neither a division nor a clamp, and stays accurate for
    // very small angles. The absolute value makes the order of the corners irrelevant.
    const double angle = std::fabs(std::atan2(u[0] * w[1] - u[1] * w[0], u[0] * w[0] + u[1] * w[1])) * 180.0 / M_PI;
    smallest = std::min(smallest, angle);
  }
  return smallest;
}

// Even-odd rule: a ray from the point towards larger x flips the answer at each polygon edge it
// crosses.
bool Inside(const std::vector<double>& iXy, double iX, double iY) {
  const size_t n = iXy.size() / 2;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = iXy[2 * i], yi = iXy[2 * i + 1], xj = iXy[2 * j], yj = iXy[2 * j + 1];
    // Comparing both ends with the same strict > counts a corner at exactly the ray's height
    // consistently, and skips horizontal edges, so yj - yi is never zero in the division.
    if ((yi > iY) != (yj > iY) && iX < (xj - xi) * (iY - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// The huge start value lets the first pass win the minimum; likewise 180 gives way to any smaller
// angle.
struct Tally {
  double microseconds = 1e300, smallest = 180.0;
  long triangles = 0;
};

// Lists the edges as index pairs from 0; for 4 points that is 0 1, 1 2, 2 3, 3 0, the modulo
// closing the ring.
std::vector<int> RingEdges(int iNb) {
  std::vector<int> edges(2 * static_cast<size_t>(iNb));
  for (int i = 0; i < iNb; ++i) edges[2 * i] = i, edges[2 * i + 1] = (i + 1) % iNb;
  return edges;
}

int TriangulateOurs(const std::vector<double>& iXy, const std::vector<int>& iEdges, MoxRawCollint& oTriangles) {
  // A fresh manager per call puts its setup and teardown into our time, just as building the point
  // list below counts for CGAL.
  MoxHLRMemoryManager manager("mox_bench_triangulate");
  // Emptied first because the callers reuse one collection and read the triangles from its
  // beginning.
  oTriangles.RemoveAll();
  return Triangulate(manager, static_cast<int>(iXy.size() / 2), iXy.data(), iEdges.data(), oTriangles);
}

void TriangulateCgal(const std::vector<double>& iXy, Cdt& oCdt) {
  std::vector<K::Point_2> points;
  for (size_t i = 0; i + 1 < iXy.size(); i += 2) points.emplace_back(iXy[i], iXy[i + 1]);
  oCdt.clear();
  // The last argument closes the ring with a constraint from the last point back to the first.
  // Without it that side might be missing and faces could reach across the outline.
  oCdt.insert_constraint(points.begin(), points.end(), true);
}

// The fastest of three passes over every polygon, then one untimed pass for
// the triangles and angles.
Tally RunOurs(const std::vector<std::vector<double>>& iPolygons) {
  Tally tally;
  // One edge list serves the whole set, so the polygons must all have the same number of points,
  // and there must be at least one.
  const std::vector<int> edges = RingEdges(static_cast<int>(iPolygons[0].size() / 2));
  MoxRawCollint triangles;
  for (int pass = 0; pass < 3; ++pass) {
    const double start = Now();
    for (const std::vector<double>& xy : iPolygons) TriangulateOurs(xy, edges, triangles);
    tally.microseconds = std::min(tally.microseconds, Now() - start);
  }
  for (const std::vector<double>& xy : iPolygons) {
    const int count = TriangulateOurs(xy, edges, triangles);
    tally.triangles += count;
    for (int t = 0; t < count; ++t) {
      // The collection is indexed from 1 while its values are point indices from 0: triangle t = 1
      // is read from entries 4, 5 and 6.
      const int a = triangles[3 * t + 1], b = triangles[3 * t + 2], c = triangles[3 * t + 3];
      tally.smallest = std::min(tally.smallest, SmallestAngle(&xy[2 * a], &xy[2 * b], &xy[2 * c]));
    }
  }
  return tally;
}

Tally RunCgal(const std::vector<std::vector<double>>& iPolygons) {
  Tally tally;
  Cdt cdt;
  for (int pass = 0; pass < 3; ++pass) {
    const double start = Now();
    for (const std::vector<double>& xy : iPolygons) TriangulateCgal(xy, cdt);
    tally.microseconds = std::min(tally.microseconds, Now() - start);
  }
  for (const std::vector<double>& xy : iPolygons) {
    TriangulateCgal(xy, cdt);
    for (Cdt::Finite_faces_iterator f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
      const K::Point_2 &a = f->vertex(0)->point(), &b = f->vertex(1)->point(), &c = f->vertex(2)->point();
      // The outline's edges are constraints, so a face lies wholly inside or wholly outside and
      // its centroid decides for all of it.
      if (!Inside(xy, (a.x() + b.x() + c.x()) / 3.0, (a.y() + b.y() + c.y()) / 3.0)) continue;
      const double pa[2] = {a.x(), a.y()}, pb[2] = {b.x(), b.y()}, pc[2] = {c.x(), c.y()};
      ++tally.triangles;
      tally.smallest = std::min(tally.smallest, SmallestAngle(pa, pb, pc));
    }
  }
  return tally;
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number becomes 0 in atoi and is raised to 1, so the set is never empty.
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  std::printf("%d random star-shaped polygons per size; time per polygon, smallest angle over all\n", count);
  std::printf("%6s %12s %12s %8s %12s %12s %8s\n", "points", "ours us", "ours min", "tris", "CDT us", "CDT min",
              "ratio");
  for (int n : {4, 8, 16, 32, 64}) {
    // Seeding with the size gives the same polygons on each run of a given build, whatever sizes
    // came before.
    std::mt19937 random(static_cast<unsigned>(n));
    std::vector<std::vector<double>> polygons;
    for (int i = 0; i < count; ++i) polygons.push_back(StarPolygon(n, random));
    const Tally ours = RunOurs(polygons), cgal = RunCgal(polygons);
    // The ratio is CGAL's time over ours, so above 1 ours is faster. A polygon of n points splits
    // into n - 2 triangles, 62 for 64 points.
    std::printf("%6d %12.2f %11.2f° %8ld %12.2f %11.2f° %7.2fx\n", n, ours.microseconds / count, ours.smallest,
                ours.triangles / count, cgal.microseconds / count, cgal.smallest, cgal.microseconds / ours.microseconds);
  }
  return 0;
}
