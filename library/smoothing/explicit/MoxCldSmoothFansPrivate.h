#pragma once
// The one-ring and the free-edge flag of every vertex of a mesh, read in
// one sweep so that a smoothing pass over much of the mesh walks flat
// arrays instead of asking the mesh vertex by vertex. Rings are in the
// mesh's ring order (see MoxCldSmoothFanReaderPrivate.h).
//
// The table depends on nothing but the corners of the triangles, which it
// keeps a copy of: Matches compares them with the mesh's, corner by corner,
// so a table built by one pass is reused, exactly, by the next pass over
// unchanged triangles.
//
// Build: O(highest triangle number + highest vertex number + sum of the
// valences); Matches: O(highest triangle number). Memory: about 4 bytes x
// (3 per triangle + 1 per ring entry + 2 per vertex), allocated without
// throwing: Build answers false when it cannot have it.

#include "MoxBuffer.h"

class MoxCldPolygon;

class MoxCldSmoothFans {
 public:
  // TRUE when built from triangles equal to the mesh's current ones.
  bool Matches(const MoxCldPolygon& iMesh) const;
  // False when out of memory; the table then matches no mesh.
  bool Build(const MoxCldPolygon& iMesh);

  // Ring size of the vertex and its ring (0 and null outside the table).
  int GetRing(int iVertex, const int*& oRing) const {
    if (iVertex < 1 || iVertex >= static_cast<int>(_onFreeEdge.size())) {
      oRing = nullptr;
      return 0;
    }
    oRing = _rings.data() + _offsets[iVertex];
    return _offsets[iVertex + 1] - _offsets[iVertex];
  }
  bool IsOnFreeEdge(int iVertex) const {
    return iVertex >= 1 && iVertex < static_cast<int>(_onFreeEdge.size()) && _onFreeEdge[iVertex];
  }

 private:
  int _nbPoints = -1;
  bool Fill(const MoxCldPolygon& iMesh);

  MoxBuffer<int> _corners;  // 3 per triangle number, slot 0 unused; zeros for invalid ones
  MoxBuffer<int> _offsets;  // per vertex number, into _rings; one past the end
  MoxBuffer<int> _rings;
  MoxBuffer<unsigned char> _onFreeEdge;  // per vertex number
};
