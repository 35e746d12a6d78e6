#pragma once
// Base of the operators that move vertices.

#include "MoxCldOper.h"

class MoxCldGeometricalOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldGeometricalOper)
 public:
  // Hands (n, vertices, values) to the mesh extension's geometric-state
  // setter when the extension keeps a geometric state. FALSE for a null mesh
  // or a mesh without the extension.
  MoxBoolean SetGeometricState(MoxCldPolygon* iMesh, int iNbVertices, const int* iVertices, const float* iValues);
};
