/*
 * Builds a binary tree of bounding volumes over mesh triangles, top down. Each triangle is first
 * read once into an item holding its number, box and centroid; the recursion then works on ranges
 * of that one array, reordering a range in place so that each child gets a contiguous part. A
 * volume is fitted to each range, its split planes are tried in turn, and the first that leaves
 * centroids on both sides makes an inner node; otherwise the range becomes a leaf. The item and
 * scratch arrays live only during a build.
 */
#include "MoxCldBoundingVolumeTree.h"

#include <algorithm>
#include <cfloat>

#include "MoxCldBoundingVolume.h"
#include "MoxCldBoundingVolumeFactory.h"
#include "MoxCldBoundingVolumeLeaf.h"
#include "MoxCldPolygon.h"
#include "MoxCldTraces.h"
#include "MoxTrace.h"

namespace {
// A split plane reduced to what the side test needs: N and N.origin, so the
// sign of N.p - N.origin is computed exactly as GetHalfSpace does.
struct Side {
  double nx, ny, nz, offset;
  explicit Side(const MoxMathPlane& iPlane) {
    const MoxMathVector& n = iPlane.GetNormal();
    nx = n.GetX();
    ny = n.GetY();
    nz = n.GetZ();
    offset = n.Dot(iPlane.GetOrigin().GetVector());
  }
  // A centroid exactly on the plane gives 0 and so counts as positive, here and in every split.
  bool IsNegative(const float* c) const {
    return nx * static_cast<double>(c[0]) + ny * static_cast<double>(c[1]) + nz * static_cast<double>(c[2]) - offset <
           0.0;
  }
};

// Index of the first plane that leaves centroids on both sides, -1 when none.
template <class CentroidOf>
int FirstSeparatingPlane(const MoxMathPlane* iPlanes, int iNbPlanes, int iNbTriangles, CentroidOf iCentroidOf) {
  for (int k = 0; k < iNbPlanes; ++k) {
    const Side side(iPlanes[k]);
    int negative = 0;
    for (int i = 0; i < iNbTriangles; ++i)
      if (side.IsNegative(iCentroidOf(i))) ++negative;
    // With 8 triangles, 3 negatives are accepted, while 0 or 8 mean that one side is empty and the
    // next plane is tried.
    if (negative > 0 && negative < iNbTriangles) return k;
  }
  return -1;
}

// Starts inside out, so the first box added replaces every bound; a minimum above its maximum also
// marks a box that received nothing.
inline void EmptyBox(float oBox[6]) {
  oBox[0] = oBox[1] = oBox[2] = FLT_MAX;
  oBox[3] = oBox[4] = oBox[5] = -FLT_MAX;
}

inline void AddBox(float ioBox[6], const float iBox[6]) {
  for (int k = 0; k < 3; ++k) {
    ioBox[k] = std::min(ioBox[k], iBox[k]);
    ioBox[3 + k] = std::max(ioBox[3 + k], iBox[3 + k]);
  }
}

// GetCentroid in single precision; FALSE (c untouched) when it refuses.
MoxBoolean FloatCentroid(MoxCldPolygon* iMesh, int iTriangle, float c[3]) {
  MoxMathPoint centroid;
  if (!MoxCldBoundingVolumeTree::GetCentroid(iMesh, iTriangle, centroid)) return FALSE;
  // Exact: the centroid was computed in single precision.
  c[0] = static_cast<float>(centroid.GetX());
  c[1] = static_cast<float>(centroid.GetY());
  c[2] = static_cast<float>(centroid.GetZ());
  return TRUE;
}
}  // namespace

// The reference keeps the mesh alive as long as the tree, which reads it again at each build.
MoxCldBoundingVolumeTree::MoxCldBoundingVolumeTree(MoxCldPolygon* iMesh) : _mesh(iMesh) {
  if (_mesh) _mesh->AddRef();
}

MoxCldBoundingVolumeTree::~MoxCldBoundingVolumeTree() {
  EmptyTree();
  if (_mesh) _mesh->Release();
}

MoxBoolean MoxCldBoundingVolumeTree::CreateTree(const MoxCldBoundingVolumeFactory* iFactory) {
  if (!_mesh || !iFactory) return FALSE;
  // The former tree goes only after the arguments are accepted; a null mesh or factory leaves it
  // standing.
  EmptyTree();
  MoxTrace& trace = MoxCldTraces::BoundingVolume();
  trace.TraPutLN("Creating Tree......");
  trace.TraPutLN(" MoxCldBoundingVolumeTree::CreateTree()");
  const int nbTriangles = _mesh->GetNbTriangles(TRUE);
  MoxRawCollint triangles(nbTriangles);
  // Triangle numbers start at 1 and may include invalid ones, which are left out.
  for (int t = 1; t <= nbTriangles; ++t)
    if (_mesh->IsTriangleValid(t)) triangles.Append(t);
  if (triangles.Size() > 0) _root = AddNode(triangles, iFactory);
  trace.TraPutFLN("Done. Num Appended triangles %d", triangles.Size());
  return _root ? TRUE : FALSE;
}

