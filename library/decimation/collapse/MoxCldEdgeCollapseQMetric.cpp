#include "MoxCldEdgeCollapseQMetric.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "MoxCldEdgeCollapseOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldQMetric.h"
#include "MoxFatalError.h"
#include "MoxLargeArray.h"
#include "MoxMath3x3Matrix.h"
#include "MoxPrefetch.h"

namespace {
// The minimiser of quadric q: the solution of A x = -b with A its symmetric
// 3x3 part. It runs for every re-costed edge, so the adjugate is written out
// here instead of going through a general matrix; singular means what it
// means to the math library's inverse (same relative tolerance).
bool SolveMinimum(const double* q, double* x) {
  const double a = q[0], b = q[1], c = q[2], d = q[4], e = q[5], f = q[7];
  const double frobenius2 = a * a + d * d + f * f + 2.0 * (b * b + c * c + e * e);
  const double c00 = d * f - e * e, c01 = c * e - b * f, c02 = b * e - c * d;
  const double det = a * c00 + b * c01 + c * c02;
  if (!(std::fabs(det) > MoxMath3x3Matrix::kDefaultSingularTol * frobenius2 * std::sqrt(frobenius2)) ||
      !std::isfinite(det))
    return false;
  const double c11 = a * f - c * c, c12 = b * c - a * e, c22 = a * d - b * b;
  const double inv = 1.0 / det;
  const double r0 = -q[3], r1 = -q[6], r2 = -q[8];
  x[0] = (c00 * r0 + c01 * r1 + c02 * r2) * inv;
  x[1] = (c01 * r0 + c11 * r1 + c12 * r2) * inv;
  x[2] = (c02 * r0 + c12 * r1 + c22 * r2) * inv;
  return true;
}
}  // namespace

MoxCldEdgeCollapseQMetric::~MoxCldEdgeCollapseQMetric() { MoxLargeFree(_QMatrixData); }

void MoxCldEdgeCollapseQMetric::ResetEngine() {
  MoxCldEdgeCollapseBase::ResetEngine();
  MoxLargeFree(_QMatrixData);
  _QMatrixData = nullptr;
}

MoxBoolean MoxCldEdgeCollapseQMetric::InitializeVertexData(const MoxRawCollint* iVertices) {
  MOX_ASSERT(!_QMatrixData);
  const size_t count = (static_cast<size_t>(GetKeyCount()) + 1) * 10;
  _QMatrixData = static_cast<double*>(MoxLargeCalloc(count, sizeof(double)));
  if (!_QMatrixData) return FALSE;
  if (!iVertices) {
    MOX_ASSERT(!_TemporaryVertexDataAttributeDefined);
    // On the whole mesh the keys are the vertex numbers.
    MoxCldQMetric::CalculateAll(_cldPolygon, _QMatrixData);
  } else {
    MOX_ASSERT(_TemporaryVertexDataAttributeDefined);
    for (int noVertex : *iVertices) {
      MOX_ASSERT(_cldPolygon->IsAVertex (noVertex));
      MoxCldQMetric::Calculate(_cldPolygon, noVertex, _QMatrixData + 10 * KeyOf(noVertex));
    }
  }
  if (_boundaryQuadrics || _PolyEdgeCollapse->GetBoundaryQuadrics()) AddBoundaryQuadrics(iVertices);
  return TRUE;
}

void MoxCldEdgeCollapseQMetric::AddBoundaryQuadrics(const MoxRawCollint* iVertices) {
  // Garland and Heckbert's penalty: large against the unit-weight planes of
  // the triangles, so a rim moves only where it is straight.
  const double kWeight = 1000.0;
  std::vector<unsigned char> selected;
  if (iVertices) {
    selected.assign(static_cast<size_t>(_cldPolygon->GetNbPoints(TRUE)) + 1, 0);
    for (int v : *iVertices) selected[static_cast<size_t>(v)] = 1;
  }
  // The contraction operator's census when it has one (the mesh is as it
  // was when it was read): a second census would cost a pass over the mesh.
  int nbPairs = 0;
  const int* flagged = _PolyEdgeCollapse->GetFlaggedFreeEdges(nbPairs);
  int* census = nullptr;
  if (!flagged) _cldPolygon->GetFreeEdges(census, nbPairs);
  const int* pairs = flagged ? flagged : census;
  MoxRawCollint fan;
  for (int i = 0; i < nbPairs; ++i) {
    const int a = pairs[2 * i], b = pairs[2 * i + 1];
    const int opposite = OppositeOfFreeEdge(a, b, fan);
    if (opposite == 0) continue;
    MoxMathPoint pa, pb, pc;
    _cldPolygon->GetPoint(a, pa);
    _cldPolygon->GetPoint(b, pb);
    _cldPolygon->GetPoint(opposite, pc);
    for (int end : {a, b})
      if (!iVertices || selected[static_cast<size_t>(end)])
        MoxCldQMetric::AddBoundaryPlane(pa, pb, pc, kWeight, _QMatrixData + 10 * KeyOf(end));
  }
  std::free(census);
}

