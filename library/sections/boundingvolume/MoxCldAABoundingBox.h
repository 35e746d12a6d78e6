#pragma once
// Axis-aligned box bounding a set of triangles, created empty. Touching boxes
// overlap. Split planes go through the box's middle, across its longest
// extent first.

#include "MoxCldBoundingVolume.h"
#include "MoxMathBox.h"

class MoxCldAABoundingBox : public MoxCldBoundingVolume {
 public:
  MoxCldAABoundingBox() = default;

  // The mid-planes of the axes with a non-zero extent (normal along +x, +y or
  // +z): the longest axis first (z only when strictly longest, then y when
  // strictly longer than x, else x), then the others in the order x, y, z.
  // FALSE when all three extents are 0.
  MoxBoolean GetSplitPlanes(MoxMathPlane oPlanes[3], int& oCount) const override;
  // The box of the corners of the listed triangles, read in single precision;
  // empty for an empty list. Numbers that name no valid triangle are
  // skipped. FALSE for a null mesh. Cost: O(number of triangles).
  MoxBoolean Build(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) override;
  // Takes the box as it is.
  MoxBoolean BuildFromBox(const MoxMathBox& iBox) override;
  MoxBoolean Intersects(const MoxCldBoundingVolume* iOther) const override;
  // Box overlap with tolerance 0; an empty box overlaps nothing.
  MoxBoolean IntersectsBox(const MoxCldAABoundingBox* iBox) const override;
  // " xMin <v> xMax <v>", then the same for y and z, one line each.
  void Dump() const override;

  const MoxMathBox& GetBox() const { return _box; }
  void SetBox(const MoxMathBox& iBox) { _box = iBox; }

 private:
  MoxMathBox _box;
};
