#pragma once
// Outcome of a line-plane or line-line intersection.

enum MoxMathIntersectionKind {
  eNoIntersection = 0,  // parallel and apart, or skew beyond the tolerance
  ePointIntersection = 1,  // one point, with its parameter(s)
  eCoincident = 2  // the line lies in the plane / the lines coincide
};
