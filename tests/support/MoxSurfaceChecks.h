#pragma once
// Checks of a surface against another, for operators that build new
// surfaces (offsets): closedness and orientation, and distances measured by
// independent closest-point queries on the reference mesh.

class MoxCldPolygon;
class MoxMathPoint;

// Free edges, non-manifold edges and orientation conflicts (a directed edge
// used by two triangles) of the valid triangles.
struct MoxClosedness {
  int freeEdges = 0, nonManifoldEdges = 0, orientationConflicts = 0;
};
MoxClosedness MoxCheckClosedness(MoxCldPolygon* iMesh);

// Sum over the valid triangles of det(p0 - c, p1 - c, p2 - c) / 6 (c the box
// centre): positive for a closed surface whose triangles face outwards.
double MoxSignedVolume(MoxCldPolygon* iMesh);

// Distance from iPoint to the closest point of iMesh's valid triangles,
// negative inside (by the angle-weighted pseudo-normal at the closest
// feature, exact for a closed, consistently oriented mesh). The mesh should
// be prepared for projection (PrepareProjection) when many points are asked.
double MoxSignedDistance(MoxCldPolygon* iMesh, const MoxMathPoint& iPoint);

// Smallest and largest MoxSignedDistance to iReference of iMesh's vertices,
// and the smallest and largest of their absolute values.
struct MoxDistanceRange {
  double low = 0.0, high = 0.0;
  double nearest = 0.0, farthest = 0.0;
  int count = 0;
};
MoxDistanceRange MoxVertexDistances(MoxCldPolygon* iMesh, MoxCldPolygon* iReference);
