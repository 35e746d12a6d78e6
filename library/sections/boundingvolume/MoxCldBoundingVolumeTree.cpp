#include "MoxCldBoundingVolumeTree.h"

#include <algorithm>

#include "MoxCldBoundingVolume.h"
#include "MoxCldBoundingVolumeFactory.h"
#include "MoxCldBoundingVolumeLeaf.h"
#include "MoxCldPolygon.h"
#include "MoxCldTraces.h"
#include "MoxTrace.h"

MoxCldBoundingVolumeTree::MoxCldBoundingVolumeTree(MoxCldPolygon* iMesh) : _mesh(iMesh) {
  if (_mesh) _mesh->AddRef();
}

MoxCldBoundingVolumeTree::~MoxCldBoundingVolumeTree() {
  EmptyTree();
  if (_mesh) _mesh->Release();
}

MoxBoolean MoxCldBoundingVolumeTree::CreateTree(const MoxCldBoundingVolumeFactory* iFactory) {
  if (!_mesh || !iFactory) return FALSE;
  EmptyTree();
  MoxTrace& trace = MoxCldTraces::BoundingVolume();
  trace.TraPutLN("Creating Tree......");
  trace.TraPutLN(" MoxCldBoundingVolumeTree::CreateTree()");
  const int nbTriangles = _mesh->GetNbTriangles(TRUE);
  MoxRawCollint triangles(nbTriangles);
  for (int t = 1; t <= nbTriangles; ++t)
    if (_mesh->IsTriangleValid(t)) triangles.Append(t);
  if (triangles.Size() > 0) {
    PrepareCentroids(triangles);
    _root = AddNode(triangles, iFactory);
    std::vector<MoxMathPoint>().swap(_centroids);
  }
  trace.TraPutFLN("Done. Num Appended triangles %d", triangles.Size());
  return _root ? TRUE : FALSE;
}

MoxBoolean MoxCldBoundingVolumeTree::CreateTree(const MoxCldBoundingVolumeFactory* iFactory,
                                                const MoxRawCollint& iTriangles) {
  MoxCldTraces::BoundingVolume().TraPutLN(" MoxCldBoundingVolumeTree::CreateTree()");
  if (!_mesh || !iFactory || iTriangles.Size() == 0) return FALSE;
  EmptyTree();
  PrepareCentroids(iTriangles);
  _root = AddNode(iTriangles, iFactory);
  std::vector<MoxMathPoint>().swap(_centroids);
  return _root ? TRUE : FALSE;
}

void MoxCldBoundingVolumeTree::PrepareCentroids(const MoxRawCollint& iTriangles) {
  int highest = 0;
  for (const int t : iTriangles) highest = std::max(highest, t);
  _centroids.assign(static_cast<size_t>(highest) + 1, MoxMathPoint());
  for (const int t : iTriangles)
    if (t > 0) GetCentroid(_mesh, t, _centroids[static_cast<size_t>(t)]);
}

MoxCldBoundingVolumeNode* MoxCldBoundingVolumeTree::AddNode(const MoxRawCollint& iTriangles,
                                                            const MoxCldBoundingVolumeFactory* iFactory) {
  if (!iFactory) return nullptr;
  MoxCldBoundingVolume* volume = iFactory->CreateBoundingVolume();
  if (!volume) return nullptr;
  volume->Build(_mesh, iTriangles);
  if (iTriangles.Size() == 1) return new MoxCldBoundingVolumeLeaf(volume, iTriangles);

  MoxRawCollint positive(iTriangles.Size()), negative(iTriangles.Size());
  if (!Partition(iTriangles, volume, positive, negative)) return new MoxCldBoundingVolumeLeaf(volume, iTriangles);
  MoxCldBoundingVolumeNode* node = new MoxCldBoundingVolumeNode(volume);
  node->SetLeft(AddNode(positive, iFactory));
  positive = MoxRawCollint();  // not needed while the right side is built
  node->SetRight(AddNode(negative, iFactory));
  return node;
}

MoxBoolean MoxCldBoundingVolumeTree::Partition(const MoxRawCollint& iTriangles, const MoxCldBoundingVolume* iVolume,
                                               MoxRawCollint& oPositive, MoxRawCollint& oNegative) {
  if (!iVolume) return FALSE;
  MoxMathPlane planes[3];
  int nbPlanes = 0;
  if (!iVolume->GetSplitPlanes(planes, nbPlanes)) return FALSE;
  // Outside a build (a direct call) the centroids are computed on the fly.
  const bool cached = !_centroids.empty();
  for (int k = 0; k < nbPlanes; ++k) {
    oPositive.RemoveAll();
    oNegative.RemoveAll();
    for (const int t : iTriangles) {
      MoxMathPoint computed;
      const bool inCache = cached && t > 0 && static_cast<size_t>(t) < _centroids.size();
      if (!inCache) GetCentroid(_mesh, t, computed);
      const MoxMathPoint& centroid = inCache ? Centroid(t) : computed;
      if (GetHalfSpace(planes[k], centroid) < 0)
        oNegative.Append(t);
      else
        oPositive.Append(t);
    }
    if (oPositive.Size() > 0 && oNegative.Size() > 0) return TRUE;
  }
  return FALSE;
}

MoxBoolean MoxCldBoundingVolumeTree::GetCentroid(MoxCldPolygon* iMesh, int iTriangle, MoxMathPoint& oCentroid) {
  if (!iMesh || iTriangle == 0) return FALSE;
  int corners[3];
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
  return side < 0.0 ? -1 : (side > 0.0 ? 1 : 0);
}

void MoxCldBoundingVolumeTree::DeleteNode(MoxCldBoundingVolumeNode* iNode) {
  if (!iNode) return;
  DeleteNode(iNode->GetLeft());
  DeleteNode(iNode->GetRight());
  delete iNode;
}

void MoxCldBoundingVolumeTree::EmptyTree() {
  DeleteNode(_root);
  _root = nullptr;
}
