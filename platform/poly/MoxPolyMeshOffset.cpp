/*
 * Makes a surface at a given distance from an input mesh with a voxel engine and puts it in place
 * of the output mesh's content. Run copies the input into an Input, settles the voxel size (given
 * outright or derived from a level), turns away grids that are too large, calls the engine, may
 * drop small pieces and ends in ReplaceContent. GetSizeLevel and GetVoxelSize go through the same
 * size helpers, so their answers match what Run uses. Each error exit of Run comes before the
 * output is edited, and the input is not read after that point.
 */
#include "MoxPolyMeshOffset.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numeric>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxIPolyMesh.h"
#include "MoxPolyOffsetEngine.h"
#include "MoxQalProgressBar.h"

namespace {
// Shared by all operators of the process; atomic, so one thread may set it while another starts a
// run.
std::atomic<int> gThreadLimit{1};

// Output triangles per squared voxel of surface: a plane crossing a grid
// cuts about 1.5 cells per voxel of its area, and each cell gives 2 triangles.
const double kTrianglesPerCell = 3.0;
// The level at which the output is expected to have as many triangles as the reference count. One
// level up doubles the triangles and divides the voxel size by the square root of 2.
const int kReferenceLevel = 12;
// Small inputs are measured against this many triangles, so that their
// levels name useful resolutions and level 16 stays far from a small grid.
const double kSmallestReference = 65536.0;
// Four levels above the reference means 16 times its triangles, which is 1,048,576 for the
// smallest reference.
const int kRefusedLevel = 16;

// What the input holds, read once per query or run.
struct Input {
  MoxPolyOffsetMesh soup;  // positions relative to origin
  double origin[3] = {0, 0, 0};
  double area = 0.0;
  double extent = 0.0;  // longest side of the box of the used points
  int nbTriangles = 0;
};

double TriangleArea(const MoxMathPoint& a, const MoxMathPoint& b, const MoxMathPoint& c) {
  const MoxMathVector ab = b - a, ac = c - a;
  return 0.5 * (ab ^ ac).Norm();
}

// The valid triangles, their area and box; with iKeepSoup also their points
// (numbered in order of first use) and corners.
void ReadInput(MoxCldPolygon* iMesh, bool iKeepSoup, Input& oInput) {
  // The highest number in use, not the count: numbers may have gaps, which GetTriangle reports by
  // failing in the loop below.
  const int highest = iMesh->GetNbTriangles(TRUE);
  std::vector<int> local(static_cast<size_t>(iMesh->GetNbPoints(TRUE)) + 1, -1);
  std::vector<int> used;
  std::vector<MoxMathPoint> positions;
  if (iKeepSoup) oInput.soup.corners.reserve(3 * static_cast<size_t>(iMesh->GetNbTriangles(FALSE)));
  for (int t = 1; t <= highest; ++t) {
    int c[3];
    if (!iMesh->GetTriangle(t, c)) continue;
    MoxMathPoint p[3];
    for (int k = 0; k < 3; ++k) {
      iMesh->GetPoint(c[k], p[k]);
      // First use gives a point its local number, so points without a valid triangle enter neither
      // the soup nor the box.
      if (local[c[k]] < 0) {
        local[c[k]] = static_cast<int>(used.size());
        used.push_back(c[k]);
        positions.push_back(p[k]);
      }
      if (iKeepSoup) oInput.soup.corners.push_back(static_cast<unsigned>(local[c[k]]));
    }
    oInput.area += TriangleArea(p[0], p[1], p[2]);
    ++oInput.nbTriangles;
  }
  // Without a valid triangle the origin and extent stay 0, and callers go by nbTriangles.
  if (positions.empty()) return;
  double lo[3], hi[3];
  for (int k = 0; k < 3; ++k) lo[k] = hi[k] = positions[0][k];
  for (const MoxMathPoint& p : positions)
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  for (int k = 0; k < 3; ++k) {
    // Coordinates relative to the box centre keep the float soup precise
    // for scans far from the origin.
    oInput.origin[k] = 0.5 * (lo[k] + hi[k]);
    oInput.extent = std::max(oInput.extent, hi[k] - lo[k]);
  }
  if (!iKeepSoup) return;
  // The subtraction is done in double before narrowing. Near 1,000,000 a float moves in steps of
  // 0.0625, so narrowing first would already have lost the detail.
  oInput.soup.xyz.resize(3 * positions.size());
  for (size_t v = 0; v < positions.size(); ++v)
    for (int k = 0; k < 3; ++k) oInput.soup.xyz[3 * v + k] = static_cast<float>(positions[v][k] - oInput.origin[k]);
}

// Area the offset surface is expected to have on one side of the input:
// the input's plus a sphere of the offset for ends and corners. It does not
// depend on the distance mode, which callers may set after asking for sizes.
double OutputArea(const Input& iInput, double iOffset) {
  return iInput.area + 4.0 * M_PI * iOffset * iOffset;
}

double ReferenceCount(const Input& iInput) { return std::max<double>(iInput.nbTriangles, kSmallestReference); }

bool IsPositiveFinite(double iValue) { return std::isfinite(iValue) && iValue > 0.0; }

// With 300,000 input triangles and an output area of 400,000, level 12 gives sqrt(3 * 400000 /
// 300000) = 2, and level 14, with four times the triangles, gives 1. NAN for an empty input makes
// the callers' IsPositiveFinite test fail.
double VoxelSizeOfLevel(const Input& iInput, double iOutputArea, int iLevel) {
  if (iInput.nbTriangles == 0) return NAN;
  const double triangles = ReferenceCount(iInput) * std::ldexp(1.0, iLevel - kReferenceLevel);
  return std::sqrt(kTrianglesPerCell * iOutputArea / triangles);
}

// The inverse of VoxelSizeOfLevel, for a voxel size already checked as positive and finite. An
// oversized grid answers kRefusedLevel, which Run turns into an error.
int LevelOfVoxelSize(const Input& iInput, double iOutputArea, double iOffset, double iVoxel) {
  const double reach = std::fabs(iOffset) / iVoxel;
  // Grid coordinates are 32-bit integers; the band itself must fit in memory.
  const double cellsAcross = iInput.extent / iVoxel + 2.0 * (reach + 4.0);
  // Both sides of the surface, in voxels of area, times the band's thickness: area 400,000, voxel
  // 2 and offset 10 give 2 * 100,000 * (5 + 6) = 2,200,000 voxels.
  const double bandVoxels = 2.0 * iOutputArea / (iVoxel * iVoxel) * (reach + 6.0);
  // Written as negated comparisons so that a NaN is refused too.
  if (!(cellsAcross < std::ldexp(1.0, 30)) || !(bandVoxels < std::ldexp(1.0, 32))) return kRefusedLevel;
  const double triangles = kTrianglesPerCell * iOutputArea / (iVoxel * iVoxel);
  const double level = kReferenceLevel + std::log2(triangles / ReferenceCount(iInput));
  if (!(level < kRefusedLevel)) return kRefusedLevel;
  // Rounds up to the level at least as fine as the voxel: with 300,000 triangles and area 400,000,
  // voxel 1.5 gives about 12.83 and so level 13, whose voxel is 1.41. The small subtraction keeps
  // a size made from a level from slipping to the next one through rounding in log2.
  return static_cast<int>(std::ceil(level - 1e-9));
}

// Drops the pieces (connected through shared points) holding under 1% of
// the triangles; answers how many pieces went.
int RemoveSmallPieces(MoxPolyOffsetMesh& ioSurface) {
  const size_t nbPoints = ioSurface.xyz.size() / 3, nbTriangles = ioSurface.corners.size() / 3;
  std::vector<unsigned> parent(nbPoints);
  std::iota(parent.begin(), parent.end(), 0u);
  // Union-find: follows parents to the root that stands for the piece, shortening the chain on the
  // way so that later lookups are quick.
  auto find = [&parent](unsigned v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  };
  for (size_t t = 0; t < nbTriangles; ++t) {
    const unsigned a = find(ioSurface.corners[3 * t]);
    for (int k = 1; k < 3; ++k) {
      const unsigned b = find(ioSurface.corners[3 * t + k]);
      if (a != b) parent[b] = a;
    }
  }
  // Triangles per piece, stored at its root. Points without a triangle are roots of size 0 and do
  // not count as pieces.
  std::vector<size_t> size(nbPoints, 0);
  for (size_t t = 0; t < nbTriangles; ++t) ++size[find(ioSurface.corners[3 * t])];
  int removed = 0;
  // With 1000 triangles a piece of 9 goes (900 < 1000) and one of 10 stays. The integer product
  // avoids rounding at the limit.
  for (size_t v = 0; v < nbPoints; ++v)
    if (parent[v] == v && size[v] > 0 && 100 * size[v] < nbTriangles) ++removed;
  if (removed == 0) return 0;
  size_t kept = 0;
  for (size_t t = 0; t < nbTriangles; ++t) {
    // Survivors are moved forward in place; kept does not exceed t, so no unread triangle is
    // overwritten. Points of dropped pieces remain in xyz, and ReplaceContent later skips them.
    if (100 * size[find(ioSurface.corners[3 * t])] < nbTriangles) continue;
    std::copy_n(&ioSurface.corners[3 * t], 3, &ioSurface.corners[3 * kept++]);
  }
  ioSurface.corners.resize(3 * kept);
  return removed;
}

// Empties the mesh and appends the surface's used points and its triangles.
void ReplaceContent(MoxCldPolygon* ioMesh, const MoxPolyOffsetMesh& iSurface, const double iOrigin[3]) {
  // Output numbers start at 1, so 0 can mean not numbered yet. If the first corner is surface
  // point 7, that point becomes number 1.
  std::vector<int> number(iSurface.xyz.size() / 3, 0);
  std::vector<double> xyz;
  std::vector<int> corners(iSurface.corners.size());
  for (size_t k = 0; k < corners.size(); ++k) {
    int& n = number[iSurface.corners[k]];
    if (n == 0) {
      const float* p = &iSurface.xyz[3 * iSurface.corners[k]];
      // Undoes the shift made in ReadInput, in double, so the result lies where the input does.
      for (int c = 0; c < 3; ++c) xyz.push_back(iOrigin[c] + p[c]);
      n = static_cast<int>(xyz.size() / 3);
    }
    corners[k] = n;
  }
  // Triangles go before vertices, so that no vertex is removed while a triangle still uses it.
  for (int t = ioMesh->GetNbTriangles(TRUE); t >= 1; --t)
    if (ioMesh->IsTriangleValid(t)) ioMesh->RemoveTriangle(t);
  for (int v = ioMesh->GetNbPoints(TRUE); v >= 1; --v)
    if (ioMesh->GetPointIndex(v)) ioMesh->RemoveVertex(v);
  ioMesh->EndDeletion();
  ioMesh->AddArrays(static_cast<int>(xyz.size() / 3), xyz.data(), static_cast<int>(corners.size() / 3),
                    corners.data());
  ioMesh->CompleteUpdate();
  ioMesh->NotifyChanged();
}

bool HasFreeEdges(MoxCldPolygon* iMesh) {
  int* pairs = nullptr;
  int count = 0;
  iMesh->GetFreeEdges(pairs, count);
  // The pair array is handed over to the caller, who must free it; it stays null if none was made,
  // which free accepts.
  std::free(pairs);
  return count > 0;
}

// Lets the engine report to the caller's progress bar; without one, work goes on. It takes no
// reference, as it lives on Run's stack while the operator holds the callback.
class CallbackProgress : public MoxPolyOffsetProgress {
 public:
  explicit CallbackProgress(MoxQalProgressBar* iCallback) : _callback(iCallback) {}
  bool Continue(double iPercent) override { return !_callback || _callback->SetProgress(iPercent, 100.0); }

