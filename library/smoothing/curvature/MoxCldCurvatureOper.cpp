/*
 * Writes mean and Gaussian curvature onto a mesh extension as vertex attributes and keeps a focus
 * position and range for each. A computation zeroes both attributes, estimates every vertex,
 * replaces the boundary values with those of interior neighbours, and only then builds the
 * histograms from the stored attributes. The focus values and the triangle scratch list are
 * mutable, so the const computation changes the object, and one object should serve one
 * computation at a time.
 */
#include "MoxCldCurvatureOper.h"

#include <cstdlib>

#include "MoxCldCurvatureFocusPrivate.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTraces.h"
#include "MoxCldVertexCurvaturePrivate.h"
#include "MoxFatalError.h"
#include "MoxICldMesh.h"
#include "MoxICldVertexIterator.h"
#include "MoxRawCollfloat.h"
#include "MoxTimer.h"
#include "MoxTrace.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldCurvatureOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
const int kMeanAttribute = 1;
const int kGaussianAttribute = 2;
const int kBoundaryAttribute = 10;

// The attribute takes raw bytes, so its defined size of 4 has to match a float.
MoxBoolean SetFloat(MoxICldMesh* iMesh, int iVertex, int iAttribute, float iValue) {
  return iMesh->SetVertexAttribute(iVertex, iAttribute, reinterpret_cast<const char*>(&iValue));
}

float GetFloat(MoxICldMesh* iMesh, int iVertex, int iAttribute) {
  float value = 0.0f;
  iMesh->GetVertexAttribute(iVertex, iAttribute, reinterpret_cast<char*>(&value));
  return value;
}

// The values of one float attribute, in iterator order.
void CollectAttribute(MoxICldMesh* iMesh, MoxICldVertexIterator* pThis, int iAttribute, MoxRawCollfloat& oValues) {
  // Values are appended in iterator order, which matters later: when two bins tie for the largest
  // count, the focus keeps the one that reached it first.
  MOX_ASSERT(pThis);
  int v = 0;
  for (MoxBoolean more = pThis->First(&v); more; more = pThis->Next(&v)) oValues.Append(GetFloat(iMesh, v, iAttribute));
}

}  // namespace

MoxCldCurvatureOper::MoxCldCurvatureOper() = default;

MoxCldCurvatureOper::MoxCldCurvatureOper(const MoxCldCurvatureOper& iOther)
    : MoxBaseUnknown(),
      _meanFocusPosition(iOther._meanFocusPosition),
      _gaussianFocusPosition(iOther._gaussianFocusPosition),
      _meanFocusRange(iOther._meanFocusRange),
      _gaussianFocusRange(iOther._gaussianFocusRange) {}

MoxCldCurvatureOper& MoxCldCurvatureOper::operator=(const MoxCldCurvatureOper& iOther) {
  // The base is left alone, so the target keeps its own reference count; the scratch list is not
  // copied, as it holds nothing between computations.
  _meanFocusPosition = iOther._meanFocusPosition;
  _gaussianFocusPosition = iOther._gaussianFocusPosition;
  _meanFocusRange = iOther._meanFocusRange;
  _gaussianFocusRange = iOther._gaussianFocusRange;
  return *this;
}

