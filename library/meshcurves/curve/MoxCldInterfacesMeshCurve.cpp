// MoxCldInterfaces::GetMoxICldMeshCurve, kept beside the class it creates.
#include "MoxCldInterfaces.h"
#include "MoxCldMeshCurve.h"

MoxICldMeshCurve* MoxCldInterfaces::GetMoxICldMeshCurve(MoxCldPolygon* iMesh) {
  if (!iMesh) return nullptr;
  MoxCldMeshCurve* curve = new MoxCldMeshCurve(iMesh);
  void* curveInterface = nullptr;
  const HRESULT status = curve->QueryInterface(IID_MoxICldMeshCurve, &curveInterface);
  curve->Release();  // the interface now holds the only reference
  return status == S_OK ? static_cast<MoxICldMeshCurve*>(curveInterface) : nullptr;
}
