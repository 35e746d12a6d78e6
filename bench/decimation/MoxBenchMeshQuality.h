#pragma once
// Shape and topology of a decimated mesh, counted on its arrays alone (no
// mesh structure of any library): thin triangles, non-manifold edges and
// holes. Cost: one sort of the 3 T edge keys.

#include "MoxMeshArrays.h"

struct MoxBenchMeshQuality {
  int nbVertices = 0;               // vertices some triangle uses
  int nbTriangles = 0;
  double smallAngleShare = 0.0;     // triangles with an angle under 10 degrees (degenerate ones too), 0 to 1
  long nbNonManifoldEdges = 0;      // edges of more than two triangles
  long nbFreeEdges = 0;             // edges of one triangle
  int nbHoles = 0;                  // closed loops of free edges
};

MoxBenchMeshQuality MoxBenchMeasureQuality(const MoxMeshArrays& iArrays);
