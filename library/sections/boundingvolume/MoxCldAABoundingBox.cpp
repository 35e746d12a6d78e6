/*
 * Keeps one box and serves it three ways: fitted to mesh corners or copied ready-made, cut into
 * mid-planes for the tree, and tested for overlap. An overlap test between two volumes is handed
 * to the other volume, which comes back to a box test.
 */
#include "MoxCldAABoundingBox.h"

#include "MoxCldPolygon.h"
#include "MoxCldTraces.h"
#include "MoxTrace.h"

MoxBoolean MoxCldAABoundingBox::GetSplitPlanes(MoxMathPlane oPlanes[3], int& oCount) const {
  oCount = 0;
  const double extent[3] = {_box.GetLength(0), _box.GetLength(1), _box.GetLength(2)};
  if (extent[0] == 0.0 && extent[1] == 0.0 && extent[2] == 0.0) return FALSE;
  int order[3] = {0, 1, 2};
  // Both comparisons are strict, so ties fall to the earlier axis: extents (2, 5, 5) fail the z
  // test, pass y > x and give the order y, x, z.
  if (extent[2] > extent[0] && extent[2] > extent[1]) {
    order[0] = 2;
    order[1] = 0;
    order[2] = 1;
  } else if (extent[1] > extent[0]) {
    order[0] = 1;
    order[1] = 0;
    order[2] = 2;
  }
  // The in-plane directions are the next two axes, so the normal (their
  // cross product) is exactly the unit axis.
  static const MoxMathVector kAxes[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  const MoxMathPoint low = _box.GetMin();
  for (int axis : order) {
    // A flat axis is passed over, so oCount can end at 1 or 2.
    if (extent[axis] == 0.0) continue;
    MoxMathPoint origin = low;
    origin[axis] = low[axis] + extent[axis] / 2.0;
    oPlanes[oCount++].Set(origin, kAxes[(axis + 1) % 3], kAxes[(axis + 2) % 3]);
  }
  return TRUE;
}

MoxBoolean MoxCldAABoundingBox::Build(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) {
  if (!iMesh) return FALSE;
  // A reused volume must not keep its former extent; a null mesh has already returned and leaves
  // the box as it was.
  _box.Reset();
  for (const int triangle : iTriangles) {
    int corners[3];
    if (!iMesh->GetTriangle(triangle, corners)) continue;
    for (const int corner : corners) {
      float xyz[3];
      iMesh->GetFloatPoint(corner, xyz);
      _box.AddInside(xyz[0], xyz[1], xyz[2]);
    }
  }
  return TRUE;
}

MoxBoolean MoxCldAABoundingBox::BuildFromBox(const MoxMathBox& iBox) {
  _box = iBox;
  return TRUE;
}

MoxBoolean MoxCldAABoundingBox::Intersects(const MoxCldBoundingVolume* iOther) const {
  // Here the type of this volume is known to be a box, so the other one only has to handle that
  // case.
  return iOther ? iOther->IntersectsBox(this) : FALSE;
}

MoxBoolean MoxCldAABoundingBox::IntersectsBox(const MoxCldAABoundingBox* iBox) const {
  return iBox ? _box.IsIntersecting(iBox->_box, 0.0) : FALSE;
}

void MoxCldAABoundingBox::Dump() const {
  MoxTrace& trace = MoxCldTraces::BoundingVolume();
  if (!trace.IsActive()) return;
  trace.TraPutFLN(" xMin %f xMax %f", static_cast<float>(_box.GetXMin()), static_cast<float>(_box.GetXMax()));
  trace.TraPutFLN(" yMin %f yMax %f", static_cast<float>(_box.GetYMin()), static_cast<float>(_box.GetYMax()));
  trace.TraPutFLN(" zMin %f zMax %f", static_cast<float>(_box.GetZMin()), static_cast<float>(_box.GetZMax()));
}
