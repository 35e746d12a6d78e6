#pragma once
// A fingerprint of a mesh and of the triangle map an operator filled: every
// point number's position, every triangle number's corners, and each refined
// triangle's children, in the map's own orders. Two runs give the same value only when they
// made the same triangles with the same numbering, so a speed change can be
// checked against the value recorded before it.

#include <cstdint>
#include <cstddef>

#include "MoxCldTriangleMap.h"
#include "MoxMeshSnapshot.h"

inline std::uint64_t MoxHashBytes(std::uint64_t iHash, const void* iData, std::size_t iSize) {
  const unsigned char* bytes = static_cast<const unsigned char*>(iData);
  for (std::size_t k = 0; k < iSize; ++k) iHash = (iHash ^ bytes[k]) * 1099511628211ULL;  // FNV-1a
  return iHash;
}

inline std::uint64_t MoxHashMeshAndMap(const MoxCldPolygon& iMesh, const MoxCldTriangleMap* iMap) {
  const MoxMeshSnapshot snapshot(iMesh);
  std::uint64_t hash = 14695981039346656037ULL;
  hash = MoxHashBytes(hash, snapshot.points.data(), snapshot.points.size() * sizeof(double));
  hash = MoxHashBytes(hash, snapshot.corners.data(), snapshot.corners.size() * sizeof(int));
  if (!iMap) return hash;
  MoxRawCollint refined;
  iMap->GetRefinedTriangles(refined);
  for (int t : refined) {
    MoxRawCollint children;
    iMap->GetChildren(t, children);
    hash = MoxHashBytes(hash, &t, sizeof t);
    for (int c : children) hash = MoxHashBytes(hash, &c, sizeof c);
  }
  return hash;
}
