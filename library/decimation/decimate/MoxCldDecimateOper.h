#pragma once
// Reduces a mesh, a vertex selection or a triangle selection by contracting
// edges cheapest first (quadric error or edge length) until a stopping
// criterion is met: a share of the vertices removed, a triangle count
// reached, a quadric error or an edge length exceeded. The engine's refusals
// are bounded: a run stops after more refusals in a row than there are
// vertices (triangles for the triangle count), and the two cost limits also
// stop when no edge can be contracted any more. A progress callback answering
// FALSE stops the run with FALSE; the contractions made stay.
//
// With SetQalDecimation(TRUE) the whole job goes to the polyhedral library's
// decimator MoxPolyDecimateOper with the same parameters.
//
// Cost: the engine's initialisation (O(T)) plus O(d^2 + d log E) per
// contraction.

#include "MoxCldTopologicalOper.h"
#include "MoxRawCollint.h"

class MoxCldEdgeCollapseBase;
class MoxCldEdgeCollapseOper;
class MoxCldPolygon;
class MoxPolyDecimateOper;

class MoxCldDecimateOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldDecimateOper)
 public:
  enum DecimationType { ChordalDeviationDecimationType = 0, EdgeLengthDecimationType = 1 };
  enum StoppingCriterion {
    PercentageCriterion = 0,
    TriangleCountCriterion = 1,
    ChordalDeviationCriterion = 2,  // with ChordalDeviationDecimationType only
    EdgeLengthCriterion = 3         // with EdgeLengthDecimationType only
  };

  MoxCldDecimateOper();
  // The contraction operator to use (one reference held); null lets the
  // engine make a default one.
  explicit MoxCldDecimateOper(MoxCldEdgeCollapseOper* iCollapse);

  void SetDecimationType(DecimationType iType) { _DecimationType = iType; }
  void SetStoppingCriterion(StoppingCriterion iCriterion) { _stoppingCriterion = iCriterion; }
  // Share of the vertices to remove, 0 to 100.
  void SetPercentage(double iPercentage) { _percentage = iPercentage; }
  // Number of triangles to reach (whole mesh or triangle selection).
  void SetTriangleCount(int iCount) { _triangleCount = iCount; }
  // Largest quadric distance (not squared) of a contraction.
  void SetChordalDeviation(double iDeviation) { _chordalDeviation = iDeviation; }
  void SetChordalDeviationForFreeEdges(double iDeviation) { _chordalDeviationForFreeEdges = iDeviation; }
  // Longest edge to contract.
  void SetEdgeLength(double iLength) { _edgeLength = iLength; }
  // Keeps every boundary vertex where and as it is.
  void SetFreezeBoundary(unsigned char iFreeze) { _freezeBoundary = iFreeze; }
  // With the quadric cost, adds the free edges' constraint planes to the
  // quadrics (see MoxCldEdgeCollapseOper::SetBoundaryQuadrics): holes keep
  // their rims without being frozen. Off by default.
  void SetBoundaryQuadrics(unsigned char iOn) { _boundaryQuadrics = iOn; }
  // Refuses contractions that would make the fans' sharpest angle drop under
  // iAngle (radians) from above it (see
  // MoxCldEdgeCollapseOper::SetMinimumFanAngle); 0, the default, is off and
  // leaves a caller's contraction operator as it is set.
  void SetMinimumFanAngle(double iAngle) { _minimumFanAngle = iAngle; }
  void SetQalDecimation(unsigned char iOutside) { _qalDecimation = iOutside; }

  // FALSE for a null mesh, a failed engine initialisation, an interruption or
  // a mesh left without vertices. Calls the mesh's NotifyChanged.
  MoxBoolean Run(MoxCldPolygon* iMesh) override;
  using MoxCldTopologicalOper::Run;
  // The triangle count criterion removes nothing on a vertex selection.
  MoxBoolean RunOnSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) override;
  MoxBoolean RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) override;
  // oDecimatedTriangles: the surviving triangles whose three vertices were
  // vertices of the selected triangles.
  MoxBoolean RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                    MoxRawCollint& oDecimatedTriangles);

  // Counts of the last run (also traced). The collapses are what the
  // stopping criterion counts: vertices removed, or triangles removed for the
  // triangle count.
  int GetNbCollapses() const { return _nbCollapses; }
  // Edges contracted in the last run, whatever the criterion (not traced).
  int GetNbContractions() const { return _nbContractions; }
  int GetMaximumFailures() const { return _maximumFailures; }
  double GetDecimationPercentage() const { return _decimationPercentage; }

 protected:
  ~MoxCldDecimateOper() override;

 private:
  void ConvertTrianglesToVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles, MoxRawCollint& oVertices);
  void UpdateDecimatedTriangleList(MoxCldPolygon* iMesh, MoxRawCollint& oTriangles);
  MoxBoolean RunPrivate(MoxCldPolygon* iMesh, const MoxRawCollint* iVertices);
  // The phases of RunPrivate.
  class CollapseLoop;
  MoxCldEdgeCollapseBase* CreateEngine() const;  // one reference, or null when out of memory
  MoxBoolean InitializeEngine(MoxCldEdgeCollapseBase& ioEngine, MoxCldPolygon* iMesh, const MoxRawCollint* iVertices,
                              double iScale) const;
  void RunStoppingCriterion(CollapseLoop& ioLoop, int iNbVertices, double iScale) const;
  void TraceCounts() const;
  MoxBoolean RunQalDecimation(MoxCldPolygon* iMesh);
  MoxBoolean RunQalDecimationVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices);
  MoxBoolean RunQalDecimationTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                       MoxRawCollint& oDecimatedTriangles);
  void SetQalDecimationParameters(MoxPolyDecimateOper& ioOperator) const;

  int _DecimationType = ChordalDeviationDecimationType;
  int _stoppingCriterion = PercentageCriterion;
  double _percentage = 0.0;
  double _chordalDeviation = 0.0;
  double _edgeLength = 0.0;
  double _chordalDeviationForFreeEdges;
  int _triangleBaseCount = 0;
  int _triangleCount = 0;
  unsigned char _freezeBoundary = 0;
  unsigned char _boundaryQuadrics = 0;
  double _minimumFanAngle = 0.0;
  unsigned char _qalDecimation = 0;
  unsigned char* _VertexFlags = nullptr;
  int _nbVertexFlags = 0;
  MoxCldEdgeCollapseOper* _collapse = nullptr;

  int _nbCollapses = 0;
  int _nbContractions = 0;
  int _maximumFailures = 0;
  double _decimationPercentage = 100.0;
};
