// The run of the stitching operator: work copies of the inputs, the choice
// of the main mesh, the hole points, the loop over hole pairs and the merge.
// The matching of two loops and the fans are in MoxCldMeshMeshStitchHole.cpp.
#include "MoxCldMeshMeshStitchOper.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "MoxCldBody.h"
#include "MoxCldMeshHoleSet.h"
#include "MoxCldMeshMeshStitchInfo.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldStitchEdgeIndex.h"
#include "MoxCldTolerances.h"
#include "MoxCldTraces.h"
#include "MoxFatalError.h"
#include "MoxGeoFactory.h"
#include "MoxQalProgressBar.h"
#include "MoxTrace.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshMeshStitchOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldMeshMeshStitchOper::MoxCldMeshMeshStitchOper(MoxGeoFactory* iFactory) : _pGeoFactory(iFactory) {
  if (_pGeoFactory) _pGeoFactory->AddRef();
  _tolerance = MoxCldTolerances::TolG0(_pGeoFactory);
  _squareTolerance = _tolerance * _tolerance;
}

MoxCldMeshMeshStitchOper::~MoxCldMeshMeshStitchOper() {
  RemoveWorkObjs(_pResCldBody);
  _pResMesh = nullptr;
  MoxRelease(_pGeoFactory);
}

void MoxCldMeshMeshStitchOper::SetHoles(const MoxMathSetOfPoints& iPoints, const MoxRawCollint& iFlags) {
  _HolePts = iPoints;
  _HolePtFlags = iFlags;
}

void MoxCldMeshMeshStitchOper::GetResult(MoxCldBody*& oCldBody) {
  MOX_ASSERT(oCldBody == NULL);
  oCldBody = _pResCldBody;
  _pResCldBody = nullptr;
  _pResMesh = nullptr;
}

// Everything a run derives starts afresh: a second run on one operator gives
// what a new operator gives (only the factory and the hole points stay).
void MoxCldMeshMeshStitchOper::ResetRun(double iTolerance) {
  RemoveWorkObjs(_pResCldBody);
  _pResMesh = nullptr;
  _stitched = false;
  _orientation = 0;
  _MainHoleIndices = MoxRawCollint();
  _SubHoleIndices = MoxRawCollint();
  _CorrSubVrts = MoxRawCollint();
  _CorrMainVrts = MoxRawCollint();
  _stitchedPairs.clear();
  _mainInput = 0;
  _nbNewMainVertices = _nbNewSubVertices = 0;
  _largestMove = 0.0;
  if (iTolerance > 0.0) {
    _tolerance = iTolerance;
    _squareTolerance = iTolerance * iTolerance;
  }
}

MoxBoolean MoxCldMeshMeshStitchOper::Run(MoxCldBody* iBody1, MoxCldBody* iBody2, double iTolerance) {
  return RunOnInputs(iBody1, iBody2, iTolerance, false);
}

MoxBoolean MoxCldMeshMeshStitchOper::Run(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2, double iTolerance) {
  return RunOnInputs(iMesh1, iMesh2, iTolerance, true);
}

namespace {
MoxCldPolygon* MeshOf(MoxCldBody* iBody) { return iBody->GetFirstPolygon(); }
MoxCldPolygon* MeshOf(MoxCldPolygon* iMesh) { return iMesh; }
int TrianglesOf(MoxCldPolygon* iMesh) { return iMesh ? iMesh->GetNbTriangles(FALSE) : 0; }
}  // namespace

