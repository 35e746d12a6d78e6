#pragma once
// Free-form deformation of points through a control lattice.
//
//   MoxCldFFDOper ffd;  (created with new, freed with Release)
//   ffd.SetBox(box);                         // 1. the box the points live in
//   for each point: ffd.AddPoint(p);         // 2. its (s, t, u) in the box
//   MoxGridOfPoints* grid = new MoxGridOfPoints();
//   grid->MakeBox(box);                      // 3. a lattice on the same box,
//   ...ElevateDegree..., SetPoint(...)       //    refined and moved
//   ffd.SetGrid(grid);
//   ffd.GetPoint(index, deformed);           // 4. the deformed points
//
// A point P gets the parameters (s, t, u) with P = origin + s A + t B + u C,
// A, B, C the box's three edges (direction x length), by Cramer's rule; they
// lie in [0, 1] inside the box and outside it elsewhere, where the lattice's
// polynomials extrapolate. An unmoved lattice made by MakeBox from the same
// box, elevated any number of times, gives every point back.
//
// Memory: one owned triple of doubles per added point. Cost: AddPoint O(1);
// GetPoint one evaluation of the basis, nS x nT x nU multiply-adds.

#include "MoxBaseUnknown.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxRawCollPV.h"
#include "MoxRef.h"
#include "MoxTypes.h"

class MoxCldOrientedBox;
class MoxGridOfPoints;
class MoxTrivariateBernsteinBasis;

class MoxCldFFDOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldFFDOper)
 public:
  // No box (the unit box at the origin), no lattice, no points.
  MoxCldFFDOper();

  // Clear, then measures later points against iBox.
  void SetBox(const MoxCldOrientedBox& iBox);
  // Takes iGrid (one reference) as the deforming lattice, dropping the
  // previous one. FALSE for null, and FALSE with no lattice left (GetPoint
  // answers FALSE until a lattice is accepted) when the basis refuses it:
  // fewer than 2 points in a direction, or an allocation failure.
  MoxBoolean SetGrid(MoxGridOfPoints* iGrid);

  // Adds a point and answers its 1-based index, the number of points added.
  // 0, nothing added, when the box has no volume (its determinant is
  // negligible against the product of its edge lengths, as for the box of a
  // flat patch) or when the parameters cannot be allocated.
  int AddPoint(const MoxMathPoint& iPoint);
  int AddPoint(float iX, float iY, float iZ);
  int AddPoint(const float iPoint[3]);

  // The deformed position of point iIndex. FALSE without a lattice, for an
  // index outside 1 .. the number of points, or when the evaluation fails
  // (the lattice's counts changed since SetGrid: set it again). The float
  // forms narrow the result. Fatal ("AssertionFailed:param") on a missing
  // parameter triple.
  MoxBoolean GetPoint(int iIndex, MoxMathPoint& oPoint) const;
  MoxBoolean GetPoint(int iIndex, float& oX, float& oY, float& oZ) const;
  MoxBoolean GetPoint(int iIndex, float oPoint[3]) const;

  // The parameters (s, t, u) of point iIndex; FALSE outside 1 .. count.
  MoxBoolean GetParameters(int iIndex, double oParams[3]) const;
  int GetNbPoints() const { return _params.Size(); }

  // Frees the points' parameters and releases the lattice; the box stays.
  void Clear();

 protected:
  ~MoxCldFFDOper() override;

 private:
  MoxBoolean HasVolume() const;

  MoxRef<MoxGridOfPoints> _grid;
  MoxRawCollPV _params;  // owned double[3] per point
  MoxMathPoint _origin;
  MoxMathVector _edges[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  // A . (B x C), B . (A x C), C . (A x B): the Cramer divisors.
  double _determinants[3] = {1.0, -1.0, 1.0};
  MoxBoolean _hasVolume = TRUE;
  MoxRef<MoxTrivariateBernsteinBasis> _basis;
};
