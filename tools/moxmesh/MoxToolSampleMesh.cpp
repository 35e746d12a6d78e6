#include "MoxToolSampleMesh.h"

#include <cmath>
#include <random>
#include <vector>

#include "MoxCldPolygonQal.h"

MoxCldPolygon* MoxToolBuildSampleMesh(int iGridSize) {
  const int n = iGridSize < 8 ? 8 : iGridSize;
  std::mt19937 random(20261222);
  std::normal_distribution<double> noise(0.0, 0.002);
  std::vector<double> xyz;
  xyz.reserve(static_cast<size_t>((n + 1) * (n + 1) + 2) * 3);
  auto vertex = [n](int i, int j) { return j * (n + 1) + i + 1; };
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const double x = static_cast<double>(i) / n, y = static_cast<double>(j) / n;
      const double z = 0.08 * std::sin(6.0 * x) * std::cos(5.0 * y) + 0.03 * std::sin(17.0 * x * y);
      xyz.push_back(x + noise(random));
      xyz.push_back(y + noise(random));
      xyz.push_back(z + noise(random));
    }
  // Holes: triangles whose centre lies inside one of these discs are left out.
  const double holes[][3] = {{0.3, 0.3, 0.06}, {0.7, 0.35, 0.045}, {0.5, 0.72, 0.08}};
  auto inHole = [&](double x, double y) {
    for (const auto& h : holes)
      if ((x - h[0]) * (x - h[0]) + (y - h[1]) * (y - h[1]) < h[2] * h[2]) return true;
    return false;
  };
  std::vector<int> corners;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double cx = (i + 0.5) / n, cy = (j + 0.5) / n;
      if (inHole(cx, cy)) continue;
      const int a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i + 1, j + 1), d = vertex(i, j + 1);
      const int first[] = {a, b, c}, second[] = {a, c, d};
      corners.insert(corners.end(), first, first + 3);
      corners.insert(corners.end(), second, second + 3);
    }
  // A flap on an inner edge makes that edge non-manifold.
  const int flapBase0 = vertex(n / 5, n - n / 6), flapBase1 = vertex(n / 5 + 1, n - n / 6 + 1);
  xyz.push_back(static_cast<double>(n / 5) / n);
  xyz.push_back(static_cast<double>(n - n / 6) / n);
  xyz.push_back(0.2);
  const int flapTip = static_cast<int>(xyz.size() / 3);
  const int flap[] = {flapBase0, flapBase1, flapTip};
  corners.insert(corners.end(), flap, flap + 3);
  // Grid vertices inside the holes are dropped (renumbering the rest), so the
  // only isolated vertex is the one added on purpose below.
  std::vector<int> renumber(xyz.size() / 3 + 1, 0);
  for (int v : corners) renumber[v] = 1;
  std::vector<double> kept;
  int next = 0;
  for (size_t v = 1; v < renumber.size(); ++v) {
    if (!renumber[v]) continue;
    renumber[v] = ++next;
    kept.insert(kept.end(), xyz.begin() + (v - 1) * 3, xyz.begin() + v * 3);
  }
  for (int& v : corners) v = renumber[v];
  // A loose triangle lying exactly on three grid vertices: duplicate points
  // and a second component, as a double scan of one patch gives.
  const int base = next;
  for (int v : {1, 2, n + 3}) kept.insert(kept.end(), xyz.begin() + (v - 1) * 3, xyz.begin() + v * 3);
  const int loose[] = {base + 1, base + 2, base + 3};
  corners.insert(corners.end(), loose, loose + 3);
  // An isolated vertex.
  kept.insert(kept.end(), {0.5, 0.5, 0.5});
  return MoxCldPolygonQal::CreateFromArrays(static_cast<int>(kept.size() / 3), kept.data(),
                                            static_cast<int>(corners.size() / 3), corners.data());
}
