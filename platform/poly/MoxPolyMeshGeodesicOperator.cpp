#include "MoxPolyMeshGeodesicOperator.h"

#include <cmath>

#include "MoxCldPolygon.h"
#include "MoxIPolyMesh.h"
#include "MoxLargeArray.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

namespace {
void Position(const MoxCldPolygon& iMesh, int iVertex, double oXyz[3]) {
  MoxMathPoint p;
  iMesh.GetPoint(iVertex, p);
  p.GetCoord(oXyz);
}

double Distance(const double iA[3], const double iB[3]) {
  const double dx = iA[0] - iB[0], dy = iA[1] - iB[1], dz = iA[2] - iB[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Heap order: smaller key first, ties to the smaller vertex number.
template <class Entry>
bool Before(const Entry& iA, const Entry& iB) {
  return iA.key < iB.key || (iA.key == iB.key && iA.vertex < iB.vertex);
}
}  // namespace

MoxPolyMeshGeodesicOperator::MoxPolyMeshGeodesicOperator(MoxIPolyMesh* iMesh) : _mesh(iMesh) {
  if (_mesh) _mesh->AddRef();
}

MoxPolyMeshGeodesicOperator::~MoxPolyMeshGeodesicOperator() {
  MoxLargeFree(_nodes);
  if (_mesh) _mesh->Release();
}

int MoxPolyMeshGeodesicOperator::Run() {
  _found = false;
  _path.Clear();
  _length = 0.0;
  const MoxCldPolygon* mesh = _mesh ? _mesh->GetCldPolygon() : nullptr;
  if (!mesh || !mesh->IsAVertex(_start) || !mesh->IsAVertex(_end)) return eInvalidExtremity;
  if (!PrepareTable(*mesh)) return eOutOfMemory;
  const int searched = Search(*mesh);
  if (searched != eFound) return searched;
  if (!KeepPath()) return eOutOfMemory;
  _found = true;
  return eFound;
}

// A zeroed table as large as the mesh's numbering; a new stamp per run, so
// nothing is cleared (the table is zeroed again only when the stamps wrap).
bool MoxPolyMeshGeodesicOperator::PrepareTable(const MoxCldPolygon& iMesh) {
  const int needed = iMesh.GetNbPoints(TRUE) + 1;
  if (!_nodes || _nbNodes < needed || _run >= 0x7fffffffu) {
    MoxLargeFree(_nodes);
    _nbNodes = 0;
    _run = 0;
    _nodes = static_cast<Node*>(MoxLargeCalloc(static_cast<size_t>(needed), sizeof(Node)));
    if (!_nodes) return false;
    _nbNodes = needed;
  }
  ++_run;
  return true;
}

// A* from the start until the end is settled (eFound) or the start's piece
// is exhausted (eUnreachable).
int MoxPolyMeshGeodesicOperator::Search(const MoxCldPolygon& iMesh) {
  double end[3], start[3];
  Position(iMesh, _end, end);
  Position(iMesh, _start, start);
  _heapSize = 0;
  _nodes[_start] = Node{0.0, 0, 2 * _run};
  if (!Push(Distance(start, end), _start)) return eOutOfMemory;
  while (_heapSize > 0) {
    const int v = PopVertex();
    if (IsSettled(v)) continue;  // a stale entry of an improved vertex
    _nodes[v].stamp = 2 * _run + 1;
    if (v == _end) return eFound;
    if (!SettleNeighbours(iMesh, v, end)) return eOutOfMemory;
  }
  return eUnreachable;
}

// Relaxes the other corners of every triangle around the settled iVertex.
bool MoxPolyMeshGeodesicOperator::SettleNeighbours(const MoxCldPolygon& iMesh, int iVertex, const double iEnd[3]) {
  double from[3];
  Position(iMesh, iVertex, from);
  iMesh.GetVertexTriangles(iVertex, _triangles);
  for (int k = 1; k <= _triangles.Size(); ++k) {
    int corners[3];
    iMesh.GetTriangle(_triangles[k], corners);
    for (int c : corners)
      if (c != iVertex && !Relax(iMesh, iVertex, from, c, iEnd)) return false;
  }
  return true;
}

// Offers iNeighbour the way through iVertex. A settled neighbour is opened
// again when the way is shorter, which only rounding can cause (the
// straight-line guide never overestimates), so the answer is Dijkstra's.
bool MoxPolyMeshGeodesicOperator::Relax(const MoxCldPolygon& iMesh, int iVertex, const double iFrom[3],
                                        int iNeighbour, const double iEnd[3]) {
  Node& to = _nodes[iNeighbour];
  const bool touched = IsTouched(iNeighbour);
  if (touched && IsSettled(iNeighbour) && to.length <= _nodes[iVertex].length) return true;
  double there[3];
  Position(iMesh, iNeighbour, there);
  const double length = _nodes[iVertex].length + Distance(iFrom, there);
  if (touched && !(length < to.length)) return true;
  to = Node{length, iVertex, 2 * _run};
  return Push(length + Distance(there, iEnd), iNeighbour);
}

// The path from the end back to the start through the recorded vertices.
bool MoxPolyMeshGeodesicOperator::KeepPath() {
  size_t count = 1;
  for (int v = _end; v != _start; v = _nodes[v].from) ++count;
  if (!_path.Assign(count, 0)) return false;
  size_t at = count;
  for (int v = _end;; v = _nodes[v].from) {
    _path[--at] = v;
    if (v == _start) break;
  }
  _length = _nodes[_end].length;
  return true;
}

int MoxPolyMeshGeodesicOperator::GetShortestPath(MoxRawCollint& oPath, double* oLength) const {
  oPath.RemoveAll();
  if (oLength) *oLength = _found ? _length : 0.0;
  if (!_found) return 1;
  oPath.Reserve(static_cast<int>(_path.size()));
  for (int v : _path) oPath.Append(v);
  return 0;
}

bool MoxPolyMeshGeodesicOperator::Push(double iKey, int iVertex) {
  const HeapEntry entry{iKey, iVertex};
  if (_heapSize == _heap.size() && !_heap.Append(entry)) return false;
  size_t i = _heapSize++;
  while (i > 0) {
    const size_t parent = (i - 1) / 2;
    if (!Before(entry, _heap[parent])) break;
    _heap[i] = _heap[parent];
    i = parent;
  }
  _heap[i] = entry;
  return true;
}

int MoxPolyMeshGeodesicOperator::PopVertex() {
  const int top = _heap[0].vertex;
  const HeapEntry last = _heap[--_heapSize];
  size_t i = 0;
  for (;;) {
    size_t child = 2 * i + 1;
    if (child >= _heapSize) break;
    if (child + 1 < _heapSize && Before(_heap[child + 1], _heap[child])) ++child;
    if (!Before(_heap[child], last)) break;
    _heap[i] = _heap[child];
    i = child;
  }
  if (_heapSize > 0) _heap[i] = last;
  return top;
}