template <class Input>
MoxBoolean MoxCldMeshMeshStitchOper::RunOnInputs(Input* iInput1, Input* iInput2, double iTolerance,
                                                 bool iUseHolePoints) {
  ResetRun(iTolerance);
  if (!iInput1 || !iInput2 || !(iTolerance > 0.0)) return FALSE;
  MOX_ASSERT(_pGeoFactory != NULL);
  // The copy that will take the other one in gets room for it at once.
  const bool firstIsMain = TrianglesOf(MeshOf(iInput1)) > TrianglesOf(MeshOf(iInput2));
  MoxCldBody *body1 = nullptr, *body2 = nullptr;
  MoxCldPolygon *mesh1 = nullptr, *mesh2 = nullptr;
  if (CreateWorkObjs(iInput1, firstIsMain ? MeshOf(iInput2) : nullptr, body1, mesh1) == 0 ||
      CreateWorkObjs(iInput2, firstIsMain ? nullptr : MeshOf(iInput1), body2, mesh2) == 0) {
    RemoveWorkObjs(body1);
    RemoveWorkObjs(body2);
    return FALSE;
  }
  return RunOnWorkObjs(body1, mesh1, body2, mesh2, iUseHolePoints);
}

int MoxCldMeshMeshStitchOper::CreateWorkObjs(MoxCldBody* iBody, MoxCldPolygon* iRoomFor, MoxCldBody*& oWorkBody,
                                             MoxCldPolygon*& oWorkMesh) {
  MoxCldPolygon* mesh = iBody ? iBody->GetFirstPolygon() : nullptr;
  if (!mesh) return 0;
  return CreateWorkObjs(mesh, iRoomFor, oWorkBody, oWorkMesh);
}

int MoxCldMeshMeshStitchOper::CreateWorkObjs(MoxCldPolygon* iMesh, MoxCldPolygon* iRoomFor, MoxCldBody*& oWorkBody,
                                             MoxCldPolygon*& oWorkMesh) {
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  iMesh->GetArrays(nbPoints, xyz, nbTriangles, corners);
  // Room for the other mesh and the fans along the seams (a few percent).
  const int extraPoints = iRoomFor ? iRoomFor->GetNbPoints(TRUE) + iRoomFor->GetNbPoints(TRUE) / 32 : 0;
  const int extraTriangles = iRoomFor ? iRoomFor->GetNbTriangles(FALSE) + iRoomFor->GetNbTriangles(FALSE) / 32 : 0;
  oWorkBody = _pGeoFactory->CreateWorkBody(&oWorkMesh, nbPoints + extraPoints, nbTriangles + extraTriangles);
  const int copied = oWorkMesh->AddArrays(nbPoints, xyz, nbTriangles, corners);
  std::free(xyz);
  std::free(corners);
  oWorkMesh->CompleteUpdate();
  return copied;
}

void MoxCldMeshMeshStitchOper::RemoveWorkObjs(MoxCldBody*& ioWorkBody) {
  if (!ioWorkBody) return;
  _pGeoFactory->Remove(ioWorkBody, 0);
  ioWorkBody = nullptr;
}

MoxBoolean MoxCldMeshMeshStitchOper::RunOnWorkObjs(MoxCldBody* iWorkBody1, MoxCldPolygon* iWorkMesh1,
                                                   MoxCldBody* iWorkBody2, MoxCldPolygon* iWorkMesh2,
                                                   bool iUseHolePoints) {
  if (iUseHolePoints && _HolePts.GetNumberOfPoints() > 0) CompHoleIndex(iWorkMesh1, iWorkMesh2);
  // The larger mesh takes the smaller one in; on a tie the second input.
  MoxCldBody *mainBody = iWorkBody2, *subBody = iWorkBody1;
  MoxCldPolygon *mainMesh = iWorkMesh2, *subMesh = iWorkMesh1;
  _mainInput = 2;
  if (iWorkMesh1->GetNbTriangles(FALSE) > iWorkMesh2->GetNbTriangles(FALSE)) {
    std::swap(mainBody, subBody);
    std::swap(mainMesh, subMesh);
    _mainInput = 1;
  } else {
    std::swap(_MainHoleIndices, _SubHoleIndices);
  }

  mainMesh->Optimize();
  subMesh->Optimize();
  const MoxBoolean stitched = StitchMeshes(mainMesh, subMesh);
  mainMesh->ReleaseOptimization();
  subMesh->ReleaseOptimization();

  MoxTrace& trace = MoxCldTraces::Operators();
  if (trace.IsActive())
    trace.TraPrint("MoxCldMeshMeshStitchOper: %d pairs of holes stitched, %d welds, %d + %d new vertices%s\n",
                   static_cast<int>(_stitchedPairs.size()), _CorrSubVrts.Size(), _nbNewMainVertices,
                   _nbNewSubVertices, stitched ? "" : ", no result");
  if (stitched) {
    MergeMesh(mainMesh, subMesh);
    _pResCldBody = mainBody;
    _pResMesh = mainMesh;
    RemoveWorkObjs(subBody);
    return TRUE;
  }
  RemoveWorkObjs(mainBody);
  RemoveWorkObjs(subBody);
  return FALSE;
}

