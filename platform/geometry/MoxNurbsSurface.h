#pragma once
// A tensor-product NURBS surface of any degrees: clamped knot vectors in u
// and v (MoxKnotVector), nu x nv control points (point i + nu j for the
// i-th along u and j-th along v) and optional weights (rational). Its
// parameter domain is [first knot, last knot] in u and in v. Counted; one
// reference for the caller.
//
//   MoxRef<MoxNurbsSurface> patch(new MoxNurbsSurface(factory, ku, kv, points, nullptr));
//   MoxMathPoint p = patch->Evaluate(u, v);
//
// Evaluation and first derivatives cost O((p + 1)^2 (q + 1)^2) per point.

#include <vector>

#include "MoxGeometry.h"
#include "MoxKnotVector.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"

class MoxNurbsSurface : public MoxGeometry {
  MOX_DECLARE_CLASS(MoxNurbsSurface)
 public:
  // Fatal unless both knot vectors are valid and the arrays hold
  // GetNumberOfControlPoints() of u times that of v points (and positive
  // weights when iWeights is given).
  MoxNurbsSurface(MoxGeoFactory* iFactory, const MoxKnotVector& iKnotsU, const MoxKnotVector& iKnotsV,
                  const MoxMathPoint* iPoints, const double* iWeights);

  void GetParamDomain(double& oUMin, double& oVMin, double& oUMax, double& oVMax) const;
  // The point at (u, v), parameters clamped to the domain.
  MoxMathPoint Evaluate(double iU, double iV) const;
  // The point and its first partial derivatives.
  void Evaluate(double iU, double iV, MoxMathPoint& oPoint, MoxMathVector& oDu, MoxMathVector& oDv) const;

  int GetDegreeU() const { return _degree[0]; }
  int GetDegreeV() const { return _degree[1]; }
  MoxBoolean IsRational() const { return _rational ? TRUE : FALSE; }

 protected:
  ~MoxNurbsSurface() override = default;

 private:
  int _degree[2];
  int _count[2];
  std::vector<double> _knots[2];  // every knot, multiplicities expanded
  std::vector<MoxMathPoint> _points;
  std::vector<double> _weights;
  bool _rational;
};
