#include "MoxCldDecimateOper.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <new>

#include "MoxCldEdgeCollapseELength.h"
#include "MoxCldEdgeCollapseOper.h"
#include "MoxCldEdgeCollapseQMetric.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSelectionConversionPrivate.h"
#include "MoxCldTraces.h"
#include "MoxCldWorkingScale.h"
#include "MoxFatalError.h"
#include "MoxIPolyMesh.h"
#include "MoxMathBox.h"
#include "MoxPolyDecimateOper.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"
#include "MoxTrace.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldDecimateOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldDecimateOper::MoxCldDecimateOper() : MoxCldDecimateOper(nullptr) {}

MoxCldDecimateOper::MoxCldDecimateOper(MoxCldEdgeCollapseOper* iCollapse) : _chordalDeviationForFreeEdges(DBL_MAX) {
  if (iCollapse) {
    iCollapse->AddRef();
    _collapse = iCollapse;
  }
}

MoxCldDecimateOper::~MoxCldDecimateOper() {
  MOX_ASSERT(_VertexFlags == NULL);
  if (_collapse) _collapse->Release();
}

MoxBoolean MoxCldDecimateOper::Run(MoxCldPolygon* iMesh) {
  if (_qalDecimation) return RunQalDecimation(iMesh);
  _triangleBaseCount = iMesh ? iMesh->GetNbTriangles(FALSE) : 0;
  const MoxBoolean result = RunPrivate(iMesh, nullptr);
  _triangleBaseCount = 0;
  return result;
}

MoxBoolean MoxCldDecimateOper::RunOnSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) {
  if (_qalDecimation) return RunQalDecimationVertices(iMesh, iVertices);
  return RunPrivate(iMesh, &iVertices);
}

MoxBoolean MoxCldDecimateOper::RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) {
  MoxRawCollint scratch;
  return RunOnSelectedTriangles(iMesh, iTriangles, scratch);
}

MoxBoolean MoxCldDecimateOper::RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                                      MoxRawCollint& oDecimatedTriangles) {
  if (_qalDecimation) return RunQalDecimationTriangles(iMesh, iTriangles, oDecimatedTriangles);
  if (!iMesh) return FALSE;
  _triangleBaseCount = iTriangles.Size();
  MoxRawCollint vertices;
  ConvertTrianglesToVertices(iMesh, iTriangles, vertices);
  // No flags: out of memory; the mesh is left as it is.
  const MoxBoolean result = _VertexFlags ? RunPrivate(iMesh, &vertices) : FALSE;
  UpdateDecimatedTriangleList(iMesh, oDecimatedTriangles);
  std::free(_VertexFlags);
  _VertexFlags = nullptr;
  _nbVertexFlags = 0;
  _triangleBaseCount = 0;
  return result;
}

void MoxCldDecimateOper::ConvertTrianglesToVertices(MoxCldPolygon* iCldPolygon, const MoxRawCollint& iTriangles,
                                                    MoxRawCollint& oVertices) {
  MOX_ASSERT(_VertexFlags == NULL);
  oVertices.RemoveAll();
  unsigned char* flags = nullptr;
  if (!MoxCldVerticesOfTriangles(*iCldPolygon, iTriangles, oVertices,
                                 "AssertionFailed:iCldPolygon->IsTriangleValid (noTriangle)", &flags))
    return;
  _VertexFlags = flags;
  _nbVertexFlags = iCldPolygon->GetNbPoints(TRUE);
}

void MoxCldDecimateOper::UpdateDecimatedTriangleList(MoxCldPolygon* iMesh, MoxRawCollint& oTriangles) {
  if (!_VertexFlags) return;
  oTriangles.RemoveAll();
  const int nbTriangles = iMesh->GetNbTriangles(TRUE);
  for (int t = 1; t <= nbTriangles; ++t) {
    if (!iMesh->IsTriangleValid(t)) continue;
    int c[3];
    iMesh->GetTriangle(t, c);
    bool all = true;
    for (int v : c) {
      MOX_ASSERT_MSG(v >= 1 && v <= _nbVertexFlags, "0");
      if (!_VertexFlags[v]) all = false;
    }
    if (all) oTriangles.Append(t);
  }
}

