/*
 * Supplies the class macro's implementation part for the geometry factory, naming MoxBaseUnknown
 * as base.
 */
#include "MoxGeoFactory.h"

MOX_IMPLEMENT_CLASS(MoxGeoFactory, 1, "MoxBaseUnknown", "MoxCldPlatform")
