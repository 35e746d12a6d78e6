/*
 * Evaluates a Bernstein volume as a weighted sum of control points and changes its degree by
 * rewriting the shared lattice line by line. For each direction it keeps constant binomials,
 * computed when the arrays are sized, and a scratch array of power products refilled by each
 * evaluation. SetGrid must succeed before the other operations do anything. The array sizes and
 * the lattice's counts have to agree: degree changes update both, and Evaluate checks them first.
 */
#include "MoxTrivariateBernsteinBasis.h"

#include <cstdlib>

#include "MoxCldModule.h"
#include "MoxFatalError.h"
#include "MoxGridOfPoints.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxTrivariateBernsteinBasis, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
const int kMax = MoxGridOfPoints::kMaxPoints;

// The counts of the two directions other than iDirection, in order.
void OtherCounts(const MoxGridOfPoints* iGrid, int iDirection, int& oNbA, int& oNbB) {
  const int counts[3] = {iGrid->GetNumPointsS(), iGrid->GetNumPointsT(), iGrid->GetNumPointsU()};
  // Gives (T, U) for S, (S, U) for T and (S, T) for U. LinePoint takes a and b in this same order;
  // changing one without the other would walk the wrong points.
  oNbA = counts[iDirection == 0 ? 1 : 0];
  oNbB = counts[iDirection == 2 ? 1 : 2];
}

// Degree elevation of one line of n points into n + 1.
void ElevateLine(const MoxMathPoint* iOld, int n, MoxMathPoint* oNew) {
  // The end points carry over unchanged. iOld and oNew must not overlap, as each inner point reads
  // iOld[i] after oNew[i - 1] is written.
  oNew[0] = iOld[0];
  oNew[n] = iOld[n - 1];
  for (int i = 1; i < n; ++i) {
    // The two weights sum to 1. For n = 3, coordinates 0, 3, 6 become 0, 2, 4, 6: the second is 0
    // * 1/3 + 3 * 2/3 and the third 3 * 2/3 + 6 * 1/3.
    const double a = static_cast<double>(i) / n;
    oNew[i] = iOld[i - 1] * a + iOld[i] * (1.0 - a);
  }
}

// Degree reduction of one line of d + 1 points into d: the forward solution
// of the elevation equations on the first half, the backward one after.
void ReduceLine(const MoxMathPoint* iOld, int d, MoxMathPoint* oNew) {
  MoxMathPoint forward[kMax], backward[kMax];
  forward[0] = iOld[0];
  // Solves the elevation equation iOld[i] = (i / d) new[i - 1] + (1 - i / d) new[i] for new[i].
  // Coordinates 0, 2, 4, 6 with d = 3 give forward[1] = (2 * 3 - 0) / 2 = 3. The divisor is at
  // least 1, as i stops at d - 1.
  for (int i = 1; i <= d - 1; ++i) forward[i] = (iOld[i] * d + forward[i - 1] * -i) / (d - i);
  backward[d - 1] = iOld[d];
  for (int i = d - 1; i >= 1; --i) backward[i - 1] = (iOld[i] * d + backward[i] * -(d - i)) / i;
  // On its own half each recurrence multiplies the previous result by a factor below 1, i / (d -
  // i) forward and (d - i) / i backward, so errors do not grow. Past the middle they would. Both
  // end points are kept. For d = 3 the first two points come from forward and the last from
  // backward.
  const int half = (d + 1) / 2;
  for (int i = 0; i < d; ++i) oNew[i] = i < half ? forward[i] : backward[i];
}
}  // namespace

MoxTrivariateBernsteinBasis::MoxTrivariateBernsteinBasis() = default;

// No index is checked against the counts: ElevateDegree and ReduceDegree bound their loops
// themselves.
MoxMathPoint& MoxTrivariateBernsteinBasis::LinePoint(MoxGridOfPoints* ioGrid, int iDirection, int i, int a, int b) {
  switch (iDirection) {
    case 0: return ioGrid->GetLine(i, a)[b];
    case 1: return ioGrid->GetLine(a, i)[b];
    default: return ioGrid->GetLine(a, b)[i];
  }
}

