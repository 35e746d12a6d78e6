/*
 * Thins out a triangle mesh in place: a set of triangles is copied into flat arrays, simplified by
 * meshoptimizer, and the answer is written back over the same triangle numbers. The three run
 * methods differ in how they gather that set and in whether its border is locked, then meet in
 * Decimate. Decimate builds the SubMesh, asks TargetTriangleCount when to stop, simplifies, and
 * lets Apply edit the mesh. Apply is the one step that edits it, so a run that fails earlier
 * leaves the mesh as it was. Mesh numbers start at 1, sub-mesh numbers at 0.
 */
#include "MoxPolyDecimateOper.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "MoxBuffer.h"
#include "MoxCldPolygon.h"
#include "MoxIPolyMesh.h"
#include "MoxPolyBarCollapseOper.h"
#include "MoxQalProgressBar.h"

MoxPolyDecimateOper::MoxPolyDecimateOper(MoxPolyBarCollapseOper* iCollapse) : _collapse(iCollapse) {
  if (_collapse) _collapse->AddRef();
}

MoxPolyDecimateOper::~MoxPolyDecimateOper() {
  if (_collapse) _collapse->Release();
}

HRESULT MoxPolyDecimateOper::Run() {
  MoxCldPolygon* mesh = GetMesh() ? GetMesh()->GetCldPolygon() : nullptr;
  if (!mesh) return E_FAIL;
  MoxRawCollint triangles;
  const int highest = mesh->GetNbTriangles(TRUE);
  triangles.Reserve(mesh->GetNbTriangles(FALSE));
  for (int t = 1; t <= highest; ++t)
    if (mesh->IsTriangleValid(t)) triangles.Append(t);
  return Decimate(triangles, false, nullptr);
}

HRESULT MoxPolyDecimateOper::RunOnSelectedVertices(const MoxRawCollint& iVertices) {
  MoxCldPolygon* mesh = GetMesh() ? GetMesh()->GetCldPolygon() : nullptr;
  if (!mesh) return E_FAIL;
  const int nbPoints = mesh->GetNbPoints(TRUE);
  MoxBuffer<unsigned char> selected;
  // Slot 0 stays unused so that vertex numbers index the flags directly; listed numbers outside
  // 1..nbPoints are ignored by the loop below.
  if (!selected.Assign(static_cast<size_t>(nbPoints) + 1, 0)) return E_FAIL;
  for (int v : iVertices)
    if (v >= 1 && v <= nbPoints) selected[static_cast<size_t>(v)] = 1;
  MoxRawCollint triangles;
  const int highest = mesh->GetNbTriangles(TRUE);
  for (int t = 1; t <= highest; ++t) {
    int c[3];
    // GetTriangle has to come first: the corners are looked up only once it has filled them.
    if (mesh->GetTriangle(t, c) && selected[static_cast<size_t>(c[0])] && selected[static_cast<size_t>(c[1])] &&
        selected[static_cast<size_t>(c[2])])
      triangles.Append(t);
  }
  return Decimate(triangles, true, nullptr);
}

HRESULT MoxPolyDecimateOper::RunOnSelectedTriangles(const MoxRawCollint& iTriangles,
                                                    MoxRawCollint& oDecimatedTriangles) {
  oDecimatedTriangles.RemoveAll();
  MoxCldPolygon* mesh = GetMesh() ? GetMesh()->GetCldPolygon() : nullptr;
  if (!mesh) return E_FAIL;
  MoxRawCollint triangles;
  for (int t : iTriangles)
    if (mesh->IsTriangleValid(t)) triangles.Append(t);
  // Apply hands out numbers in list order and a triangle listed twice would enter the sub-mesh
  // twice, so {7, 3, 7} has to become 3, 7.
  std::sort(triangles.begin(), triangles.end());
  triangles.RemoveDuplicates();
  return Decimate(triangles, true, &oDecimatedTriangles);
}

// The triangles as the simplifier takes them: local vertex numbers from 0,
// float positions. All of it allocated without throwing.
struct MoxPolyDecimateOper::SubMesh {
  MoxBuffer<int> global;            // local -> mesh vertex number
  MoxBuffer<float> positions;       // 3 per local vertex
  MoxBuffer<unsigned int> indices;  // 3 per triangle

  bool Build(MoxCldPolygon& iMesh, const MoxRawCollint& iTriangles) {
    const size_t nbCorners = 3 * static_cast<size_t>(iTriangles.Size());
    const size_t nbPoints = static_cast<size_t>(iMesh.GetNbPoints(TRUE));
    // Distinct vertices can exceed neither the corners nor the mesh's points: 2 triangles of a
    // 1000-point mesh need room for 6.
    const size_t most = nbCorners < nbPoints ? nbCorners : nbPoints;
    MoxBuffer<int> local;
    if (!local.Assign(nbPoints + 1, -1) || !global.Reserve(most) || !positions.Reserve(3 * most) ||
        !indices.Reserve(nbCorners))
      return false;
    for (int t : iTriangles) {
      int c[3];
      iMesh.GetTriangle(t, c);
      for (int v : c) {
        int& number = local[static_cast<size_t>(v)];
        // -1 marks a vertex not met yet. Triangles (5, 9, 2) and (9, 5, 7) number 5, 9, 2, 7 as 0,
        // 1, 2, 3 and give the indices 0 1 2 1 0 3.
        if (number < 0) {
          number = static_cast<int>(global.size());
          float xyz[3];
          iMesh.GetFloatPoint(v, xyz);
          global.Append(v);  // reserved: cannot fail
          positions.Append(xyz, 3);
        }
        indices.Append(static_cast<unsigned int>(number));
      }
    }
    return true;
  }
};

