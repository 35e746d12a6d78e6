#pragma once
// Vertices around a seed vertex: the neighbourhood rings up to a depth, or
// the vertices within a Euclidean radius of the seed that are reachable from
// it through vertices that are themselves within the radius. The mesh is
// only read.
//
// Memory: one int per vertex number (processed flags) once a mesh is set,
// and one per triangle number after SetupFaces. The radius selection costs
// O(V) to clear the flags plus O(d) per vertex it takes.

#include <vector>

#include "MoxBaseUnknown.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldPolygon;

class MoxCldSelectionOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldSelectionOper)
 public:
  MoxCldSelectionOper();

  // Holds the mesh (one reference) and sizes the processed flags for its
  // highest vertex number, all 0. FALSE for a null mesh; the mesh already
  // held answers TRUE and changes nothing.
  MoxBoolean SetPolyMesh(MoxCldPolygon* iMesh);

  // The seed and its rings 1..iRings (GetVertexRings of the mesh), seed
  // first. FALSE without a mesh or for 0 rings.
  MoxBoolean SelectVertices(int iSeed, int iRings, MoxRawCollint& oVertices);
  // The vertices within iRadius of the seed (a vertex exactly at the radius
  // is taken) reachable from it through such vertices, breadth-first, seed
  // first. FALSE without a mesh, for seed 0 and for a seed outside
  // 1..GetNbPoints(TRUE). The flags grow first to the mesh's current highest
  // vertex number.
  MoxBoolean SelectVertices(int iSeed, double iRadius, MoxRawCollint& oVertices);
  // Ring 1 of iVertex on iMesh (not the held mesh); nothing for a null mesh.
  void GetNeighborVertices(const MoxCldPolygon* iMesh, int iVertex, MoxRawCollint& oNeighbors);

  // Allocates the face flags (one per triangle number, 0) unless they exist.
  // FALSE without a mesh.
  MoxBoolean SetupFaces();
  // All face flags / all processed flags to 0.
  void ClearFaces();
  void ClearProcessed();
  // Releases the mesh and both flag arrays.
  void Clear();

 protected:
  ~MoxCldSelectionOper() override;

 private:
  // Grows the processed flags (new entries 0) to the mesh's highest vertex.
  void GrowProcessed();

  MoxCldPolygon* _PolyMesh = nullptr;
  int _NbVertices = 0;
  std::vector<int> _Processed;  // vertex numbers 0.._NbVertices
  int _NbTriangles = 0;
  std::vector<int> _FaceFlags;  // triangle numbers 0.._NbTriangles
  MoxRawCollint _Ring;          // ring-1 scratch
};
