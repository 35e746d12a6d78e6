#include "MoxCldEdgeCollapseQMetric.h"

#include <cstdlib>

#include "MoxCldPolygon.h"
#include "MoxCldQMetric.h"
#include "MoxFatalError.h"
#include "MoxMath3x3Matrix.h"

MoxCldEdgeCollapseQMetric::~MoxCldEdgeCollapseQMetric() { std::free(_QMatrixData); }

void MoxCldEdgeCollapseQMetric::ResetEngine() {
  MoxCldEdgeCollapseBase::ResetEngine();
  std::free(_QMatrixData);
  _QMatrixData = nullptr;
}

MoxBoolean MoxCldEdgeCollapseQMetric::InitializeVertexData(const MoxRawCollint* iVertices) {
  MOX_ASSERT(!_QMatrixData);
  const size_t count = (static_cast<size_t>(GetKeyCount()) + 1) * 10;
  _QMatrixData = static_cast<double*>(std::calloc(count, sizeof(double)));
  if (!_QMatrixData) return FALSE;
  if (!iVertices) {
    MOX_ASSERT(!_TemporaryVertexDataAttributeDefined);
    for (int v = 1; v <= GetKeyCount(); ++v)
      if (_cldPolygon->IsAVertex(v)) MoxCldQMetric::Calculate(_cldPolygon, v, _QMatrixData + 10 * KeyOf(v));
  } else {
    MOX_ASSERT(_TemporaryVertexDataAttributeDefined);
    for (int noVertex : *iVertices) {
      MOX_ASSERT(_cldPolygon->IsAVertex (noVertex));
      MoxCldQMetric::Calculate(_cldPolygon, noVertex, _QMatrixData + 10 * KeyOf(noVertex));
    }
  }
  return TRUE;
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
    MoxMath3x3Matrix inverse;
    const MoxMath3x3Matrix m(q[0], q[1], q[2], q[1], q[4], q[5], q[2], q[5], q[7]);
    if (m.GetInverse(inverse)) {
      const MoxMathVector x = inverse * MoxMathVector(-q[3], -q[6], -q[8]);
      oPoint = MoxMathPoint(x.GetX(), x.GetY(), x.GetZ());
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