int MoxCldEdgeCollapseQMetric::OppositeOfFreeEdge(int iA, int iB, MoxRawCollint& ioFan) const {
  _cldPolygon->GetVertexTriangles(iA, ioFan);
  for (int t : ioFan) {
    int c[3];
    _cldPolygon->GetTriangle(t, c);
    if (c[0] != iB && c[1] != iB && c[2] != iB) continue;
    for (int v : c)
      if (v != iA && v != iB) return v;
  }
  return 0;
}

void MoxCldEdgeCollapseQMetric::OnPairContracted(int iKept, int iRemoved) {
  double* kept = _QMatrixData + 10 * KeyOf(iKept);
  const double* removed = _QMatrixData + 10 * KeyOf(iRemoved);
  for (int i = 0; i < 10; ++i) kept[i] += removed[i];
}

double MoxCldEdgeCollapseQMetric::Evaluate(int iVertexA, int iVertexB, MoxMathPoint& oPoint) {
  const double* qa = _QMatrixData + 10 * KeyOf(iVertexA);
  const double* qb = _QMatrixData + 10 * KeyOf(iVertexB);
  double q[10];
  for (int i = 0; i < 10; ++i) q[i] = qa[i] + qb[i];
  MoxMathPoint pa, pb;
  _cldPolygon->GetPoint(iVertexA, pa);
  _cldPolygon->GetPoint(iVertexB, pb);
  auto value = [&q](const MoxMathPoint& p) {
    const double v[3] = {p.GetX(), p.GetY(), p.GetZ()};
    return MoxCldQMetric::EvaluateQuadraticForm(q, v);
  };
  const bool holeA = IsHoleVertex(iVertexA), holeB = IsHoleVertex(iVertexB);
  if (holeA != holeB) {
    oPoint = holeA ? pa : pb;
    return value(oPoint);
  }
  if (!holeA) {
    double x[3];
    if (SolveMinimum(q, x)) {
      oPoint = MoxMathPoint(x[0], x[1], x[2]);
      return value(oPoint);
    }
  }
  // Best of three; ties keep the midpoint, then a.
  oPoint = (pa + pb) * 0.5;
  double best = value(oPoint);
  const double va = value(pa);
  if (va < best) {
    best = va;
    oPoint = pa;
  }
  const double vb = value(pb);
  if (vb < best) {
    best = vb;
    oPoint = pb;
  }
  return best;
}

void MoxCldEdgeCollapseQMetric::PrefetchVertexData(int iVertex) const {
  // A quadric is 80 bytes: two cache lines.
  const double* q = _QMatrixData + 10 * KeyOf(iVertex);
  MoxPrefetch(q);
  MoxPrefetch(q + 9);
}

double MoxCldEdgeCollapseQMetric::ComputeEdgeCost(int iVertexA, int iVertexB) {
  MoxMathPoint point;
  return Evaluate(iVertexA, iVertexB, point);
}

void MoxCldEdgeCollapseQMetric::ComputeContractionPoint(int iKept, int iRemoved, MoxMathPoint& oPoint) {
  Evaluate(iKept, iRemoved, oPoint);
  MoxMathPoint pk, pr;
  _cldPolygon->GetPoint(iKept, pk);
  _cldPolygon->GetPoint(iRemoved, pr);
  const double limit2 = 4.0 * pk.SquareDistanceTo(pr);
  if (oPoint.SquareDistanceTo(pk) > limit2 || oPoint.SquareDistanceTo(pr) > limit2) oPoint = (pk + pr) * 0.5;
}
