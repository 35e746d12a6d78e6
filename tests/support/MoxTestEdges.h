#pragma once
// The mesh's free and non-manifold edges as the tests need them: counted, or
// listed in the direction GetFreeEdges hands them (that of their triangle).

#include <utility>
#include <vector>

class MoxCldPolygon;

using MoxTestEdge = std::pair<int, int>;

std::vector<MoxTestEdge> MoxFreeEdges(const MoxCldPolygon& iMesh);
int MoxCountFreeEdges(const MoxCldPolygon& iMesh);
int MoxCountNonManifoldEdges(const MoxCldPolygon& iMesh);
