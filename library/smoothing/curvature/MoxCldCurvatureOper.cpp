#include "MoxCldCurvatureOper.h"

#include <cstdlib>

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
const int kNbBins = 256;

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
  MOX_ASSERT(pThis);
  int v = 0;
  for (MoxBoolean more = pThis->First(&v); more; more = pThis->Next(&v)) oValues.Append(GetFloat(iMesh, v, iAttribute));
}

// The most populated value range of a 256-bin histogram, as fractions of
// [minimum, maximum]; outputs unchanged for a flat or empty list.
void ComputeFocus(const MoxRawCollfloat& iValues, float& oPosition, float& oRange) {
  if (iValues.Size() == 0) return;
  float minimum = iValues[1], maximum = iValues[1];
  for (float value : iValues) {
    if (value < minimum) minimum = value;
    if (value > maximum) maximum = value;
  }
  const float range = maximum - minimum;
  if (!(range > 0.0f)) return;
  int counts[kNbBins] = {0};
  int peak = 0, peakCount = 0;
  for (float value : iValues) {
    const double scaled = (static_cast<double>(value) - minimum) * (kNbBins - 1) / range;
    // Clamped before the conversion: a non-finite value must not reach it.
    const int bin = scaled >= kNbBins - 1 ? kNbBins - 1 : (scaled > 0.0 ? static_cast<int>(scaled) : 0);
    // The first bin to reach the final maximum keeps the peak.
    if (++counts[bin] > peakCount) {
      peakCount = counts[bin];
      peak = bin;
    }
  }
  if (peakCount < 1) return;
  const double threshold = 0.1 * peakCount;
  int left = 0, right = kNbBins - 1;
  for (int bin = peak - 1; bin >= 1; --bin)
    if (counts[bin] < threshold) {
      left = bin;
      break;
    }
  for (int bin = peak + 1; bin <= kNbBins - 1; ++bin)
    if (counts[bin] < threshold) {
      right = bin;
      break;
    }
  oPosition = static_cast<float>(peak / 255.0);
  oRange = static_cast<float>((right - left) / 255.0);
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
  if (iMesh->IsVertexAttributeDefined(kBoundaryAttribute)) return FALSE;
  if (!iMesh->DefineVertexAttribute(kBoundaryAttribute, 4)) return FALSE;

  void* object = nullptr;
  MoxCldPolygon* polygon = nullptr;
  if (iMesh->QueryInterface(IID_MoxCldPolygon, &object) == S_OK) polygon = static_cast<MoxCldPolygon*>(object);
  MoxICldVertexIterator* iterator = nullptr;
  if (!polygon || iMesh->GetVertexIterator(&iterator) != S_OK || !iterator) {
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
  ResetCurvatureForBoundaryVertices(iMesh, polygon);

  MoxRawCollfloat meanValues, gaussianValues;
  meanValues.Reserve(nbVertices);
  gaussianValues.Reserve(nbVertices);
  CollectAttribute(iMesh, iterator, kMeanAttribute, meanValues);
  CollectAttribute(iMesh, iterator, kGaussianAttribute, gaussianValues);
  ComputeFocus(meanValues, _meanFocusPosition, _meanFocusRange);
  ComputeFocus(gaussianValues, _gaussianFocusPosition, _gaussianFocusRange);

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
  if (!iPolygon->GetFreeEdges(pairs, nbEdges) || nbEdges == 0) {
    std::free(pairs);
    return TRUE;
  }
  const int interior = 0, boundary = 1;
  iMesh->SetVertexAttributeOnAllVertices(kBoundaryAttribute, reinterpret_cast<const char*>(&interior));
  for (int i = 0; i < 2 * nbEdges; ++i)
    iMesh->SetVertexAttribute(pairs[i], kBoundaryAttribute, reinterpret_cast<const char*>(&boundary));

  MoxRawCollint ring;
  for (int i = 0; i < 2 * nbEdges; ++i) {
    const int v = pairs[i];
    MoxMathPoint p, q;
    iPolygon->GetPoint(v, p);
    iPolygon->GetVertexRings(v, 1, nullptr, ring);
    int nearest = 0;
    double nearestDistance = 0.0;
    for (int position = 2; position <= ring.Size(); ++position) {  // position 1 is v itself
      const int w = ring[position];
      int flag = boundary;
      iMesh->GetVertexAttribute(w, kBoundaryAttribute, reinterpret_cast<char*>(&flag));
      if (flag != interior) continue;
      iPolygon->GetPoint(w, q);
      const double distance = p.SquareDistanceTo(q);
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
