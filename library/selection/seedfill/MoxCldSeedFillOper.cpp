/*
 * Selects the triangles reachable from seed triangles without crossing walls laid along vertex
 * paths. Adding a path numbers its vertices in _VertexFlags and stores, under that number, which
 * vertices stand beside each one. A run pushes the seeds, lets MoxCldFlood grow from the stack,
 * and asks for each edge whether its ends are path neighbours. The mesh must be set before paths
 * are added, since setting it forgets them; paths then stay in force over successive runs.
 */
#include "MoxCldSeedFillOper.h"

#include <cstdlib>
#include <new>

#include "MoxCldMeshCurve.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleFloodPrivate.h"
#include "MoxFatalError.h"
#include "MoxListPtrMoxCldMeshCurve.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldSeedFillOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// The fill's triangle marks: one byte per triangle number.
struct ByteMarks {
  // Borrowed from the run, which allocates and frees the array; copies of this struct therefore
  // share the same marks.
  unsigned char* flags;
  bool Marked(int iTriangle) const { return flags[iTriangle] != 0; }
  void Mark(int iTriangle) { flags[iTriangle] = 1; }
};
}  // namespace

MoxCldSeedFillOper::MoxCldSeedFillOper() = default;

MoxCldSeedFillOper::~MoxCldSeedFillOper() { Reset(); }

MoxBoolean MoxCldSeedFillOper::SetPolyMesh(MoxCldPolygon* iMesh) {
  Reset();
  if (!iMesh) return FALSE;
  _PolyMesh = iMesh;
  _PolyMesh->AddRef();
  return Initialize();
}

MoxBoolean MoxCldSeedFillOper::Initialize() {
  MOX_ASSERT_MSG(_VertexFlags.empty(), "!_VertexFlags");
  GrowVertexFlags();
  // The size is the highest vertex number plus one, so a mesh without points still gets entry 0
  // and answers TRUE.
  return _VertexFlags.empty() ? FALSE : TRUE;
}

void MoxCldSeedFillOper::Reset() {
  // _ActiveTrianglesOnly is not touched, so that choice carries over to the next mesh.
  MoxRelease(_PolyMesh);
  std::vector<int>().swap(_VertexFlags);
  _VertexFlagsSize = 0;
  _FirstPathNeighbor.RemoveAll();
  _SecondPathNeighbor.RemoveAll();
  _MorePathNeighbors.clear();
  _NbPathVertices = 0;
  _SelectedTriangles.RemoveAll();
  _SelectedVertices.RemoveAll();
}

void MoxCldSeedFillOper::ClearVertexPaths() { Reset(); }

void MoxCldSeedFillOper::GrowVertexFlags() {
  if (!_PolyMesh) return;
  const int size = _PolyMesh->GetNbPoints(TRUE) + 1;
  if (size > _VertexFlagsSize) {
    _VertexFlags.resize(static_cast<size_t>(size), 0);
    _VertexFlagsSize = size;
  }
}

// ---- Paths ----

void MoxCldSeedFillOper::AddVertexPath(const MoxRawCollint& iVertices) {
  GrowVertexFlags();
  // Every vertex gets its index before any neighbour is recorded, because AddPathNeighbor asserts
  // a positive index. For a first path 7, 9, 7 the flags become 1 for vertex 7 and 2 for vertex 9,
  // and the count is 2. A path of one vertex is numbered but blocks no edge.
  for (int v : iVertices) {
    if (v < 1 || v >= _VertexFlagsSize) MoxFatalError("AssertionFailed:0", 0, 0, 0, __FILE__, __LINE__);
    if (_VertexFlags[v] == 0) _VertexFlags[v] = ++_NbPathVertices;
  }
  if (iVertices.Size() > 1) PathNeighborsOfPath(iVertices);
}

void MoxCldSeedFillOper::PathNeighborsOfPath(const MoxRawCollint& iVertices) {
  const int m = iVertices.Size();
  // Each path edge is recorded from both ends, so a query from either end finds it. Closed path 4,
  // 5, 6, 4: the loop gives 5 the neighbours 4 and 6, and 6 the neighbours 5 and 4; the closing
  // step gives 4 the neighbours 5 and 6.
  for (int i = 2; i < m; ++i) {
    AddPathNeighbor(iVertices[i], iVertices[i - 1]);
    AddPathNeighbor(iVertices[i], iVertices[i + 1]);
  }
  if (iVertices[1] == iVertices[m]) {
    AddPathNeighbor(iVertices[1], iVertices[2]);
    AddPathNeighbor(iVertices[1], iVertices[m - 1]);
  } else {
    AddPathNeighbor(iVertices[1], iVertices[2]);
    AddPathNeighbor(iVertices[m], iVertices[m - 1]);
  }
}