MoxTrivariateBernsteinBasis::~MoxTrivariateBernsteinBasis() { Clear(); }

// Returns the member by reference so that ResizeDirection and Clear can replace the pointer
// itself, not a copy.
double*& MoxTrivariateBernsteinBasis::BernsteinCoeff(int iDirection) {
  return iDirection == 0 ? _BernsteinCoeffS : (iDirection == 1 ? _BernsteinCoeffT : _BernsteinCoeffU);
}
double*& MoxTrivariateBernsteinBasis::ParamCoeff(int iDirection) {
  return iDirection == 0 ? _ParamCoeffS : (iDirection == 1 ? _ParamCoeffT : _ParamCoeffU);
}
double* MoxTrivariateBernsteinBasis::BernsteinCoeff(int iDirection) const {
  return iDirection == 0 ? _BernsteinCoeffS : (iDirection == 1 ? _BernsteinCoeffT : _BernsteinCoeffU);
}
double* MoxTrivariateBernsteinBasis::ParamCoeff(int iDirection) const {
  return iDirection == 0 ? _ParamCoeffS : (iDirection == 1 ? _ParamCoeffT : _ParamCoeffU);
}

int MoxTrivariateBernsteinBasis::GridCount(int iDirection) const {
  return iDirection == 0 ? _Grid->GetNumPointsS() : (iDirection == 1 ? _Grid->GetNumPointsT() : _Grid->GetNumPointsU());
}

void MoxTrivariateBernsteinBasis::SetGridCount(int iDirection, int iNb) {
  if (iDirection == 0) _Grid->SetNumPointsS(iNb);
  else if (iDirection == 1) _Grid->SetNumPointsT(iNb);
  else _Grid->SetNumPointsU(iNb);
}

MoxBoolean MoxTrivariateBernsteinBasis::MatchesGrid() const {
  for (int d = 0; d < 3; ++d)
    if (GridCount(d) != _nbCoeffs[d]) return FALSE;
  return TRUE;
}

void MoxTrivariateBernsteinBasis::RequireArrays(int iDirection) const {
  static const char* const kBernstein[3] = {"AssertionFailed:_BernsteinCoeffS", "AssertionFailed:_BernsteinCoeffT",
                                            "AssertionFailed:_BernsteinCoeffU"};
  static const char* const kParam[3] = {"AssertionFailed:_ParamCoeffS", "AssertionFailed:_ParamCoeffT",
                                        "AssertionFailed:_ParamCoeffU"};
  if (!BernsteinCoeff(iDirection)) MoxFatalError(kBernstein[iDirection], 0, 0, 0, __FILE__, __LINE__);
  if (!ParamCoeff(iDirection)) MoxFatalError(kParam[iDirection], 0, 0, 0, __FILE__, __LINE__);
}

// Also works on an empty basis, as free accepts null; SetGrid, after a failure, and the destructor
// rely on it.
void MoxTrivariateBernsteinBasis::Clear() {
  MoxRelease(_Grid);
  for (int d = 0; d < 3; ++d) {
    std::free(BernsteinCoeff(d));
    std::free(ParamCoeff(d));
    BernsteinCoeff(d) = nullptr;
    ParamCoeff(d) = nullptr;
    _nbCoeffs[d] = 0;
  }
}

MoxBoolean MoxTrivariateBernsteinBasis::SetGrid(MoxGridOfPoints* iGrid) {
  // One point would mean degree 0, which the coefficient routines assert against.
  if (!iGrid || iGrid->GetNumPointsS() < 2 || iGrid->GetNumPointsT() < 2 || iGrid->GetNumPointsU() < 2) return FALSE;
  iGrid->AddRef();  // before Clear: iGrid may be the lattice held now
  Clear();
  _Grid = iGrid;
  if (Init()) return TRUE;
  // Init may have sized one or two directions before failing, so everything is dropped rather than
  // left half built.
  Clear();
  return FALSE;
}

