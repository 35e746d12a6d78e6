#pragma once
// A point as a counted geometry, the input of a point-surface projection.
// Created by the factory (MoxGeoFactory::CreateCartesianPoint) and removed
// through it.

#include "MoxGeometry.h"
#include "MoxMathPoint.h"

class MoxCartesianPoint : public MoxGeometry {
  MOX_DECLARE_CLASS(MoxCartesianPoint)
 public:
  MoxCartesianPoint(MoxGeoFactory* iFactory, const MoxMathPoint& iPoint) : MoxGeometry(iFactory), _point(iPoint) {}

  const MoxMathPoint& GetPoint() const { return _point; }

 protected:
  ~MoxCartesianPoint() override = default;

 private:
  MoxMathPoint _point;
};