void MoxCldSeedFillOper::AddVertexPath(const MoxCldMeshCurve* iCurve) {
  MoxRawCollint vertices;
  if (iCurve && iCurve->GetVertexPath(vertices)) AddVertexPath(vertices);
}

void MoxCldSeedFillOper::AddVertexPaths(const MoxListPtrMoxCldMeshCurve& iCurves) {
  for (int i = 1; i <= iCurves.Size(); ++i)
    if (iCurves[i]) AddVertexPath(iCurves[i]);
}

void MoxCldSeedFillOper::AddPathNeighbor(int iVertex, int iNeighbor) {
  MOX_ASSERT_MSG(!_VertexFlags.empty(), "_VertexFlags");
  MOX_ASSERT_MSG(0 < iVertex && iVertex < _VertexFlagsSize, "0 < vertex && vertex < _VertexFlagsSize");
  const int pathVertex = _VertexFlags[iVertex];
  MOX_ASSERT(pathVertex > 0);
  // Indexes need not arrive in order: for a first path 4, 5, 6, vertex 5 with index 2 comes before
  // vertex 4 with index 1. The three tables are padded together so that one index fits all of
  // them.
  while (_FirstPathNeighbor.Size() < pathVertex) {
    _FirstPathNeighbor.Append(0);
    _SecondPathNeighbor.Append(0);
    _MorePathNeighbors.emplace_back();
  }
  // References are taken only after the padding, which may move the storage. The vector counts
  // from 0, the two lists from 1.
  std::unique_ptr<MoxRawCollint>& more = _MorePathNeighbors[pathVertex - 1];
  int& first = _FirstPathNeighbor[pathVertex];
  int& second = _SecondPathNeighbor[pathVertex];
  if (more) {
    more->Append(iNeighbor);
  } else if (!first) {
    first = iNeighbor;
  } else if (!second) {
    second = iNeighbor;
  } else {
    // A third neighbour moves all of them to a list: 5 and 6 inline plus a new 8 become 5, 6, 8.
    // From then on only the list is consulted.
    MoxRawCollint* neighbors = new (std::nothrow) MoxRawCollint();
    MOX_ASSERT(neighbors);
    neighbors->Append(first);
    neighbors->Append(second);
    neighbors->Append(iNeighbor);
    more.reset(neighbors);
    first = second = 0;
  }
}

MoxBoolean MoxCldSeedFillOper::IsPathNeighborOf(int iVertex, int iOther) const {
  MOX_ASSERT_MSG(!_VertexFlags.empty(), "_VertexFlags");
  MOX_ASSERT_MSG(0 <= iVertex && iVertex < _VertexFlagsSize, "0 <= vertex && vertex < _VertexFlagsSize");
  const int pathVertex = _VertexFlags[iVertex];
  // Flags 0 and -1 both mean a vertex on no path. Other vertex 0 is refused because it would match
  // an empty inline slot, and an index beyond the lists belongs to a vertex that was never given a
  // neighbour.
  if (pathVertex < 1 || iOther == 0 || pathVertex > _FirstPathNeighbor.Size()) return FALSE;
  if (const MoxRawCollint* more = _MorePathNeighbors[pathVertex - 1].get()) return more->Locate(iOther) ? TRUE : FALSE;
  return _FirstPathNeighbor[pathVertex] == iOther || _SecondPathNeighbor[pathVertex] == iOther ? TRUE : FALSE;
}

// ---- The fill ----

MoxBoolean MoxCldSeedFillOper::RunOnSelectedTriangles(const MoxRawCollint& iSeeds) {
  _SelectedTriangles.RemoveAll();
  _SelectedVertices.RemoveAll();
  if (!_PolyMesh || _VertexFlags.empty()) return TRUE;
  // The mesh may have gained vertices since it was set (sculpting adds them).
  GrowVertexFlags();
  const size_t nbMarks = static_cast<size_t>(_PolyMesh->GetNbTriangles(TRUE)) + 1;
  unsigned char* triangleFlags = static_cast<unsigned char*>(std::calloc(nbMarks, 1));
  MOX_ASSERT(triangleFlags);
  PushSeeds(iSeeds, triangleFlags);
  // Leaves -1 on the selected vertices; the loop below sets them back to 0, as the next run would
  // otherwise pass over them.
  FillFromStack(triangleFlags);
  std::free(triangleFlags);
  // The selected vertices are exactly those flagged -1.
  for (int v : _SelectedVertices) _VertexFlags[v] = 0;
  return TRUE;
}

