#pragma once
// Conversion between triangle and vertex selections, shared by the topology
// utility and the mesh extension: byte marks, ascending output without
// repetition, the output emptied first. Each caller passes the fatal message
// it reports for an invalid triangle.

#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldPolygon;

// The vertices of the triangles. O(triangles + highest vertex number).
MoxBoolean MoxCldVerticesOfTriangles(const MoxCldPolygon& iMesh, const MoxRawCollint& iTriangles,
                                     MoxRawCollint& oVertices, const char* iInvalidTriangleMessage);
// The triangles around the vertices; ioScratch is a reusable work list.
// O(sum of valences + highest triangle number).
MoxBoolean MoxCldTrianglesOfVertices(const MoxCldPolygon& iMesh, const MoxRawCollint& iVertices,
                                     MoxRawCollint& oTriangles, MoxRawCollint& ioScratch,
                                     const char* iInvalidTriangleMessage);
