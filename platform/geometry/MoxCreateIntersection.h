#pragma once
// The crossings of two curves within the factory's resolution (TolG0).
//
// Curves traced on one mesh and rebuilt as 3D polylines are skew by
// rounding, so an exact test would find nothing: two pieces cross where
// they come within the resolution of each other. Touching counts (an end
// on the other curve, two corners at one place). Where the curves stay
// within the resolution over a run (a shallow crossing, a shared stretch),
// the run gives one crossing, at the closest approach.
//
// Both curves are taken as polylines (a degree-1 NURBS curve exactly, any
// other curve through a fine tessellation). Candidate span pairs come from
// a sweep over the spans' boxes along the axis of largest extent, so long
// curves that meet a few times cost O((n + m) log(n + m) + k), not n m.
//
// iConfiguration and iFlags are reserved (null, 0). Answers a new result
// that the caller deletes, or null for a null curve or when the curves do
// not meet. A null factory means the default resolution (0.001).

#include "MoxIntersectionCrvCrv.h"

class MoxGeoFactory;

MoxIntersectionCrvCrv* MoxCreateIntersection(MoxGeoFactory* iFactory, const void* iConfiguration,
                                             const MoxCurve* iCurve1, const MoxCurve* iCurve2, int iFlags);