 private:
  MoxQalProgressBar* _callback;
};
}  // namespace

MoxBoolean MoxPolyMeshOffset::IsAvailable() { return MoxPolyOffsetEngineAvailable() ? TRUE : FALSE; }

void MoxPolyMeshOffset::SetThreadLimit(int iThreads) { gThreadLimit.store(std::max(iThreads, 1)); }

int MoxPolyMeshOffset::GetThreadLimit() { return gThreadLimit.load(); }

// Both views are dereferenced at once and must not be null; the two creation functions check this
// beforehand.
MoxPolyMeshOffset::MoxPolyMeshOffset(MoxIPolyMesh* iInput, MoxIPolyMesh* iOutput, double iOffset)
    : _input(iInput), _output(iOutput), _offset(iOffset) {
  _input->AddRef();
  _output->AddRef();
}

MoxPolyMeshOffset::~MoxPolyMeshOffset() {
  _input->Release();
  _output->Release();
  if (_callback) _callback->Release();
}

void MoxPolyMeshOffset::SetDistanceMode(MoxBoolean iSigned, double iAdaptivity) {
  _signed = iSigned ? TRUE : FALSE;
  // A NaN or infinite adaptivity becomes 0 and the rest is clamped, so 1.7 becomes 1.
  _adaptivity = std::isfinite(iAdaptivity) ? std::min(std::max(iAdaptivity, 0.0), 1.0) : 0.0;
}

