#pragma once
// A volume bounding a set of triangles of a mesh, the node payload of
// MoxCldBoundingVolumeTree. Kinds of volume plug in through
// MoxCldBoundingVolumeFactory; overlap tests between two volumes dispatch on
// both kinds (Intersects hands over to the other volume's IntersectsBox).
// Volumes are owned by the tree node that carries them.

#include "MoxMathBox.h"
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

  // Same as Build when the box of the triangles' corners is already known
  // (the tree computes it in single precision while it splits, and widens
  // it; empty when no triangle could be read). FALSE when this kind of
  // volume cannot be fitted from a box: the tree then calls Build.
  virtual MoxBoolean BuildFromBox(const MoxMathBox& iBox);
};
