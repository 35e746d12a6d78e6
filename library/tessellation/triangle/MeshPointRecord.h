#pragma once
// Where a curve strand meets a triangle's boundary, for the triangle
// tessellation: a plain value. A corner record stands for the corner itself
// (no segment).

#include "MoxCldMeshPoint.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

struct MeshPointRecord {
  MoxCldMeshPoint meshPoint;         // the point: type, numbers, position
  MoxRawCollint* segment = nullptr;  // the strand that ends here; null for a corner record
  unsigned char start = TRUE;        // the strand's first point (TRUE) or its last
  double distance = 0.0;             // edge records: from the edge's start corner
  double cosine = 0.0;               // strand direction leaving here . reference edge direction
  int position = -1;                 // 1-based position in the merged list
  int pointReference = 0;            // curve index, or corner reference 0, -1, -2
  unsigned char marked = FALSE;      // passed by the polygon walk
};
