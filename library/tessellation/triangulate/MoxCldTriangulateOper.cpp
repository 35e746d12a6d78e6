/*
 * Turns a polygon's corners into plane coordinates and a closed loop of edges for the global
 * Triangulate, after fitting a plane to the points when the caller gives none.
 */
#include "MoxCldTriangulateOper.h"

#include <vector>

#include "MoxCldPlaneFitOper.h"
#include "MoxHLRMemoryManager.h"
#include "MoxRef.h"
#include "MoxTriangulate.h"

MoxBoolean MoxCldTriangulateOper::Triangulate(const MoxMathSetOfPoints& iPoints, const MoxMathPlane& iPlane,
                                              MoxRawCollint& ioTriangles) const {
  const int n = iPoints.GetNumberOfPoints();
  const MoxMathPoint& origin = iPlane.GetOrigin();
  const MoxMathVector& u = iPlane.GetFirstDirection();
  const MoxMathVector& v = iPlane.GetSecondDirection();
  std::vector<double> coordinates(2 * static_cast<size_t>(n));
  std::vector<int> edges(2 * static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const MoxMathVector d = iPoints[k] - origin;
    coordinates[2 * k] = u.Dot(d);
    coordinates[2 * k + 1] = v.Dot(d);
    edges[2 * k] = k;
    // The modulo closes the loop: with n = 4 the edges are 0-1, 1-2, 2-3 and 3-0.
    edges[2 * k + 1] = (k + 1) % n;
  }
  MoxHLRMemoryManager manager("Unknown");
  ::Triangulate(manager, n, coordinates.data(), edges.data(), ioTriangles);
  // Four corners need two triples, so 6 entries pass (6 / 3 == 4 - 2) and 3 fail.
  return ioTriangles.Size() / 3 == n - 2 ? TRUE : FALSE;
}

MoxBoolean MoxCldTriangulateOper::Triangulate(const MoxMathSetOfPoints& iPoints, MoxRawCollint& ioTriangles) const {
  MoxRef<MoxCldPlaneFitOper> fit(new MoxCldPlaneFitOper(iPoints));
  if (!fit->Run()) return FALSE;
  return Triangulate(iPoints, fit->GetPlane(), ioTriangles);
}
