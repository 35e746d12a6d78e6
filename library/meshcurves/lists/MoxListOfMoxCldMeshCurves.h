#pragma once
// The lists in which operators hand mesh curves and mesh points around.

#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxListValMoxCldMeshPoint.h"
