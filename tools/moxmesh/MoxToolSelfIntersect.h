#pragma once
// Self-intersections of a mesh: pairs of valid triangles that meet and share
// no vertex. Corners at the same position count as shared, so scans whose
// patches repeat their seam vertices are not reported along every seam.
// Candidate pairs come from the bounding-volume tree walked against itself;
// each is decided by the exact triangle-triangle test on double-precision
// positions (touching counts as meeting).

#include <utility>
#include <vector>

class MoxCldPolygon;

// The pairs (a, b), a < b, in ascending order of a then b.
std::vector<std::pair<int, int>> MoxToolFindSelfIntersections(MoxCldPolygon* iMesh);
// Their number; 0 for a null mesh.
int MoxToolCountSelfIntersections(MoxCldPolygon* iMesh);
