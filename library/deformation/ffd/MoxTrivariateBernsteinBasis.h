#pragma once
// The trivariate Bernstein (Bezier) volume of a control lattice:
//   P(s, t, u) = sum_i sum_j sum_k B(dS, i, s) B(dT, j, t) B(dU, k, u) P_ijk
// with B(d, i, x) = C(d, i) x^i (1 - x)^(d - i) and d = count - 1 per
// direction. Parameters outside [0, 1] extrapolate the polynomials.
//
// The basis holds its lattice with one reference and shares it: a degree
// change rewrites that lattice in place, one control point more (exactly
// the same volume) or fewer (an approximation) along one direction. Its
// coefficient arrays are sized to the lattice's counts at SetGrid (or at its
// own degree changes); when the lattice's counts change behind its back,
// Evaluate answers FALSE until SetGrid is called again.
//
// Cost: SetGrid O(counts); Evaluate nS x nT x nU multiply-adds on the
// lattice, the power products computed once per direction; a degree change
// O(nS x nT x nU). Evaluate writes scratch arrays of the basis: one
// evaluation at a time per basis.

#include "MoxBaseUnknown.h"
#include "MoxMathPoint.h"
#include "MoxTypes.h"

class MoxGridOfPoints;

class MoxTrivariateBernsteinBasis : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxTrivariateBernsteinBasis)
 public:
  // Empty: no lattice.
  MoxTrivariateBernsteinBasis();

  // Drops the current lattice and takes iGrid (one reference). FALSE, with
  // the current lattice kept, for a null lattice or one with fewer than 2
  // points in a direction (a degree-0 direction has no Bernstein basis here);
  // FALSE with everything dropped when an array cannot be allocated.
  MoxBoolean SetGrid(MoxGridOfPoints* iGrid);
  // The volume's point at (s, t, u). FALSE without a lattice, or when the
  // lattice's counts are no longer those the arrays were made for. Fatal
  // ("AssertionFailed:_BernsteinCoeffS" ... "_ParamCoeffU") when an array
  // is missing.
  MoxBoolean Evaluate(double iS, double iT, double iU, MoxMathPoint& oPoint) const;

  // One control point more along S / T / U, same volume. FALSE without a
  // lattice, at 20 points, or when an allocation fails (nothing changed).
  MoxBoolean ElevateDegreeS() { return ElevateDegree(0); }
  MoxBoolean ElevateDegreeT() { return ElevateDegree(1); }
  MoxBoolean ElevateDegreeU() { return ElevateDegree(2); }
  // One control point fewer, inverting an elevation exactly and
  // approximating any other volume (forward solution on the first half of
  // the new points, backward on the rest). FALSE without a lattice, at 2
  // points or fewer, or when an allocation fails (nothing changed).
  MoxBoolean ReduceDegreeS() { return ReduceDegree(0); }
  MoxBoolean ReduceDegreeT() { return ReduceDegree(1); }
  MoxBoolean ReduceDegreeU() { return ReduceDegree(2); }

  // Releases the lattice and frees the arrays.
  void Clear();

  // The lattice, without a reference for the caller; null when empty.
  MoxGridOfPoints* GetGrid() const { return _Grid; }

 protected:
  ~MoxTrivariateBernsteinBasis() override;

 private:
  MoxBoolean Init();
  // oCoeff[i] = C(iDegree, i), i = 0 .. iDegree.
  static void InitBasisCoeff(int iDegree, double* oCoeff);
  // oCoeff[i] = iT^i (1 - iT)^(iDegree - i), i = 0 .. iDegree.
  static void InitParamCoeff(int iDegree, double iT, double* oCoeff);

  // Control point i of line (a, b) along iDirection: the line's two fixed
  // indices in the order of the other two directions.
  static MoxMathPoint& LinePoint(MoxGridOfPoints* ioGrid, int iDirection, int i, int a, int b);
  MoxBoolean ElevateDegree(int iDirection);
  MoxBoolean ReduceDegree(int iDirection);
  // New arrays of iNbCoeffs entries for one direction, binomials filled;
  // FALSE, nothing changed, when an allocation fails.
  MoxBoolean ResizeDirection(int iDirection, int iNbCoeffs);
  void RequireArrays(int iDirection) const;
  int GridCount(int iDirection) const;
  void SetGridCount(int iDirection, int iNb);
  MoxBoolean MatchesGrid() const;
  double*& BernsteinCoeff(int iDirection);
  double*& ParamCoeff(int iDirection);
  double* BernsteinCoeff(int iDirection) const;
  double* ParamCoeff(int iDirection) const;

  MoxGridOfPoints* _Grid = nullptr;
  double* _BernsteinCoeffS = nullptr;
  double* _BernsteinCoeffT = nullptr;
  double* _BernsteinCoeffU = nullptr;
  double* _ParamCoeffS = nullptr;
  double* _ParamCoeffT = nullptr;
  double* _ParamCoeffU = nullptr;
  // Entries of each direction's two arrays: the counts they were made for.
  int _nbCoeffs[3] = {0, 0, 0};
};
