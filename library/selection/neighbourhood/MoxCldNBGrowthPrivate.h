#pragma once
// The region growth shared by the neighbourhood selections: triangles from
// a stack (last in, first out), each processed once, crossing an edge unless
// both its ends lie outside. The selection says how far a vertex is
// (Measure); the growth keeps the flags and the result lists.

#include <functional>
#include <vector>

#include "MoxRawCollint.h"
#include "MoxRawColldouble.h"

class MoxCldPolygon;

class MoxCldNBGrowth {
 public:
  // Answers the nearest segment (0: outside) with the squared distance and
  // the parameter along it.
  using Measure = std::function<int(int iVertex, double& oSquareDistance, double& oParameter)>;
  enum { eUntouched = 0, eInside = 1, eOutside = 2, eStacked = 3 };

  // Flags sized to the mesh's current numbers, all untouched.
  void ResetFlags(const MoxCldPolygon& iMesh);
  bool HasFlags() const { return !_triFlags.empty() && !_vrtFlags.empty(); }
  void ClearResults();
  // Stacks a triangle and flags it, once; numbers that name no valid
  // triangle are ignored.
  void Push(const MoxCldPolygon& iMesh, int iTriangle);
  // A vertex inside without measuring it (the path of a path selection);
  // FALSE when it was flagged already.
  bool AddInside(int iVertex, double iSquareDistance, double iParameter, int iSegment);
  // Processes the stack until it is empty.
  void Grow(const MoxCldPolygon& iMesh, const Measure& iMeasure);
  // With a table of last squared distances per vertex, each boundary
  // triangle also gets the distances of its corners.
  void SetBoundaryDistances(const MoxRawColldouble* iVertexDistances, MoxRawColldouble* oBoundaryDistances) {
    _vertexDistances = iVertexDistances;
    _boundaryDistances = oBoundaryDistances;
  }

  // The result lists for the operators' GetResults: FALSE when there is
  // no vertex, or not both kinds of triangle.
  bool CopyVertices(MoxRawCollint& oVertices, MoxRawCollint& oSegments, MoxRawColldouble& oSquareDistances,
                    MoxRawColldouble& oParameters) const {
    if (selected.Size() == 0) return false;
    oVertices = selected;
    oSegments = segments;
    oSquareDistances = squareDistances;
    oParameters = parameters;
    return true;
  }
  bool CopyTriangles(MoxRawCollint& oInner, MoxRawCollint& oBoundary, MoxRawCollint& oCorners) const {
    if (innerTriangles.Size() == 0 || boundaryTriangles.Size() == 0) return false;
    oInner = innerTriangles;
    oBoundary = boundaryTriangles;
    oCorners = boundaryCorners;
    return true;
  }

  MoxRawCollint selected, segments;
  MoxRawColldouble squareDistances, parameters;
  MoxRawCollint innerTriangles, boundaryTriangles, boundaryCorners;
  MoxRawCollint stack;

 private:
  void ProcessTriangle(const MoxCldPolygon& iMesh, int iTriangle, const Measure& iMeasure);
  void ProcessVertex(int iVertex, const Measure& iMeasure);
  void AddBoundaryTriangle(int iTriangle, const int iCorners[3]);

  std::vector<int> _triFlags, _vrtFlags;
  const MoxRawColldouble* _vertexDistances = nullptr;
  MoxRawColldouble* _boundaryDistances = nullptr;
};
