#pragma once
// Joins two meshes whose boundaries run side by side, a little apart, into
// one: each closed hole loop of one mesh is paired with each closed hole loop
// of the other that comes within the tolerance; the two loops are made to
// conform (every point of each loop gets a matching point on an edge of the
// other, so the seam has no T-junction), the matched points are welded, and
// the mesh with fewer triangles (the sub mesh) is merged into the other (the
// main mesh). The main mesh's points do not move: sub points land on the
// main loop's edges. When the loops show that the two meshes are oriented
// oppositely, the sub mesh's triangles are flipped as they are merged.
//
// Matching: a point whose image lies closer than half the tolerance to an
// end of the other loop's edge is matched with that end (welded, no new
// vertex); sub points between two matched main points are spread evenly
// over the main edge only when they lie within the tolerance of it.
//
// The inputs are never changed: both are copied into work bodies made by
// the factory; the result is the main work body, handed out by GetResult.
//
// Cost: O(V + T) for the copies and the merge, a box test per pair of holes,
// and for each pair whose boxes come within the tolerance O((n + m) c) to
// match loops of n and m points, c the few sub edges near a point (the sub
// edges are indexed).
// Progress is reported once per pair of holes; a stop answers FALSE.

#include <vector>

#include "MoxCldTopologicalOper.h"
#include "MoxMathSetOfPoints.h"
#include "MoxRawCollint.h"

class MoxCldBody;
class MoxCldMeshMeshStitchInfo;
class MoxCldMeshMeshStitchVrtImageData;
class MoxCldPolygon;
class MoxCldStitchEdgeIndex;
class MoxGeoFactory;

class MoxCldMeshMeshStitchOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldMeshMeshStitchOper)
 public:
  // The factory (referenced when not null) makes and removes the work
  // bodies; its TolG0 is the default tolerance. A run without a factory is
  // the fatal precondition "AssertionFailed:_pGeoFactory != NULL".
  explicit MoxCldMeshMeshStitchOper(MoxGeoFactory* iFactory = nullptr);

  // Stitches the meshes of two bodies (each the first mesh cell that holds
  // one). TRUE when at least one pair of holes was stitched; the result is
  // then ready for GetResult. FALSE, and no result, for a null input, a
  // tolerance that is not positive, an input without triangles, no pair of
  // holes within the tolerance, a stitch that failed or a stop asked through
  // the progress callback. The hole points of SetHoles are not used here.
  // Every run starts afresh (welds, hole lists, statistics) and first removes
  // a result of an earlier run that was not collected.
  MoxBoolean Run(MoxCldBody* iBody1, MoxCldBody* iBody2, double iTolerance);
  // The same for two meshes; the hole points of SetHoles, if set, restrict
  // the stitching to the holes nearest to them.
  MoxBoolean Run(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2, double iTolerance);
  using MoxCldTopologicalOper::Run;

  // Each point picks the hole of the first input (flag 1) or of the second
  // (any other flag) whose boundary points come nearest to it; only those
  // holes are stitched. Kept for later runs. The flags must be as many as
  // the points, else Run stops on "AssertionFailed:numPts == _HolePtFlags.Size()".
  void SetHoles(const MoxMathSetOfPoints& iPoints, const MoxRawCollint& iFlags);

  // Hands the result body to the caller (one reference) and forgets it;
  // null when there is none. Fatal precondition: oCldBody is null
  // ("AssertionFailed:oCldBody == NULL").
  void GetResult(MoxCldBody*& oCldBody);

  // ---- What the last run did ----
  struct StitchedPair {
    int mainHole, subHole;       // numbers in the hole sets of the main and sub work meshes
    int mainPoints, subPoints;   // loop sizes, closing point included
  };
  const std::vector<StitchedPair>& GetStitchedPairs() const { return _stitchedPairs; }
  // 1 or 2: the input whose copy became the main (result) mesh; 0 before a run.
  int GetMainInput() const { return _mainInput; }
  // Pairs (sub vertex, main vertex) welded.
  int GetNbWelds() const { return _CorrSubVrts.Size(); }
  // Vertices added on the main loops and on the sub loops.
  int GetNbNewMainVertices() const { return _nbNewMainVertices; }
  int GetNbNewSubVertices() const { return _nbNewSubVertices; }
  // Largest distance from a welded sub vertex to the main vertex it became.
  double GetLargestMove() const { return _largestMove; }
  // 0 (nothing stitched), +1, or -1 when the sub mesh was flipped.
  int GetOrientation() const { return _orientation; }

 protected:
  ~MoxCldMeshMeshStitchOper() override;

 private:
  void ResetRun(double iTolerance);
  // Both Run forms: the checks, the work copies, then RunOnWorkObjs.
  template <class Input>
  MoxBoolean RunOnInputs(Input* iInput1, Input* iInput2, double iTolerance, bool iUseHolePoints);
  // A work body holding a copy of the input's mesh, with room for iRoomFor
  // (the other input, when this copy is to take it in); answers the number
  // of triangles copied.
  int CreateWorkObjs(MoxCldBody* iBody, MoxCldPolygon* iRoomFor, MoxCldBody*& oWorkBody, MoxCldPolygon*& oWorkMesh);
  int CreateWorkObjs(MoxCldPolygon* iMesh, MoxCldPolygon* iRoomFor, MoxCldBody*& oWorkBody,
                     MoxCldPolygon*& oWorkMesh);
  MoxBoolean RunOnWorkObjs(MoxCldBody* iWorkBody1, MoxCldPolygon* iWorkMesh1, MoxCldBody* iWorkBody2,
                           MoxCldPolygon* iWorkMesh2, bool iUseHolePoints);
  void CompHoleIndex(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2);
  MoxBoolean StitchMeshes(MoxCldPolygon* iMainMesh, MoxCldPolygon* iSubMesh);
  MoxBoolean CompStitchInfo(MoxCldMeshMeshStitchInfo& ioMainInfo, MoxCldMeshMeshStitchInfo& ioSubInfo,
                            const MoxCldStitchEdgeIndex& iSubEdges);
  MoxBoolean StitchHole(MoxCldPolygon* iSubMesh, const MoxCldMeshMeshStitchInfo& iMainInfo,
                        const MoxCldMeshMeshStitchInfo& iSubInfo);
  // The points of iOther whose image lies on each edge of iInfo's loop, in
  // the order they are inserted along it.
  void GetNewVrtexOnEdge(const MoxCldMeshMeshStitchInfo& iOther, int iNbEdges,
                         std::vector<std::vector<int>>& oByEdge) const;
  // Adds the sub mesh to the main one, welded vertices joined: its other
  // points and the triangles among them in bulk, the seam triangles one by
  // one. O(V + T) of the sub mesh.
  void MergeMesh(MoxCldPolygon* iMainMesh, MoxCldPolygon* iSubMesh);
  void RemoveWorkObjs(MoxCldBody*& ioWorkBody);

  // Matching steps.
  void MatchMainPoints(MoxCldMeshMeshStitchInfo& ioMain, const MoxCldMeshMeshStitchInfo& iSub,
                       const MoxCldStitchEdgeIndex& iSubEdges, int& oNbMatched, bool& oForward) const;
  bool SubLoopDirection(const MoxCldMeshMeshStitchInfo& iMain, int iNbSubPoints) const;
  void KeepInOrder(MoxCldMeshMeshStitchVrtImageData& ioBefore, MoxCldMeshMeshStitchVrtImageData& ioImage,
                   bool iForward, const MoxCldMeshMeshStitchInfo& iSub) const;
  void ImageSubPoints(const MoxCldMeshMeshStitchInfo& iMain, MoxCldMeshMeshStitchInfo& ioSub, bool iForward) const;
  void SpreadBetween(const MoxCldMeshMeshStitchInfo& iMain, MoxCldMeshMeshStitchInfo& ioSub, int iEdge,
                     bool iForward) const;
  void WalkFromMatchedEnd(const MoxCldMeshMeshStitchInfo& iMain, MoxCldMeshMeshStitchInfo& ioSub, int iEdge,
                          bool iFirstEndMatched, bool iForward) const;
  bool InsertIntoLoop(MoxCldPolygon* iMesh, const MoxCldMeshMeshStitchInfo& iLoop,
                      const MoxCldMeshMeshStitchInfo& iOther, bool iOnMain);
  // Replaces the triangle on loop edge (iA, iB) of iMesh by a fan through the
  // points listed; answers FALSE when the edge has not exactly one triangle.
  MoxBoolean InsertFan(MoxCldPolygon* iMesh, int iA, int iB, const std::vector<int>& iListed,
                       const MoxCldMeshMeshStitchInfo& iOther, bool iOnMain);
  void Weld(int iSubVertex, int iMainVertex);

  MoxGeoFactory* _pGeoFactory = nullptr;
  MoxCldBody* _pResCldBody = nullptr;
  MoxCldPolygon* _pResMesh = nullptr;
  double _tolerance = 0.001;
  double _squareTolerance = 1e-6;
  bool _stitched = false;
  int _orientation = 0;
  MoxRawCollint _MainHoleIndices;
  MoxRawCollint _SubHoleIndices;
  MoxMathSetOfPoints _HolePts;
  MoxRawCollint _HolePtFlags;
  MoxRawCollint _CorrSubVrts;
  MoxRawCollint _CorrMainVrts;

  std::vector<StitchedPair> _stitchedPairs;
  int _mainInput = 0;
  int _nbNewMainVertices = 0;
  int _nbNewSubVertices = 0;
  double _largestMove = 0.0;
  // The meshes of the pair being stitched, for the welds.
  MoxCldPolygon* _mainMesh = nullptr;
  MoxCldPolygon* _subMesh = nullptr;
};
