// The mesh object: construction, object model, points, counts, activation,
// bulk access. Triangles and adjacency are in MoxCldPolygonQalTriangles.cpp,
// edge sweeps and scans in MoxCldPolygonQalEdges.cpp, projection in
// MoxCldPolygonQalProjection.cpp.

#include "MoxCldPolygonQal.h"

#include <cmath>
#include <cstdlib>

#include "MoxCldScan.h"
#include "detail/MoxCldPolyMeshView.h"
#include "detail/MoxCldProjectionTree.h"
#include "MoxPrefetch.h"

const IID IID_MoxCldPolygon = {0x6d4f5801, 0x2c1a, 0x4e33, {0x9a, 0x10, 0x3c, 0x51, 0x7e, 0x22, 0x01, 0x01}};

MOX_IMPLEMENT_CLASS(MoxCldPolygon, 1, "MoxGeometry", "MoxCldPlatform")
MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldPolygonQal, 1, "MoxCldPolygon", "MoxCldPlatform")

MoxCldPolygonQal::MoxCldPolygonQal() {
  // Slot 0 of every array stands for "none", so numbers index directly.
  _xyz.assign(3, 0.0);
  _data.assign(1, 0);
  // Slot 0 carries the removed flag, so it can never pass as a usable point, and the counts and
  // loops over points start at 1.
  _flags.assign(1, eRemoved);
  _links.assign(1, Links{0, 0});
  // A corner slot is 3 * triangle + k, so triangle 0 owns slots 0 to 2 and triangle 1 starts at
  // slot 3. No real corner therefore has slot 0, which leaves 0 free to mean an empty list in
  // _links.
  _corners.assign(3, 0);
  _next.assign(3, 0);
}

MoxCldPolygonQal::~MoxCldPolygonQal() {
  // Extensions may still read the mesh while they go.
  _extensions.DestroyAll();
  DropScans();
}

// Repeats the checks of AddArrays before creating anything, because AddArrays also answers 0 for a
// valid input without triangles. Here null means refused input, while two zero counts give an
// empty mesh.
MoxCldPolygonQal* MoxCldPolygonQal::CreateFromArrays(int iNbPoints, const double* iXYZ, int iNbTriangles,
                                                     const int* iCorners) {
  if (iNbPoints < 0 || iNbTriangles < 0) return nullptr;
  if ((iNbPoints > 0 && !iXYZ) || (iNbTriangles > 0 && !iCorners)) return nullptr;
  for (long i = 0; i < 3L * iNbTriangles; ++i)
    if (iCorners[i] < 1 || iCorners[i] > iNbPoints) return nullptr;
  MoxCldPolygonQal* mesh = new MoxCldPolygonQal();
  mesh->AddArrays(iNbPoints, iXYZ, iNbTriangles, iCorners);
  return mesh;
}

HRESULT MoxCldPolygonQal::QueryInterface(const IID& iIID, void** oObject) {
  if (!oObject) return E_FAIL;
  *oObject = nullptr;
  // The cast selects the base asked for while the type is still known; behind the void pointer it
  // could no longer be adjusted.
  if (iIID == IID_MoxCldPolygon) return Hand(static_cast<MoxCldPolygon*>(this), oObject);
  if (iIID == IID_MoxBaseUnknown) return Hand(static_cast<MoxBaseUnknown*>(this), oObject);
  return _extensions.Query(this, iIID, oObject);
}

// Grows capacity only; counts and contents stay as they are. The + 1 covers slot 0: for 4 points
// on an empty mesh n is 5, so _xyz gets room for 15 doubles.
void MoxCldPolygonQal::Reserve(int iNbPoints, int iNbTriangles) {
  if (iNbPoints > 0) {
    const size_t n = static_cast<size_t>(_nbPoints) + 1 + iNbPoints;
    _xyz.reserve(3 * n);
    _data.reserve(n);
    _flags.reserve(n);
    _links.reserve(n);
  }
  if (iNbTriangles > 0) {
    const size_t n = 3 * (static_cast<size_t>(_nbTriangles) + 1 + iNbTriangles);
    _corners.reserve(n);
    _next.reserve(n);
  }
}

// ---- Caches ----

void MoxCldPolygonQal::TopologyChanged() {
  _tree.reset();
  // -1 means the answer is not known, as opposed to a stored yes or no.
  _manifold = -1;
  DropScans();
}

