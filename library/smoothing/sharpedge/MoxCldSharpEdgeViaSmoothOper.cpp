/*
 * Moves paths of mesh vertices onto target curves and smooths the surrounding vertices so that the
 * surface follows. Setting curves or a radius leads to UpdateInfluenceArea, which selects the
 * region around the source curves and saves its positions. Run goes back to those positions, puts
 * the paths on their targets and hands region and fixed vertices to the smoother. Paths, sources
 * and targets are parallel lists: index i means the same feature in all three. The saved positions
 * belong to the current region, so the two are replaced or dropped together.
 */
#include "MoxCldSharpEdgeViaSmoothOper.h"

#include "MoxCldCurveNBSelectionOper.h"
#include "MoxCldImplicitLaplacianSmoothOper.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxCldSharpEdgeViaSmoothOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldSharpEdgeViaSmoothOper::MoxCldSharpEdgeViaSmoothOper(MoxCldPolygon* iMesh) { SetMesh(iMesh); }

MoxCldSharpEdgeViaSmoothOper::~MoxCldSharpEdgeViaSmoothOper() {
  if (_pMesh) _pMesh->Release();
}

void MoxCldSharpEdgeViaSmoothOper::SetMesh(MoxCldPolygon* iMesh) {
  if (!iMesh) return;
  // The new mesh is referenced before the old one is released, so passing the mesh already held
  // cannot destroy it in between.
  iMesh->AddRef();
  if (_pMesh) _pMesh->Release();
  _pMesh = iMesh;
  ForgetRegion();
}

void MoxCldSharpEdgeViaSmoothOper::ForgetRegion() {
  _influence.RemoveAll();
  _saved.clear();
}

bool MoxCldSharpEdgeViaSmoothOper::CopyCurves(const MoxRawCollPV& iCurves,
                                              std::vector<MoxMathSetOfPoints>& oCopies) const {
  // The copies are built aside and swapped in at the end, so a null curve leaves oCopies as it
  // was.
  std::vector<MoxMathSetOfPoints> copies;
  for (int i = 1; i <= iCurves.Size(); ++i) {
    const MoxMathSetOfPoints* curve = static_cast<const MoxMathSetOfPoints*>(iCurves[i]);
    if (!curve) return false;
    copies.push_back(*curve);
  }
  oCopies.swap(copies);
  return true;
}

MoxBoolean MoxCldSharpEdgeViaSmoothOper::SetSharpEdgeCurves(const MoxRawCollPV& iVertexPaths,
                                                            const MoxRawCollPV& iSourceCurves,
                                                            const MoxRawCollPV& iTargetCurves) {
  MOX_ASSERT(iVertexPaths.Size() == iSourceCurves.Size() && iVertexPaths.Size() == iTargetCurves.Size());
  _VertexPaths.clear();
  _fixed.RemoveAll();
  for (int i = 1; i <= iVertexPaths.Size(); ++i) {
    const MoxRawCollint* pSrcList = static_cast<const MoxRawCollint*>(iVertexPaths[i]);
    MOX_ASSERT(pSrcList);
    _VertexPaths.push_back(*pSrcList);
    _fixed.Append(*pSrcList);
  }
  // Paths that share a vertex, as at a crossing, would otherwise list it twice among the held
  // vertices.
  _fixed.RemoveDuplicates();
  // The targets come before the region: computing it restores the saved
  // shape and puts the paths on their targets.
  if (!CopyCurves(iSourceCurves, _sources) || !CopyCurves(iTargetCurves, _targets)) {
    _sources.clear();
    _targets.clear();
    return FALSE;
  }
  MoxBoolean result = TRUE;
  if (_radius > 0.0) result = UpdateInfluenceArea();
  UpdateTargetCurves();
  return result;
}

MoxBoolean MoxCldSharpEdgeViaSmoothOper::SetTargetCurves(const MoxRawCollPV& iTargetCurves) {
  if (!CopyCurves(iTargetCurves, _targets)) return FALSE;
  UpdateTargetCurves();
  return TRUE;
}

void MoxCldSharpEdgeViaSmoothOper::UpdateTargetCurves() {
  // Without a mesh, or when there are not as many targets as paths, nothing moves.
  if (!_pMesh || _targets.size() != _VertexPaths.size()) return;
  for (size_t i = 0; i < _VertexPaths.size(); ++i) {
    const MoxRawCollint& path = _VertexPaths[i];
    const MoxMathSetOfPoints* pPtsSet = &_targets[i];
    const int numPts = path.Size();
    MOX_ASSERT(numPts == pPtsSet->GetNumberOfPoints());
    // Collections count from 1 and point sets from 0: path vertex 1 takes point 0.
    for (int j = 1; j <= numPts; ++j) _pMesh->SetPoint(path[j], pPtsSet->GetPoint(j - 1));
  }
}

