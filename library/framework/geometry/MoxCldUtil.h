#pragma once
// Release of the lists operators hand out, access to the meshes of a
// point-cloud body, and a point-on-segment test. Static operations only.

#include "MoxTypes.h"

class MoxCldBody;
class MoxCldPolygon;
class MoxListPtrMoxCldMeshCurve;
class MoxListPtrMoxCurve;
class MoxMathPoint;
class MoxRawCollPV;
class MoxTolerance;

class MoxCldUtil {
 public:
  // The mesh of the body's first mesh cell, with one reference for the
  // caller; null for a null body, a body without mesh cells, or a first mesh
  // cell without a mesh. O(cells).
  static MoxCldPolygon* GetPolygonFromBody(MoxCldBody* iBody);
  // Appends the mesh of every mesh cell of the body, each with one reference
  // for the caller; TRUE when at least one was appended. O(cells).
  static MoxBoolean GetPolygonsFromBody(MoxCldBody* iBody, MoxRawCollPV& oPolygons);

  // TRUE when p lies within the tolerance's resolution of the segment ab and
  // projects inside it (line parameter in [0, 1]); FALSE for a segment
  // shorter than the resolution.
  static MoxBoolean IsOnLineSegment(const MoxMathPoint& iP, const MoxMathPoint& iA, const MoxMathPoint& iB,
                                    const MoxTolerance& iTol);

  // Release every non-null entry (counted objects), then empty the list.
  static void ReleaseObjects(MoxListPtrMoxCurve& ioCurves);
  // Releases every non-null mesh curve of the list, then empties it
  // (defined with the mesh curves). O(n).
  static void ReleaseObjects(MoxListPtrMoxCldMeshCurve& ioCurves);
  static void ReleaseObjects(MoxRawCollPV& ioObjects);
  // Delete every owned MoxRawCollint / MoxRawColldouble / MoxMathSetOfPoints,
  // then empty the list.
  static void ReleaseMoxListOfInt(MoxRawCollPV& ioLists);
  static void ReleaseMoxListOfDouble(MoxRawCollPV& ioLists);
  static void ReleaseMoxMathSetOfPoints(MoxRawCollPV& ioSets);
};