// Moving a point changes no edge, so the manifold answer and the scans, which hold vertex numbers,
// stay valid. Only the search tree depends on positions.
void MoxCldPolygonQal::GeometryChanged() { _tree.reset(); }

void MoxCldPolygonQal::CompleteUpdate() {}
void MoxCldPolygonQal::NotifyChanged() {}
void MoxCldPolygonQal::EndDeletion() {}

void MoxCldPolygonQal::GetBoundingBox(MoxMathBox& oBox) const {
  oBox.Reset();
  // A list head of 0 means that no valid triangle uses the point, so orphans and removed points do
  // not enlarge the box.
  for (int v = 1; v <= _nbPoints; ++v)
    if (_links[v].head) {
      const double* p = Xyz(v);
      oBox.AddInside(p[0], p[1], p[2]);
    }
}

// ---- Points ----

int MoxCldPolygonQal::GetNbPoints(MoxBoolean iHighest) const {
  // With 5 points of which one was removed, the answers are 5 for TRUE and 4 for FALSE.
  return iHighest ? _nbPoints : _nbPoints - _nbRemovedPoints;
}

// All the per-point arrays must grow together, since one number indexes them all. No cache is
// dropped: until a triangle uses the point, it cannot affect the tree, the scans or the manifold
// answer.
void MoxCldPolygonQal::AppendPoint(double iX, double iY, double iZ) {
  _xyz.push_back(iX);
  _xyz.push_back(iY);
  _xyz.push_back(iZ);
  _data.push_back(0);
  _flags.push_back(0);
  _links.push_back(Links{0, 0});
  ++_nbPoints;
}

MoxBoolean MoxCldPolygonQal::AddPoint(const MoxMathPoint& iPoint, int& oVertex) {
  AppendPoint(iPoint.GetX(), iPoint.GetY(), iPoint.GetZ());
  oVertex = _nbPoints;
  return TRUE;
}

MoxBoolean MoxCldPolygonQal::AddFloatPoint(const float iXYZ[3], int& oVertex) {
  AppendPoint(iXYZ[0], iXYZ[1], iXYZ[2]);
  oVertex = _nbPoints;
  return TRUE;
}

MoxBoolean MoxCldPolygonQal::RemoveVertex(int iVertex) {
  // The flag test keeps a second removal from counting the point twice in _nbRemovedPoints. The
  // head test keeps triangles from referring to a removed point.
  if (!IsPoint(iVertex) || (_flags[iVertex] & eRemoved) || _links[iVertex].head) return FALSE;
  _flags[iVertex] |= eRemoved;
  ++_nbRemovedPoints;
  return TRUE;
}

MoxBoolean MoxCldPolygonQal::DeleteVertex(int iVertex) { return RemoveVertex(iVertex); }

MoxBoolean MoxCldPolygonQal::IsAVertex(int iVertex) const {
  // A removed point is never used by a triangle, so the list test suffices.
  return IsPoint(iVertex) && _links[iVertex].head ? TRUE : FALSE;
}

int MoxCldPolygonQal::GetNbVertices() const { return _nbLiveVertices; }

// The array is sized from _nbLiveVertices but filled from the list heads, so both must agree after
// every edit; a counter that is too low would make the loop write past the end.
MoxBoolean MoxCldPolygonQal::GetVertices(int& oNbVertices, int*& oVertices) const {
  oNbVertices = _nbLiveVertices;
  oVertices = nullptr;
  if (_nbLiveVertices == 0) return FALSE;
  oVertices = static_cast<int*>(std::malloc(sizeof(int) * _nbLiveVertices));
  int n = 0;
  for (int v = 1; v <= _nbPoints; ++v)
    if (_links[v].head) oVertices[n++] = v;
  return TRUE;
}

MoxBoolean MoxCldPolygonQal::CheckVertex(int iVertex) const {
  if (!IsAVertex(iVertex)) return FALSE;
  const double* p = Xyz(iVertex);
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) ? TRUE : FALSE;
}

// Unlike IsAVertex, this accepts orphans: a point without triangles still has an index until it is
// removed.
int MoxCldPolygonQal::GetPointIndex(int iVertex) const {
  return IsPoint(iVertex) && !(_flags[iVertex] & eRemoved) ? iVertex : 0;
}

int MoxCldPolygonQal::GetVertexOfPointIndex(int iIndex) const { return GetPointIndex(iIndex); }