void MoxPolyMeshOffset::SetCallback(MoxQalProgressBar* iCallback) {
  // The new reference is taken before the old one is released; otherwise setting the same callback
  // again could destroy it in between.
  if (iCallback) iCallback->AddRef();
  if (_callback) _callback->Release();
  _callback = iCallback;
}

// A level that was set is answered unchanged, but only after the input and the voxel size it leads
// to pass the checks. Each call reads the whole input mesh.
HRESULT MoxPolyMeshOffset::GetSizeLevel(int& oLevel) const {
  Input input;
  ReadInput(_input->GetCldPolygon(), false, input);
  const double area = OutputArea(input, _offset);
  const double voxel = _byLevel ? VoxelSizeOfLevel(input, area, _level) : _voxelSize;
  if (input.nbTriangles == 0 || !IsPositiveFinite(voxel) || !std::isfinite(_offset)) return E_FAIL;
  oLevel = _byLevel ? _level : LevelOfVoxelSize(input, area, _offset, voxel);
  return S_OK;
}

// A size given outright needs no look at the mesh. On failure ioSize keeps its value.
HRESULT MoxPolyMeshOffset::GetVoxelSize(double& ioSize) const {
  double voxel = _voxelSize;
  if (_byLevel) {
    Input input;
    ReadInput(_input->GetCldPolygon(), false, input);
    voxel = VoxelSizeOfLevel(input, OutputArea(input, _offset), _level);
  }
  if (!IsPositiveFinite(voxel)) return E_FAIL;
  ioSize = voxel;
  return S_OK;
}

