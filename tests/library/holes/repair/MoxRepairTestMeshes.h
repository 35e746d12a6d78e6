#pragma once
// Meshes for the repair tests: a mesh that counts its NotifyChanged calls
// and can be told to misreport one neighbour, and array snapshots to compare
// a mesh before and after a run.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "MoxCldPolygonQal.h"

class MoxSpyMesh : public MoxCldPolygonQal {
 public:
  // A new mesh (one reference) with these points and 1-based triangles.
  static MoxSpyMesh* Create(const std::vector<double>& iXyz, const std::vector<int>& iCorners) {
    MoxSpyMesh* mesh = new MoxSpyMesh;
    mesh->AddArrays(static_cast<int>(iXyz.size() / 3), iXyz.data(), static_cast<int>(iCorners.size() / 3),
                    iCorners.data());
    mesh->notifications = 0;
    return mesh;
  }

  void NotifyChanged() override {
    ++notifications;
    MoxCldPolygonQal::NotifyChanged();
  }

  using MoxCldPolygonQal::GetTriangle;
  // With lieTriangle set, that triangle reports lieNeighbour across every side.
  MoxBoolean GetTriangle(int iTriangle, int oCorners[3], int oNeighbours[3]) const override {
    const MoxBoolean ok = MoxCldPolygonQal::GetTriangle(iTriangle, oCorners, oNeighbours);
    if (ok && iTriangle == lieTriangle) oNeighbours[0] = oNeighbours[1] = oNeighbours[2] = lieNeighbour;
    return ok;
  }

  int notifications = 0;
  int lieTriangle = 0;
  int lieNeighbour = 0;
};

// Every point position and every valid triangle (number and corners) of a mesh.
struct MoxMeshSnapshot {
  std::vector<double> xyz;
  std::vector<std::array<int, 4>> triangles;  // number, three corners

  static MoxMeshSnapshot Of(const MoxCldPolygon* iMesh) {
    MoxMeshSnapshot s;
    for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
      MoxMathPoint p;
      iMesh->GetPoint(v, p);
      s.xyz.insert(s.xyz.end(), {p.GetX(), p.GetY(), p.GetZ()});
    }
    for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
      int c[3];
      if (iMesh->GetTriangle(t, c)) s.triangles.push_back({t, c[0], c[1], c[2]});
    }
    return s;
  }
  bool operator==(const MoxMeshSnapshot& iOther) const { return xyz == iOther.xyz && triangles == iOther.triangles; }
};
