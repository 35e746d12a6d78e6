/*
 * Drives rounds of collapse, refine and flip passes over one edge set that all three share. A run
 * enters the mesh's optimized state, fixes the working scale and has PreProcess rebuild the edges,
 * their squared lengths and the table of protected vertices, in that order. RunPasses then repeats
 * RunRound and records the figures of each round. For a selection, the faces table goes through
 * the collapse and refine passes and is read back as the result; for the whole mesh the passes get
 * no table.
 */
#include "MoxCldMeshOptimizeOper.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "MoxCldModule.h"
#include "MoxCldPolyEdgeLengthPrivate.h"
#include "MoxCldPolyEdgeListBuilder.h"
#include "MoxCldPolyEdgeListCollapseOper.h"
#include "MoxCldPolyEdgeListFlipOper.h"
#include "MoxCldPolyEdgeListRefineOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldSelectionUtilities.h"
#include "MoxCldWorkingScale.h"
#include "MoxHashTableOfInt.h"
#include "MoxMathBox.h"
#include "MoxMathConstants.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshOptimizeOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// Indexed by the same j as the passes, tables and counters in RunRound, so the orders must agree.
const char* const kPassNames[3] = {"collapse", "refine", "flip"};

// Brings the mesh into the optimized state for the run and back after it.
class OptimizedState {
 public:
  // Remembers whether this object made the switch, so that a mesh already optimized by the caller
  // stays so after the run.
  explicit OptimizedState(MoxCldPolygon* iMesh) : _mesh(iMesh), _entered(!iMesh->IsOptimized()) {
    if (_entered) _mesh->Optimize();
  }
  ~OptimizedState() {
    if (_entered) _mesh->ReleaseOptimization();
  }

 private:
  MoxCldPolygon* _mesh;
  bool _entered;
};
}  // namespace

MoxCldMeshOptimizeOper::MoxCldMeshOptimizeOper()
    : _SourceVertices(new (std::nothrow) MoxHashTableOfInt), _Faces(new (std::nothrow) MoxHashTableOfInt) {}

MoxCldMeshOptimizeOper::~MoxCldMeshOptimizeOper() {
  if (_SourceVertices && _Faces) Clear();
  MoxRelease(_Faces);
  MoxRelease(_SourceVertices);
  MoxRelease(_Callback);
  MoxRelease(_polyMesh);
}

unsigned char MoxCldMeshOptimizeOper::SetPolyMesh(MoxCldPolygon* iMesh) {
  if (!iMesh) return FALSE;
  iMesh->AddRef();  // before the release: iMesh may be the mesh held now
  MoxRelease(_polyMesh);
  _polyMesh = iMesh;
  // The edges and tables hold numbers of the previous mesh, which mean nothing on the new one.
  if (_SourceVertices && _Faces) Clear();
  return TRUE;
}

unsigned char MoxCldMeshOptimizeOper::SetParameters(double iMinimumEdgeLength, double iMaximumEdgeLength,
                                                    double iFlipAngleDegrees) {
  _MinimumEdgeLength = iMinimumEdgeLength;
  _MaximumEdgeLength = iMaximumEdgeLength;
  _FlipAngle = iFlipAngleDegrees * MoxPI / 180.0;
  return TRUE;
}

void MoxCldMeshOptimizeOper::SetCallback(MoxQalProgressBar* iCallback) {
  if (iCallback) iCallback->AddRef();
  MoxRelease(_Callback);
  _Callback = iCallback;
}

void MoxCldMeshOptimizeOper::Clear() {
  _Edges.Clear();
  _SourceVertices->Clear();
  _Faces->Clear();
}

void MoxCldMeshOptimizeOper::InitializeEdgeData() {
  // The builder leaves the data at 0; without this step a positive collapse threshold would queue
  // every edge.
  for (MoxCldPolyEdge* e = _Edges.Next(nullptr); e; e = _Edges.Next(e))
    e->SetData(MoxCldFloatSquaredDistance(*_polyMesh, e->GetVertexA(), e->GetVertexB()));
}

unsigned char MoxCldMeshOptimizeOper::BuildSourceVertexTable(const MoxRawCollint& iTriangles) {
  if (!_polyMesh || !_SourceVertices) return FALSE;
  MoxRawCollint holeVertices, borderVertices;
  if (!MoxCldSelectionUtilities::GetBoundaryVertices(_polyMesh, iTriangles, holeVertices, borderVertices))
    return FALSE;
  for (int v : holeVertices) _SourceVertices->AddAnInteger(v);
  for (int v : borderVertices) _SourceVertices->AddAnInteger(v);
  return TRUE;
}

unsigned char MoxCldMeshOptimizeOper::PreProcess(const MoxRawCollint& iTriangles) {
  if (!_polyMesh || !_SourceVertices || !_Faces) return FALSE;
  Clear();
  for (int t : iTriangles)
    if (_polyMesh->IsTriangleValid(t)) _Faces->AddAnInteger(t);
  if (_Faces->Size() == 0) return FALSE;
  MoxCldPolyEdgeListBuilder builder;
  builder.SetPolyMesh(_polyMesh);
  // The builder can take the unfiltered list because it skips invalid numbers itself. The lengths
  // can be filled in only once it has run.
  builder.Run(iTriangles, _Edges);
  InitializeEdgeData();
  return BuildSourceVertexTable(iTriangles);
}

