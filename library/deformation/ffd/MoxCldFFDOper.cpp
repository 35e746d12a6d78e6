/*
 * Measures each point once against a box when it is added, and evaluates the lattice's volume at
 * the stored parameters whenever a deformed position is asked for. The basis reads the shared
 * lattice at each call, so control points can be moved between two GetPoint calls without adding
 * the points again. SetBox has to come first because it drops points and lattice; after it,
 * SetGrid and AddPoint may come in either order.
 */
#include "MoxCldFFDOper.h"

#include <cmath>
#include <cstdlib>

#include "MoxCldModule.h"
#include "MoxCldOrientedBox.h"
#include "MoxFatalError.h"
#include "MoxGridOfPoints.h"
#include "MoxTrivariateBernsteinBasis.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldFFDOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// A determinant below this fraction of |A| |B| |C| means a flat box: the
// parameters would be infinite or dominated by rounding.
const double kFlatBox = 1e-12;
}  // namespace

MoxCldFFDOper::MoxCldFFDOper() : _basis(new MoxTrivariateBernsteinBasis()) {}

MoxCldFFDOper::~MoxCldFFDOper() { Clear(); }

void MoxCldFFDOper::SetBox(const MoxCldOrientedBox& iBox) {
  // Stored parameters are relative to the old box and would place the points wrongly in the new
  // one.
  Clear();
  double lengths[3];
  iBox.GetLengths(lengths[0], lengths[1], lengths[2]);
  _origin = iBox.GetOrigin();
  for (int d = 0; d < 3; ++d) _edges[d] = iBox.GetDirection(d) * lengths[d];
  const MoxMathVector& a = _edges[0];
  const MoxMathVector& b = _edges[1];
  const MoxMathVector& c = _edges[2];
  // The second divisor has the opposite sign of the other two. AddPoint uses the same cross
  // products, so the sign cancels: with edges 2, 3, 4 along x, y, z and d = (1, 1.5, 1), t = -12 /
  // -24 = 0.5.
  _determinants[0] = a.Dot(b.Cross(c));
  _determinants[1] = b.Dot(a.Cross(c));
  _determinants[2] = c.Dot(a.Cross(b));
  _hasVolume = HasVolume();
}

MoxBoolean MoxCldFFDOper::HasVolume() const {
  const double scale = _edges[0].Norm() * _edges[1].Norm() * _edges[2].Norm();
  // One determinant is enough, as the three differ only in sign. The strict comparison also
  // rejects a zero edge (0 > 0) and NaN.
  return std::fabs(_determinants[0]) > kFlatBox * scale && std::isfinite(_determinants[0]) ? TRUE : FALSE;
}

MoxBoolean MoxCldFFDOper::SetGrid(MoxGridOfPoints* iGrid) {
  if (!iGrid) return FALSE;
  _grid = MoxRef<MoxGridOfPoints>::Share(iGrid);
  if (_basis->SetGrid(iGrid)) return TRUE;
  // The basis keeps its previous lattice when it refuses one; deforming by
  // that one would silently use a lattice the caller has replaced.
  _grid.Reset();
  _basis->Clear();
  return FALSE;
}

int MoxCldFFDOper::AddPoint(const MoxMathPoint& iPoint) {
  if (!_hasVolume) return 0;
  double* params = static_cast<double*>(std::malloc(3 * sizeof(double)));
  if (!params) return 0;
  const MoxMathVector d = iPoint - _origin;
  params[0] = d.Dot(_edges[1].Cross(_edges[2])) / _determinants[0];
  params[1] = d.Dot(_edges[0].Cross(_edges[2])) / _determinants[1];
  params[2] = d.Dot(_edges[0].Cross(_edges[1])) / _determinants[2];
  // The collection holds the bare pointer, so the triple lives until Clear frees it. Indices start
  // at 1, hence the new size is this point's index.
  _params.Append(params);
  return _params.Size();
}

int MoxCldFFDOper::AddPoint(float iX, float iY, float iZ) { return AddPoint(MoxMathPoint(iX, iY, iZ)); }

int MoxCldFFDOper::AddPoint(const float iPoint[3]) { return AddPoint(iPoint[0], iPoint[1], iPoint[2]); }

MoxBoolean MoxCldFFDOper::GetParameters(int iIndex, double oParams[3]) const {
  if (iIndex < 1 || iIndex > _params.Size()) return FALSE;
  const double* param = static_cast<const double*>(_params[iIndex]);
  MOX_ASSERT(param);
  for (int d = 0; d < 3; ++d) oParams[d] = param[d];
  return TRUE;
}

MoxBoolean MoxCldFFDOper::GetPoint(int iIndex, MoxMathPoint& oPoint) const {
  double param[3];
  // Parameters may exist before a lattice does; the index is checked before the basis is asked.
  if (!_grid || !GetParameters(iIndex, param)) return FALSE;
  return _basis->Evaluate(param[0], param[1], param[2], oPoint);
}

MoxBoolean MoxCldFFDOper::GetPoint(int iIndex, float& oX, float& oY, float& oZ) const {
  MoxMathPoint p;
  if (!GetPoint(iIndex, p)) return FALSE;
  oX = static_cast<float>(p.GetX());
  oY = static_cast<float>(p.GetY());
  oZ = static_cast<float>(p.GetZ());
  return TRUE;
}

MoxBoolean MoxCldFFDOper::GetPoint(int iIndex, float oPoint[3]) const {
  return GetPoint(iIndex, oPoint[0], oPoint[1], oPoint[2]);
}

void MoxCldFFDOper::Clear() {
  // The triples are freed first, since RemoveAll drops the pointers needed to reach them.
  for (int i = 1; i <= _params.Size(); ++i) std::free(_params[i]);
  _params.RemoveAll();
  _grid.Reset();
  _basis->Clear();
}