MoxBoolean MoxCldCurvatureOper::ComputeCurvatures(MoxICldMesh* iMesh) const {
  MoxTimer timer;
  timer.Start();
  if (!iMesh) return FALSE;

  // A failed definition would lose that quantity while answering TRUE.
  if (!iMesh->IsVertexAttributeDefined(kMeanAttribute) && !iMesh->DefineVertexAttribute(kMeanAttribute, 4))
    return FALSE;
  if (!iMesh->IsVertexAttributeDefined(kGaussianAttribute) && !iMesh->DefineVertexAttribute(kGaussianAttribute, 4))
    return FALSE;
  // Refused rather than reused: the flag is overwritten during the computation and undefined at
  // the end, which would destroy values another user keeps under this number.
  if (iMesh->IsVertexAttributeDefined(kBoundaryAttribute)) return FALSE;
  if (!iMesh->DefineVertexAttribute(kBoundaryAttribute, 4)) return FALSE;

  void* object = nullptr;
  MoxCldPolygon* polygon = nullptr;
  if (iMesh->QueryInterface(IID_MoxCldPolygon, &object) == S_OK) polygon = static_cast<MoxCldPolygon*>(object);
  MoxICldVertexIterator* iterator = nullptr;
  if (!polygon || iMesh->GetVertexIterator(&iterator) != S_OK || !iterator) {
    // Either pointer may have been obtained before the other failed, so each is released on its
    // own. The flag attribute goes too, or the next call would be refused as already in use.
    if (iterator) iterator->Release();
    if (polygon) polygon->Release();
    iMesh->UndefineVertexAttribute(kBoundaryAttribute);
    return FALSE;
  }

  // The live vertices, the same set the iterator walks.
  const int nbVertices = polygon->GetNbVertices();
  int countVertices = 0;
  int v = 0;
  for (MoxBoolean more = iterator->First(&v); more; more = iterator->Next(&v)) {
    MOX_ASSERT(countVertices < nbVertices);
    ++countVertices;
    SetFloat(iMesh, v, kMeanAttribute, 0.0f);
    SetFloat(iMesh, v, kGaussianAttribute, 0.0f);
  }
  MOX_ASSERT(countVertices == nbVertices);

  polygon->Optimize();
  for (MoxBoolean more = iterator->First(&v); more; more = iterator->Next(&v))
    ComputeVertexCurvature(v, iMesh, polygon);
  // Has to follow the loop over all vertices, since it copies finished interior estimates, and
  // precede the collection, so that the histograms see the replaced values.
  ResetCurvatureForBoundaryVertices(iMesh, polygon);

  MoxRawCollfloat meanValues, gaussianValues;
  meanValues.Reserve(nbVertices);
  gaussianValues.Reserve(nbVertices);
  CollectAttribute(iMesh, iterator, kMeanAttribute, meanValues);
  CollectAttribute(iMesh, iterator, kGaussianAttribute, gaussianValues);
  MoxCldComputeCurvatureFocus(meanValues, _meanFocusPosition, _meanFocusRange);
  MoxCldComputeCurvatureFocus(gaussianValues, _gaussianFocusPosition, _gaussianFocusRange);

  polygon->ReleaseOptimization();
  iterator->Release();
  polygon->Release();
  iMesh->UndefineVertexAttribute(kBoundaryAttribute);
  timer.Stop();
  MoxCldTraces::Operators().TraPutFLN("MoxCldCurvatureOper::ComputeCurvatures - Time: %lf",
                                      timer.GetElapsed() / 1000.0);
  return TRUE;
}

void MoxCldCurvatureOper::ComputeVertexCurvature(int iVertex, MoxICldMesh* iMesh, MoxCldPolygon* iPolygon) const {
  const MoxCldVertexCurvature curvature = MoxCldComputeVertexCurvature(*iPolygon, iVertex, _triangles);
  SetFloat(iMesh, iVertex, kMeanAttribute, static_cast<float>(curvature.mean));
  SetFloat(iMesh, iVertex, kGaussianAttribute, static_cast<float>(curvature.gaussian));
}

MoxBoolean MoxCldCurvatureOper::ResetCurvatureForBoundaryVertices(MoxICldMesh* iMesh, MoxCldPolygon* iPolygon) const {
  if (!iMesh || !iPolygon) return FALSE;
  int* pairs = nullptr;
  int nbEdges = 0;
  // Without free edges there is no boundary, and the estimates stand as computed.
  if (!iPolygon->GetFreeEdges(pairs, nbEdges) || nbEdges == 0) {
    std::free(pairs);
    return TRUE;
  }
  const int interior = 0, boundary = 1;
  iMesh->SetVertexAttributeOnAllVertices(kBoundaryAttribute, reinterpret_cast<const char*>(&interior));
  // pairs holds two vertex numbers per edge, so 3 free edges give 6 entries. All of them are
  // flagged before any value is copied, so that no boundary vertex serves as a source.
  for (int i = 0; i < 2 * nbEdges; ++i)
    iMesh->SetVertexAttribute(pairs[i], kBoundaryAttribute, reinterpret_cast<const char*>(&boundary));

  MoxRawCollint ring;
  // A vertex shared by two free edges is handled twice with the same outcome, because values are
  // read from interior vertices only and written to boundary ones only.
  for (int i = 0; i < 2 * nbEdges; ++i) {
    const int v = pairs[i];
    MoxMathPoint p, q;
    iPolygon->GetPoint(v, p);
    iPolygon->GetVertexRings(v, 1, nullptr, ring);
    int nearest = 0;
    double nearestDistance = 0.0;
    for (int position = 2; position <= ring.Size(); ++position) {  // position 1 is v itself
      const int w = ring[position];
      // Starts as boundary so that a read which writes nothing leaves w out.
      int flag = boundary;
      iMesh->GetVertexAttribute(w, kBoundaryAttribute, reinterpret_cast<char*>(&flag));
      if (flag != interior) continue;
      iPolygon->GetPoint(w, q);
      const double distance = p.SquareDistanceTo(q);
      // Vertex 0 stands for none found yet. The strict comparison keeps the first of equals:
      // squared distances 4, 1, 1 select the second neighbour.
      if (!nearest || distance < nearestDistance) {
        nearest = w;
        nearestDistance = distance;
      }
    }
    SetFloat(iMesh, v, kMeanAttribute, nearest ? GetFloat(iMesh, nearest, kMeanAttribute) : 0.0f);
    SetFloat(iMesh, v, kGaussianAttribute, nearest ? GetFloat(iMesh, nearest, kGaussianAttribute) : 0.0f);
  }
  std::free(pairs);
  return TRUE;
}