void MoxCldSharpEdgeViaSmoothOper::SetInfluenceRadius(double iRadius) {
  _radius = iRadius;
  if (!_VertexPaths.empty()) UpdateInfluenceArea();
}

int MoxCldSharpEdgeViaSmoothOper::CompSeed(const MoxRawCollint& iVertexPath) const {
  MOX_ASSERT(_pMesh && iVertexPath.Size() > 1);
  MoxRawCollint triangles;
  _pMesh->GetVertexTriangles(iVertexPath[1], triangles);
  // Any triangle round the first path vertex can start the selection; -1 tells the caller that the
  // vertex has none.
  return triangles.Size() > 0 ? triangles[1] : -1;
}

MoxBoolean MoxCldSharpEdgeViaSmoothOper::UpdateInfluenceArea() {
  // The old region goes back to its saved positions before it is forgotten; otherwise the
  // selection and the new save would work on an already smoothed shape.
  Reset();
  ForgetRegion();
  MoxRef<MoxCldCurveNBSelectionOper> selection(new MoxCldCurveNBSelectionOper(_pMesh));
  selection->SetRadius(nullptr, _radius);
  MoxRawCollint region;
  for (size_t i = 0; i < _sources.size(); ++i) {
    selection->SetPolyLine(_sources[i]);
    const int seed = CompSeed(_VertexPaths[i]);
    // _influence is assigned only after the last curve, so leaving here drops the vertices
    // collected so far and the region stays empty.
    if (seed < 0) return FALSE;
    MoxRawCollint seeds;
    seeds.Append(seed);
    selection->SetTriangleSeed(seeds);
    if (!selection->Run()) return FALSE;
    MoxRawCollint vertices, segments;
    MoxRawColldouble squareDistances, parameters;
    if (selection->GetResults(vertices, segments, squareDistances, parameters)) region.Append(vertices);
  }
  // Regions of neighbouring curves overlap, and a vertex must be saved and smoothed once.
  region.RemoveDuplicates();
  _influence = region;
  SaveSelection();
  return TRUE;
}

void MoxCldSharpEdgeViaSmoothOper::SaveSelection() {
  // Vertex i of the region owns slots 3(i-1) to 3(i-1)+2, so the second vertex uses 3, 4 and 5.
  // Reset reads them back by the same rule.
  _saved.resize(3 * static_cast<size_t>(_influence.Size()));
  for (int i = 1; i <= _influence.Size(); ++i) {
    MoxMathPoint p;
    _pMesh->GetPoint(_influence[i], p);
    p.GetCoord(&_saved[3 * static_cast<size_t>(i - 1)]);
  }
}

void MoxCldSharpEdgeViaSmoothOper::Reset() {
  MOX_ASSERT(_pMesh);
  // Positions saved for another region are not this region's.
  if (_saved.size() == 3 * static_cast<size_t>(_influence.Size()))
    for (int i = 1; i <= _influence.Size(); ++i)
      _pMesh->SetPoint(_influence[i], MoxMathPoint(&_saved[3 * static_cast<size_t>(i - 1)]));
  const size_t numCurves = _targets.size();
  MOX_ASSERT(numCurves == _VertexPaths.size());
  // This comes after the restore because path vertices can also lie in the region, and their saved
  // positions may date from earlier targets.
  UpdateTargetCurves();
}

MoxBoolean MoxCldSharpEdgeViaSmoothOper::Run() {
  if (!_pMesh || _VertexPaths.empty()) return FALSE;
  if (_influence.Size() == 0 && !UpdateInfluenceArea()) return FALSE;
  if (_reset) Reset();
  // The smoother is created by the first run and kept; its settings are written again before each
  // use.
  if (!_smoother) _smoother = MoxRef<MoxCldImplicitLaplacianSmoothOper>(new MoxCldImplicitLaplacianSmoothOper());
  _smoother->SetSmoothHoles(TRUE);
  _smoother->SetVolumePreserve(FALSE);
  _smoother->SetTimeStep(1000);
  _smoother->SetIntensity(1.0);
  _smoother->SetCallback(GetCallback());
  const MoxBoolean result = _smoother->RunOnSelectedVertices(_pMesh, _influence, _fixed);
  // The callback is lent for this run only and withdrawn whether or not the smoothing succeeded.
  _smoother->SetCallback(nullptr);
  // Switching the reset off counts for one run, even a failed one.
  _reset = 1;
  return result;
}
