#pragma once
// Lines across meshes for the tests (and benchmarks) of the operators that
// work along a path: an edge path across a mesh, and a flat grid as arrays
// for the tool tests.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MoxMeshArrays.h"

class MoxCldPolygon;

// The edge path from iFrom to the last vertex a breadth-first search over
// the rings reaches (the far side of iFrom's piece), from iFrom on.
std::vector<int> MoxEdgePathAcross(const MoxCldPolygon& iMesh, int iFrom);

// An iN x iN grid of unit squares in z = 0: vertex (i, j) is 1 + i + j (iN + 1)
// at (i, j, 0), two triangles per square as MoxMakeGrid.
MoxMeshArrays MoxFlatGridArrays(int iN);

// Tool tests on a file: a temporary folder holding input = the 10 x 10 flat
// grid as a PLY file; skipped when the tool is not available.
class MoxToolFlatGridTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string folder, input;
};