int MoxPolyMeshOffset::Fail(MoxFuzError::ErrorCode iError) {
  _error = iError;
  return -1;
}

int MoxPolyMeshOffset::Run() {
  _error = MoxFuzError::eNoError;
  _nbResultTriangles = _nbRemovedPieces = 0;
  MoxCldPolygon* input = _input->GetCldPolygon();
  MoxCldPolygon* output = _output->GetCldPolygon();
  if (!input || !output) return Fail(MoxFuzError::eNoMesh);
  if (!std::isfinite(_offset)) return Fail(MoxFuzError::eBadParameter);
  Input in;
  ReadInput(input, true, in);
  if (in.nbTriangles == 0) return Fail(MoxFuzError::eEmptyInput);
  const double area = OutputArea(in, _offset);
  const double voxel = _byLevel ? VoxelSizeOfLevel(in, area, _level) : _voxelSize;
  if (!IsPositiveFinite(voxel)) return Fail(MoxFuzError::eBadParameter);
  // Checked before the engine starts, so an impossible grid costs no voxel memory.
  if (LevelOfVoxelSize(in, area, _offset, voxel) >= kRefusedLevel) return Fail(MoxFuzError::eNoOperator);
  if (_signed && HasFreeEdges(input)) return Fail(MoxFuzError::eOpenInput);

  CallbackProgress progress(_callback);
  if (!progress.Continue(0.0)) return Fail(MoxFuzError::eStopped);
  MoxPolyOffsetRequest request;
  request.signedDistance = _signed != FALSE;
  request.offset = _offset;
  request.voxelSize = voxel;
  request.adaptivity = _adaptivity;
  request.threads = GetThreadLimit();
  MoxPolyOffsetMesh surface;
  const MoxFuzError::ErrorCode error = MoxPolyOffsetEngineRun(in.soup, request, progress, surface);
  if (error != MoxFuzError::eNoError) return Fail(error);
  // Releases the input copy before the surface is processed, which lowers peak memory; in.origin
  // is still needed.
  in.soup = MoxPolyOffsetMesh();
  if (_removeSmallPieces) _nbRemovedPieces = RemoveSmallPieces(surface);
  _nbResultTriangles = static_cast<int>(surface.corners.size() / 3);
  // Last chance to stop: after ReplaceContent begins, the callback's answer is ignored.
  if (!progress.Continue(90.0)) return Fail(MoxFuzError::eStopped);
  ReplaceContent(output, surface, in.origin);
  progress.Continue(100.0);
  return 0;
}

// The type of the last argument picks the overload: 2.0 is a voxel size, while 2 goes to the
// function below as a level. Null is answered without an engine, without either view, or when
// memory runs out.
MoxPolyMeshOffset* MoxCreateMoxPolyMeshOffset(MoxSoftwareConfiguration*, const MoxTolerance&, MoxIPolyMesh* iInput,
                                              MoxIPolyMesh* iOutput, double iOffset, double iVoxelSize) {
  if (!MoxPolyOffsetEngineAvailable() || !iInput || !iOutput) return nullptr;
  MoxPolyMeshOffset* offset = new (std::nothrow) MoxPolyMeshOffset(iInput, iOutput, iOffset);
  if (offset) offset->_voxelSize = iVoxelSize;
  return offset;
}

MoxPolyMeshOffset* MoxCreateMoxPolyMeshOffset(MoxSoftwareConfiguration*, const MoxTolerance&, MoxIPolyMesh* iInput,
                                              MoxIPolyMesh* iOutput, double iOffset, int iLevel) {
  if (!MoxPolyOffsetEngineAvailable() || !iInput || !iOutput) return nullptr;
  MoxPolyMeshOffset* offset = new (std::nothrow) MoxPolyMeshOffset(iInput, iOutput, iOffset);
  if (offset) {
    offset->_level = iLevel;
    offset->_byLevel = true;
  }
  return offset;
}
