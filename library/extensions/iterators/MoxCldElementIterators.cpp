// Registrations and constructors of the vertex and face iterators.
#include "MoxCldFaceIterator.h"
#include "MoxCldModule.h"
#include "MoxCldVertexIterator.h"
#include "MoxInterfaceDictionary.h"

MOX_IMPLEMENT_CLASS(MoxCldVertexIterator, 1, "MoxBaseUnknown", MOX_CLD_MODULE)
MOX_IMPLEMENT_CLASS(MoxCldFaceIterator, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// The interface id is a template argument because the dictionary takes a plain function, which
// cannot carry the id itself; each interface gets its own instantiation.
template <const IID& Id>
HRESULT Adapt(MoxBaseUnknown* iObject, void** oInterface) {
  return iObject->QueryInterface(Id, oInterface);
}
// The comma expression runs its calls from left to right during static initialization, so each
// interface is registered before the adapter that refers to it.
const bool gRegistered =
    (MoxInterfaceDictionary::RegisterInterface(IID_MoxICldVertexIterator, "MoxICldVertexIterator"),
     MoxInterfaceDictionary::RegisterAdapter("MoxCldVertexIterator", IID_MoxICldVertexIterator,
                                             Adapt<IID_MoxICldVertexIterator>),
     MoxInterfaceDictionary::RegisterInterface(IID_MoxICldFaceIterator, "MoxICldFaceIterator"),
     MoxInterfaceDictionary::RegisterAdapter("MoxCldFaceIterator", IID_MoxICldFaceIterator,
                                             Adapt<IID_MoxICldFaceIterator>),
     true);
}  // namespace

// Constructed iterators already stand on their first element; callers still
// begin with First.
MoxCldVertexIterator::MoxCldVertexIterator(MoxCldPolygon* iMesh) : MoxCldMeshElementIterator(iMesh) {
  // First has to run here and not in the base constructor, because it calls Count and Passes,
  // which are pure virtual until the derived class is under construction. The null argument is
  // fine: the walk writes the number only through a non-null pointer.
  First(nullptr);
}
MoxCldFaceIterator::MoxCldFaceIterator(MoxCldPolygon* iMesh) : MoxCldMeshElementIterator(iMesh) {
  First(nullptr);
}