namespace {
void ScalePoints(MoxCldPolygon* iMesh, double iFactor) {
  const int n = iMesh->GetNbPoints(TRUE);
  for (int v = 1; v <= n; ++v) {
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    iMesh->SetPoint(v, p * iFactor);
  }
}
}  // namespace

// The counters and hooks of one run of contractions on an initialised engine.
class MoxCldDecimateOper::CollapseLoop {
 public:
  CollapseLoop(MoxCldEdgeCollapseBase& ioEngine, MoxQalProgressBar* iCallback, unsigned char* ioVertexFlags,
               int iNbVertexFlags)
      : engine(ioEngine), _callback(iCallback), _vertexFlags(ioVertexFlags), _nbVertexFlags(iNbVertexFlags) {}

  // One contraction of the cheapest edge: the triangles it removed (0: the
  // edge was refused). Clears the selection flag of the vertex that went.
  int Collapse() {
    int removed = 0;
    const int removedTriangles = engine.CollapseNextEdge(removed);
    if (removedTriangles > 0 && _vertexFlags && removed >= 1 && removed <= _nbVertexFlags) _vertexFlags[removed] = 0;
    return removedTriangles;
  }
  // Reports progress; false (and the run's result FALSE) when asked to stop.
  bool Progress(double iValue, double iMaximum) {
    if (!_callback || _callback->SetProgress(iValue, iMaximum, FALSE, nullptr)) return true;
    result = FALSE;
    return false;
  }

  // Contracts until iTarget units are removed (a vertex or the triangles of
  // each contraction), or more than iMaxRefusals contractions in a row are
  // refused, or the callback asks to stop.
  void RemoveUntil(int iTarget, int iMaxRefusals, bool iCountTriangles) {
    if (iTarget > 0) {
      do {
        const int removedTriangles = Collapse();
        if (removedTriangles > 0) {
          ++contractions;
          collapses += iCountTriangles ? removedTriangles : 1;
          maximumFailures = std::max(maximumFailures, failures);
          failures = 0;
          if (!Progress(collapses, iTarget)) break;
        } else {
          ++failures;
        }
      } while (failures <= iMaxRefusals && collapses < iTarget);
    }
    maximumFailures = std::max(maximumFailures, failures);
  }

  // Contracts while the cheapest edge costs less than iLimit. Refused edges
  // are re-priced up to the largest float and stay in the heap, so a limit at
  // or above it is never crossed: stops as well when no edge is left, when
  // every edge is priced out, or after more than iMaxRefusals refusals in a row.
  void RemoveBelow(double iLimit, int iMaxRefusals) {
    int refusals = 0;
    while (iLimit > engine.GetMinimumCost() && engine.GetMinimumCost() < FLT_MAX && refusals <= iMaxRefusals) {
      if (Collapse() > 0) {
        ++collapses;
        ++contractions;
        refusals = 0;
      } else {
        ++refusals;
      }
      if (!Progress(engine.GetMinimumCost(), iLimit)) break;
    }
  }

  MoxCldEdgeCollapseBase& engine;
  MoxBoolean result = TRUE;
  int collapses = 0;        // vertices, or triangles for the triangle count
  int contractions = 0;     // edges contracted, whatever the criterion counts
  int failures = 0;         // refusals in a row
  int maximumFailures = 0;  // the most refusals in a row before a contraction
  double percentage = 100.0;

 private:
  MoxQalProgressBar* _callback;
  unsigned char* _vertexFlags;
  int _nbVertexFlags;
};

namespace {
// The mesh at iScale for the guard's life: the points are scaled at
// construction and back at destruction (exactly, iScale being a power of two).
class WorkingScaleGuard {
 public:
  WorkingScaleGuard(MoxCldPolygon* iMesh, double iScale) : _mesh(iMesh), _scale(iScale) {
    if (_scale != 1.0) ScalePoints(_mesh, _scale);
  }
  ~WorkingScaleGuard() {
    if (_scale != 1.0) ScalePoints(_mesh, 1.0 / _scale);
  }
  WorkingScaleGuard(const WorkingScaleGuard&) = delete;
  WorkingScaleGuard& operator=(const WorkingScaleGuard&) = delete;

