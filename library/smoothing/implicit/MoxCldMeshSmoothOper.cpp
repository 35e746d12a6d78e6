/*
 * Provides the settings and mesh measures that smoothing operators build on: a clamped intensity,
 * a trace of the parameters, the enclosed volume and a scaling about a centroid. Volume adds
 * signed pyramids from a common apex, first over the triangles and then over fans that span the
 * scans, so that holes are covered. Scale is the counterpart with which an operator can bring a
 * changed volume back.
 */
#include "MoxCldMeshSmoothOper.h"

#include <cstdlib>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldScan.h"
#include "MoxCldTraces.h"
#include "MoxTrace.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshSmoothOper, 1, "MoxCldGeometricalOper", MOX_CLD_MODULE)

MoxCldMeshSmoothOper::MoxCldMeshSmoothOper() = default;
MoxCldMeshSmoothOper::~MoxCldMeshSmoothOper() = default;

void MoxCldMeshSmoothOper::SetIntensity(double iIntensity) {
  // Clamps to the range 0 to 1: 1.7 becomes 1 and −0.2 becomes 0.
  _intensity = iIntensity > 1.0 ? 1.0 : (iIntensity < 0.0 ? 0.0 : iIntensity);
}

void MoxCldMeshSmoothOper::PrintParameters() const {
  MoxTrace& trace = MoxCldTraces::Operators();
  if (!trace.IsActive()) return;
  trace.TraPutLN("Smoothing Parameters ");
  trace.TraPutFLN(" Intensity   : %f", _intensity);
  trace.TraPutFLN(" Time Steps  : %d", _timeStep);
  trace.TraPutFLN(" Tolerance   : %f", _tolerance);
  trace.TraPutFLN(" MaxDev      : %f", _maxDeviation);
  trace.TraPutFLN(" FreezeEdges : %d", _smoothHoles);
  trace.TraPutFLN(" VolPres     : %d", _volumePreserve);
  trace.TraPutFLN(" Tolerance   : %d", _toleranceFlag);
}

float MoxCldMeshSmoothOper::PyramidVolume(const float* iA, const float* iB, const float* iC) {
  const float u[3] = {iB[0] - iA[0], iB[1] - iA[1], iB[2] - iA[2]};
  const float w[3] = {iC[0] - iA[0], iC[1] - iA[1], iC[2] - iA[2]};
  const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  // n is perpendicular to the triangle, so its product with each corner is the same and a third of
  // the sum is one of them: 6 times the signed volume of the tetrahedron with the origin.
  return (n[0] * (iA[0] + iB[0] + iC[0]) + n[1] * (iA[1] + iB[1] + iC[1]) + n[2] * (iA[2] + iB[2] + iC[2])) / 3.0f;
}

namespace {

// Six times the signed volume of (origin, a, b, c), in double.
double Pyramid(const double* a, const double* b, const double* c) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  // Comes to 18 times the signed tetrahedron volume: corners (1, 0, 0), (0, 1, 0), (0, 0, 1) give
  // n = (1, 1, 1) and the sum 3, for a volume of 1 / 6.
  return n[0] * (a[0] + b[0] + c[0]) + n[1] * (a[1] + b[1] + c[1]) + n[2] * (a[2] + b[2] + c[2]);
}

// Single-precision position of the vertex, relative to iOrigin, in double.
void Offset(const MoxCldPolygon& iMesh, int iVertex, const double* iOrigin, double* oXYZ) {
  float xyz[3];
  iMesh.GetFloatPoint(iVertex, xyz);
  for (int c = 0; c < 3; ++c) oXYZ[c] = static_cast<double>(xyz[c]) - iOrigin[c];
}

}  // namespace

