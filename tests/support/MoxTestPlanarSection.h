#pragma once
// Checks for planar sections: the arcs a section hands out, and an
// independent section loop length to compare them with.
//
// The reference cuts every triangle on its own: distances within 1e-6 of
// the plane count as 0, a corner at 0 is a section point and so is every
// edge whose ends lie strictly on both sides (interpolated from its
// lower-numbered vertex). A triangle with exactly two section points gives a
// segment; segments are chained through the vertices and edges they end on,
// from the start vertex.

#include <vector>

#include "MoxMathPlane.h"

class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPolygon;

class MoxTestSectionReference {
 public:
  explicit MoxTestSectionReference(MoxCldPolygon* iMesh);
  // The length of the section loop through vertex iStart; oEndOnLoop tells
  // whether vertex iEnd lies on it.
  double LoopLength(const MoxMathPlane& iPlane, int iStart, int iEnd, bool& oEndOnLoop) const;

 private:
  MoxCldPolygon* _mesh;
  std::vector<std::vector<int>> _vertexTriangles;
};

// gtest expectations on the two arcs of a section from iStart to iEnd: both
// regular, each running from iStart to iEnd, together a closed loop; vertex
// points within 1e-6 of the plane. With iHoleVertices (one flag per vertex
// number), points off the plane must be flagged vertices (hole stretches);
// without, every point lies on the plane. Answers the loop's length.
double MoxExpectSectionArcs(const MoxCldMeshCurve& iArc0, const MoxCldMeshCurve& iArc1,
                            const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd, const MoxMathPlane& iPlane,
                            const std::vector<char>* iHoleVertices = nullptr);

// One flag per vertex number (entry 0 unused): 1 on a free edge.
std::vector<char> MoxTestHoleVertexFlags(MoxCldPolygon* iMesh);

// A vertex point with the mesh's position.
MoxCldMeshPoint MoxTestVertexPoint(MoxCldPolygon* iMesh, int iVertex);
