/*
 * Stores distinct knots with parallel multiplicities and decides whether they form a clamped
 * vector. The constructor accepts what it is given, and IsValid judges it later, which the control
 * point count relies on.
 */
#include "MoxKnotVector.h"

#include <cmath>

#include "MoxFatalError.h"

MoxKnotVector::MoxKnotVector(int iDegree, int iPeriodic, int iNbKnots, const double* iKnots,
                             const int* iMultiplicities)
    : _degree(iDegree), _periodic(iPeriodic != 0) {
  // Both arrays stay empty on this path, so IsValid fails on the knot count.
  if (iNbKnots <= 0 || !iKnots || !iMultiplicities) return;
  _knots.assign(iKnots, iKnots + iNbKnots);
  _multiplicities.assign(iMultiplicities, iMultiplicities + iNbKnots);
}

double MoxKnotVector::GetKnot(int i) const {
  MOX_ASSERT(i >= 0 && i < GetNumberOfKnots());
  return _knots[i];
}

int MoxKnotVector::GetMultiplicity(int i) const {
  MOX_ASSERT(i >= 0 && i < GetNumberOfKnots());
  return _multiplicities[i];
}

int MoxKnotVector::GetNumberOfControlPoints() const {
  if (!IsValid()) return 0;
  long long sum = 0;
  for (int m : _multiplicities) sum += m;
  // Degree 1 with multiplicities 2, 1, 2 gives 5 - 1 - 1 = 3 control points.
  return static_cast<int>(sum - _degree - 1);
}

MoxBoolean MoxKnotVector::IsValid() const {
  const int n = GetNumberOfKnots();
  if (_periodic || _degree < 1 || n < 2) return FALSE;
  // The n < 2 test above must come first, since front and back need a non-empty vector.
  if (_multiplicities.front() != _degree + 1 || _multiplicities.back() != _degree + 1) return FALSE;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(_knots[i])) return FALSE;
    if (i > 0 && !(_knots[i] > _knots[i - 1])) return FALSE;
    if (i > 0 && i < n - 1 && (_multiplicities[i] < 1 || _multiplicities[i] > _degree)) return FALSE;
  }
  return TRUE;
}
