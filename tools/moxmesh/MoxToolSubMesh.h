#pragma once
// A part of a mesh as arrays of its own, for writing: the listed triangles
// (invalid numbers skipped) over only the points they use, renumbered in
// ascending order of their numbers in the mesh.

#include <vector>

#include "MoxMeshArrays.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;

// oOldVertices (optional) receives, for new vertex k, its number in the mesh
// at position k - 1. With iCorners (3 per triangle number, at 3 t; zeros for
// none), the corners come from there instead of the mesh: triangles deleted
// since, whose points are still in place. O(V + listed triangles).
MoxMeshArrays MoxToolSubMeshArrays(const MoxCldPolygon& iMesh, const MoxRawCollint& iTriangles,
                                   std::vector<int>* oOldVertices = nullptr, const std::vector<int>* iCorners = nullptr);
// The corners of every triangle number (zeros for deleted ones), for iCorners.
std::vector<int> MoxToolCornerSnapshot(const MoxCldPolygon& iMesh);