void MoxCldSeedFillOper::PushSeeds(const MoxRawCollint& iSeeds, unsigned char* ioTriangleFlags) {
  // All seeds are marked and listed before any growth, which puts them first in the result and
  // drops repeats. The last one pushed is the first to grow.
  _Stack.clear();
  ByteMarks marks{ioTriangleFlags};
  MoxCldFlood flood{*_PolyMesh, _ActiveTrianglesOnly != FALSE, _Stack, _SelectedTriangles, _Scratch};
  for (int seed : iSeeds)
    if (_PolyMesh->IsTriangleValid(seed)) flood.Enter(seed, marks);
}

void MoxCldSeedFillOper::FillFromStack(unsigned char* ioTriangleFlags) {
  ByteMarks marks{ioTriangleFlags};
  MoxCldFlood flood{*_PolyMesh, _ActiveTrianglesOnly != FALSE, _Stack, _SelectedTriangles, _Scratch};
  int* flags = _VertexFlags.data();
  auto selectCorners = [&](const int iCorners[3]) {
    for (int k = 0; k < 3; ++k) {
      const int v = iCorners[k];
      // Skips path vertices (1 or more) as well as corners already taken from another triangle
      // (-1).
      if (flags[v] != 0) continue;
      flags[v] = -1;
      _SelectedVertices.Append(v);
    }
  };
  // With no path vertex no edge can block, so the neighbour lookup is spared; the region is the
  // same either way.
  if (_NbPathVertices == 0) {
    flood.Grow(marks, [](int, int) { return false; }, selectCorners);
  } else {
    flood.Grow(marks, [this](int p, int q) { return IsPathNeighborOf(p, q) != FALSE; }, selectCorners);
  }
}

// ---- Results ----

MoxBoolean MoxCldSeedFillOper::GetSelectedTriangles(MoxRawCollint& oTriangles) const {
  if (!_PolyMesh) return FALSE;
  oTriangles = _SelectedTriangles;
  return TRUE;
}

MoxBoolean MoxCldSeedFillOper::GetSelectedVertices(MoxRawCollint& oVertices) const {
  if (!_PolyMesh) return FALSE;
  oVertices = _SelectedVertices;
  return TRUE;
}

namespace {
// Numbers 1..iHighest that are not in iSelected and pass iKeep, ascending.
template <class Keep>
void Complement(int iHighest, const MoxRawCollint& iSelected, Keep iKeep, MoxRawCollint& oOut) {
  // With iHighest 5 and 2 and 4 selected, 1, 3 and 5 remain for iKeep to judge. The range test
  // below guards the array, since iHighest is read from the mesh now and the selection dates from
  // the last run.
  std::vector<unsigned char> left(static_cast<size_t>(iHighest) + 1, 1);
  for (int x : iSelected)
    if (x >= 1 && x <= iHighest) left[x] = 0;
  for (int x = 1; x <= iHighest; ++x)
    if (left[x] && iKeep(x)) oOut.Append(x);
}
}  // namespace

MoxBoolean MoxCldSeedFillOper::GetSelectedTrianglesComplement(MoxRawCollint& oTriangles) const {
  if (!_PolyMesh) return FALSE;
  const MoxCldPolygon& mesh = *_PolyMesh;
  Complement(mesh.GetNbTriangles(TRUE), _SelectedTriangles, [&](int t) { return mesh.IsTriangleValid(t); },
             oTriangles);
  return TRUE;
}

MoxBoolean MoxCldSeedFillOper::GetSelectedVerticesComplement(MoxRawCollint& oVertices) const {
  if (!_PolyMesh) return FALSE;
  const MoxCldPolygon& mesh = *_PolyMesh;
  Complement(mesh.GetNbPoints(TRUE), _SelectedVertices, [&](int v) { return mesh.IsAVertex(v); }, oVertices);
  return TRUE;
}