MoxBoolean MoxCldBoundingVolumeTree::CreateTree(const MoxCldBoundingVolumeFactory* iFactory,
                                                const MoxRawCollint& iTriangles) {
  MoxCldTraces::BoundingVolume().TraPutLN(" MoxCldBoundingVolumeTree::CreateTree()");
  // An empty list also leaves the former tree in place. The list is used as given, without the
  // validity filter of the other form.
  if (!_mesh || !iFactory || iTriangles.Size() == 0) return FALSE;
  EmptyTree();
  _root = AddNode(iTriangles, iFactory);
  return _root ? TRUE : FALSE;
}

void MoxCldBoundingVolumeTree::PrepareBuild(const MoxRawCollint& iTriangles, float oBox[6]) {
  EmptyBox(oBox);
  _items.resize(static_cast<size_t>(iTriangles.Size()));
  for (size_t i = 0; i < _items.size(); ++i) {
    Item& item = _items[i];
    // Data() counts from 0, unlike the list's operator[], which Partition reads from 1.
    item.triangle = iTriangles.Data()[i];
    EmptyBox(item.box);
    item.centroid[0] = item.centroid[1] = item.centroid[2] = 0.0f;
    int corners[3];
    // An unreadable triangle keeps its item, with an empty box and its centroid at the origin: it
    // still ends in a leaf but widens no volume.
    if (!_mesh || item.triangle <= 0 || !_mesh->GetTriangle(item.triangle, corners)) continue;
    for (const int corner : corners) {
      float xyz[3];
      _mesh->GetFloatPoint(corner, xyz);
      for (int k = 0; k < 3; ++k) {
        item.box[k] = std::min(item.box[k], xyz[k]);
        item.box[3 + k] = std::max(item.box[3 + k], xyz[k]);
      }
    }
    FloatCentroid(_mesh, item.triangle, item.centroid);
    AddBox(oBox, item.box);
  }
  // Sized for the worst case, a split of the whole range that finds every item negative.
  _scratch.resize(_items.size());
}

void MoxCldBoundingVolumeTree::FinishBuild() {
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<Item>().swap(_items);
  std::vector<Item>().swap(_scratch);
}

MoxCldBoundingVolumeNode* MoxCldBoundingVolumeTree::AddNode(const MoxRawCollint& iTriangles,
                                                            const MoxCldBoundingVolumeFactory* iFactory) {
  if (!iFactory) return nullptr;
  float box[6];
  PrepareBuild(iTriangles, box);
  MoxCldBoundingVolumeNode* node = BuildNode(0, iTriangles.Size(), box, iFactory);
  FinishBuild();
  return node;
}

// Handles the items in [iBegin, iEnd), whose joint box is iBox. The volume made here passes to the
// node or leaf that is returned.
MoxCldBoundingVolumeNode* MoxCldBoundingVolumeTree::BuildNode(int iBegin, int iEnd, const float iBox[6],
                                                              const MoxCldBoundingVolumeFactory* iFactory) {
  MoxCldBoundingVolume* volume = iFactory->CreateBoundingVolume();
  if (!volume) return nullptr;
  const int nbTriangles = iEnd - iBegin;
  const Item* items = _items.data() + iBegin;
  auto list = [&]() {
    MoxRawCollint triangles(nbTriangles);
    for (int i = 0; i < nbTriangles; ++i) triangles.Append(items[i].triangle);
    return triangles;
  };
  // The box of the corners, widened, is what Build would find.
  MoxMathBox box;
  // An empty box must stay empty: adding its FLT_MAX corners would produce a huge one.
  if (iBox[0] <= iBox[3]) {
    box.AddInside(iBox[0], iBox[1], iBox[2]);
    box.AddInside(iBox[3], iBox[4], iBox[5]);
  }
  if (!volume->BuildFromBox(box)) volume->Build(_mesh, list());
  if (nbTriangles == 1) return new MoxCldBoundingVolumeLeaf(volume, list());

  MoxMathPlane planes[3];
  int nbPlanes = 0;
  volume->GetSplitPlanes(planes, nbPlanes);
  for (int k = 0; k < nbPlanes; ++k) {
    float boxes[2][6];
    const int nbPositive = SplitItems(iBegin, iEnd, planes[k], boxes);
    // Both parts of an accepted split are smaller than the range, which is what ends the
    // recursion. A refused split leaves the items in their order, so the next plane or the final
    // leaf sees the same range.
    if (nbPositive == 0 || nbPositive == nbTriangles) continue;
    MoxCldBoundingVolumeNode* node = new MoxCldBoundingVolumeNode(volume);
    // Positives go left. SplitItems has finished with the scratch array when it returns, so the
    // whole recursion can share it, and each child reorders only its own part.
    node->SetLeft(BuildNode(iBegin, iBegin + nbPositive, boxes[0], iFactory));
    node->SetRight(BuildNode(iBegin + nbPositive, iEnd, boxes[1], iFactory));
    return node;
  }
  // Reached when no plane separates the centroids, for instance when they all coincide.
  return new MoxCldBoundingVolumeLeaf(volume, list());
}