MoxBoolean MoxCldPolygonQal::GetFloatPointByIndex(int iIndex, float oXYZ[3]) const {
  const int v = GetVertexOfPointIndex(iIndex);
  if (!v) {
    oXYZ[0] = oXYZ[1] = oXYZ[2] = 0.0f;
    return FALSE;
  }
  GetFloatPoint(v, oXYZ);
  return TRUE;
}

void MoxCldPolygonQal::GetPoint(int iVertex, MoxMathPoint& oPoint) const {
  MOX_ASSERT(iVertex >= 1 && iVertex <= _nbPoints);
  const double* p = Xyz(iVertex);
  oPoint.SetCoord(p[0], p[1], p[2]);
}

void MoxCldPolygonQal::PrefetchVertex(int iVertex) const {
  // The range test comes first because the addresses below are formed by indexing the arrays.
  if (!IsPoint(iVertex)) return;
  MoxPrefetch(Xyz(iVertex));
  MoxPrefetch(&_links[iVertex]);
  MoxPrefetch(&_flags[iVertex]);
}

void MoxCldPolygonQal::GetFloatPoint(int iVertex, float oXYZ[3]) const {
  MOX_ASSERT(iVertex >= 1 && iVertex <= _nbPoints);
  const double* p = Xyz(iVertex);
  // Narrowing rounds coordinates that were set in double precision; those set through the float
  // forms come back exactly, as widening loses nothing.
  oXYZ[0] = static_cast<float>(p[0]);
  oXYZ[1] = static_cast<float>(p[1]);
  oXYZ[2] = static_cast<float>(p[2]);
}

void MoxCldPolygonQal::SetPoint(int iVertex, const MoxMathPoint& iPoint) {
  MOX_ASSERT(iVertex >= 1 && iVertex <= _nbPoints);
  // Vertex v has its coordinates at 3 * v, so vertex 2 uses entries 6 to 8. The product is formed
  // in size_t so that it cannot overflow int for high numbers.
  double* p = &_xyz[3 * static_cast<size_t>(iVertex)];
  p[0] = iPoint.GetX();
  p[1] = iPoint.GetY();
  p[2] = iPoint.GetZ();
  GeometryChanged();
}

void MoxCldPolygonQal::SetFloatPoint(int iVertex, const float iXYZ[3]) {
  MOX_ASSERT(iVertex >= 1 && iVertex <= _nbPoints);
  double* p = &_xyz[3 * static_cast<size_t>(iVertex)];
  p[0] = iXYZ[0];
  p[1] = iXYZ[1];
  p[2] = iXYZ[2];
  GeometryChanged();
}

// ---- Activation and data word ----

void MoxCldPolygonQal::DeactivateAll() {
  // Adds one bit and leaves eRemoved alone, so removed points stay removed.
  for (int v = 1; v <= _nbPoints; ++v) _flags[v] |= eInactive;
}

MoxBoolean MoxCldPolygonQal::IsVertexActive(int iVertex) const {
  return IsPoint(iVertex) && !(_flags[iVertex] & (eRemoved | eInactive)) ? TRUE : FALSE;
}

void MoxCldPolygonQal::ActivateVertex(int iVertex) {
  MOX_ASSERT(iVertex >= 1 && iVertex <= _nbPoints);
  // Clears only the inactive bit; a removed point still answers FALSE in IsVertexActive
  // afterwards.
  _flags[iVertex] &= static_cast<unsigned char>(~eInactive);
}

void MoxCldPolygonQal::DeactivateVertex(int iVertex) {
  MOX_ASSERT(iVertex >= 1 && iVertex <= _nbPoints);
  _flags[iVertex] |= eInactive;
}

MoxDataWord MoxCldPolygonQal::GetVertexData(int iVertex) const {
  MOX_ASSERT(iVertex >= 1 && iVertex <= _nbPoints);
  return _data[iVertex];
}

void MoxCldPolygonQal::SetVertexData(int iVertex, MoxDataWord iWord) {
  MOX_ASSERT(iVertex >= 1 && iVertex <= _nbPoints);
  _data[iVertex] = iWord;
}

// ---- Optimized state ----

void MoxCldPolygonQal::Optimize() { ++_optimizeDepth; }

void MoxCldPolygonQal::ReleaseOptimization() {
  // A surplus release is ignored rather than owed: after Optimize and two releases, one more
  // Optimize gives depth 1.
  if (_optimizeDepth > 0) --_optimizeDepth;
}

