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
#include "MoxCldTraces.h"
#include "MoxFatalError.h"
#include "MoxIPolyMesh.h"
#include "MoxMathBox.h"
#include "MoxPolyDecimateOper.h"
#include "MoxQalProgressBar.h"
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
  const MoxBoolean result = RunPrivate(iMesh, &vertices);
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
  const int nbPoints = iCldPolygon->GetNbPoints(TRUE);
  unsigned char* flags = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(nbPoints) + 1, 1));
  oVertices.RemoveAll();
  if (!flags) return;
  int smallest = nbPoints + 1, largest = 0;
  for (int noTriangle : iTriangles) {
    MOX_ASSERT(iCldPolygon->IsTriangleValid (noTriangle));
    int c[3];
    iCldPolygon->GetTriangle(noTriangle, c);
    for (int v : c) {
      flags[v] = 1;
      smallest = std::min(smallest, v);
      largest = std::max(largest, v);
    }
  }
  for (int v = smallest; v <= largest; ++v)
    if (flags[v]) oVertices.Append(v);
  _VertexFlags = flags;
  _nbVertexFlags = nbPoints;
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
// The power of two that brings a bounding-box diagonal below 512 into
// [512, 1024), else 1. The default contraction's thresholds (shortest
// admissible edge 0.001, cost ties within 1e-5, the 0.001 refusal penalty)
// are in the library's unit, the millimetre; scans normalised to a unit box
// or in metres would have all their edges at those thresholds and all their
// quadric costs tied. A power of two scales and unscales exactly.
double WorkingScale(MoxCldPolygon* iMesh) {
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  const double diagonal = box.GetMin().DistanceTo(box.GetMax());
  if (!(diagonal > 0.0) || !(diagonal < 512.0)) return 1.0;
  int exponent = 0;
  std::frexp(diagonal, &exponent);  // diagonal = m 2^exponent, 0.5 <= m < 1
  return std::ldexp(1.0, 10 - exponent);
}

void ScalePoints(MoxCldPolygon* iMesh, double iFactor) {
  const int n = iMesh->GetNbPoints(TRUE);
  for (int v = 1; v <= n; ++v) {
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    iMesh->SetPoint(v, p * iFactor);
  }
}
}  // namespace

