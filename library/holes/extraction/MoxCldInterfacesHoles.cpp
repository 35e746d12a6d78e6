// MoxCldInterfaces::GetMoxICldHoles, kept beside the class it creates.
#include <new>

#include "MoxCldHoles.h"
#include "MoxCldInterfaces.h"

MoxICldHoles* MoxCldInterfaces::GetMoxICldHoles(MoxCldPolygon* iMesh) {
  if (!iMesh) return nullptr;
  MoxCldHoles* holes = new (std::nothrow) MoxCldHoles(iMesh);
  if (!holes) return nullptr;
  void* holesInterface = nullptr;
  const HRESULT status = holes->QueryInterface(IID_MoxICldHoles, &holesInterface);
  holes->Release();  // the interface now holds the only reference
  return status == S_OK ? static_cast<MoxICldHoles*>(holesInterface) : nullptr;
}
