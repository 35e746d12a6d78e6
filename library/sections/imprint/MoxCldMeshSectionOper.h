#pragma once
// Imprints mesh curves into their mesh: a vertex is inserted at every curve
// point that is not one yet, the triangles the curves cross are
// re-triangulated with the curves as constraints, and every curve becomes a
// vertex path (its consecutive vertices share a mesh edge). The surface is
// unchanged: every new vertex lies on the triangle it was found in. The
// other curves of the list are carried across each edit
// (MoxCldMeshCurveUpdateOper), so they stay regular.
//
//   MoxCldMeshSectionOper* imprint = new MoxCldMeshSectionOper(mesh);
//   imprint->Run(curves, &map);   // curves rewritten in place as vertex paths
//
// A run, in order: the mesh must have no edge with more than two
// triangles (MoxCldMeshValidationOper); every curve must be non-null,
// regular and on this mesh. The curves are refined so that no triangle
// holds two face points (MoxCldCurveRefineOper); closed loops starting on a
// face point are rotated to start on their first vertex or edge point; the
// open curves' face-point ends become vertices
// (MoxCldMeshCurveFixEndpointsOper); each curve that is not yet a vertex
// path is sectioned, in list order, reporting progress after each; then,
// unless switched off, the sliver triangles the sectioning made are removed
// (MoxCldRemoveSliverTrianglesOper, cap angle 170 degrees, needle angle 5
// degrees; its collapses move curve vertices by up to the mesh's TolG0).
//
// Failures answer FALSE. Before any edit (invalid mesh, a null, irregular
// or foreign curve) nothing changes. Once the mesh is edited (a refinement,
// an end fix or a sectioning that failed, a stop asked through the progress
// callback, the sliver pass) the edits stay, and the caller's map receives
// every replacement made before the answer, so the caller can follow them.
// Fatal: "AssertionFailed:_polygon", "AssertionFailed:_geometryUtil",
// "AssertionFailed:_topologyUtil", "AssertionFailed:_curveUpdateOper" (a
// run without a mesh), "AssertionFailed:triangleMap",
// "AssertionFailed:CurvesRegular(meshCurves)" (an end fix that left a curve
// irregular), "AssertionFailed:meshCurve && triangleMap" and
// "AssertionFailed:meshCurve->GetNumPoints() == vertices.Size()".
//
// The mesh is held in its optimized state for the operator's life.
//
// Cost: per curve of n points crossing k triangles, O(n d) to bind the other
// curves, the tessellation of the k triangles and O(n) to convert the curve;
// plus the refinement, the end fixes and the sliver pass.
#include "MoxCldTopologicalOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldGeometryUtil;
class MoxCldMeshCurve;
class MoxCldMeshCurveSegmentOper;
class MoxCldMeshCurveUpdateOper;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxCldTriangleMap;

class MoxCldMeshSectionOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldMeshSectionOper)
 public:
  // References iMesh (null allowed: Run is then fatal) and optimizes it when
  // it is not.
  explicit MoxCldMeshSectionOper(MoxCldPolygon* iMesh);

  // Whether a run ends with the sliver pass; on by default.
  void RemoveSlivers(bool iRemove) { _removeSlivers = iRemove; }

  // Imprints the curves; ioMap (not null) receives, composed after what it
  // holds, every triangle replaced and its replacements.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap);
  // The same with a map of the call's own.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves);
  // The same for a list of one curve.
  MoxBoolean Run(MoxCldMeshCurve* iCurve);
  using MoxCldOper::Run;

  // The mean length of the segments of all curves of at least two points
  // between the 10th and 90th percentiles (sorted ascending, 1-based ranks
  // max(1, N/10) to max(9N/10, that)); 0 without segments. O(N log N).
  static double GetTypicalSegmentLength(const MoxListPtrMoxCldMeshCurve& iCurves);

 protected:
  ~MoxCldMeshSectionOper() override;

 private:
  // ---- The steps of a run, in order ----
  MoxBoolean CurvesAcceptable(const MoxListPtrMoxCldMeshCurve& iCurves) const;
  MoxBoolean Refine(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap);
  void RotateCurves(const MoxListPtrMoxCldMeshCurve& iCurves) const;
  MoxBoolean FixEndpoints(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap);
  MoxBoolean SectionAll(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap);
  MoxBoolean RemoveSliverTriangles(const MoxListPtrMoxCldMeshCurve& iCurves, const MoxCldTriangleMap& iSectioned,
                                   MoxCldTriangleMap* ioMap);

  // ---- Sectioning one curve ----
  MoxBoolean Section(MoxCldMeshCurve* iCurve, const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap);
  // The vertex of each point, new ones for points that are not vertices; a
  // closed loop's closing point reuses the first one. FALSE when a vertex
  // cannot be added.
  MoxBoolean CreateNewVertices(const MoxCldMeshCurve& iCurve, MoxRawCollint& oVertices);
  // The triangles of the face and edge points, each once, in curve order.
  void GetTrianglesToRefine(const MoxCldMeshCurve& iCurve, MoxRawCollint& oTriangles) const;
  MoxBoolean RefineTriangles(MoxCldMeshCurve* iCurve, const MoxRawCollint& iTriangles, const MoxRawCollint& iVertices,
                             MoxCldTriangleMap* ioMap);
  // Re-triangulates one triangle around the curve's runs inside it.
  MoxBoolean RefineTriangle(MoxCldMeshCurve* iCurve, const MoxCldMeshCurveSegmentOper& iSegments, int iTriangle,
                            const MoxRawCollint& iVertices, MoxCldTriangleMap* ioMap);
  void ConvertMeshCurveToVertexPath(MoxCldMeshCurve* iCurve, const MoxRawCollint& iVertices) const;

  // ---- Helpers ----
  MoxBoolean CurvesRegular(const MoxListPtrMoxCldMeshCurve& iCurves) const;
  // A closed loop starting on a face point starts on its first vertex or
  // edge point instead.
  void RotateCurve(MoxCldMeshCurve* iCurve) const;
  // Stops the run when the callback asks to.
  MoxBoolean ReportProgress(int iCurve, int iNbCurves) const;

  MoxCldPolygon* _polygon = nullptr;
  bool _wasOptimized = true;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  MoxCldGeometryUtil* _geometryUtil = nullptr;
  MoxCldMeshCurveUpdateOper* _curveUpdateOper = nullptr;
  bool _removeSlivers = true;
};
