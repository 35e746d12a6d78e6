#pragma once
// The polyhedral library's shortest vertex path: on a mesh's polyhedral view,
// the path from a start vertex to an end vertex along live edges (edges of
// valid triangles) that is shortest in the sum of Euclidean edge lengths.
//
//   MoxPolyMeshGeodesicOperator geodesic(view);   // or new, then Release
//   geodesic.SetStartExtremity(a);
//   geodesic.SetEndExtremity(b);
//   if (geodesic.Run() == 0) geodesic.GetShortestPath(path, &length);
//
// The search is A* over the mesh's own adjacency (each settled vertex asks
// the mesh for its triangles), guided by the straight-line distance to the
// end, with a binary heap; it stops when the end is settled, so it answers
// the length plain Dijkstra would. Keys that tie are ordered by vertex
// number, so a query always answers the same path.
//
// Cost: O(k log k) for the k vertices the search reaches, which is far fewer
// than the mesh's for nearby ends and at most the end's connected piece.
// The per-vertex table (16 bytes per point) is allocated zeroed at the first
// run and never cleared: each run stamps the entries it touches, so a later
// run on the same operator costs only what it visits, and the table's pages
// that no run reaches are never written. An unreachable end costs the whole
// piece of the start. The mesh must not be edited between a run and the
// reading of its path.

#include "MoxBuffer.h"
#include "MoxPolyRefCounted.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxIPolyMesh;

class MoxPolyMeshGeodesicOperator : public MoxPolyRefCounted {
 public:
  // Answers of Run.
  enum { eFound = 0, eInvalidExtremity = 1, eUnreachable = 2, eOutOfMemory = 3 };

  // Holds one reference to iMesh (null allowed: every run then answers
  // eInvalidExtremity).
  explicit MoxPolyMeshGeodesicOperator(MoxIPolyMesh* iMesh);

  // Vertex numbers of the ends (0 until set).
  void SetStartExtremity(int iVertex) { _start = iVertex; }
  void SetEndExtremity(int iVertex) { _end = iVertex; }

  // Searches the path between the ends. eFound (0) when there is one; a
  // non-zero answer, and no path, when an end is not a vertex of the mesh
  // (IsAVertex), when the end lies on another connected piece than the
  // start, or when the table cannot be allocated. Start = end answers the
  // one-vertex path (start).
  int Run();

  // The path of the last successful run, vertex numbers from the start to
  // the end (both included), consecutive ones sharing a valid triangle;
  // oPath is emptied first. *oLength (when given) receives the sum of the
  // Euclidean lengths of its edges. After a failed run, or before any, an
  // empty path, length 0 and a non-zero answer; 0 otherwise. O(path).
  int GetShortestPath(MoxRawCollint& oPath, double* oLength = nullptr) const;

 protected:
  ~MoxPolyMeshGeodesicOperator() override;

 private:
  // One entry per point: the best length found from the start, the vertex
  // it came from, and the run that wrote it (open: 2 run, settled: 2 run + 1).
  struct Node {
    double length;
    int from;
    unsigned stamp;
  };
  struct HeapEntry {
    double key;  // length + straight-line distance to the end
    int vertex;
  };

  // The phases of Run: the table, the search (an answer of Run), the path.
  bool PrepareTable(const MoxCldPolygon& iMesh);
  int Search(const MoxCldPolygon& iMesh);
  bool SettleNeighbours(const MoxCldPolygon& iMesh, int iVertex, const double iEnd[3]);
  bool Relax(const MoxCldPolygon& iMesh, int iVertex, const double iFrom[3], int iNeighbour, const double iEnd[3]);
  bool KeepPath();

  // The binary heap: its first _heapSize entries of _heap.
  bool Push(double iKey, int iVertex);
  int PopVertex();
  bool IsOpen(int iVertex) const { return _nodes[iVertex].stamp == 2 * _run; }
  bool IsSettled(int iVertex) const { return _nodes[iVertex].stamp == 2 * _run + 1; }
  bool IsTouched(int iVertex) const { return IsOpen(iVertex) || IsSettled(iVertex); }

  MoxIPolyMesh* _mesh = nullptr;
  int _start = 0;
  int _end = 0;
  unsigned _run = 0;
  Node* _nodes = nullptr;  // points 0..nodes count - 1, zeroed at allocation
  int _nbNodes = 0;
  MoxBuffer<HeapEntry> _heap;
  size_t _heapSize = 0;
  MoxBuffer<int> _path;
  MoxRawCollint _triangles;  // scratch: the triangles around a settled vertex
  double _length = 0.0;
  bool _found = false;
};
