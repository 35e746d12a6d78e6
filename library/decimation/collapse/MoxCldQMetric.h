#pragma once
// Quadric error helpers. A quadric is the upper triangle of a symmetric 4x4
// matrix, 10 doubles in the order a², ab, ac, ad, b², bc, bd, c², cd, d²,
// the sum of the squared-distance forms of planes ax + by + cz + d = 0.

class MoxCldPolygon;
class MoxMathPoint;
class MoxRawCollint;

class MoxCldQMetric {
 public:
  MoxCldQMetric() = default;
  ~MoxCldQMetric() = default;
  MoxCldQMetric(const MoxCldQMetric&) = default;
  MoxCldQMetric& operator=(const MoxCldQMetric&) = default;

  // The quadric of the planes of the triangles around iVertex, each weighing
  // the same; triangles with parallel edge vectors are skipped. iQCoeff (10
  // doubles) is required; nothing is done for a null mesh. O(d).
  static void Calculate(MoxCldPolygon* iMesh, int iVertex, double* qCoeff);
  // The same plus, for each pair (first, second) of iVertexPairs, the plane
  // through iVertex perpendicular to that edge; an odd last entry is ignored.
  static void Calculate(MoxCldPolygon* iMesh, int iVertex, const MoxRawCollint& iVertexPairs, double* qCoeff);
  // The quadrics of every vertex at once: oQCoeffs holds 10 doubles per
  // vertex number (vertex v at 10 v, zero for a number that is no vertex).
  // Each valid triangle's plane is found once and added to its corners in
  // ascending triangle order: the same sums in the same order as Calculate
  // per vertex, so the same values, at a third of the reads. O(T).
  static void CalculateAll(MoxCldPolygon* iMesh, double* oQCoeffs);
  // Adds iWeight times the squared-distance form of the plane through iA and
  // iB perpendicular to the triangle (iA, iB, iOpposite) to ioQCoeff (10
  // doubles, required): the boundary constraint of a free edge, which keeps
  // a hole's rim from drifting sideways. Nothing for a degenerate triangle.
  static void AddBoundaryPlane(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iOpposite,
                               double iWeight, double* ioQCoeff);
  // v^T Q v for the point v (3 doubles). Both are required.
  static double EvaluateQuadraticForm(const double* QCoef, const double* v);
};