MoxBoolean MoxTrivariateBernsteinBasis::Init() {
  MOX_ASSERT(_Grid);
  const int numS = _Grid->GetNumPointsS(), numT = _Grid->GetNumPointsT(), numU = _Grid->GetNumPointsU();
  MOX_ASSERT_MSG(numS > 0 && numT > 0 && numU > 0, "numS>0 && numT>0 && numU>0");
  for (int d = 0; d < 3; ++d)
    if (!ResizeDirection(d, GridCount(d))) return FALSE;
  return TRUE;
}

MoxBoolean MoxTrivariateBernsteinBasis::ResizeDirection(int iDirection, int iNbCoeffs) {
  // Both new arrays exist before an old one is freed, which is what lets a failure leave the
  // direction intact. The powers stay uninitialised until Evaluate fills them.
  double* binomials = static_cast<double*>(std::malloc(sizeof(double) * iNbCoeffs));
  double* powers = static_cast<double*>(std::malloc(sizeof(double) * iNbCoeffs));
  if (!binomials || !powers) {
    std::free(binomials);
    std::free(powers);
    return FALSE;
  }
  InitBasisCoeff(iNbCoeffs - 1, binomials);
  std::free(BernsteinCoeff(iDirection));
  std::free(ParamCoeff(iDirection));
  BernsteinCoeff(iDirection) = binomials;
  ParamCoeff(iDirection) = powers;
  _nbCoeffs[iDirection] = iNbCoeffs;
  return TRUE;
}

void MoxTrivariateBernsteinBasis::InitBasisCoeff(int iDegree, double* oCoeff) {
  MOX_ASSERT(oCoeff);
  MOX_ASSERT_MSG(iDegree > 0, "iDegree>0");
  oCoeff[0] = 1.0;
  // Multiplying before dividing keeps each step a whole number, exact in a double at these
  // degrees: degree 4 gives 1, 4, 6, 4, 1, with 4 * 3 / 2 = 6.
  for (int i = 1; i <= iDegree; ++i) oCoeff[i] = oCoeff[i - 1] * (iDegree - i + 1) / i;
}

void MoxTrivariateBernsteinBasis::InitParamCoeff(int iDegree, double iT, double* oCoeff) {
  MOX_ASSERT(oCoeff);
  MOX_ASSERT_MSG(iDegree > 0, "iDegree>0");
  oCoeff[0] = 1.0;
  for (int i = 1; i <= iDegree; ++i) oCoeff[i] = oCoeff[i - 1] * iT;
  const double oneMinusT = 1.0 - iT;
  double power = 1.0;
  // The first pass stored iT^i; this one runs downwards to multiply in the growing powers of 1 -
  // iT. No division is involved, so 0 and 1 need no special case. Degree 2 at 0.25 gives 0.5625,
  // 0.1875, 0.0625, which the binomials 1, 2, 1 turn into weights summing to 1.
  for (int i = iDegree - 1; i >= 0; --i) {
    power *= oneMinusT;
    oCoeff[i] *= power;
  }
}