namespace {
// The hole of iHoles whose points (closing one excepted) come nearest to
// iPoint; the first reaching the minimum wins. 0 when there is no hole.
int NearestHole(const MoxCldMeshHoleSet& iHoles, const MoxMathPoint& iPoint) {
  int best = 0;
  double bestDistance2 = 0.0;
  for (int k = 1; k <= iHoles.GetNbHoles(); ++k) {
    const MoxCldMeshHole& hole = iHoles.GetHole(k);
    for (int i = 1; i < hole.GetNbPoints(); ++i) {
      const double d2 = iPoint.SquareDistanceTo(hole.GetPoint(i));
      if (best == 0 || d2 < bestDistance2) {
        best = k;
        bestDistance2 = d2;
      }
    }
  }
  return best;
}

void AppendOnce(MoxRawCollint& ioList, int iValue) {
  if (iValue != 0 && !ioList.Locate(iValue)) ioList.Append(iValue);
}
}  // namespace

// Main list: holes of the first input; sub list: of the second (swapped
// with the meshes when the second input becomes the main one).
void MoxCldMeshMeshStitchOper::CompHoleIndex(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2) {
  const int numPts = _HolePts.GetNumberOfPoints();
  MOX_ASSERT(numPts == _HolePtFlags.Size());
  const MoxCldMeshHoleSet holes1(*iMesh1), holes2(*iMesh2);
  for (int p = 0; p < numPts; ++p) {
    if (_HolePtFlags[p + 1] == 1)
      AppendOnce(_MainHoleIndices, NearestHole(holes1, _HolePts.GetPoint(p)));
    else
      AppendOnce(_SubHoleIndices, NearestHole(holes2, _HolePts.GetPoint(p)));
  }
}

namespace {
// The holes to try: the listed ones (those that exist), or all of them.
std::vector<int> HolesToTry(const MoxRawCollint& iListed, const MoxCldMeshHoleSet& iHoles) {
  std::vector<int> holes;
  if (iListed.Size() == 0) {
    for (int k = 1; k <= iHoles.GetNbHoles(); ++k) holes.push_back(k);
  } else {
    for (int k : iListed)
      if (k >= 1 && k <= iHoles.GetNbHoles()) holes.push_back(k);
  }
  return holes;
}

bool Stitchable(const MoxCldMeshHole& iHole) {
  return iHole.IsValid() && iHole.IsClosed() && iHole.GetNbPoints() >= 3;
}

// A sub loop with its edge index, built once and matched against every main loop.
struct SubLoop {
  int hole = 0;
  MoxCldMeshMeshStitchInfo info;
  std::unique_ptr<MoxCldStitchEdgeIndex> edges;
};
}  // namespace

