/*
 * Goes once round the triangles at the vertex, summing angles, cotangent-weighted edges and areas,
 * and normalises by the area at the end. The caller's triangle list serves as working storage. A
 * vertex whose area stays zero keeps its deficit, a full 2 pi when it has no triangles.
 */
#include <cmath>

#include "MoxCldPolygon.h"
#include "MoxCldVertexCurvaturePrivate.h"
#include "MoxMathConstants.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"

MoxCldVertexCurvature MoxCldComputeVertexCurvature(const MoxCldPolygon& iMesh, int iVertex,
                                                   MoxRawCollint& ioTriangles) {
  MoxCldVertexCurvature result;
  double deficit = 2.0 * MoxPI, area = 0.0;
  MoxMathVector k(0.0, 0.0, 0.0);
  MoxMathPoint p, q, r;
  iMesh.GetPoint(iVertex, p);
  iMesh.GetVertexTriangles(iVertex, ioTriangles);
  for (int triangle : ioTriangles) {
    int c[3];
    iMesh.GetTriangle(triangle, c);
    int at = 0;
    while (at < 3 && c[at] != iVertex) ++at;
    if (at == 3) continue;
    // Q and R follow the vertex in the triangle's own corner order.
    iMesh.GetPoint(c[(at + 1) % 3], q);
    iMesh.GetPoint(c[(at + 2) % 3], r);
    const MoxMathVector a = q - p, b = r - p, e = r - q;
    const double aa = a.SquareNorm(), bb = b.SquareNorm(), d = a.Dot(b);
    // Squared length of a x b by Lagrange's identity; rounding can push it slightly below zero.
    const double radicand = aa * bb - d * d;
    const double s = radicand > 0.0 ? std::sqrt(radicand) : 0.0;  // twice the area
    deficit -= std::atan2(s, d);
    const double ea = e.Dot(a), eb = e.Dot(b);
    double cotQ = 0.0, cotR = 0.0;
    if (s > 0.0) {
      // The angle at Q lies between -a and e, the one at R between -b and -e, hence the signs. For
      // a = (1,0,0) and b = (0,1,0) both cotangents are 1 and the area share is 2 / 8 = 0.25.
      cotQ = -ea / s;
      cotR = eb / s;
    }
    k += cotQ * b + cotR * a;
    const bool obtuseP = d < 0.0, obtuseQ = ea > 0.0, obtuseR = eb < 0.0;
    if (!obtuseP && !obtuseQ && !obtuseR) {
      if (s > 0.0) area += (bb * cotQ + aa * cotR) / 8.0;  // Voronoi part
    } else {
      area += obtuseP ? s / 4.0 : s / 8.0;  // half or a quarter of the triangle
    }
  }
  result.deficit = deficit;
  result.area = area;
  if (area == 0.0) return result;
  result.mean = (k / (2.0 * area)).Norm() / 2.0;
  result.gaussian = deficit / area;
  return result;
}