size_t MoxPolyDecimateOper::TargetTriangleCount(const SubMesh& iSub, size_t iNbTriangles, float& oTargetError) const {
  oTargetError = FLT_MAX;
  if (_stoppingCriterion == 0) {
    // Rounds to the nearest count: removing 30 percent of 1001 triangles leaves floor(700.7 + 0.5)
    // = 701. The error stays at FLT_MAX, so the count decides.
    const double share = std::min(std::max(_percentage, 0.0), 100.0) / 100.0;
    return static_cast<size_t>(std::floor(static_cast<double>(iNbTriangles) * (1.0 - share) + 0.5));
  }
  if (_stoppingCriterion == 1) return std::min(iNbTriangles, static_cast<size_t>(std::max(_triangleCount, 0)));
  // The simplifier measures error relative to the extent of the positions (12 is the byte stride
  // of three floats), so a deviation of 0.1 on an extent of 50 becomes 0.002. The count of 0
  // returned below leaves that error as the limit. A zero extent gives a zero error rather than a
  // division by zero.
  const float scale = iSub.global.empty() ? 0.0f : meshopt_simplifyScale(iSub.positions.data(), iSub.global.size(), 12);
  oTargetError = scale > 0.0f ? static_cast<float>(_chordalDeviation / scale) : 0.0f;
  return 0;
}

// Survivors take the lowest triangle numbers, in order; the rest go, and so
// do the vertices left without a triangle.
void MoxPolyDecimateOper::Apply(MoxCldPolygon& ioMesh, const SubMesh& iSub, const unsigned int* iResult, size_t iKept,
                                const MoxRawCollint& iTriangles, MoxRawCollint* oSurvivors) {
  const size_t nbTriangles = static_cast<size_t>(iTriangles.Size());
  // With triangles 4, 7, 9 and two kept, 4 and 7 are rewritten and 9 is removed. The corners come
  // from the sub-mesh's copy, so overwriting a triangle loses nothing still needed.
  for (size_t j = 0; j < iKept; ++j) {
    const int c[3] = {iSub.global[iResult[3 * j]], iSub.global[iResult[3 * j + 1]], iSub.global[iResult[3 * j + 2]]};
    ioMesh.SetTriangle(iTriangles[static_cast<int>(j) + 1], c);
    if (oSurvivors) oSurvivors->Append(iTriangles[static_cast<int>(j) + 1]);
  }
  for (size_t j = iKept; j < nbTriangles; ++j) ioMesh.RemoveTriangle(iTriangles[static_cast<int>(j) + 1]);
  // Has to follow the removals, since until then a dropped vertex may still belong to an old
  // triangle.
  for (int v : iSub.global)
    if (!ioMesh.IsAVertex(v)) ioMesh.RemoveVertex(v);
  ioMesh.NotifyChanged();
}

HRESULT MoxPolyDecimateOper::Decimate(const MoxRawCollint& iTriangles, bool iLockBorder, MoxRawCollint* oSurvivors) {
  MoxCldPolygon* mesh = GetMesh() ? GetMesh()->GetCldPolygon() : nullptr;
  // Both counts are set before the first exit, so a failed run reports no reduction.
  _nbBefore = _nbAfter = iTriangles.Size();
  if (!mesh || _stoppingCriterion == 3) return E_FAIL;
  MoxQalProgressBar* callback = GetCallback();
  if (callback && !callback->SetProgress(0.0, 100.0)) return E_FAIL;
  SubMesh sub;
  if (!sub.Build(*mesh, iTriangles)) return E_FAIL;  // out of memory: the mesh is unchanged
  const size_t nbTriangles = static_cast<size_t>(iTriangles.Size());
  float targetError = FLT_MAX;
  const size_t target = TargetTriangleCount(sub, nbTriangles, targetError);
  // Nothing to remove: the whole set survives and the mesh is not touched or notified.
  if (target >= nbTriangles || nbTriangles == 0) {
    if (oSurvivors) oSurvivors->Append(iTriangles);
    if (callback) callback->SetProgress(100.0, 100.0);
    return S_OK;
  }
  const unsigned int options = (iLockBorder || _freezeBoundary) ? static_cast<unsigned int>(meshopt_SimplifyLockBorder)
                                                                : 0u;
  MoxBuffer<unsigned int> result;
  // Sized for the worst case, as the simplifier may need room for as many indices as it was given.
  if (!result.Assign(sub.indices.size(), 0u)) return E_FAIL;
  float error = 0.0f;
  // Targets and answers are counted in indices, three per triangle. The answer can stay above the
  // target when locked borders or the topology block further contractions.
  const size_t count = meshopt_simplify(result.data(), sub.indices.data(), sub.indices.size(), sub.positions.data(),
                                        sub.global.size(), 12, 3 * target, targetError, options, &error);
  const size_t kept = count / 3;
  Apply(*mesh, sub, result.data(), kept, iTriangles, oSurvivors);
  _nbAfter = static_cast<int>(kept);
  if (callback) callback->SetProgress(100.0, 100.0);
  return S_OK;
}
