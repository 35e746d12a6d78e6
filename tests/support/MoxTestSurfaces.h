#pragma once
// Small NURBS surfaces and curves with known geometry for the projection
// and sampling tests. Each answers a new object with one reference for the
// caller.

#include <vector>

#include "MoxKnotVector.h"

class MoxGeoFactory;
class MoxNurbsSurface;

// A clamped knot vector of degree iDegree over the distinct knots given.
MoxKnotVector MoxClampedKnots(int iDegree, std::vector<double> iKnots);

// The exact quarter cylinder x^2 + y^2 = R^2, x, y >= 0, 0 <= z <= H
// (rational quadratic in u along the arc from (R, 0) to (0, R), linear in
// v along z), domain [0, 1] x [0, 1].
MoxNurbsSurface* MoxMakeQuarterCylinder(MoxGeoFactory* iFactory, double iRadius, double iHeight);

// z = 0.5 x + 0.25 y + 1 (MoxTestPlaneZ) as a bicubic patch over an uneven
// 4 x 4 grid of control points in that plane, domain [0, 1] x [-1, 2].
MoxNurbsSurface* MoxMakePlanarBicubic(MoxGeoFactory* iFactory);
double MoxTestPlaneZ(double iX, double iY);

// The bilinear square [x0, x0 + size] x [0, size] in z = iZ, domain
// [0, 1] x [0, 1] with u along x.
MoxNurbsSurface* MoxMakeFlatSquare(MoxGeoFactory* iFactory, double iX0, double iSize, double iZ);

class MoxNurbsCurve;
// The full circle of radius iRadius around the origin in z = 0 as a
// rational quadratic NURBS curve: nine control points on the square around
// it, weights 1 and sqrt(1/2), knots 0, 1/4, 1/2, 3/4, 1 (inner ones
// double).
MoxNurbsCurve* MoxMakeNurbsCircle(MoxGeoFactory* iFactory, double iRadius);
