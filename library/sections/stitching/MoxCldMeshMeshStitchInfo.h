#pragma once
// One closed hole loop of a mesh prepared for stitching: its vertices and
// positions (the first point repeated at the end), where each point will be
// welded (its median), and each point's image on the loop it is matched with.

#include <vector>

#include "MoxCldMeshMeshStitchVrtImageData.h"
#include "MoxMathBox.h"
#include "MoxMathPoint.h"

class MoxCldMeshHole;
class MoxCldPolygon;

class MoxCldMeshMeshStitchInfo {
 public:
  // Reads the loop of iHole on iMesh: vertex numbers, positions (medians
  // equal to them), whether it is closed and whether its first edge runs
  // with its triangle; no images. O(loop length).
  void Fill(const MoxCldPolygon& iMesh, const MoxCldMeshHole& iHole);
  // Medians back to the positions and every image cleared, so that the loop
  // can be matched against another one. O(loop length).
  void ResetImages();

  int GetNbPoints() const { return _nbPoints; }
  // Box of the positions; empty for an empty loop.
  const MoxMathBox& GetBox() const { return _box; }

  int _nbPoints = 0;
  std::vector<int> _vertices;                 // mesh vertex of each point
  std::vector<MoxMathPoint> _positions;
  std::vector<MoxMathPoint> _medians;
  bool _closed = false;                       // first vertex == last vertex
  bool _sameOrientation = false;              // first edge runs with its triangle
  std::vector<MoxCldMeshMeshStitchVrtImageData> _images;

 private:
  MoxMathBox _box;
};
