#pragma once
// Vertex positions for the tests of operators that move points: one
// vertex's, and every point number's (entry v for vertex v, entry 0 and
// non-vertices at the origin), to compare before and after.
#include <vector>

#include "MoxMathPoint.h"

class MoxCldPolygon;

MoxMathPoint MoxTestPointOf(const MoxCldPolygon& iMesh, int iVertex);
std::vector<MoxMathPoint> MoxTestPositions(const MoxCldPolygon& iMesh);