MoxBoolean MoxCldMeshMeshStitchOper::StitchMeshes(MoxCldPolygon* iMainMesh, MoxCldPolygon* iSubMesh) {
  _mainMesh = iMainMesh;
  _subMesh = iSubMesh;
  const MoxCldMeshHoleSet mainHoles(*iMainMesh), subHoles(*iSubMesh);
  const std::vector<int> mainTry = HolesToTry(_MainHoleIndices, mainHoles);
  const std::vector<int> subTry = HolesToTry(_SubHoleIndices, subHoles);

  std::vector<SubLoop> subLoops;
  subLoops.reserve(subTry.size());
  for (int k : subTry) {
    if (!Stitchable(subHoles.GetHole(k))) continue;
    subLoops.emplace_back();
    subLoops.back().hole = k;
    subLoops.back().info.Fill(*iSubMesh, subHoles.GetHole(k));
    subLoops.back().edges.reset(new MoxCldStitchEdgeIndex(subLoops.back().info._positions, _tolerance));
  }

  MoxQalProgressBar* progress = GetCallback();
  const double nbPairs = static_cast<double>(mainTry.size()) * static_cast<double>(subLoops.size());
  double pair = 0.0;
  MoxCldMeshMeshStitchInfo mainInfo;
  MoxBoolean result = TRUE;
  for (size_t a = 0; a < mainTry.size() && result; ++a) {
    const MoxCldMeshHole& mainHole = mainHoles.GetHole(mainTry[a]);
    if (!Stitchable(mainHole)) {
      pair += static_cast<double>(subLoops.size());
      continue;
    }
    mainInfo.Fill(*iMainMesh, mainHole);
    for (size_t b = 0; b < subLoops.size() && result; ++b, pair += 1.0) {
      if (progress && !progress->SetProgress(pair, nbPairs, 0, "stitching")) {
        result = FALSE;
        break;
      }
      SubLoop& sub = subLoops[b];
      // Loops whose boxes are farther apart than the tolerance match nowhere.
      if (!mainInfo.GetBox().IsIntersecting(sub.info.GetBox(), _tolerance)) continue;
      mainInfo.ResetImages();
      sub.info.ResetImages();
      if (!CompStitchInfo(mainInfo, sub.info, *sub.edges)) continue;
      _stitched = true;
      _stitchedPairs.push_back({mainTry[a], sub.hole, mainInfo.GetNbPoints(), sub.info.GetNbPoints()});
      if (!StitchHole(iSubMesh, mainInfo, sub.info)) result = FALSE;
    }
  }
  _mainMesh = _subMesh = nullptr;
  return result && _stitched ? TRUE : FALSE;
}

void MoxCldMeshMeshStitchOper::MergeMesh(MoxCldPolygon* iMainMesh, MoxCldPolygon* iSubMesh) {
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  iSubMesh->GetArrays(nbPoints, xyz, nbTriangles, corners);
  // Welded sub vertices name main vertices (negated here); the others are
  // added in order, numbered after the main mesh's points.
  std::vector<int> toMain(static_cast<size_t>(nbPoints) + 1, 0);
  for (int k = 1; k <= _CorrSubVrts.Size(); ++k) toMain[_CorrSubVrts[k]] = -_CorrMainVrts[k];
  std::vector<double> added;
  int nbAdded = 0;
  for (int v = 1; v <= nbPoints; ++v) {
    if (toMain[v] != 0 || !iSubMesh->IsAVertex(v)) continue;
    toMain[v] = ++nbAdded;
    added.insert(added.end(), &xyz[3 * (v - 1)], &xyz[3 * v]);
  }
  // In bulk: the triangles with only added corners; one by one: the seam's.
  std::vector<int> inside, seam;
  for (int t = 0; t < nbTriangles; ++t) {
    int c[3] = {toMain[corners[3 * t]], toMain[corners[3 * t + 1]], toMain[corners[3 * t + 2]]};
    if (_orientation == -1) std::swap(c[0], c[2]);
    std::vector<int>& list = c[0] > 0 && c[1] > 0 && c[2] > 0 ? inside : seam;
    list.insert(list.end(), c, c + 3);
  }
  const int base = iMainMesh->GetNbPoints(TRUE);
  iMainMesh->AddArrays(nbAdded, added.data(), static_cast<int>(inside.size() / 3), inside.data());
  for (size_t k = 0; k < seam.size(); k += 3) {
    int c[3];
    for (int j = 0; j < 3; ++j) c[j] = seam[k + j] < 0 ? -seam[k + j] : base + seam[k + j];
    iMainMesh->AddTriangle(c);
  }
  std::free(xyz);
  std::free(corners);
  iMainMesh->CompleteUpdate();
  iMainMesh->NotifyChanged();
}
