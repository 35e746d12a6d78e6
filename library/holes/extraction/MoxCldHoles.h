#pragma once
// The holes of one mesh, extracted once with MoxCldHolesExtractOper and kept
// as closed mesh curves of vertex points (see that operator for their
// shape and order), with the questions other operators ask about them:
// which hole touches a triangle, which vertices lie on holes.
//
// A snapshot: later edits of the mesh are not followed, and the stored
// positions are those read at extraction. Holds one reference on the mesh
// and one on each curve until destruction.

#include "MoxICldHoles.h"
#include "MoxListPtrMoxCldMeshCurve.h"

class MoxCldHoles : public MoxICldHoles {
  MOX_DECLARE_CLASS(MoxCldHoles)
 public:
  // No mesh, no holes.
  MoxCldHoles();
  // Takes a reference on iMesh and extracts its holes at once; stays empty
  // for a null mesh.
  explicit MoxCldHoles(MoxCldPolygon* iMesh);

  // Answers MoxICldHoles besides the root interface.
  HRESULT QueryInterface(const IID& iIID, void** oObject) override;

  MoxCldPolygon* GetCldPolygon() override;
  int GetNumberOfHoles() override { return _holes.Size(); }
  const MoxListPtrMoxCldMeshCurve& GetHoles() override { return _holes; }
  // Scans the holes in order and their points one by one: O(hole points).
  MoxCldMeshCurve* GetHole(int iTriangle) override;
  // One mark per vertex number: O(V + hole points).
  void GetHoleVertices(MoxRawCollint& oVertices) override;

 protected:
  ~MoxCldHoles() override;

 private:
  // Sets the mesh of an empty object (fatal when one is set) and extracts.
  void Initialize(MoxCldPolygon* iMesh);
  // Drops the holes and extracts again on the held mesh.
  void FindAllHoles();
  void ClearAllHoles();
  // Drops the holes and releases the mesh.
  void Finalize();

  MoxCldPolygon* _CldPolygon = nullptr;
  MoxListPtrMoxCldMeshCurve _holes;  // one reference each
};
