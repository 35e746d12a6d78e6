#pragma once
// One point on a mesh: a vertex, a point inside an edge or a point inside a
// triangle, with its 3D position. A plain value: copy it freely.
//
// The numbers are meaningful only for the mesh the point was made on and go
// stale when that mesh is edited.

#include <cstdint>

#include "MoxMathPoint.h"
#include "MoxTypes.h"

class MoxCldMeshPoint {
 public:
  enum MeshPointType : int32_t {
    eVertexPoint = 0,     // first number: the vertex
    eEdgePoint = 1,       // the two end vertices, in the order given
    eFacePoint = 2,       // first number: the triangle
    eUndefinedPoint = 3,  // no numbers, position at the origin
  };

  // An undefined point at the origin.
  MoxCldMeshPoint() = default;
  MoxCldMeshPoint(const MoxCldMeshPoint&) = default;
  MoxCldMeshPoint& operator=(const MoxCldMeshPoint&) = default;

  // Same type; vertex points: same vertex (positions ignored); edge points:
  // same edge in either orientation and positions at most 0.001 apart; face
  // points: same triangle and positions at most 0.001 apart. Undefined points
  // are never equal, not even to themselves.
  bool operator==(const MoxCldMeshPoint& iOther) const;
  bool operator!=(const MoxCldMeshPoint& iOther) const { return !(*this == iOther); }

  MeshPointType GetType() const { return _type; }
  // Each fills its outputs and answers TRUE only for a point of its kind.
  MoxBoolean GetVertex(int& oVertex) const;
  MoxBoolean GetEdge(int& oVertex1, int& oVertex2) const;
  MoxBoolean GetTriangle(int& oTriangle) const;
  MoxMathPoint GetPosition() const { return _position; }

  // Type and numbers together; the position is left alone.
  void SetVertex(int iVertex) { Set(eVertexPoint, iVertex, 0); }
  void SetEdge(int iVertex1, int iVertex2) { Set(eEdgePoint, iVertex1, iVertex2); }
  void SetTriangle(int iTriangle) { Set(eFacePoint, iTriangle, 0); }
  // The type alone (the numbers stay as they are).
  void SetType(MeshPointType iType) { _type = iType; }
  void SetPosition(const MoxMathPoint& iPosition) { _position = iPosition; }

  // Squared distance under which edge and face points coincide.
  static constexpr double SquareEqualityDistance() { return 1e-6; }

 private:
  void Set(MeshPointType iType, int iNo1, int iNo2) { _type = iType; _no1 = iNo1; _no2 = iNo2; }

  MeshPointType _type = eUndefinedPoint;
  int32_t _no1 = 0;
  int32_t _no2 = 0;
  MoxMathPoint _position;
};

// The type names used without the class prefix elsewhere in the library.
using MeshPointType = MoxCldMeshPoint::MeshPointType;
