#pragma once
// The triangle selection set behind MoxICldTriangles, also used directly.
//
// Selected triangles are kept in insertion order beside a flag per triangle
// number, so membership is O(1); the flags follow the mesh when it grows
// between calls. Appending a list costs O(its size); removing one triangle
// O(selection); removing a list O(its size + selection); the brush
// O(triangles found).

#include "MoxICldTriangles.h"

class MoxCldTriangles : public MoxICldTriangles {
  MOX_DECLARE_CLASS(MoxCldTriangles)
 public:
  // Without a mesh: every operation answers FALSE or does nothing.
  MoxCldTriangles();
  // Holds a reference to iMesh until destruction.
  explicit MoxCldTriangles(MoxCldPolygon* iMesh);

  HRESULT QueryInterface(const IID& iIID, void** oObject) override;

  MoxBoolean AppendTriangle(int iTriangle) override;
  MoxBoolean AppendTriangles(int iSeedTriangle, const MoxMathPoint& iCenter, double iRadius) override;
  MoxBoolean AppendTriangles(const MoxRawCollint& iTriangles) override;
  MoxBoolean RemoveTriangle(int iTriangle) override;
  MoxBoolean RemoveTriangles(int iSeedTriangle, const MoxMathPoint& iCenter, double iRadius) override;
  MoxBoolean RemoveTriangles(const MoxRawCollint& iTriangles) override;
  // Each selected triangle with a map entry is replaced, in place, by its
  // replacement list; one deleted without replacement leaves the selection.
  MoxBoolean Update(const MoxCldTriangleMap& iMap) override;
  MoxCldPolygon* GetCldPolygon() override;
  MoxBoolean HasSelectionChanged() override { return _SelectionChanged; }
  MoxBoolean IsTriangleSelected(int iTriangle) override;
  int GetNumberOfSelectedTriangles() override { return _SelectedTriangles.Size(); }
  const MoxRawCollint& GetSelectedTriangles() override { return _SelectedTriangles; }
  const MoxRawCollint& GetAppendedTriangles() override { return _AppendedTriangles; }
  const MoxRawCollint& GetRemovedTriangles() override { return _RemovedTriangles; }
  const MoxRawCollint& GetTriangleFlags() override { return _TriangleFlags; }
  void ResetSelectionChange() override;
  void InvertSelection(unsigned char iOnlyActive) override;
  void Clear() override;
  void SetHighlightStyle(HighlightStyle iStyle) override { _HighlightStyle = iStyle; }
  HighlightStyle GetHighlightStyle() override { return _HighlightStyle; }

 protected:
  ~MoxCldTriangles() override;

 private:
  // Adds a triangle not yet selected to the selection and the change record.
  void Select(int iTriangle);
  void Initialize();
  // Resizes the flags to the mesh's triangle count when it changed (or when
  // iForce) and sets them again from the selection.
  void CheckTriangleFlags(unsigned char iForce);
  // Breadth-first brush from the seed iTriangle; TRUE when oTriangles is not empty.
  MoxBoolean FindTriangles(int iTriangle, const MoxMathPoint& iCenter, double iRadius, MoxRawCollint& oTriangles);
  void Finalize() {}

  MoxCldPolygon* _CldPolygon = nullptr;
  MoxRawCollint _SelectedTriangles;
  MoxRawCollint _AppendedTriangles;
  MoxRawCollint _RemovedTriangles;
  MoxRawCollint _TriangleFlags;
  unsigned char _SelectionChanged = 0;
  HighlightStyle _HighlightStyle = eFilledHighlight;
};
