#pragma once
// Growable list of plain values with positions 1..Size(), the shape shared by
// MoxRawCollint, MoxRawColldouble, MoxRawCollfloat and MoxRawCollPV.
// Storage is one contiguous block; Append is amortised O(1), InsertAt and
// RemovePosition O(n), Locate O(n), RemoveDuplicates O(n log n).

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "MoxFatalError.h"

template <typename T>
class MoxRawCollOf {
 public:
  MoxRawCollOf() = default;
  explicit MoxRawCollOf(int iCapacity) { _items.reserve(iCapacity > 0 ? iCapacity : 0); }

  int Size() const { return static_cast<int>(_items.size()); }
  // Grows with iFill, or shrinks to iSize entries.
  void Size(int iSize, T iFill = T()) {
    MOX_ASSERT(iSize >= 0);
    _items.resize(static_cast<size_t>(iSize), iFill);
  }

  T& operator[](int iPosition) {
    MOX_ASSERT(iPosition >= 1 && iPosition <= Size());
    return _items[iPosition - 1];
  }
  const T& operator[](int iPosition) const {
    MOX_ASSERT(iPosition >= 1 && iPosition <= Size());
    return _items[iPosition - 1];
  }

  void Append(T iValue) { _items.push_back(iValue); }
  void Append(const MoxRawCollOf& iOther) {
    _items.insert(_items.end(), iOther._items.begin(), iOther._items.end());
  }
  // Inserts before position iPosition (1..Size()+1).
  void InsertAt(int iPosition, T iValue) {
    MOX_ASSERT(iPosition >= 1 && iPosition <= Size() + 1);
    _items.insert(_items.begin() + (iPosition - 1), iValue);
  }
  void RemovePosition(int iPosition) {
    MOX_ASSERT(iPosition >= 1 && iPosition <= Size());
    _items.erase(_items.begin() + (iPosition - 1));
  }
  // Removes the first occurrence; answers its former position, or 0.
  int RemoveValue(T iValue) {
    const int position = Locate(iValue);
    if (position) RemovePosition(position);
    return position;
  }
  // Removes every occurrence of every value of iOther.
  void Remove(const MoxRawCollOf& iOther) {
    if (iOther._items.empty()) return;
    auto inOther = [&](const T& v) {
      return std::find(iOther._items.begin(), iOther._items.end(), v) != iOther._items.end();
    };
    _items.erase(std::remove_if(_items.begin(), _items.end(), inOther), _items.end());
  }
  // Position of the first occurrence at or after iFrom, or 0.
  int Locate(T iValue, int iFrom = 1) const {
    if (iFrom < 1) iFrom = 1;
    for (int i = iFrom - 1; i < Size(); ++i)
      if (_items[i] == iValue) return i + 1;
    return 0;
  }
  // Keeps the first occurrence of each value, in order.
  void RemoveDuplicates() {
    if (_items.size() < 2) return;
    if (_items.size() <= 16) {
      size_t kept = 0;
      for (size_t i = 0; i < _items.size(); ++i) {
        if (std::find(_items.begin(), _items.begin() + kept, _items[i]) == _items.begin() + kept)
          _items[kept++] = _items[i];
      }
      _items.resize(kept);
      return;
    }
    std::unordered_set<T> seen;
    seen.reserve(_items.size() * 2);
    size_t kept = 0;
    for (size_t i = 0; i < _items.size(); ++i)
      if (seen.insert(_items[i]).second) _items[kept++] = _items[i];
    _items.resize(kept);
  }
  void RemoveAll() { _items.clear(); }
  void Reserve(int iCapacity) { _items.reserve(iCapacity > 0 ? iCapacity : 0); }

  // Appends to oOut every entry of iA that also occurs in iB, in iA's order.
  static void Intersection(const MoxRawCollOf& iA, const MoxRawCollOf& iB, MoxRawCollOf& oOut) {
    for (const T& v : iA._items)
      if (std::find(iB._items.begin(), iB._items.end(), v) != iB._items.end()) oOut._items.push_back(v);
  }

  // Direct access to the contiguous storage (0-based), for hot loops.
  T* Data() { return _items.data(); }
  const T* Data() const { return _items.data(); }
  const T* begin() const { return _items.data(); }
  const T* end() const { return _items.data() + _items.size(); }
  T* begin() { return _items.data(); }
  T* end() { return _items.data() + _items.size(); }

 private:
  std::vector<T> _items;
};