MoxBoolean MoxTrivariateBernsteinBasis::Evaluate(double iS, double iT, double iU, MoxMathPoint& oPoint) const {
  if (!_Grid) return FALSE;
  for (int d = 0; d < 3; ++d) RequireArrays(d);
  // The loops below run over the array counts. A lattice grown since SetGrid would have its new
  // points ignored, and a shrunk one would contribute points no longer part of it.
  if (!MatchesGrid()) return FALSE;
  // Plain locals in the loops: the accessors are out-of-line calls.
  const int counts[3] = {_nbCoeffs[0], _nbCoeffs[1], _nbCoeffs[2]};
  double* const powers[3] = {_ParamCoeffS, _ParamCoeffT, _ParamCoeffU};
  const double* const binomials[3] = {_BernsteinCoeffS, _BernsteinCoeffT, _BernsteinCoeffU};
  const double params[3] = {iS, iT, iU};
  double weights[3][kMax];
  for (int d = 0; d < 3; ++d) {
    InitParamCoeff(counts[d] - 1, params[d], powers[d]);
    for (int i = 0; i < counts[d]; ++i) weights[d][i] = binomials[d][i] * powers[d][i];
  }
  double x = 0.0, y = 0.0, z = 0.0;
  // The sum is nested so that each weight is factored out: T's is applied once per line and S's
  // once per i. The innermost loop runs over k, whose points are adjacent in memory.
  for (int i = 0; i < counts[0]; ++i) {
    double xi = 0.0, yi = 0.0, zi = 0.0;
    for (int j = 0; j < counts[1]; ++j) {
      const MoxMathPoint* line = _Grid->GetLine(i, j);
      double xj = 0.0, yj = 0.0, zj = 0.0;
      for (int k = 0; k < counts[2]; ++k) {
        const double w = weights[2][k];
        xj += w * line[k].GetX();
        yj += w * line[k].GetY();
        zj += w * line[k].GetZ();
      }
      const double w = weights[1][j];
      xi += w * xj;
      yi += w * yj;
      zi += w * zj;
    }
    const double w = weights[0][i];
    x += w * xi;
    y += w * yi;
    z += w * zi;
  }
  oPoint.SetCoord(x, y, z);
  return TRUE;
}

MoxBoolean MoxTrivariateBernsteinBasis::ElevateDegree(int iDirection) {
  if (!_Grid) return FALSE;
  RequireArrays(iDirection);
  const int n = GridCount(iDirection);
  // Resizing is the only step that can fail, so it comes before the lattice is touched.
  if (n >= kMax || !ResizeDirection(iDirection, n + 1)) return FALSE;
  // This basis stays in step with the lattice, but another basis sharing it, such as that of a
  // MoxCldFFDOper, then fails its own count check until its SetGrid is called again.
  SetGridCount(iDirection, n + 1);
  int nbA = 0, nbB = 0;
  OtherCounts(_Grid, iDirection, nbA, nbB);
  MoxMathPoint oldLine[kMax], newLine[kMax];
  for (int a = 0; a < nbA; ++a)
    for (int b = 0; b < nbB; ++b) {
      // The line is copied out first because the new points overwrite the storage the old ones are
      // read from.
      for (int i = 0; i < n; ++i) oldLine[i] = LinePoint(_Grid, iDirection, i, a, b);
      ElevateLine(oldLine, n, newLine);
      for (int i = 0; i <= n; ++i) LinePoint(_Grid, iDirection, i, a, b) = newLine[i];
    }
  return TRUE;
}

MoxBoolean MoxTrivariateBernsteinBasis::ReduceDegree(int iDirection) {
  if (!_Grid) return FALSE;
  RequireArrays(iDirection);
  const int n = GridCount(iDirection);
  const int d = n - 1;
  // Two points are the minimum here, since reducing them would leave degree 0.
  if (n <= 2 || !ResizeDirection(iDirection, n - 1)) return FALSE;
  int nbA = 0, nbB = 0;
  OtherCounts(_Grid, iDirection, nbA, nbB);
  MoxMathPoint oldLine[kMax], newLine[kMax];
  for (int a = 0; a < nbA; ++a)
    for (int b = 0; b < nbB; ++b) {
      for (int i = 0; i <= d; ++i) oldLine[i] = LinePoint(_Grid, iDirection, i, a, b);
      ReduceLine(oldLine, d, newLine);
      for (int i = 0; i < d; ++i) LinePoint(_Grid, iDirection, i, a, b) = newLine[i];
    }
  // The dropped point is not erased; lowering the count merely puts it out of reach of the checked
  // accessors.
  SetGridCount(iDirection, n - 1);
  return TRUE;
}