MoxBoolean MoxCldPolygonQal::IsOptimized() const { return _optimizeDepth > 0 ? TRUE : FALSE; }

// ---- Views and bulk access ----

HRESULT MoxCldPolygonQal::GetPolyMesh(MoxIPolyMesh** oView) {
  if (!oView) return E_FAIL;
  *oView = new MoxCldPolyMeshView(this);
  return S_OK;
}

// Points are copied with their gaps, so corner numbers still fit, while triangles are packed. If
// triangle 2 of 3 is deleted, triangle 3 becomes the second output triple, so positions in
// oCorners are not triangle numbers.
MoxBoolean MoxCldPolygonQal::GetArrays(int& oNbPoints, double*& oXYZ, int& oNbTriangles, int*& oCorners) const {
  oNbPoints = _nbPoints;
  oNbTriangles = _nbLiveTriangles;
  oXYZ = nullptr;
  oCorners = nullptr;
  if (_nbPoints > 0) {
    oXYZ = static_cast<double*>(std::malloc(sizeof(double) * 3 * static_cast<size_t>(_nbPoints)));
    // Starts after the three coordinates of slot 0, which puts point 1 at the start of the output.
    std::copy(_xyz.begin() + 3, _xyz.end(), oXYZ);
  }
  if (_nbLiveTriangles > 0) {
    oCorners = static_cast<int*>(std::malloc(sizeof(int) * 3 * static_cast<size_t>(_nbLiveTriangles)));
    int* out = oCorners;
    // A first corner of 0 marks a deleted triangle, as no real vertex has that number.
    for (int t = 1; t <= _nbTriangles; ++t)
      if (_corners[3 * t]) {
        out[0] = _corners[3 * t];
        out[1] = _corners[3 * t + 1];
        out[2] = _corners[3 * t + 2];
        out += 3;
      }
  }
  return TRUE;
}

// Everything is checked before the first change, so refused input leaves the mesh untouched. The
// answer is also 0 when only points are given, although they are added.
int MoxCldPolygonQal::AddArrays(int iNbPoints, const double* iXYZ, int iNbTriangles, const int* iCorners) {
  if (iNbPoints < 0 || iNbTriangles < 0) return 0;
  if ((iNbPoints > 0 && !iXYZ) || (iNbTriangles > 0 && !iCorners)) return 0;
  for (long i = 0; i < 3L * iNbTriangles; ++i)
    if (iCorners[i] < 1 || iCorners[i] > iNbPoints) return 0;

  // Must be read before _nbPoints grows, as it shifts the input corners: with 10 points present,
  // corner 1 becomes vertex 11.
  const int base = _nbPoints;
  Reserve(iNbPoints, iNbTriangles);
  _xyz.insert(_xyz.end(), iXYZ, iXYZ + 3 * static_cast<size_t>(iNbPoints));
  _data.resize(_data.size() + iNbPoints, 0);
  _flags.resize(_flags.size() + iNbPoints, 0);
  _links.resize(_links.size() + iNbPoints, Links{0, 0});
  _nbPoints += iNbPoints;

  // With 2 triangles stored, slot 0 included, this is 9, the first slot of triangle 3.
  const size_t first = _corners.size();
  _corners.resize(first + 3 * static_cast<size_t>(iNbTriangles));
  _next.resize(first + 3 * static_cast<size_t>(iNbTriangles), 0);
  // Taken after the resize, which may move the storage.
  int* corners = _corners.data();
  for (size_t i = 0; i < 3 * static_cast<size_t>(iNbTriangles); ++i) {
    const int v = base + iCorners[i];
    const int slot = static_cast<int>(first + i);
    corners[slot] = v;
    // Slots are linked in rising order, so each vertex's list stays in ascending triangle number,
    // as the adjacency queries promise.
    LinkAtTail(v, slot);
  }
  _nbTriangles += iNbTriangles;
  _nbLiveTriangles += iNbTriangles;
  // Added points alone change no edge, so the neighbour table and other caches are kept in that
  // case.
  if (iNbTriangles > 0) {
    // Cheaper to rebuild at the next neighbour query than to patch.
    _acrossValid = false;
    MoxLargeVector<int>().swap(_across);
    TopologyChanged();
  }
  return iNbTriangles;
}
