/*
 * Derives a mesh's scale from the binary exponent of its box diagonal.
 */
#include "MoxCldWorkingScale.h"

#include <cmath>

#include "MoxCldPolygon.h"
#include "MoxMathBox.h"

double MoxCldWorkingScale(MoxCldPolygon* iMesh) {
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  const double diagonal = box.GetMin().DistanceTo(box.GetMax());
  // The negated tests send a NaN diagonal to 1 as well.
  if (!(diagonal > 0.0) || !(diagonal < 512.0)) return 1.0;
  int exponent = 0;
  std::frexp(diagonal, &exponent);  // diagonal = m 2^exponent, 0.5 <= m < 1
  // Diagonal 3 is 0.75 * 2^2, so the scale is 2^8 = 256 and the scaled diagonal 768.
  return std::ldexp(1.0, 10 - exponent);
}
