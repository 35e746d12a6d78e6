#pragma once
// The numeric tolerances operators compare against. Static operations only.

#include "MoxTypes.h"

class MoxGeoFactory;
class MoxGeometry;
class MoxMathLine;
class MoxMathPoint;
class MoxTolerance;

class MoxCldTolerances {
 public:
  static double Infinite();
  static double InfiniteD();
  static float InfiniteF();
  static double TolG0Default() { return 0.001; }

  // The factory's tolerance object, or the default one for a null factory.
  static const MoxTolerance& GetTolerance(MoxGeoFactory* iFactory);
  // The tolerance of the geometry's factory; the default without either.
  static const MoxTolerance& GetTolerance(MoxGeometry* iGeometry);
  // The resolution of that tolerance (reported first when it is erroneous).
  static double TolG0(MoxGeoFactory* iFactory);
  static double TolG0(MoxGeometry* iGeometry);
};

// TRUE when p and q differ by at most the resolution in each coordinate. The
// resolution grows with the largest signed coordinate of p over 1000, so
// points far from the origin are compared relative to their magnitude.
MoxBoolean MoxCldComparePoints(const MoxMathPoint& iP, const MoxMathPoint& iQ, const MoxTolerance& iTol);
// MoxCldComparePoints of p and its orthogonal projection on the line.
MoxBoolean MoxCldComparePointToLine(const MoxMathPoint& iP, const MoxMathLine& iLine, const MoxTolerance& iTol);
