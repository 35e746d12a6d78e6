#pragma once
// Numbers the connected components of a mesh: maximal sets of valid
// triangles reachable from one another through shared edges (an edge with
// more than two triangles joins all of them). The components partition the
// valid triangles.
//
// Numbering: component 1 holds the lowest-numbered valid triangle, and each
// next component the lowest-numbered triangle not yet assigned; a
// component's list holds its triangles in the order a seed fill from that
// triangle reaches them (MoxCldSeedFillOper without walls).
//
//   MoxCldMeshComponentSplitOper* split = new MoxCldMeshComponentSplitOper();
//   if (split->Run(mesh))
//     for (int i = 1; i <= split->GetNumComponents(); ++i) use(split->GetComponent(i));
//   split->Release();
//
// Cost: O(T) in all, whatever the number of components (one pass over the
// triangle numbers, each triangle filled once; O(d) more per edge with more
// than two triangles). Memory: the face index (one int per triangle number)
// and the component lists (one int per valid triangle).

#include <vector>

#include "MoxBaseUnknown.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldPolygon;
class MoxQalProgressBar;

class MoxCldMeshComponentSplitOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshComponentSplitOper)
 public:
  MoxCldMeshComponentSplitOper();

  // An optional progress callback (one reference held), asked every 65,536
  // triangles; when it asks to stop, Run answers
  // FALSE with no result.
  void SetCallback(MoxQalProgressBar* iCallback);

  // Discards the previous result, then holds the mesh (one reference) and
  // splits it. FALSE for a null mesh, a mesh without a triangle number
  // (GetNbTriangles(TRUE) = 0, zero components) and a stop request.
  MoxBoolean Run(MoxCldPolygon* iMesh);

  int GetNumComponents() const { return static_cast<int>(_Components.size()); }
  // Triangles of component i, 1 <= i <= GetNumComponents() (fatal
  // "AssertionFailed:0" otherwise). The reference stays valid until the next
  // Run or destruction.
  const MoxRawCollint& GetComponent(int i) const;
  int GetComponentSize(int i) const { return GetComponent(i).Size(); }
  // Component number of triangle t, -1 for a triangle that is not valid.
  // Fatal without a result mesh ("AssertionFailed:_PolyMesh") and for t
  // outside 1..GetNbTriangles(TRUE) of the mesh at the time of Run.
  int GetComponentFromTriangle(int t) const;

 protected:
  ~MoxCldMeshComponentSplitOper() override;

 private:
  void Discard();
  void BuildFaceIndex();
  MoxBoolean SplitAll();
  // Fills the component of iSeed into a new list, numbering it in the face
  // index as it goes.
  void FillComponent(int iSeed);
  MoxBoolean ReportProgress(int iAssigned) const;

  MoxCldPolygon* _PolyMesh = nullptr;
  std::vector<MoxRawCollint> _Components;
  // Per triangle number (position t): -1 not valid, 0 not yet assigned,
  // else the component number.
  MoxRawCollint _FaceIndex;
  MoxQalProgressBar* _Callback = nullptr;
  std::vector<int> _Stack;
  MoxRawCollint _Scratch;
};