 private:
  MoxCldPolygon* _mesh;
  double _scale;
};
}  // namespace

MoxBoolean MoxCldDecimateOper::RunPrivate(MoxCldPolygon* iMesh, const MoxRawCollint* iVertices) {
  _nbCollapses = 0;
  _nbContractions = 0;
  _maximumFailures = 0;
  _decimationPercentage = 100.0;
  if (!iMesh) return FALSE;
  const int n = iVertices ? iVertices->Size() : iMesh->GetNbVertices();
  if (n == 0) return TRUE;
  const bool optimizedHere = !iMesh->IsOptimized();
  if (optimizedHere) iMesh->Optimize();
  MoxBoolean result = FALSE;
  {
    // With the default contraction the mesh is worked on at millimetre scale;
    // a caller's own contraction operator comes with its own thresholds, in
    // the mesh's units.
    const double scale = _collapse ? 1.0 : MoxCldWorkingScale(iMesh);
    const WorkingScaleGuard scaled(iMesh, scale);
    MoxRef<MoxCldEdgeCollapseBase> engine(CreateEngine());
    if (engine && InitializeEngine(*engine, iMesh, iVertices, scale)) {
      CollapseLoop loop(*engine, GetCallback(), _VertexFlags, _nbVertexFlags);
      RunStoppingCriterion(loop, n, scale);
      result = loop.result;
      _nbCollapses = loop.collapses;
      _nbContractions = loop.contractions;
      _maximumFailures = loop.maximumFailures;
      _decimationPercentage = loop.percentage;
    }
    TraceCounts();
    if (iMesh->GetNbVertices() == 0) result = FALSE;
  }
  if (optimizedHere) iMesh->ReleaseOptimization();
  iMesh->NotifyChanged();
  MoxTrace& trace = MoxCldTraces::Operators();
  if (trace.IsActive()) trace.TraPutLN("MoxCldDecimateOper::Run - Done.");
  return result;
}

MoxCldEdgeCollapseBase* MoxCldDecimateOper::CreateEngine() const {
  if (_DecimationType == EdgeLengthDecimationType) return new (std::nothrow) MoxCldEdgeCollapseELength(_collapse);
  return new (std::nothrow) MoxCldEdgeCollapseQMetric(_collapse);
}

MoxBoolean MoxCldDecimateOper::InitializeEngine(MoxCldEdgeCollapseBase& ioEngine, MoxCldPolygon* iMesh,
                                                const MoxRawCollint* iVertices, double iScale) const {
  ioEngine.SetFreezeBoundary(_freezeBoundary);
  ioEngine.SetBoundaryQuadrics(_boundaryQuadrics);
  ioEngine.SetMinimumFanAngle(_minimumFanAngle);
  const MoxBoolean initialized = iVertices ? ioEngine.Initialize(iMesh, *iVertices) : ioEngine.Initialize(iMesh);
  ioEngine.SetFreeEdgeDeviation(
      _chordalDeviationForFreeEdges < DBL_MAX / iScale ? _chordalDeviationForFreeEdges * iScale : DBL_MAX);
  return initialized;
}

void MoxCldDecimateOper::RunStoppingCriterion(CollapseLoop& ioLoop, int iNbVertices, double iScale) const {
  const int n = iNbVertices;
  if (_stoppingCriterion == PercentageCriterion) {
    const int t = std::min(static_cast<int>(n * _percentage / 100.0), n);
    MoxTrace& trace = MoxCldTraces::Operators();
    if (trace.IsActive()) trace.TraPutFLN("MoxCldDecimateOper::Run - Number of vertices to remove: %d", t);
    ioLoop.RemoveUntil(t, n, false);
    ioLoop.percentage = 100.0 * (1.0 - static_cast<double>(ioLoop.collapses) / n);
  } else if (_stoppingCriterion == TriangleCountCriterion) {
    const int b = _triangleBaseCount;
    ioLoop.RemoveUntil(std::min(b, std::max(b - _triangleCount, 0)), b, true);
    if (b != 0) ioLoop.percentage = 100.0 * (1.0 - static_cast<double>(ioLoop.collapses) / b);
  } else if (_stoppingCriterion == ChordalDeviationCriterion) {
    MOX_ASSERT(_DecimationType == ChordalDeviationDecimationType);
    // Quadric costs are squared distances.
    ioLoop.RemoveBelow(_chordalDeviation * iScale * _chordalDeviation * iScale, n);
  } else if (_stoppingCriterion == EdgeLengthCriterion) {
    MOX_ASSERT(_DecimationType == EdgeLengthDecimationType);
    ioLoop.RemoveBelow(_edgeLength * iScale, n);
  }
}

