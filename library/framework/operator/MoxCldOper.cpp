/*
 * Routes a selection to whichever entry point a derived operator overrides. The base vertex and
 * triangle versions each convert the selection through the mesh extension and call the other; a
 * flag set around that call lets the second base version see that the request has come full
 * circle. It then sets _notHandled, and the vertex version ends in Run with the vertex array.
 */
#include "MoxCldOper.h"

#include <vector>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxICldMesh.h"
#include "MoxQalProgressBar.h"

MOX_IMPLEMENT_CLASS(MoxCldOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// The mesh extension, with one reference, or null.
MoxICldMesh* QueryMeshExtension(MoxCldPolygon* iMesh) {
  void* extension = nullptr;
  if (iMesh->QueryInterface(IID_MoxICldMesh, &extension) != S_OK) return nullptr;
  return static_cast<MoxICldMesh*>(extension);
}
}  // namespace

MoxCldOper::MoxCldOper() = default;

MoxCldOper::~MoxCldOper() {
  if (_callback) _callback->Release();
}

MoxBoolean MoxCldOper::Run(MoxCldPolygon*, int, const int*) { return FALSE; }
MoxBoolean MoxCldOper::Run(MoxCldPolygon*) { return FALSE; }
void MoxCldOper::SetInputGeometry(MoxGeometry*) {}

MoxBoolean MoxCldOper::RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) {
  _notHandled = 0;
  if (!iMesh) return FALSE;
  // Set while the vertex version is delegating: arriving here means the selection came back
  // unhandled, and converting it again would recurse without end.
  if (_inVertexRun) {
    _notHandled = 1;
    return FALSE;
  }
  MoxICldMesh* extension = QueryMeshExtension(iMesh);
  if (!extension) return FALSE;
  MoxRawCollint vertices;
  extension->GetVerticesOfTriangles(iTriangles, vertices);
  _inTriangleRun = 1;
  const MoxBoolean result = RunOnSelectedVertices(iMesh, vertices);
  _inTriangleRun = 0;
  extension->Release();
  return result;
}

MoxBoolean MoxCldOper::RunOnSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) {
  _notHandled = 0;
  if (!iMesh || iVertices.Size() == 0) return FALSE;
  MoxBoolean result = FALSE;
  if (!_inTriangleRun) {
    if (MoxICldMesh* extension = QueryMeshExtension(iMesh)) {
      MoxRawCollint triangles;
      extension->GetTrianglesOfVertices(iVertices, triangles);
      _inVertexRun = 1;
      result = RunOnSelectedTriangles(iMesh, triangles);
      _inVertexRun = 0;
      extension->Release();
    }
  } else {
    _notHandled = 1;
  }
  // A mesh without the extension gets here with _notHandled still 0 and returns FALSE, without
  // trying Run.
  if (!_notHandled) return result;
  // The list's own storage: no copy to allocate.
  return Run(iMesh, iVertices.Size(), iVertices.begin());
}

MoxBoolean MoxCldOper::RunOnTriangleRange(MoxCldPolygon* iMesh, int iFirst, int iLast) {
  if (!iMesh) return FALSE;
  const int n = iMesh->GetNbTriangles(TRUE);
  MoxRawCollint triangles;
  // iLast is excluded: with n = 10, the range 3 to 5 gives 3 and 4, while 3 to 3 gives an empty
  // list that is still passed on.
  if (1 <= iFirst && iFirst <= n && iFirst <= iLast && iLast <= n && iFirst != iLast)
    for (int t = iFirst; t < iLast; ++t)
      if (iMesh->IsTriangleValid(t)) triangles.Append(t);
  return RunOnSelectedTriangles(iMesh, triangles);
}

MoxBoolean MoxCldOper::RunOnVertexRange(MoxCldPolygon* iMesh, int iFirst, int iLast) {
  if (!iMesh) return FALSE;
  const int n = iMesh->GetNbPoints(TRUE);
  MoxRawCollint vertices;
  if (1 <= iFirst && iFirst <= n && iFirst <= iLast && iLast <= n && iFirst != iLast)
    for (int v = iFirst; v < iLast; ++v)
      if (iMesh->IsAVertex(v)) vertices.Append(v);
  return RunOnSelectedVertices(iMesh, vertices);
}

void MoxCldOper::SetCallback(MoxQalProgressBar* iCallback) {
  if (iCallback == _callback) return;
  // Referenced before the old callback is released, in case the old one holds the last reference
  // to the new one.
  if (iCallback) iCallback->AddRef();
  if (_callback) _callback->Release();
  _callback = iCallback;
}