unsigned char MoxCldMeshOptimizeOper::PreProcess() {
  if (!_polyMesh) return FALSE;
  MoxRawCollint triangles;
  // Serves as the highest triangle number: numbers start at 1 and may have gaps, hence the
  // validity test.
  const int highest = _polyMesh->GetNbTriangles(TRUE);
  triangles.Reserve(highest);
  for (int t = 1; t <= highest; ++t)
    if (_polyMesh->IsTriangleValid(t)) triangles.Append(t);
  if (!PreProcess(triangles)) return FALSE;
  // The whole mesh keeps no faces table.
  _Faces->Clear();
  return TRUE;
}

void MoxCldMeshOptimizeOper::CountEdgesWithin(MoxCldMeshOptimizePass& ioPass) const {
  const double low = _MinimumEdgeLength * _MinimumEdgeLength, high = _MaximumEdgeLength * _MaximumEdgeLength;
  ioPass.edges = ioPass.edgesWithin = 0;
  for (MoxCldPolyEdge* e = _Edges.Next(nullptr); e; e = _Edges.Next(e)) {
    // Measured on the mesh, not taken from the edge's data. With limits 0.5 and 2 the squares 0.25
    // and 4 are compared, both inclusive.
    const double sum = MoxCldFloatSquaredDistance(*_polyMesh, e->GetVertexA(), e->GetVertexB());
    ++ioPass.edges;
    if (sum >= low && sum <= high) ++ioPass.edgesWithin;
  }
}

bool MoxCldMeshOptimizeOper::RunRound(int iRound, MoxHashTableOfInt* iFaces, MoxCldMeshOptimizePass& oPass) {
  MoxCldPolyEdgeListCollapseOper collapse;
  MoxCldPolyEdgeListRefineOper refine;
  MoxCldPolyEdgeListFlipOper flip;
  collapse.SetThreshold(_MinimumEdgeLength * _MinimumEdgeLength);
  collapse.SetLongestSquaredEdge(_MaximumEdgeLength * _MaximumEdgeLength);
  // A mesh with a box diagonal of 300 has scale 2, which brings it to 600, so the limit is 0.0005
  // in its own units.
  collapse.SetMinimumTriangleEdgeLength(0.001 / _WorkingScale);
  refine.SetThreshold(_MaximumEdgeLength * _MaximumEdgeLength);
  flip.SetThreshold(_FlipAngle);
  MoxCldPolyEdgeListProcessOper* const passes[3] = {&collapse, &refine, &flip};
  // Flips keep triangle numbers: the faces table needs no update.
  MoxHashTableOfInt* const tables[3] = {iFaces, iFaces, nullptr};
  int* const counters[3] = {&oPass.collapses, &oPass.splits, &oPass.flips};
  for (int j = 0; j < 3; ++j) {
    MoxRef<MoxQalProgressBar> bar;
    if (_Callback) {
      // With a limit of 10 rounds each pass owns 100 / 30, about 3.33 percent; the flip pass of
      // round index 2 runs from 26.7 to 30.
      const double share = 100.0 / (3.0 * _PassLimit);
      bar.Reset(new MoxQalProgressBar(_Callback, share * (3 * iRound + j), share * (3 * iRound + j + 1)));
      if (!bar->SetProgress(0.0, 1.0, 0, kPassNames[j])) return false;
    }
    passes[j]->SetCallback(bar.Get());
    const unsigned char complete = passes[j]->Run(_polyMesh, &_Edges, _SourceVertices, tables[j]);
    *counters[j] = passes[j]->GetCounter();
    // The counter is stored before this test, so the edits of a stopped pass are still reported.
    if (!complete) return false;
  }
  return true;
}

unsigned char MoxCldMeshOptimizeOper::RunPasses(MoxHashTableOfInt* iFaces) {
  _Passes.clear();
  for (int round = 0; round < _PassLimit; ++round) {
    MoxCldMeshOptimizePass pass;
    const bool complete = RunRound(round, iFaces, pass);
    CountEdgesWithin(pass);
    _Passes.push_back(pass);
    if (!complete) return FALSE;
    // Only flips decide: a round that collapsed or split edges but flipped none is the last.
    // Meeting the round limit still answers TRUE.
    if (pass.flips == 0) break;
  }
  return TRUE;
}

void MoxCldMeshOptimizeOper::CollectFaces(MoxRawCollint& oTriangles) const {
  oTriangles.RemoveAll();
  for (int* t = _Faces->GetTheNext(nullptr); t; t = _Faces->GetTheNext(t))
    if (_polyMesh->IsTriangleValid(*t)) oTriangles.Append(*t);
  std::sort(oTriangles.begin(), oTriangles.end());
}

unsigned char MoxCldMeshOptimizeOper::Run() {
  _Passes.clear();
  if (!_polyMesh || !_SourceVertices || !_Faces) return FALSE;
  // Lives until the function returns, so the early FALSE below also restores the mesh's state.
  OptimizedState optimized(_polyMesh);
  _WorkingScale = MoxCldWorkingScale(_polyMesh);
  if (!PreProcess()) return FALSE;
  const unsigned char result = RunPasses(nullptr);
  // Also reached after a stopped run, since the passes done may have changed the mesh.
  _polyMesh->NotifyChanged();
  return result;
}

unsigned char MoxCldMeshOptimizeOper::Run(const MoxRawCollint& iTriangles, MoxRawCollint& oResultTriangles) {
  _Passes.clear();
  // Emptied before the selection is read, so the two arguments must be different lists.
  oResultTriangles.RemoveAll();
  if (!_polyMesh || !_SourceVertices || !_Faces) return FALSE;
  OptimizedState optimized(_polyMesh);
  _WorkingScale = MoxCldWorkingScale(_polyMesh);
  if (!PreProcess(iTriangles)) return FALSE;
  const unsigned char result = RunPasses(_Faces);
  CollectFaces(oResultTriangles);
  _polyMesh->NotifyChanged();
  return result;
}
