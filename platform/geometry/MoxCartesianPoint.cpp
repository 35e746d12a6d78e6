/*
 * Expands the implementation macro matching the class declaration; the point's accessors are
 * inline.
 */
#include "MoxCartesianPoint.h"

MOX_IMPLEMENT_CLASS(MoxCartesianPoint, 1, "MoxGeometry", "MoxCldPlatform")
