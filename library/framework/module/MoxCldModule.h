#pragma once
// Name of the module every class of the library registers with.
#define MOX_CLD_MODULE "MoxPolyMeshOperatorsBase"
