#pragma once
// Checks shared by the remeshing tests: what must not change or grow, where
// new vertices may sit, whether the optimiser's edge set matches its mesh
// and whether a region run left the rest of the mesh alone.

#include <gtest/gtest.h>

#include <vector>

#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

class MoxCldPolyEdgeList;
class MoxCldPolygon;

struct MoxRemeshSurvey {
  long long vertices = 0, edges = 0, triangles = 0;
  int holes = 0, crowdedEdges = 0, repeatedCornerTriangles = 0;
  long long Euler() const { return vertices - edges + triangles; }
};
MoxRemeshSurvey MoxSurveyRemesh(MoxCldPolygon* iMesh);

double MoxLongestEdge(MoxCldPolygon* iMesh);
// Radians, over the valid triangles.
double MoxSmallestAngle(MoxCldPolygon* iMesh);
// The vertex at exactly these single-precision coordinates, 0 when none.
int MoxVertexAt(MoxCldPolygon* iMesh, float iX, float iY, float iZ);
// Vertices numbered above iNbInput that are not the single-precision
// midpoint of two other points. O(n^2): small meshes only.
int MoxVerticesNotAtAMidpoint(MoxCldPolygon* iMesh, int iNbInput);
// Every edge of the set has a triangle in the mesh.
testing::AssertionResult MoxEdgeSetMatchesMesh(const MoxCldPolyEdgeList& iEdges, MoxCldPolygon* iMesh);

// The positions of the points and the triangles with no corner in the region.
struct MoxRegionSnapshot {
  std::vector<MoxMathPoint> positions;
  std::vector<int> outside;         // triangle, then its three corners
  MoxRawCollint regionVertices;
};
MoxRegionSnapshot MoxTakeRegionSnapshot(MoxCldPolygon* iMesh, const MoxRawCollint& iRegion);
// The result lists valid triangles, ascending, each once; the outside
// triangles keep their corners; no vertex that is left has moved.
testing::AssertionResult MoxRegionKept(MoxCldPolygon* iMesh, const MoxRegionSnapshot& iBefore,
                                       const MoxRawCollint& iResult);
// Vertices still there whose coordinates changed.
int MoxMovedVertices(MoxCldPolygon* iMesh, const std::vector<MoxMathPoint>& iBefore);
std::vector<MoxMathPoint> MoxPointPositions(MoxCldPolygon* iMesh);
