#pragma once
// The pieces of a mesh counted the plain way, for checking the component
// split and what builds on it: triangles joined through every edge they
// share (a union-find over the sorted edges), independent of the mesh's
// neighbour table.

#include <vector>

class MoxCldPolygon;

struct MoxMeshPieces {
  // Per triangle number (0 unused): a representative triangle of its piece,
  // 0 for a triangle that is not valid.
  std::vector<int> root;
  // Per triangle number: the size of the piece it represents, 0 elsewhere.
  std::vector<int> size;
  int count = 0;            // number of pieces
  std::vector<int> sizes;   // all piece sizes, largest first

  // The piece of the largest size holding the lowest triangle.
  int Largest() const;
};

// O(T log T).
MoxMeshPieces MoxCountPieces(const MoxCldPolygon& iMesh);
