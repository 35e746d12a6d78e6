#pragma once
// How far two meshes are apart: the minimum, maximum and mean distance from
// the vertices of one mesh to the surface of the other.
//
// Run samples the mesh with more vertices (the second one at equal counts)
// and projects each of its vertices that is a vertex with finite
// coordinates (IsAVertex, CheckVertex) onto the other (ProjectPoint, the
// closest point of its triangles, with the projection prepared: about
// O(log T) a vertex after an O(T log T) tree build).
//
// The progress callback (SetCallback) is consulted every few thousand
// vertices; a stop makes Run answer FALSE with the results of the vertices
// done so far left as they are.

#include "MoxCldOper.h"

class MoxCldPolygon;

class MoxCldMeshMeshDistanceOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldMeshMeshDistanceOper)
 public:
  // All three results 0.
  MoxCldMeshMeshDistanceOper() = default;

  // Resets the results (minimum to the largest finite double, maximum to
  // its negative, mean to 0) and measures. FALSE for a null mesh, a target
  // that cannot be prepared for projection (no valid triangle), a stop, or
  // when no vertex could be sampled, in which case the reset values stay.
  MoxBoolean Run(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2);

  double GetMinimumDistance() const { return _minimum; }
  double GetMaximumDistance() const { return _maximum; }
  double GetMeanDistance() const { return _mean; }
  // The vertices measured by the last Run, and the mesh they belong to.
  int GetNbSampledVertices() const { return _sampled; }
  MoxCldPolygon* GetSampledMesh() const { return _sampledMesh; }

 protected:
  ~MoxCldMeshMeshDistanceOper() override = default;

 private:
  MoxBoolean DistanceTo(MoxCldPolygon* iSampled, MoxCldPolygon* iTarget);

  double _minimum = 0.0, _maximum = 0.0, _mean = 0.0;
  int _sampled = 0;
  MoxCldPolygon* _sampledMesh = nullptr;  // not referenced
};
