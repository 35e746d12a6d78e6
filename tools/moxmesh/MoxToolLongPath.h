#pragma once
// A vertex path across a mesh for the subcommands that need one when none
// is given (band, sharpen in the demo): the edge path from the lowest
// vertex number to the last vertex a breadth-first search from it reaches.

#include "MoxRawCollint.h"

class MoxCldPolygon;

// At most iMaxVertices vertices of that path, from its start (all when 0).
// Empty for a mesh without vertices.
MoxRawCollint MoxToolLongPath(const MoxCldPolygon& iMesh, int iMaxVertices = 0);
