/*
 * Builds and evaluates quadrics by summing squared-distance forms of planes, with AddPlane doing
 * the accumulation for all of them. The two Calculate overloads and CalculateAll clear their
 * output before summing, whereas AddBoundaryPlane adds to what is already there, so boundary
 * constraints have to come after the build. Offsets come from the point coordinates as they stand,
 * so a quadric only fits the mesh scale it was built at.
 */
#include "MoxCldQMetric.h"

#include <cmath>

#include "MoxCldPolygon.h"
#include "MoxFatalError.h"
#include "MoxMathPlane.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxRawCollint.h"

namespace {
// Expects (a, b, c) to be of unit length, or scaled by the root of a weight. Plane z = 2 is (0, 0,
// 1, -2) and adds 1, -2 and 4 to q[7], q[8] and q[9]; at z = 5 the form gives 25 - 20 + 4 = 9, the
// squared distance.
void AddPlane(double a, double b, double c, double d, double* q) {
  q[0] += a * a;
  q[1] += a * b;
  q[2] += a * c;
  q[3] += a * d;
  q[4] += b * b;
  q[5] += b * c;
  q[6] += b * d;
  q[7] += c * c;
  q[8] += c * d;
  q[9] += d * d;
}
}  // namespace

void MoxCldQMetric::Calculate(MoxCldPolygon* iMesh, int iVertex, double* qCoeff) {
  MOX_ASSERT(qCoeff);
  if (!iMesh) return;
  for (int i = 0; i < 10; ++i) qCoeff[i] = 0.0;
  MoxMathPoint p;
  iMesh->GetPoint(iVertex, p);
  MoxRawCollint triangles;
  iMesh->GetVertexTriangles(iVertex, triangles);
  for (int t : triangles) {
    int c[3];
    iMesh->GetTriangle(t, c);
    MoxMathPoint p0, p1, p2;
    iMesh->GetPoint(c[0], p0);
    iMesh->GetPoint(c[1], p1);
    iMesh->GetPoint(c[2], p2);
    // Parallel edges span no plane, so the triangle has to be dropped before a normal is asked
    // for.
    if ((p1 - p0).IsParallel(p2 - p0)) continue;
    const MoxMathPlane plane(p0, p1, p2);
    const MoxMathVector& n = plane.GetNormal();
    if (n.IsZero()) continue;
    // The offset is taken from iVertex itself, so the plane passes through the vertex whose
    // quadric is being built.
    AddPlane(n.GetX(), n.GetY(), n.GetZ(), -n.Dot(p.GetVector()), qCoeff);
  }
}

void MoxCldQMetric::CalculateAll(MoxCldPolygon* iMesh, double* oQCoeffs) {
  MOX_ASSERT(oQCoeffs);
  if (!iMesh) return;
  const int nbPoints = iMesh->GetNbPoints(TRUE);
  // Vertex numbers start at 1, hence one slot more than there are points: 4 points need 50
  // doubles, the first 10 staying zero.
  for (size_t i = 0; i < 10 * (static_cast<size_t>(nbPoints) + 1); ++i) oQCoeffs[i] = 0.0;
  const int nbTriangles = iMesh->GetNbTriangles(TRUE);
  for (int t = 1; t <= nbTriangles; ++t) {
    int c[3];
    if (!iMesh->GetTriangle(t, c)) continue;
    MoxMathPoint p[3];
    iMesh->GetPoint(c[0], p[0]);
    iMesh->GetPoint(c[1], p[1]);
    iMesh->GetPoint(c[2], p[2]);
    if ((p[1] - p[0]).IsParallel(p[2] - p[0])) continue;
    const MoxMathPlane plane(p[0], p[1], p[2]);
    const MoxMathVector& n = plane.GetNormal();
    if (n.IsZero()) continue;
    for (int k = 0; k < 3; ++k) {
      // A corner repeated in the triangle takes its plane once, as it
      // lists the triangle once.
      if ((k > 0 && c[k] == c[0]) || (k > 1 && c[k] == c[1])) continue;
      // Each corner supplies its own offset, as in Calculate; sharing one offset between the three
      // could change the last bits of the sums.
      AddPlane(n.GetX(), n.GetY(), n.GetZ(), -n.Dot(p[k].GetVector()), oQCoeffs + 10 * static_cast<size_t>(c[k]));
    }
  }
}

void MoxCldQMetric::Calculate(MoxCldPolygon* iMesh, int iVertex, const MoxRawCollint& iVertexPairs, double* qCoeff) {
  Calculate(iMesh, iVertex, qCoeff);
  if (!iMesh) return;
  MoxMathPoint p;
  iMesh->GetPoint(iVertex, p);
  // The collection is indexed from 1: with 5 entries the pairs are (1, 2) and (3, 4), and the
  // fifth is left out.
  for (int i = 1; i + 1 <= iVertexPairs.Size(); i += 2) {
    MoxMathPoint first, second;
    iMesh->GetPoint(iVertexPairs[i], first);
    iMesh->GetPoint(iVertexPairs[i + 1], second);
    MoxMathVector e = second - first;
    if (!e.Normalize()) continue;
    AddPlane(e.GetX(), e.GetY(), e.GetZ(), -e.Dot(p.GetVector()), qCoeff);
  }
}

void MoxCldQMetric::AddBoundaryPlane(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iOpposite,
                                     double iWeight, double* ioQCoeff) {
  MOX_ASSERT(ioQCoeff);
  const MoxMathVector edge = iB - iA;
  const MoxMathVector faceNormal = edge ^ (iOpposite - iA);
  // Crossing the edge with the face normal gives a direction in the triangle's plane,
  // perpendicular to the edge. For A (0,0,0), B (1,0,0) and opposite (0,1,0) it is (0,-1,0), so
  // the constraint is the plane y = 0.
  MoxMathVector n = edge ^ faceNormal;
  if (!n.Normalize()) return;
  // AddPlane multiplies the coefficients in pairs, so scaling each by the root applies the weight
  // exactly once. The weight must not be negative.
  const double w = std::sqrt(iWeight);
  AddPlane(w * n.GetX(), w * n.GetY(), w * n.GetZ(), -w * n.Dot(iA.GetVector()), ioQCoeff);
}

double MoxCldQMetric::EvaluateQuadraticForm(const double* QCoef, const double* v) {
  MOX_ASSERT(QCoef && v);
  const double x = v[0], y = v[1], z = v[2];
  const double* q = QCoef;
  // Off-diagonal terms are stored once but occur twice in the symmetric matrix, hence the factor
  // 2.
  return q[0] * x * x + q[4] * y * y + q[7] * z * z +
         2.0 * (q[1] * x * y + q[2] * x * z + q[3] * x + q[5] * y * z + q[6] * y + q[8] * z) + q[9];
}
