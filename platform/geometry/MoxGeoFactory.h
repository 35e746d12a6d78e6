#pragma once
// The geometry factory: the counted owner of a tolerance object shared by
// the geometries it serves. Creation of curves and surfaces is added as the
// library needs it.

#include "MoxBaseUnknown.h"
#include "MoxTolerance.h"

class MoxGeoFactory : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxGeoFactory)
 public:
  // A factory with one reference for the caller and a tolerance of that
  // resolution (TolG0).
  explicit MoxGeoFactory(double iResolution = 0.001) : _tolerance(iResolution) {}

  const MoxTolerance& GetTolerance() const { return _tolerance; }
  void SetTolerance(const MoxTolerance& iTolerance) { _tolerance = iTolerance; }

 protected:
  ~MoxGeoFactory() override = default;

 private:
  MoxTolerance _tolerance;
};
