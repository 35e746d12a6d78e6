#pragma once
// The mesh component registered as "MoxCldPolygonQal": the platform's one
// implementation of MoxCldPolygon, built for meshes of millions of triangles.
//
// Storage is flat and 1-based (slot 0 unused): three doubles and a data word
// per point, three corners per triangle (0, 0, 0 once deleted). The triangles
// of a vertex form a singly linked list through the corner slots (slot
// 3 t + k holds corner k of triangle t), kept in ascending slot order: a new
// triangle has the highest slots, so it is appended at the tail in O(1), and
// walking a list visits the vertex's triangles in ascending number with no
// sort. The neighbour across each triangle edge is kept per corner slot too,
// built by one pass over the vertices the first time neighbours are asked
// for, then updated by every edit around the edges it touches. Memory: 36
// bytes per triangle (24 before the first neighbour query) plus 41 per point,
// and the projection tree (about 57 bytes per triangle) while the projection
// is prepared.
//
// Queries fill caches (neighbour table, projection tree, scans, ring marks),
// so even const calls must not run concurrently on one mesh. Extensions
// registered for the component name are created on demand by QueryInterface
// and live as long as the mesh.

#include <memory>
#include <vector>

#include "MoxLargeArray.h"

#include "MoxCldPolygon.h"
#include "MoxExtensionHost.h"

class MoxCldScan;
class MoxCldProjectionTree;

class MoxCldPolygonQal : public MoxCldPolygon {
  MOX_DECLARE_CLASS(MoxCldPolygonQal)
 public:
  // An empty mesh with one reference for the caller, default tolerance.
  MoxCldPolygonQal();
  // A mesh of iNbPoints points (3 doubles each) and iNbTriangles triangles
  // (1-based point numbers, 3 each), numbered in array order, with one
  // reference for the caller. Null when a count is negative, an array is
  // missing for a non-zero count or a corner lies outside 1..iNbPoints.
  // O(iNbPoints + iNbTriangles), one allocation per array.
  static MoxCldPolygonQal* CreateFromArrays(int iNbPoints, const double* iXYZ, int iNbTriangles,
                                            const int* iCorners);

  // The factory whose tolerance applies to the mesh comes from MoxGeometry:
  // SetFactory (referenced; null = the default tolerance) and GetFactory.

  HRESULT QueryInterface(const IID& iIID, void** oObject) override;

  // Reserves room for that many more points and triangles (a hint for bulk
  // additions one element at a time).
  void Reserve(int iNbPoints, int iNbTriangles);

  void CompleteUpdate() override;
  void NotifyChanged() override;
  void GetBoundingBox(MoxMathBox& oBox) const override;
  MoxBoolean PrepareProjection(MoxBoolean iFlag = TRUE) override;
  void ReleaseProjection() override;
  MoxBoolean IsProjectionPrepared() const override;
  int GetNbPoints(MoxBoolean iHighest = TRUE) const override;
  void DeactivateAll() override;
  void EndDeletion() override;
  MoxBoolean GetFloatPointByIndex(int iIndex, float oXYZ[3]) const override;
  MoxBoolean AddPoint(const MoxMathPoint& iPoint, int& oVertex) override;
  MoxBoolean AddFloatPoint(const float iXYZ[3], int& oVertex) override;
  MoxBoolean RemoveVertex(int iVertex) override;
  void Optimize() override;
  void ReleaseOptimization() override;
  MoxBoolean IsOptimized() const override;
  MoxBoolean CheckVertex(int iVertex) const override;
  MoxBoolean IsVertexActive(int iVertex) const override;
  void ActivateVertex(int iVertex) override;
  void DeactivateVertex(int iVertex) override;
  MoxDataWord GetVertexData(int iVertex) const override;
  void SetVertexData(int iVertex, MoxDataWord iWord) override;
  int GetPointIndex(int iVertex) const override;
  int GetVertexOfPointIndex(int iIndex) const override;
  void GetPoint(int iVertex, MoxMathPoint& oPoint) const override;
  void PrefetchVertex(int iVertex) const override;
  void GetFloatPoint(int iVertex, float oXYZ[3]) const override;
  void SetPoint(int iVertex, const MoxMathPoint& iPoint) override;
  void SetFloatPoint(int iVertex, const float iXYZ[3]) override;
  MoxBoolean GetVertexNormal(int iVertex, MoxMathVector& oNormal, MoxBoolean iNormalize = TRUE) const override;
  MoxBoolean IsAVertex(int iVertex) const override;
  int GetNbVertices() const override;
  MoxBoolean GetVertices(int& oNbVertices, int*& oVertices) const override;
  MoxBoolean IsManifold() const override;
  int AddTriangle(const int iCorners[3]) override;
  MoxBoolean RemoveTriangle(int iTriangle) override;
  MoxBoolean SetTriangle(int iTriangle, const int iCorners[3]) override;
  MoxBoolean DeleteVertex(int iVertex) override;
  MoxBoolean IsTriangleValid(int iTriangle) const override;
  MoxBoolean IsTriangleActive(int iTriangle) const override;
  int GetNbTriangles(MoxBoolean iHighest = TRUE) const override;
  MoxBoolean GetTriangle(int iTriangle, int oCorners[3], int oNeighbours[3]) const override;
  MoxBoolean GetTriangle(int iTriangle, int oCorners[3]) const override;
  MoxBoolean GetTriangleEdges(int iTriangle, int oCorners[3], int oNeighbours[3], int& oCrowdedEdges) const override;
  MoxBoolean GetTriangleVertices(int iTriangle, int oCorners[3], MoxBoolean& oOrientation) const override;
  int GetAllEdgeTriangles(int iA, int iB, MoxRawCollint& oTriangles) const override;
  int GetEdgeTriangles(int iA, int iB, int& oT0, int& oT1) const override;
  MoxBoolean GetVertexRings(int iVertex, int iDepth, int** oStarts, MoxRawCollint& oVertices) const override;
  int GetVertexTriangles(int iVertex, MoxRawCollint& oTriangles) const override;
  int GetAdjacentTriangle(int iTriangle, int iA, int iB) const override;
  MoxBoolean FlipEdge(int iA, int iB) override;
  MoxBoolean GetTriangleNormal(int iTriangle, MoxMathVector& oNormal, MoxBoolean iNormalize = TRUE) const override;
  const MoxRawCollPV& GetScans() const override;
  MoxBoolean GetFreeEdges(int*& oPairs, int& oNbEdges, MoxBoolean iFlag = FALSE) const override;
  MoxBoolean GetNonManifoldEdges(int& oNbEdges, int*& oPairs, MoxBoolean iFlag = FALSE) const override;
  MoxBoolean ProjectPoint(MoxMathPoint& oPoint, const MoxMathPoint& iPoint, int& oKind, int& oE1, int& oE2,
                          double iTol) const override;
  HRESULT GetPolyMesh(MoxIPolyMesh** oView) override;
  MoxBoolean GetArrays(int& oNbPoints, double*& oXYZ, int& oNbTriangles, int*& oCorners) const override;
  int AddArrays(int iNbPoints, const double* iXYZ, int iNbTriangles, const int* iCorners) override;

