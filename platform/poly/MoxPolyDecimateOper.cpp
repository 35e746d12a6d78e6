#include "MoxPolyDecimateOper.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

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
  std::vector<unsigned char> selected(static_cast<size_t>(nbPoints) + 1, 0);
  for (int v : iVertices)
    if (v >= 1 && v <= nbPoints) selected[v] = 1;
  MoxRawCollint triangles;
  const int highest = mesh->GetNbTriangles(TRUE);
  for (int t = 1; t <= highest; ++t) {
    int c[3];
    if (mesh->GetTriangle(t, c) && selected[c[0]] && selected[c[1]] && selected[c[2]]) triangles.Append(t);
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
  std::sort(triangles.begin(), triangles.end());
  triangles.RemoveDuplicates();
  return Decimate(triangles, true, &oDecimatedTriangles);
}

HRESULT MoxPolyDecimateOper::Decimate(const MoxRawCollint& iTriangles, bool iLockBorder,
                                      MoxRawCollint* oSurvivors) {
  MoxCldPolygon* mesh = GetMesh() ? GetMesh()->GetCldPolygon() : nullptr;
  _nbBefore = _nbAfter = iTriangles.Size();
  if (!mesh || _stoppingCriterion == 3) return E_FAIL;
  MoxQalProgressBar* callback = GetCallback();
  if (callback && !callback->SetProgress(0.0, 100.0)) return E_FAIL;

  // The sub-mesh: local vertex numbers from 0, float positions.
  const int nbPoints = mesh->GetNbPoints(TRUE);
  std::vector<int> local(static_cast<size_t>(nbPoints) + 1, -1);
  std::vector<int> global;
  std::vector<float> positions;
  std::vector<unsigned int> indices;
  indices.reserve(3 * static_cast<size_t>(iTriangles.Size()));
  for (int t : iTriangles) {
    int c[3];
    mesh->GetTriangle(t, c);
    for (int v : c) {
      if (local[v] < 0) {
        local[v] = static_cast<int>(global.size());
        global.push_back(v);
        float xyz[3];
        mesh->GetFloatPoint(v, xyz);
        positions.insert(positions.end(), xyz, xyz + 3);
      }
      indices.push_back(static_cast<unsigned int>(local[v]));
    }
  }
  const size_t nbTriangles = static_cast<size_t>(iTriangles.Size());
  size_t target = nbTriangles;
  float targetError = FLT_MAX;
  if (_stoppingCriterion == 0) {
    const double share = std::min(std::max(_percentage, 0.0), 100.0) / 100.0;
    target = static_cast<size_t>(std::floor(static_cast<double>(nbTriangles) * (1.0 - share) + 0.5));
  } else if (_stoppingCriterion == 1) {
    target = std::min(nbTriangles, static_cast<size_t>(std::max(_triangleCount, 0)));
  } else {
    target = 0;
    const float scale = global.empty() ? 0.0f : meshopt_simplifyScale(positions.data(), global.size(), 12);
    targetError = scale > 0.0f ? static_cast<float>(_chordalDeviation / scale) : 0.0f;
  }
  if (target >= nbTriangles || nbTriangles == 0) {
    if (oSurvivors) oSurvivors->Append(iTriangles);
    if (callback) callback->SetProgress(100.0, 100.0);
    return S_OK;
  }
  const unsigned int options = (iLockBorder || _freezeBoundary) ? static_cast<unsigned int>(meshopt_SimplifyLockBorder) : 0u;
  std::vector<unsigned int> result(indices.size());
  float error = 0.0f;
  const size_t count = meshopt_simplify(result.data(), indices.data(), indices.size(), positions.data(),
                                        global.size(), 12, 3 * target, targetError, options, &error);
  std::vector<unsigned int>().swap(indices);

  // Survivors take the lowest triangle numbers, in order; the rest go.
  const size_t kept = count / 3;
  for (size_t j = 0; j < kept; ++j) {
    const int c[3] = {global[result[3 * j]], global[result[3 * j + 1]], global[result[3 * j + 2]]};
    mesh->SetTriangle(iTriangles[static_cast<int>(j) + 1], c);
    if (oSurvivors) oSurvivors->Append(iTriangles[static_cast<int>(j) + 1]);
  }
  for (size_t j = kept; j < nbTriangles; ++j) mesh->RemoveTriangle(iTriangles[static_cast<int>(j) + 1]);
  for (int v : global)
    if (!mesh->IsAVertex(v)) mesh->RemoveVertex(v);
  mesh->NotifyChanged();
  _nbAfter = static_cast<int>(kept);
  if (callback) callback->SetProgress(100.0, 100.0);
  return S_OK;
}
