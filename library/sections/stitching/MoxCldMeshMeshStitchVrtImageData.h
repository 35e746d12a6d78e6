#pragma once
// Where one point of a hole loop lands on the other loop of the pair being
// stitched: an edge of the other loop and a parameter along it.

class MoxCldMeshMeshStitchVrtImageData {
 public:
  // Forgets the image (no edge, parameter 0, the origin).
  void Clear() {
    _segment = -1;
    _parameter = 0.0;
    _point[0] = _point[1] = _point[2] = 0.0;
  }
  bool HasImage() const { return _segment >= 0; }

  int _segment = -1;         // 0-based edge of the other loop, -1 = no image
  double _parameter = 0.0;   // in [0, 1] from the edge's first point
  double _point[3] = {0.0, 0.0, 0.0};
};