 protected:
  ~MoxCldPolygonQal() override;

 private:
  // Head and tail corner slot of a point's triangle list (0 = none).
  struct Links {
    int head;
    int tail;
  };
  enum : unsigned char { eRemoved = 1, eInactive = 2 };

  bool IsPoint(int iVertex) const { return iVertex >= 1 && iVertex <= _nbPoints; }
  bool IsValid(int iTriangle) const {
    return iTriangle >= 1 && iTriangle <= _nbTriangles && _corners[3 * iTriangle] != 0;
  }
  const double* Xyz(int iVertex) const { return &_xyz[3 * static_cast<size_t>(iVertex)]; }
  void AppendPoint(double iX, double iY, double iZ);
  // Checks the corners of a triangle to be written: fatal when out of range,
  // false when one names a removed point.
  bool AcceptCorners(const int iCorners[3]) const;
  // Incidence lists, kept in ascending slot order.
  void LinkAtTail(int iVertex, int iSlot);
  void LinkInOrder(int iVertex, int iSlot);
  void Unlink(int iVertex, int iSlot);
  // Lowest valid triangle other than iExcluded having corners iA and iB at two
  // different positions, found by walking iA's list; 0 when none.
  int OtherEdgeTriangle(int iA, int iB, int iExcluded) const;
  // Neighbour table: built in one pass, then kept up to date by RefreshEdge
  // for every edge an edit adds or takes away. An entry is the neighbour,
  // negated when the edge has more than two triangles (AcrossEntry).
  int AcrossEntry(int iA, int iB, int iTriangle) const;
  void BuildAcross() const;
  void RefreshEdge(int iA, int iB);
  void RefreshEdges(const int iCorners[3]);
  // Calls iVisit(a, b, count, first) for every edge a < b with the number of
  // its valid triangles and the lowest of them; stops when iVisit answers
  // false. Defined and used in MoxCldPolygonQalEdges.cpp. O(T).
  template <class Visit>
  void ForEachEdge(Visit iVisit) const;
  // The caches that depend on the triangles, or only on the positions.
  void TopologyChanged();
  void GeometryChanged();
  void DropScans() const;
  void BuildScans() const;

  int _nbPoints = 0;
  int _nbTriangles = 0;
  int _nbRemovedPoints = 0;
  int _nbLiveVertices = 0;
  int _nbLiveTriangles = 0;
  MoxLargeVector<double> _xyz;
  MoxLargeVector<MoxDataWord> _data;
  MoxLargeVector<unsigned char> _flags;
  MoxLargeVector<Links> _links;
  MoxLargeVector<int> _corners;
  MoxLargeVector<int> _next;

  int _optimizeDepth = 0;
  bool _projectionPrepared = false;

  // Neighbour across edge slot 3 t + k (corner k to k + 1), once built;
  // negative on an edge with more than two triangles.
  mutable MoxLargeVector<int> _across;
  mutable bool _acrossValid = false;
  mutable std::unique_ptr<MoxCldProjectionTree> _tree;
  mutable int _manifold = -1;  // -1 unknown, else the answer
  mutable bool _scansValid = false;
  mutable MoxRawCollPV _scans;
  // Visit marks of the ring search, one stamp per point.
  mutable std::vector<unsigned> _marks;
  mutable unsigned _markStamp = 0;

  MoxExtensionHost _extensions{"MoxCldPolygonQal"};
};
