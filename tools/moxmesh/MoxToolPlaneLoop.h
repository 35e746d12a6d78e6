#pragma once
// The section curve of a plane through a point: where the plane (P, N) cuts
// the mesh, chained into mesh curves of edge points by the library
// (MoxCldMeshCurveCreator), and of those the one passing nearest P.
//
// A corner on the plane counts as above it, so every crossed triangle has
// two crossed edges; each crossing is interpolated from the edge's
// lower-numbered vertex, so the two triangles of an edge agree exactly and
// the chains join. Cost O(V + T), then the chaining.
#include "MoxMathPoint.h"
#include "MoxMathVector.h"

class MoxCldMeshCurve;
class MoxCldPolygon;

// A new curve (the caller releases it), or null when the plane misses the
// mesh or the normal is zero.
MoxCldMeshCurve* MoxToolSectionCurveThrough(MoxCldPolygon* iMesh, const MoxMathPoint& iPoint,
                                            const MoxMathVector& iNormal);
