/*
 * Counts how often each mesh vertex occurs over the given paths, then splits each path at its
 * inner vertices with a count above one. Run drives the passes in a fixed order: check, count,
 * find break points, break. The break-point pass reads the counts and cached paths that the
 * counting pass filled, so it cannot run before it. Entry c - 1 of the cached paths and of the
 * breaks belongs to curve c of the list.
 */
#include "MoxCldVertexPathIntersectOper.h"

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveUtil.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"

MOX_IMPLEMENT_CLASS(MoxCldVertexPathIntersectOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldVertexPathIntersectOper::MoxCldVertexPathIntersectOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  if (_polygon) _polygon->AddRef();
}

MoxCldVertexPathIntersectOper::~MoxCldVertexPathIntersectOper() {
  if (_polygon) _polygon->Release();
}

MoxBoolean MoxCldVertexPathIntersectOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves,
                                              MoxListPtrMoxCldMeshCurve& oPieces) {
  _curves = iCurves;
  MoxBoolean result = FALSE;
  if (CheckMeshCurves() && BuildVertexInfo()) {
    std::vector<MoxRawCollint> breaks;
    BuildBreakPoints(breaks);
    BreakMeshCurves(breaks, oPieces);
    result = TRUE;
  }
  // Reached on failure too, so neither the counts nor the copied curve list outlives the run.
  ClearVertexInfo();
  _curves.RemoveAll(eFreeMemory);
  return result;
}

MoxBoolean MoxCldVertexPathIntersectOper::CheckMeshCurves() const {
  if (!_polygon) return FALSE;
  for (const MoxCldMeshCurve* curve : _curves)
    if (!curve || curve->GetPolyMesh() != _polygon || !curve->IsAVertexPath()) return FALSE;
  return TRUE;
}

MoxBoolean MoxCldVertexPathIntersectOper::BuildVertexInfo() {
  const int highest = _polygon->GetNbPoints(TRUE);
  // Vertex numbers start at 1, so slot 0 stays unused: a highest number of 8 needs 9 counters.
  if (!_occurrences.Assign(static_cast<size_t>(highest) + 1, 0)) return FALSE;
  _paths.assign(static_cast<size_t>(_curves.Size()), MoxRawCollint());
  for (int c = 1; c <= _curves.Size(); ++c) {
    MoxRawCollint& path = _paths[static_cast<size_t>(c - 1)];
    _curves[c]->GetVertexPath(path);
    for (int v : path)
      if (v >= 1 && v <= highest) ++_occurrences[static_cast<size_t>(v)];
  }
  return TRUE;
}

void MoxCldVertexPathIntersectOper::ClearVertexInfo() {
  _occurrences = MoxBuffer<int>();
  _paths.clear();
}

void MoxCldVertexPathIntersectOper::BuildBreakPoints(std::vector<MoxRawCollint>& oBreaks) const {
  oBreaks.assign(_paths.size(), MoxRawCollint());
  for (size_t c = 0; c < _paths.size(); ++c) {
    const MoxRawCollint& path = _paths[c];
    // With paths 1-2-3-4 and 5-3-6, vertex 3 counts 2, so index 3 of the first path and index 2 of
    // the second become breaks.
    for (int i = 2; i < path.Size(); ++i)
      if (_occurrences[static_cast<size_t>(path[i])] > 1) oBreaks[c].Append(i);
  }
}

void MoxCldVertexPathIntersectOper::BreakMeshCurves(const std::vector<MoxRawCollint>& iBreaks,
                                                    MoxListPtrMoxCldMeshCurve& oPieces) const {
  for (int c = 1; c <= _curves.Size(); ++c) {
    const MoxRawCollint& breaks = iBreaks[static_cast<size_t>(c - 1)];
    if (breaks.Size())
      MoxCldMeshCurveUtil::BreakMeshCurve(_curves[c], breaks, oPieces);
    else
      oPieces.Append(new MoxCldMeshCurve(*_curves[c]));
  }
}
