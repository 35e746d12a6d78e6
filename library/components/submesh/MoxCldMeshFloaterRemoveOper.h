#pragma once
// Removes the small pieces that float apart from the main body of a scan.
// The pieces are the mesh's edge-connected components
// (MoxCldMeshComponentSplitOper), computed once at construction: one
// operator serves one state of the mesh.
//
// Removal deletes the pieces' triangles only: their points stay in the mesh
// as orphans (IsAVertex FALSE, left out of the box and of the vertices), so
// that vertex numbers held elsewhere keep their meaning.
//
//   MoxCldMeshFloaterRemoveOper* floaters = new MoxCldMeshFloaterRemoveOper(mesh);
//   floaters->Run(0.1);   // pieces under a tenth of the largest
//   floaters->Release();
//
// Cost: the split, O(T), at construction; O(1) per removed triangle.
// Not copyable (it holds the mesh and the split).

#include "MoxBaseUnknown.h"
#include "MoxTypes.h"

class MoxCldMeshComponentSplitOper;
class MoxCldPolygon;

class MoxCldMeshFloaterRemoveOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshFloaterRemoveOper)
 public:
  // Holds the mesh (one reference) and splits it. A null mesh gives an
  // operator without pieces, whose runs answer FALSE.
  explicit MoxCldMeshFloaterRemoveOper(MoxCldPolygon* iMesh);
  MoxCldMeshFloaterRemoveOper(const MoxCldMeshFloaterRemoveOper&) = delete;
  MoxCldMeshFloaterRemoveOper& operator=(const MoxCldMeshFloaterRemoveOper&) = delete;

  // Removes, in ascending piece number, every piece with fewer triangles
  // than iRatio times the largest (compared in double precision), stopping
  // at the first failed removal. TRUE with fewer than two pieces. FALSE
  // without a mesh. The mesh's NotifyChanged is left to the caller.
  MoxBoolean Run(double iRatio);
  // Removes every piece but the largest (the first of equal largest ones),
  // then calls the mesh's NotifyChanged. TRUE with fewer than two pieces.
  // FALSE without a mesh.
  MoxBoolean Run();

  // Number of pieces found at construction.
  int GetNumComponents() const;
  // The first piece with the most triangles; 0 without pieces.
  int GetMaxComponent() const;
  // Deletes the triangles of piece i (those still valid). FALSE for i
  // outside 1..GetNumComponents().
  MoxBoolean RemoveComponent(int i);

 protected:
  ~MoxCldMeshFloaterRemoveOper() override;

 private:
  MoxCldPolygon* _polygon = nullptr;
  MoxCldMeshComponentSplitOper* _meshSplitOper = nullptr;
};
