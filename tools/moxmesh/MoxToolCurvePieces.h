#pragma once
// The curve-piece work of `moxmesh curve` (--points, --pieces, --fix-ends),
// shared with the Python module: points placed on a mesh, the stretches of
// a curve along the mesh's holes, and open curve ends inside triangles made
// mesh vertices.
#include <string>
#include <vector>

#include "MoxCldMeshPoint.h"
#include "MoxMathSetOfPoints.h"

class MoxCldMeshCurve;
class MoxCldPolygon;

// The mesh point nearest to iPoint: a vertex or an edge point within
// iTolerance of a vertex or an edge, else a face point. The projection
// state must be on (PrepareProjection); an empty point when the mesh has
// no triangle.
MoxCldMeshPoint MoxToolPlaceOnMesh(MoxCldPolygon* iMesh, const MoxMathPoint& iPoint, double iTolerance);

// A new curve on iMesh through the points placed on it in order, repeats
// removed (the caller releases it). O(n log T).
MoxCldMeshCurve* MoxToolCurveThroughPoints(MoxCldPolygon* iMesh, const MoxMathSetOfPoints& iPoints, double iTolerance);

// How many points of the curve are vertex, edge and face points.
struct MoxToolPointKinds {
  int vertices = 0, edges = 0, faces = 0;
};
MoxToolPointKinds MoxToolCountPointKinds(const MoxCldMeshCurve& iCurve);

// One stretch of a curve: its points first..last (1-based, neighbours share
// their boundary point), its length, and for a stretch along a hole the
// hole's number in the order `moxmesh holes` lists them (0 otherwise).
struct MoxToolCurvePiece {
  bool alongHole = false;
  int first = 0, last = 0, hole = 0;
  double length = 0.0;
  MoxMathSetOfPoints points;
};

// The stretches of iCurve along the holes of its mesh and the others, in
// curve order. False, with oError saying why, for a curve that is not
// regular (no common triangle between some consecutive points) or has
// fewer than two points. O(n d + H) for n points and H hole points.
bool MoxToolCurvePieces(MoxCldMeshCurve* iCurve, std::vector<MoxToolCurvePiece>& oPieces, std::string& oError);

// Makes the face-point ends of the open curve iCurve vertices of iMesh (its
// mesh): oFixed receives how many ends were (0 for a closed curve or ends
// already on vertices or edges). False, with oError, when the mesh could
// not be edited or the curve not carried across the edit; the mesh may then
// hold the splits made before.
bool MoxToolFixCurveEnds(MoxCldPolygon* iMesh, MoxCldMeshCurve* iCurve, int& oFixed, std::string& oError);
