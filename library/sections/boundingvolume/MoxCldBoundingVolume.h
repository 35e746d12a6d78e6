#pragma once
// A volume bounding a set of triangles of a mesh, the node payload of
// MoxCldBoundingVolumeTree. Kinds of volume plug in through
// MoxCldBoundingVolumeFactory; overlap tests between two volumes dispatch on
// both kinds (Intersects hands over to the other volume's IntersectsBox).
// Volumes are owned by the tree node that carries them.

#include "MoxMathPlane.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldAABoundingBox;
class MoxCldPolygon;

class MoxCldBoundingVolume {
 public:
  virtual ~MoxCldBoundingVolume();

  // Up to three planes that may split the triangles, best first, in
  // oPlanes[0 .. oCount - 1]. FALSE (oCount 0) when the volume has no extent.
  virtual MoxBoolean GetSplitPlanes(MoxMathPlane oPlanes[3], int& oCount) const = 0;
  // Fits the volume to the listed triangles of iMesh. FALSE for a null mesh.
  virtual MoxBoolean Build(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) = 0;
  // Do the two volumes overlap? FALSE for a null iOther.
  virtual MoxBoolean Intersects(const MoxCldBoundingVolume* iOther) const = 0;
  // Does this volume overlap the box? FALSE for a null box.
  virtual MoxBoolean IntersectsBox(const MoxCldAABoundingBox* iBox) const = 0;
  // Writes the extents to the bounding-volume trace channel when it is active.
  virtual void Dump() const = 0;

  // Same as Build, from the boxes of the triangles' corners computed once by
  // the tree in single precision: the i-th box (i < iNbTriangles) is the six
  // floats from iBoxes + i * iStride, low x, y, z then high x, y, z (low
  // above high for a triangle that Build would skip). FALSE when this kind
  // of volume cannot be fitted from boxes: the tree then calls Build.
  virtual MoxBoolean BuildFromTriangleBoxes(const float* iBoxes, int iNbTriangles, int iStride);
};
