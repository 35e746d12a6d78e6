#pragma once
// Conversions between vertex and triangle selections, and the classification
// of a vertex selection into interior, hole and border vertices. Static
// functions only; each answers FALSE for a null mesh and only reads it.
//
// Output lists: ClassifyVertices and GetActivatedTriangles empty theirs
// first; GetSelectedFaces, GetSelectedVertices and GetBoundaryVertices
// append (ascending, each element once per call) to what the list holds.
// Cost: marks over the vertex or triangle numbers, O(V) or O(T), plus O(d)
// per listed element.

#include "MoxBaseUnknown.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldPolygon;

class MoxCldSelectionUtilities : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldSelectionUtilities)
 public:
  // Splits the selected vertices, each into one list, ascending: border
  // (a ring-1 neighbour outside the selection), else on a hole (an edge to a
  // neighbour with fewer than two triangles), else interior. Numbers outside
  // 1..GetNbPoints(TRUE) are ignored.
  static MoxBoolean ClassifyVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iSelected, MoxRawCollint& oInterior,
                                     MoxRawCollint& oOnHole, MoxRawCollint& oOnBorder);
  // Every active triangle, ascending.
  static MoxBoolean GetActivatedTriangles(MoxCldPolygon* iMesh, MoxRawCollint& oTriangles);
  // The corners of the listed triangles that lie on a hole (IsHoleVertex),
  // and the others that have a triangle outside the list. FALSE for an
  // empty list.
  static MoxBoolean GetBoundaryVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                        MoxRawCollint& oHoleVertices, MoxRawCollint& oBorderVertices);
  // The active triangles with at least one corner in the list. FALSE for an
  // empty list.
  static MoxBoolean GetSelectedFaces(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices,
                                     MoxRawCollint& oTriangles);
  // The active triangles with all three corners among the iCount vertices.
  // FALSE for a null array or a count of 0.
  static MoxBoolean GetSelectedFaces(MoxCldPolygon* iMesh, int iCount, const int* iVertices,
                                     MoxRawCollint& oTriangles);
  // The corners of the listed valid triangles (other numbers are skipped).
  // FALSE for an empty list.
  static MoxBoolean GetSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                        MoxRawCollint& oVertices);

 protected:
  ~MoxCldSelectionUtilities() override = default;
};
