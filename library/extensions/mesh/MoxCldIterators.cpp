/*
 * Hands out vertex and face iterators for the mesh this extension is attached to. Static
 * initialization registers the factory and the interface, so the extension is made through Create.
 * Each iterator request looks up the mesh again from the outer component and passes it to the
 * shared hand-out helper, which deals with the caller's old iterator and the references.
 */
#include "MoxCldIterators.h"

#include "MoxCldHandOutIteratorPrivate.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxExtensionRegistry.h"
#include "MoxICldEdgeIterator.h"
#include "MoxInterfaceDictionary.h"

MOX_IMPLEMENT_CLASS(MoxCldIterators, 3, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
MoxBaseUnknown* Create(MoxBaseUnknown* iComponent) { return new MoxCldIterators(iComponent); }
HRESULT Adapt(MoxBaseUnknown* iObject, void** oInterface) {
  return iObject->QueryInterface(IID_MoxICldIterators, oInterface);
}
const bool gRegistered =
    (MoxExtensionRegistry::Register("MoxCldPolygonQal", "MoxCldIterators", 3, &IID_MoxICldIterators, 1, Create),
     MoxInterfaceDictionary::RegisterInterface(IID_MoxICldIterators, "MoxICldIterators"),
     MoxInterfaceDictionary::RegisterAdapter("MoxCldIterators", IID_MoxICldIterators, Adapt), true);

// Answers a borrowed pointer: the reference gained by QueryInterface is given back at once, so
// callers must not release it. Null, for a missing component or one that is not a mesh, makes the
// hand-out helper fail with E_FAIL after it has cleared the caller's iterator.
MoxCldPolygon* MeshOf(MoxBaseUnknown* iComponent) {
  void* mesh = nullptr;
  if (!iComponent || iComponent->QueryInterface(IID_MoxCldPolygon, &mesh) != S_OK) return nullptr;
  static_cast<MoxCldPolygon*>(mesh)->Release();  // the component outlives this call
  return static_cast<MoxCldPolygon*>(mesh);
}
}  // namespace

// The component is ignored because GetOuter supplies it on each request.
MoxCldIterators::MoxCldIterators(MoxBaseUnknown*) {}

HRESULT MoxCldIterators::QueryInterface(const IID& iIID, void** oObject) {
  if (iIID == IID_MoxICldIterators) return Hand(static_cast<MoxICldIterators*>(this), oObject);
  return MoxBaseUnknown::QueryInterface(iIID, oObject);
}

HRESULT MoxCldIterators::GetVertexIterator(MoxICldVertexIterator** oIterator) {
  return MoxCldHandOutIterator<MoxCldVertexIterator>(MeshOf(GetOuter()), IID_MoxICldVertexIterator, oIterator);
}

HRESULT MoxCldIterators::GetEdgeIterator(MoxICldEdgeIterator** oIterator) {
  return MoxCldRefuseEdgeIterator(oIterator);
}

HRESULT MoxCldIterators::GetFaceIterator(MoxICldFaceIterator** oIterator) {
  return MoxCldHandOutIterator<MoxCldFaceIterator>(MeshOf(GetOuter()), IID_MoxICldFaceIterator, oIterator);
}
