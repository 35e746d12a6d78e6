/*
 * Each setter references the new object before releasing the old one, so setting the same object
 * again cannot destroy it in between.
 */
#include "MoxPolyModOper.h"

#include "MoxIPolyMesh.h"
#include "MoxQalProgressBar.h"

MoxPolyModOper::~MoxPolyModOper() {
  SetMesh(nullptr);
  SetCallback(nullptr);
}

void MoxPolyModOper::SetMesh(MoxIPolyMesh* iMesh) {
  if (iMesh) iMesh->AddRef();
  if (_mesh) _mesh->Release();
  _mesh = iMesh;
}

void MoxPolyModOper::SetCallback(MoxQalProgressBar* iCallback) {
  if (iCallback) iCallback->AddRef();
  if (_callback) _callback->Release();
  _callback = iCallback;
}