double MoxCldMeshSmoothOper::Volume(MoxCldPolygon* iMesh) {
  if (!iMesh) return 0.0;
  MoxCldTraces::Operators().TraPutLN(" Computing volume ofthe polyMesh ");
  // A closed surface encloses the same volume about any point: one near the
  // mesh keeps the terms small for scans far from the origin.
  double origin[3] = {0.0, 0.0, 0.0};
  const int nbTriangles = iMesh->GetNbTriangles(TRUE);
  bool haveOrigin = false;
  double sum = 0.0;
  for (int t = 1; t <= nbTriangles; ++t) {
    int corners[3];
    // Numbers without a valid triangle are passed over, and the first valid one supplies the
    // origin.
    if (!iMesh->GetTriangle(t, corners)) continue;
    if (!haveOrigin) {
      float xyz[3];
      iMesh->GetFloatPoint(corners[0], xyz);
      for (int c = 0; c < 3; ++c) origin[c] = xyz[c];
      haveOrigin = true;
    }
    double p[3][3];
    for (int k = 0; k < 3; ++k) Offset(*iMesh, corners[k], origin, p[k]);
    sum += Pyramid(p[0], p[1], p[2]);
  }
  const MoxRawCollPV& scans = iMesh->GetScans();
  for (int s = 1; s <= scans.Size(); ++s) {
    const MoxCldScan* scan = static_cast<const MoxCldScan*>(scans[s]);
    const int k = scan->GetNbPoints();
    if (k < 2) continue;
    double centre[3] = {0.0, 0.0, 0.0};
    for (int i = 1; i <= k; ++i) {
      double p[3];
      Offset(*iMesh, iMesh->GetVertexOfPointIndex(scan->GetPointIndex(i)), origin, p);
      for (int c = 0; c < 3; ++c) centre[c] += p[c] / k;
    }
    // The loop is spanned by a fan from its mean point. These pyramids take their sign from the
    // direction of the scan, which decides whether they add to the triangles' sum or reduce it.
    for (int i = 1; i < k; ++i) {
      double a[3], b[3];
      Offset(*iMesh, iMesh->GetVertexOfPointIndex(scan->GetPointIndex(i)), origin, a);
      Offset(*iMesh, iMesh->GetVertexOfPointIndex(scan->GetPointIndex(i + 1)), origin, b);
      sum += Pyramid(a, b, centre);
    }
  }
  return sum / 18.0;  // Pyramid is 3x PyramidVolume; a tetrahedron is 1/6 of that
}

// A vertex must be listed once, since a repeated one would be read back already scaled and then
// scaled again. An empty list stands for the vertices of the whole mesh.
void MoxCldMeshSmoothOper::Scale(MoxCldPolygon* iMesh, float iFactor, const MoxRawCollint& iVertices) {
  if (!iMesh) return;
  MoxRawCollint all;
  const MoxRawCollint* vertices = &iVertices;
  if (iVertices.Size() == 0) {
    int count = 0;
    int* array = nullptr;
    iMesh->GetVertices(count, array);
    for (int i = 0; i < count; ++i) all.Append(array[i]);
    std::free(array);
    vertices = &all;
  }
  const int n = vertices->Size();
  if (n == 0) return;
  double centre[3] = {0.0, 0.0, 0.0};
  for (int i = 1; i <= n; ++i) {
    float xyz[3];
    iMesh->GetFloatPoint((*vertices)[i], xyz);
    for (int c = 0; c < 3; ++c) centre[c] += xyz[c];
  }
  for (int c = 0; c < 3; ++c) centre[c] /= n;
  // A second pass, because the centroid must be complete before the first write. With the centroid
  // at 10 and a factor of 1.1, a coordinate of 12 goes to 12.2.
  for (int i = 1; i <= n; ++i) {
    float xyz[3];
    iMesh->GetFloatPoint((*vertices)[i], xyz);
    float scaled[3];
    for (int c = 0; c < 3; ++c)
      scaled[c] = static_cast<float>(centre[c] + (xyz[c] - centre[c]) * static_cast<double>(iFactor));
    iMesh->SetFloatPoint((*vertices)[i], scaled);
  }
}
