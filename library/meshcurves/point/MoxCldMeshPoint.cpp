/*
 * Compares mesh points and reads their numbers according to the point's type.
 */
#include "MoxCldMeshPoint.h"

// Equality within a distance is not transitive: face points in one triangle at 0, 0.0008 and
// 0.0016 along a line match their neighbours, but the first and last differ.
bool MoxCldMeshPoint::operator==(const MoxCldMeshPoint& iOther) const {
  if (_type != iOther._type) return false;
  switch (_type) {
    case eVertexPoint:
      return _no1 == iOther._no1;
    case eEdgePoint: {
      const bool sameEdge = (_no1 == iOther._no1 && _no2 == iOther._no2) ||
                            (_no1 == iOther._no2 && _no2 == iOther._no1);
      return sameEdge && _position.SquareDistanceTo(iOther._position) <= SquareEqualityDistance();
    }
    case eFacePoint:
      return _no1 == iOther._no1 && _position.SquareDistanceTo(iOther._position) <= SquareEqualityDistance();
    default:
      return false;
  }
}

MoxBoolean MoxCldMeshPoint::GetVertex(int& oVertex) const {
  if (_type != eVertexPoint) return FALSE;
  oVertex = _no1;
  return TRUE;
}

// The vertices come back in stored order, unsorted. For another type the outputs stay untouched,
// so callers can preset them.
MoxBoolean MoxCldMeshPoint::GetEdge(int& oVertex1, int& oVertex2) const {
  if (_type != eEdgePoint) return FALSE;
  oVertex1 = _no1;
  oVertex2 = _no2;
  return TRUE;
}

MoxBoolean MoxCldMeshPoint::GetTriangle(int& oTriangle) const {
  if (_type != eFacePoint) return FALSE;
  oTriangle = _no1;
  return TRUE;
}
