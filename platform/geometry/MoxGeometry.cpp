/*
 * Keeps a counted link from a geometry to its factory, taken and replaced through SetFactory and
 * given back on destruction.
 */
#include "MoxGeometry.h"

#include "MoxGeoFactory.h"

MOX_IMPLEMENT_CLASS(MoxGeometry, 1, "MoxBaseUnknown", "MoxCldPlatform")

MoxGeometry::MoxGeometry(MoxGeoFactory* iFactory) { SetFactory(iFactory); }

MoxGeometry::~MoxGeometry() {
  if (_factory) _factory->Release();
}

MoxGeoFactory* MoxGeometry::GetFactory() const { return _factory; }

void MoxGeometry::SetFactory(MoxGeoFactory* iFactory) {
  if (iFactory == _factory) return;
  // Referenced before the old factory is released, so the new one cannot die with it.
  if (iFactory) iFactory->AddRef();
  if (_factory) _factory->Release();
  _factory = iFactory;
}
