#pragma once
// Binary tree of bounding volumes over triangles of one mesh, the broad phase
// of mesh-mesh intersection. Each node's volume bounds the triangles below
// it; a node is split at the first of its volume's split planes that puts
// triangle centroids on both sides (centroids on the plane go to the left,
// positive side), and becomes a leaf when it holds one triangle or no plane
// separates its triangles.
//
// The tree keeps one reference to its mesh. It stores triangle numbers and
// coordinates, so it must be discarded when the mesh changes. It is read-only
// once built; several intersectors may walk it at once.
//
// Cost of building: O(n) per level (one pass over the node's triangles per
// candidate plane, no sorting), O(n log n) for n triangles on a scan; the
// mesh is read once per build; one volume per node.

#include <vector>

#include "MoxMathPlane.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldBoundingVolume;
class MoxCldBoundingVolumeFactory;
class MoxCldBoundingVolumeNode;
class MoxCldPolygon;

class MoxCldBoundingVolumeTree {
 public:
  // iMesh may be null (then no tree can be created).
  explicit MoxCldBoundingVolumeTree(MoxCldPolygon* iMesh);
  MoxCldBoundingVolumeTree(const MoxCldBoundingVolumeTree&) = delete;
  MoxCldBoundingVolumeTree& operator=(const MoxCldBoundingVolumeTree&) = delete;
  ~MoxCldBoundingVolumeTree();

  // Builds the tree over every valid triangle of the mesh, replacing any
  // tree built before. TRUE when a root exists; FALSE without a mesh, without
  // a factory or when the mesh has no valid triangle.
  MoxBoolean CreateTree(const MoxCldBoundingVolumeFactory* iFactory);
  // Same over the listed triangles. FALSE without a mesh, without a factory
  // or for an empty list.
  MoxBoolean CreateTree(const MoxCldBoundingVolumeFactory* iFactory, const MoxRawCollint& iTriangles);

  // Null until a tree has been created.
  MoxCldBoundingVolumeNode* GetRoot() const { return _root; }
  MoxCldPolygon* GetPolyMesh() const { return _mesh; }

  // ---- Steps of the construction ----

  // The subtree over iTriangles: a leaf for one triangle or when Partition
  // fails, else an inner node over the two parts. Null for a null factory.
  MoxCldBoundingVolumeNode* AddNode(const MoxRawCollint& iTriangles, const MoxCldBoundingVolumeFactory* iFactory);
  // Sends every triangle to oNegative (centroid strictly on the negative side
  // of the plane) or oPositive, trying the volume's split planes in order
  // until both sides get triangles. FALSE for a null volume, a volume without
  // split plane or when no plane separates the triangles.
  MoxBoolean Partition(const MoxRawCollint& iTriangles, const MoxCldBoundingVolume* iVolume,
                       MoxRawCollint& oPositive, MoxRawCollint& oNegative);
  // Mean of the triangle's corners, summed and divided by 3 in single
  // precision. FALSE for a null mesh or a number that names no valid
  // triangle (oCentroid untouched).
  static MoxBoolean GetCentroid(MoxCldPolygon* iMesh, int iTriangle, MoxMathPoint& oCentroid);
  // Sign (-1, 0, 1) of N.p - N.origin, N the plane's normal.
  static int GetHalfSpace(const MoxMathPlane& iPlane, const MoxMathPoint& iPoint);
  // Deletes the subtree, children first.
  void DeleteNode(MoxCldBoundingVolumeNode* iNode);
  void EmptyTree();

 private:
  // A triangle of the build with what the build needs of it, read from the
  // mesh once: the box of its corners and its centroid (GetCentroid; the
  // origin for a triangle it refuses), in single precision. The items of
  // the build are partitioned in place level by level, so every pass reads
  // memory in order.
  struct Item {
    float box[6];  // low x, y, z, high x, y, z; low above high when unreadable
    float centroid[3];
    int triangle;
  };
  void PrepareBuild(const MoxRawCollint& iTriangles, float oBox[6]);
  void FinishBuild();
  // AddNode over items iBegin .. iEnd - 1 whose corners span iBox; the
  // items are reordered: the positive part first, each part in its
  // original order.
  MoxCldBoundingVolumeNode* BuildNode(int iBegin, int iEnd, const float iBox[6],
                                      const MoxCldBoundingVolumeFactory* iFactory);
  // Moves the items with a centroid on the negative side of iPlane after the
  // others, keeping each part's order, and answers the number of the others;
  // oBoxes receive the corner boxes of the two parts (positive first).
  // Leaves the items as they were when all lie on one side.
  int SplitItems(int iBegin, int iEnd, const MoxMathPlane& iPlane, float oBoxes[2][6]);

  MoxCldPolygon* _mesh = nullptr;
  MoxCldBoundingVolumeNode* _root = nullptr;
  std::vector<Item> _items, _scratch;
};
