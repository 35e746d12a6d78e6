#pragma once
// What a joined mesh must satisfy along its seams, measured on the mesh as
// it is: free and non-manifold edges, orientation, T-junctions.

#include <ostream>

class MoxCldPolygon;

struct MoxSeamCensus {
  int liveVertices = 0;
  int liveTriangles = 0;
  int freeEdges = 0;         // edges with one triangle
  int nonManifoldEdges = 0;  // edges with more than two
  int repeatedHalfEdges = 0; // directed edges used by two triangles or more: orientation flips
};

bool operator==(const MoxSeamCensus& iA, const MoxSeamCensus& iB);
// For gtest's messages: "{vertices, triangles, free, non-manifold, repeated}".
void PrintTo(const MoxSeamCensus& iCensus, std::ostream* oStream);

MoxSeamCensus MoxTakeSeamCensus(const MoxCldPolygon& iMesh);

// Vertices lying inside an edge (closer than iDistance to it, strictly
// between its ends) of a triangle they are not a corner of. Looks only at
// vertices and edges whose iAxis coordinate lies in [iLow, iHigh] (the
// seam's slab) so that it stays fast on scans; edges are searched by their
// x range.
int MoxCountTJunctions(const MoxCldPolygon& iMesh, int iAxis, double iLow, double iHigh, double iDistance);
