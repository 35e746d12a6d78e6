/*
 * Creates a triangle selection set for a mesh, or null without one.
 */
#include <new>

#include "MoxCldInterfaces.h"
#include "MoxCldTriangles.h"

MoxICldTriangles* MoxCldInterfaces::GetMoxICldTriangles(MoxCldPolygon* iMesh) {
  if (!iMesh) return nullptr;
  return new (std::nothrow) MoxCldTriangles(iMesh);
}
