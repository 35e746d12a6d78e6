/*
 * Builds NURBS shapes from control points chosen so that the exact geometry is known beforehand.
 * The surfaces get their knots from the clamped helper and list control points with u running
 * fastest; the circle spells out its own knots because its inner ones are double.
 */
#include "MoxTestSurfaces.h"

#include <cmath>

#include "MoxMathPoint.h"
#include "MoxNurbsCurve.h"
#include "MoxNurbsSurface.h"

MoxKnotVector MoxClampedKnots(int iDegree, std::vector<double> iKnots) {
  // End knots repeat degree + 1 times so the shape starts and ends on its outer control points;
  // iKnots must not be empty. Degree 2 over {0, 1} gives 3 + 3 = 6 knots, which fits 3 control
  // points.
  std::vector<int> mult(iKnots.size(), 1);
  mult.front() = mult.back() = iDegree + 1;
  return MoxKnotVector(iDegree, 0, static_cast<int>(iKnots.size()), iKnots.data(), mult.data());
}

MoxNurbsSurface* MoxMakeQuarterCylinder(MoxGeoFactory* iFactory, double iRadius, double iHeight) {
  // w is cos 45 degrees, the middle weight that makes a quadratic 90 degree arc exactly circular.
  // At u = 0.5, x = r(1 + 2w) / (2 + 2w), about 0.7071 r.
  const double w = std::sqrt(0.5), r = iRadius, h = iHeight;
  const MoxMathPoint points[6] = {{r, 0, 0}, {r, r, 0}, {0, r, 0}, {r, 0, h}, {r, r, h}, {0, r, h}};
  const double weights[6] = {1, w, 1, 1, w, 1};
  return new MoxNurbsSurface(iFactory, MoxClampedKnots(2, {0, 1}), MoxClampedKnots(1, {0, 1}), points, weights);
}

double MoxTestPlaneZ(double iX, double iY) { return 0.5 * iX + 0.25 * iY + 1.0; }

MoxNurbsSurface* MoxMakePlanarBicubic(MoxGeoFactory* iFactory) {
  const double xs[4] = {0, 0.8, 2.5, 4}, ys[4] = {0, 1.5, 2.0, 3};
  std::vector<MoxMathPoint> points;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      // The shifts skew the grid, yet the patch stays in the plane because z is linear in x and y.
      // For i = 1, j = 2 the point is (1.2, 2.1, 2.125).
      const double x = xs[i] + 0.2 * j, y = ys[j] + 0.1 * i;
      points.emplace_back(x, y, MoxTestPlaneZ(x, y));
    }
  return new MoxNurbsSurface(iFactory, MoxClampedKnots(3, {0, 1}), MoxClampedKnots(3, {-1, 2}), points.data(), nullptr);
}

MoxNurbsSurface* MoxMakeFlatSquare(MoxGeoFactory* iFactory, double iX0, double iSize, double iZ) {
  const MoxMathPoint points[4] = {{iX0, 0, iZ}, {iX0 + iSize, 0, iZ}, {iX0, iSize, iZ}, {iX0 + iSize, iSize, iZ}};
  return new MoxNurbsSurface(iFactory, MoxClampedKnots(1, {0, 1}), MoxClampedKnots(1, {0, 1}), points, nullptr);
}

MoxNurbsCurve* MoxMakeNurbsCircle(MoxGeoFactory* iFactory, double iRadius) {
  const double r = iRadius, w = std::sqrt(0.5);
  const MoxMathPoint points[9] = {{r, 0, 0}, {r, r, 0}, {0, r, 0}, {-r, r, 0}, {-r, 0, 0},
                                  {-r, -r, 0}, {0, -r, 0}, {r, -r, 0}, {r, 0, 0}};
  const double weights[9] = {1, w, 1, w, 1, w, 1, w, 1};
  const double knots[5] = {0, 0.25, 0.5, 0.75, 1};
  // The multiplicities add up to 12 = 9 control points + degree 2 + 1. Each double inner knot
  // makes the curve pass through an axis point, so every span is one quarter arc.
  const int mult[5] = {3, 2, 2, 2, 3};
  return new MoxNurbsCurve(iFactory, MoxKnotVector(2, 0, 5, knots, mult), points, weights);
}
