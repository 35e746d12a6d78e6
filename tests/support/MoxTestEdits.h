#pragma once
// Mesh edits for the tests of operators that carry data across a
// re-triangulation (curve update, refinement): each one edits the mesh
// through its interface and records in iMap which triangles replaced
// which, as an editing operator would. New triangles are added before the
// old ones are removed, so no vertex loses its last triangle on the way;
// triangle numbers are never reused.
#include <random>

#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxCldTriangleMap;

// Splits triangle iTriangle (c0, c1, c2) into (c0, c1, m), (c1, c2, m),
// (c2, c0, m) around a new vertex m at iInner; answers m, 0 (nothing done)
// for a triangle that is not valid.
int MoxTestSplitTriangle(MoxCldPolygon* iMesh, int iTriangle, const MoxMathPoint& iInner, MoxCldTriangleMap& iMap);
// The same at the triangle's centroid.
int MoxTestSplitTriangle(MoxCldPolygon* iMesh, int iTriangle, MoxCldTriangleMap& iMap);
// Inserts a vertex m at a + iRatio (b - a) on edge (a, b) and splits every
// triangle of the edge in two through m; answers m, 0 (nothing done) when
// a-b is no edge.
int MoxTestBisectEdge(MoxCldPolygon* iMesh, int iVertexA, int iVertexB, MoxCldTriangleMap& iMap,
                      double iRatio = 0.5);
// One of the edits above on triangle iTriangle, drawn from iRandom: a
// split at the centroid one time in four, else a bisection of one of its
// edges at a ratio between 0.25 and 0.75. Answers the new vertex, 0 when
// nothing was done (a triangle that is not valid).
int MoxTestRandomEdit(MoxCldPolygon* iMesh, int iTriangle, std::mt19937& iRandom, MoxCldTriangleMap& iMap);