void MoxCldDecimateOper::TraceCounts() const {
  MoxTrace& trace = MoxCldTraces::Operators();
  if (!trace.IsActive()) return;
  trace.TraPutFLN("MoxCldDecimateOper::Run - Number of collapses: %d", _nbCollapses);
  trace.TraPutFLN("MoxCldDecimateOper::Run - Maximum failures per collapse: %d", _maximumFailures);
  trace.TraPutFLN("MoxCldDecimateOper::Run - Decimation percentage: %g", _decimationPercentage);
}

// ---- Outside decimation ----

void MoxCldDecimateOper::SetQalDecimationParameters(MoxPolyDecimateOper& ioOperator) const {
  ioOperator.SetCallback(GetCallback());
  ioOperator.SetPercentage(_percentage);
  ioOperator.SetTriangleCount(_triangleCount);
  ioOperator.SetChordalDeviation(_chordalDeviation);
  ioOperator.SetBarLength(_edgeLength);
  ioOperator.SetChordalDeviationForFreeBars(_chordalDeviationForFreeEdges);
  ioOperator.SetFreezeBoundary(_freezeBoundary);
  ioOperator.SetDecimationType(_DecimationType == EdgeLengthDecimationType ? 1 : 0);
  int criterion = 2;
  if (_stoppingCriterion == PercentageCriterion) criterion = 0;
  if (_stoppingCriterion == TriangleCountCriterion) criterion = 1;
  if (_stoppingCriterion == EdgeLengthCriterion) criterion = 3;
  ioOperator.SetStoppingCriterion(criterion);
}

namespace {
// Runs iWork on a polyhedral decimator set up for the mesh's view; TRUE when
// it answers a code >= 0.
template <class Work>
MoxBoolean RunOutside(MoxCldPolygon* iMesh, Work iWork) {
  if (!iMesh) return FALSE;
  MoxIPolyMesh* view = nullptr;
  if (iMesh->GetPolyMesh(&view) != S_OK || !view) return FALSE;
  MoxPolyDecimateOper* decimator = new (std::nothrow) MoxPolyDecimateOper(nullptr);
  HRESULT code = E_FAIL;
  if (decimator) {
    code = iWork(*decimator, view);
    decimator->Release();
  }
  view->Release();
  return code >= 0 ? TRUE : FALSE;
}
}  // namespace

MoxBoolean MoxCldDecimateOper::RunQalDecimation(MoxCldPolygon* iMesh) {
  return RunOutside(iMesh, [this](MoxPolyDecimateOper& op, MoxIPolyMesh* view) {
    SetQalDecimationParameters(op);
    op.SetMesh(view);
    return op.Run();
  });
}

MoxBoolean MoxCldDecimateOper::RunQalDecimationVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) {
  return RunOutside(iMesh, [this, &iVertices](MoxPolyDecimateOper& op, MoxIPolyMesh* view) {
    SetQalDecimationParameters(op);
    op.SetMesh(view);
    return op.RunOnSelectedVertices(iVertices);
  });
}

MoxBoolean MoxCldDecimateOper::RunQalDecimationTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                                         MoxRawCollint& oDecimatedTriangles) {
  return RunOutside(iMesh, [this, &iTriangles, &oDecimatedTriangles](MoxPolyDecimateOper& op, MoxIPolyMesh* view) {
    SetQalDecimationParameters(op);
    op.SetMesh(view);
    return op.RunOnSelectedTriangles(iTriangles, oDecimatedTriangles);
  });
}