MoxBoolean MoxCldDecimateOper::RunPrivate(MoxCldPolygon* iMesh, const MoxRawCollint* iVertices) {
  MoxQalProgressBar* callback = GetCallback();
  _nbCollapses = 0;
  _maximumFailures = 0;
  _decimationPercentage = 100.0;
  if (!iMesh) return FALSE;
  const int n = iVertices ? iVertices->Size() : iMesh->GetNbVertices();
  if (n == 0) return TRUE;
  const bool optimizedHere = !iMesh->IsOptimized();
  if (optimizedHere) iMesh->Optimize();
  // With the default contraction the mesh is worked on at millimetre scale;
  // a caller's own contraction operator comes with its own thresholds, in
  // the mesh's units.
  const double scale = _collapse ? 1.0 : WorkingScale(iMesh);
  if (scale != 1.0) ScalePoints(iMesh, scale);

  MoxCldEdgeCollapseBase* engine = nullptr;
  if (_DecimationType == EdgeLengthDecimationType)
    engine = new (std::nothrow) MoxCldEdgeCollapseELength(_collapse);
  else
    engine = new (std::nothrow) MoxCldEdgeCollapseQMetric(_collapse);
  MoxBoolean result = FALSE;
  int c = 0, f = 0, F = 0;
  double p = 100.0;
  MoxTrace& trace = MoxCldTraces::Operators();
  if (engine) {
    engine->SetFreezeBoundary(_freezeBoundary);
    const MoxBoolean initialized = iVertices ? engine->Initialize(iMesh, *iVertices) : engine->Initialize(iMesh);
    engine->SetFreeEdgeDeviation(_chordalDeviationForFreeEdges < DBL_MAX / scale ? _chordalDeviationForFreeEdges * scale
                                                                                 : DBL_MAX);
    if (initialized) {
      result = TRUE;
      // Clears the selection flag of a vertex that disappeared.
      auto collapse = [&](int& oRemoved) {
        const int removedTriangles = engine->CollapseNextEdge(oRemoved);
        if (removedTriangles > 0 && _VertexFlags && oRemoved >= 1 && oRemoved <= _nbVertexFlags)
          _VertexFlags[oRemoved] = 0;
        return removedTriangles;
      };
      auto progress = [&](double iValue, double iMaximum) {
        return !callback || callback->SetProgress(iValue, iMaximum, FALSE, nullptr);
      };
      // Contracts until iTarget units are removed (a vertex or the triangles of
      // each contraction), or more than iMaxRefusals contractions in a row
      // are refused, or the callback asks to stop.
      auto removeUntil = [&](int iTarget, int iMaxRefusals, bool iCountTriangles) {
        if (iTarget <= 0) return;
        do {
          int removed = 0;
          const int removedTriangles = collapse(removed);
          if (removedTriangles > 0) {
            c += iCountTriangles ? removedTriangles : 1;
            F = std::max(F, f);
            f = 0;
            if (!progress(c, iTarget)) {
              result = FALSE;
              break;
            }
          } else {
            ++f;
          }
        } while (f <= iMaxRefusals && c < iTarget);
      };
      if (_stoppingCriterion == PercentageCriterion) {
        const int t = std::min(static_cast<int>(n * _percentage / 100.0), n);
        if (trace.IsActive()) trace.TraPutFLN("MoxCldDecimateOper::Run - Number of vertices to remove: %d", t);
        removeUntil(t, n, false);
        F = std::max(F, f);
        p = 100.0 * (1.0 - static_cast<double>(c) / n);
      } else if (_stoppingCriterion == TriangleCountCriterion) {
        const int B = _triangleBaseCount;
        removeUntil(std::min(B, std::max(B - _triangleCount, 0)), B, true);
        F = std::max(F, f);
        if (B != 0) p = 100.0 * (1.0 - static_cast<double>(c) / B);
      } else if (_stoppingCriterion == ChordalDeviationCriterion || _stoppingCriterion == EdgeLengthCriterion) {
        double limit = 0.0;
        if (_stoppingCriterion == ChordalDeviationCriterion) {
          MOX_ASSERT(_DecimationType == ChordalDeviationDecimationType);
          limit = _chordalDeviation * scale * _chordalDeviation * scale;
        } else {
          MOX_ASSERT(_DecimationType == EdgeLengthDecimationType);
          limit = _edgeLength * scale;
        }
        // Refused edges are re-priced up to the largest float and stay in the
        // heap, so a limit at or above it is never crossed: stop as well when
        // no edge is left, when every edge is priced out, or after more
        // refusals in a row than there are vertices.
        int refusals = 0;
        while (limit > engine->GetMinimumCost() && engine->GetMinimumCost() < FLT_MAX && refusals <= n) {
          int removed = 0;
          if (collapse(removed) > 0) {
            ++c;
            refusals = 0;
          } else {
            ++refusals;
          }
          if (!progress(engine->GetMinimumCost(), limit)) {
            result = FALSE;
            break;
          }
        }
      }
    }
  }
  if (trace.IsActive()) {
    trace.TraPutFLN("MoxCldDecimateOper::Run - Number of collapses: %d", c);
    trace.TraPutFLN("MoxCldDecimateOper::Run - Maximum failures per collapse: %d", F);
    trace.TraPutFLN("MoxCldDecimateOper::Run - Decimation percentage: %g", p);
  }
  _nbCollapses = c;
  _maximumFailures = F;
  _decimationPercentage = p;
  if (iMesh->GetNbVertices() == 0) result = FALSE;
  if (engine) engine->Release();
  if (scale != 1.0) ScalePoints(iMesh, 1.0 / scale);
  if (optimizedHere) iMesh->ReleaseOptimization();
  iMesh->NotifyChanged();
  if (trace.IsActive()) trace.TraPutLN("MoxCldDecimateOper::Run - Done.");
  return result;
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
