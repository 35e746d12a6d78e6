#pragma once
// Figures the subcommands report about a mesh, shared with the Python module
// so that both report the same numbers.

class MoxCldPolygon;

// Mean distance from each vertex to the mean of its ring: a roughness figure
// that smoothing lowers. O(V · ring).
double MoxToolRoughness(MoxCldPolygon* iMesh);

// The defects the repair reports. Vertex defects are counted away from the
// non-manifold edges: fans are traced through neighbours, which such an edge
// makes ambiguous, and the edges repair deals with those vertices first.
struct MoxToolRepairDefects {
  int nonManifoldEdges = 0;
  int edgeEnds = 0;       // vertices at an end of such an edge
  int holeVertices = 0;   // several fans on a hole: what the vertices repair splits
  int otherVertices = 0;  // several fans elsewhere (interior pinches): left alone
};
MoxToolRepairDefects MoxToolRepairCensus(MoxCldPolygon* iMesh);
