#pragma once
// Gives exactly coincident positions one vertex number, numbering new
// positions in order of first appearance (STL stores corners, not vertices).
// Open addressing over the coordinate bits; -0 and +0 are the same position.

#include <cstdint>
#include <cstring>
#include <vector>

class MoxMeshPointWelder {
 public:
  // ioXYZ receives the coordinates of each new vertex; iExpected sizes the table.
  MoxMeshPointWelder(std::vector<double>& ioXYZ, size_t iExpected) : _xyz(ioXYZ) {
    size_t capacity = 16;
    while (capacity < 2 * iExpected) capacity *= 2;
    _slots.assign(capacity, 0);
  }

  // The 1-based vertex number of (iX, iY, iZ), new or existing.
  int Weld(double iX, double iY, double iZ) {
    if (2 * (_xyz.size() / 3 + 1) > _slots.size()) Grow();
    const double p[3] = {iX + 0.0, iY + 0.0, iZ + 0.0};  // + 0.0 turns -0 into +0
    size_t mask = _slots.size() - 1;
    for (size_t i = Hash(p) & mask;; i = (i + 1) & mask) {
      const int v = _slots[i];
      if (v == 0) {
        _xyz.insert(_xyz.end(), p, p + 3);
        _slots[i] = static_cast<int>(_xyz.size() / 3);
        return _slots[i];
      }
      const double* q = _xyz.data() + 3 * (v - 1);
      if (q[0] == p[0] && q[1] == p[1] && q[2] == p[2]) return v;
    }
  }

 private:
  static size_t Hash(const double* iP) {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (int k = 0; k < 3; ++k) {
      uint64_t bits;
      std::memcpy(&bits, iP + k, sizeof bits);
      h = (h ^ bits) * 0xff51afd7ed558ccdull;
      h ^= h >> 32;
    }
    return static_cast<size_t>(h);
  }

  void Grow() {
    std::vector<int> old;
    old.swap(_slots);
    _slots.assign(old.size() * 2, 0);
    const size_t mask = _slots.size() - 1;
    for (int v : old) {
      if (v == 0) continue;
      size_t i = Hash(_xyz.data() + 3 * (v - 1)) & mask;
      while (_slots[i] != 0) i = (i + 1) & mask;
      _slots[i] = v;
    }
  }

  std::vector<double>& _xyz;
  std::vector<int> _slots;  // vertex numbers, 0 for empty
};
