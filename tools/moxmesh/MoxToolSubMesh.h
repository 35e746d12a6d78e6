#pragma once
// A part of a mesh as arrays of its own, for writing: the listed triangles
// (invalid numbers skipped) over only the points they use, renumbered in
// ascending order of their numbers in the mesh.

#include <vector>

#include "MoxMeshArrays.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;

// oOldVertices (optional) receives, for new vertex k, its number in the mesh
// at position k - 1. O(V + listed triangles).
MoxMeshArrays MoxToolSubMeshArrays(const MoxCldPolygon& iMesh, const MoxRawCollint& iTriangles,
                                   std::vector<int>* oOldVertices = nullptr);