// Stable partition that also gathers the box of each part. Items A+ B- C+ D- leave A C in front
// and B D in scratch; copying those back gives A C B D, and 2 is returned.
int MoxCldBoundingVolumeTree::SplitItems(int iBegin, int iEnd, const MoxMathPlane& iPlane, float oBoxes[2][6]) {
  // Without branches on the side: each item goes to the next positive place
  // (in place, behind the reading position) or the next scratch place by a
  // selected address, and into the box of its part.
  const Side side(iPlane);
  EmptyBox(oBoxes[0]);
  EmptyBox(oBoxes[1]);
  Item* items = _items.data() + iBegin;
  Item* scratch = _scratch.data();
  const int n = iEnd - iBegin;
  int nbPositive = 0, nbNegative = 0;
  for (int i = 0; i < n; ++i) {
    // Copied before the write, since its own place may be the target. nbPositive never exceeds i,
    // so no unread item is overwritten.
    const Item item = items[i];
    const int negative = side.IsNegative(item.centroid) ? 1 : 0;
    Item* places[2] = {items + nbPositive, scratch + nbNegative};
    *places[negative] = item;
    AddBox(oBoxes[negative], item.box);
    nbPositive += 1 - negative;
    nbNegative += negative;
  }
  // The negatives follow the positives; with no positive this restores
  // every item to its place.
  std::copy(scratch, scratch + nbNegative, items + nbPositive);
  return nbPositive;
}

MoxBoolean MoxCldBoundingVolumeTree::Partition(const MoxRawCollint& iTriangles, const MoxCldBoundingVolume* iVolume,
                                               MoxRawCollint& oPositive, MoxRawCollint& oNegative) {
  oPositive.RemoveAll();
  oNegative.RemoveAll();
  if (!iVolume) return FALSE;
  MoxMathPlane planes[3];
  int nbPlanes = 0;
  // Without any plane both lists stay empty, whereas planes that fail to separate still fill them
  // before the FALSE.
  if (!iVolume->GetSplitPlanes(planes, nbPlanes) || nbPlanes == 0) return FALSE;
  // Zeros stand in for the centroids of unreadable triangles, matching PrepareBuild so both sort
  // them alike.
  std::vector<float> centroids(3 * static_cast<size_t>(iTriangles.Size()), 0.0f);
  for (int i = 0; i < iTriangles.Size(); ++i) FloatCentroid(_mesh, iTriangles[i + 1], &centroids[3 * i]);
  const int k = FirstSeparatingPlane(planes, nbPlanes, iTriangles.Size(),
                                     [&](int i) { return &centroids[3 * static_cast<size_t>(i)]; });
  // Without a separating plane the lists show the last plane tried.
  const Side side(planes[k >= 0 ? k : nbPlanes - 1]);
  for (int i = 0; i < iTriangles.Size(); ++i) {
    if (side.IsNegative(&centroids[3 * static_cast<size_t>(i)]))
      oNegative.Append(iTriangles[i + 1]);
    else
      oPositive.Append(iTriangles[i + 1]);
  }
  return k >= 0 ? TRUE : FALSE;
}

MoxBoolean MoxCldBoundingVolumeTree::GetCentroid(MoxCldPolygon* iMesh, int iTriangle, MoxMathPoint& oCentroid) {
  if (!iMesh || iTriangle == 0) return FALSE;
  int corners[3];
  // On FALSE the caller's point is left unwritten.
  if (!iMesh->GetTriangle(iTriangle, corners)) return FALSE;
  float p0[3], p1[3], p2[3];
  iMesh->GetFloatPoint(corners[0], p0);
  iMesh->GetFloatPoint(corners[1], p1);
  iMesh->GetFloatPoint(corners[2], p2);
  const float x = (p0[0] + p1[0] + p2[0]) / 3.0f;
  const float y = (p0[1] + p1[1] + p2[1]) / 3.0f;
  const float z = (p0[2] + p1[2] + p2[2]) / 3.0f;
  oCentroid.SetCoord(x, y, z);
  return TRUE;
}

int MoxCldBoundingVolumeTree::GetHalfSpace(const MoxMathPlane& iPlane, const MoxMathPoint& iPoint) {
  const MoxMathVector& normal = iPlane.GetNormal();
  const double side = normal.Dot(iPoint.GetVector()) - normal.Dot(iPlane.GetOrigin().GetVector());
  // For the plane x = 2 with normal +x, a point at x = 1.5 gives -0.5 and so -1, and one at x = 2
  // gives 0. The splits put 0 and 1 together on the positive side.
  return side < 0.0 ? -1 : (side > 0.0 ? 1 : 0);
}

void MoxCldBoundingVolumeTree::DeleteNode(MoxCldBoundingVolumeNode* iNode) {
  if (!iNode) return;
  // Children go first because they are reached through the node, whose destructor does not delete
  // them.
  DeleteNode(iNode->GetLeft());
  DeleteNode(iNode->GetRight());
  delete iNode;
}

void MoxCldBoundingVolumeTree::EmptyTree() {
  DeleteNode(_root);
  // Clearing the root lets the tree be emptied again or rebuilt without touching freed nodes.
  _root = nullptr;
}
