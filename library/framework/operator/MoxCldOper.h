#pragma once
// Base of every mesh operator.
//
// A caller constructs an operator, sets its parameters, optionally a progress
// callback, runs it with one of the Run operations and reads its getters.
// Derived operators override the entry points they implement; the base turns
// a vertex selection into a triangle selection and back for an operator that
// implements only one of the two, and falls back to the vertex-array Run when
// it implements neither. Not re-entrant: one call at a time per object.

#include "MoxBaseUnknown.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxGeometry;
class MoxQalProgressBar;

class MoxCldOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldOper)
 public:
  MoxCldOper();

  // Runs on the listed vertices; base: FALSE.
  virtual MoxBoolean Run(MoxCldPolygon* iMesh, int iNbVertices, const int* iVertices);
  // Runs on the whole mesh; base: FALSE.
  virtual MoxBoolean Run(MoxCldPolygon* iMesh);
  // Base: delegates to RunOnSelectedTriangles with the triangles that use the
  // vertices, else to Run(mesh, n, vertices).
  virtual MoxBoolean RunOnSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices);
  // Base: delegates to RunOnSelectedVertices with the triangles' vertices.
  virtual MoxBoolean RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles);
  // Base: does nothing.
  virtual void SetInputGeometry(MoxGeometry* iGeometry);

  // The valid triangles t with iFirst <= t < iLast (empty unless
  // 1 <= iFirst < iLast <= GetNbTriangles(TRUE)), through RunOnSelectedTriangles.
  MoxBoolean RunOnTriangleRange(MoxCldPolygon* iMesh, int iFirst, int iLast);
  // The same over vertex numbers and IsAVertex, through RunOnSelectedVertices.
  MoxBoolean RunOnVertexRange(MoxCldPolygon* iMesh, int iFirst, int iLast);

  // Holds one reference to the new callback (null allowed), none to the old one.
  void SetCallback(MoxQalProgressBar* iCallback);
  MoxQalProgressBar* GetCallback() const { return _callback; }

 protected:
  ~MoxCldOper() override;

 private:
  MoxCldOper(const MoxCldOper&) = delete;
  MoxCldOper& operator=(const MoxCldOper&) = delete;

  unsigned char _inVertexRun = 0;    // base RunOnSelectedVertices delegated to triangles
  unsigned char _inTriangleRun = 0;  // base RunOnSelectedTriangles delegated to vertices
  unsigned char _notHandled = 0;     // a delegation came back to the base that started it
  MoxQalProgressBar* _callback = nullptr;
};
