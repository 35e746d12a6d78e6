#pragma once
// MoxBuffer<T>: a growable array of plain values whose allocations never
// throw. Every call that allocates answers false when the memory cannot be
// had, and then leaves the contents as they were, so that an operator can
// answer FALSE with the mesh unchanged instead of letting std::bad_alloc
// reach the host. For the arrays whose size grows with the mesh (marks,
// offsets, scratch copies of positions); large blocks sit on huge pages
// (MoxLargeArray.h).
//
//   MoxBuffer<int> offsets;
//   if (!offsets.Assign(nbPoints + 1, 0)) return FALSE;
//
// Cost: Append is amortised O(1) (the capacity doubles); Assign and Reserve
// O(n). Move-only: a copy could fail without a way to say so.

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "MoxLargeArray.h"

template <class T>
class MoxBuffer {
  static_assert(std::is_trivially_copyable<T>::value, "MoxBuffer holds plain values only");

 public:
  MoxBuffer() = default;
  MoxBuffer(const MoxBuffer&) = delete;
  MoxBuffer& operator=(const MoxBuffer&) = delete;
  MoxBuffer(MoxBuffer&& ioOther) noexcept { Swap(ioOther); }
  MoxBuffer& operator=(MoxBuffer&& ioOther) noexcept {
    if (this != &ioOther) {
      MoxBuffer gone(static_cast<MoxBuffer&&>(*this));
      Swap(ioOther);
    }
    return *this;
  }
  ~MoxBuffer() { MoxLargeFree(_data); }

  size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  T* data() { return _data; }
  const T* data() const { return _data; }
  T& operator[](size_t iIndex) { return _data[iIndex]; }
  const T& operator[](size_t iIndex) const { return _data[iIndex]; }
  T* begin() { return _data; }
  T* end() { return _data + _size; }
  const T* begin() const { return _data; }
  const T* end() const { return _data + _size; }

  // Room for iCapacity values without a further allocation.
  bool Reserve(size_t iCapacity) {
    if (iCapacity <= _capacity) return true;
    if (iCapacity > static_cast<size_t>(-1) / sizeof(T)) return false;
    T* grown = static_cast<T*>(MoxLargeRealloc(_data, _size * sizeof(T), iCapacity * sizeof(T)));
    if (!grown) return false;
    _data = grown;
    _capacity = iCapacity;
    return true;
  }
  // iCount copies of iValue, replacing the contents.
  bool Assign(size_t iCount, const T& iValue) {
    if (!Reserve(iCount)) return false;
    for (size_t i = 0; i < iCount; ++i) _data[i] = iValue;
    _size = iCount;
    return true;
  }
  // Appends iCount values from iValues (not from this buffer itself).
  bool Append(const T* iValues, size_t iCount) {
    if (iCount > static_cast<size_t>(-1) / sizeof(T) - _size) return false;
    if (_size + iCount > _capacity && !Reserve(Grown(_size + iCount))) return false;
    if (iCount) std::memcpy(static_cast<void*>(_data + _size), iValues, iCount * sizeof(T));
    _size += iCount;
    return true;
  }
  bool Append(const T& iValue) { return Append(&iValue, 1); }
  // Empties the buffer; the capacity stays.
  void Clear() { _size = 0; }

 private:
  size_t Grown(size_t iNeeded) const {
    const size_t doubled = 2 * _capacity;
    return doubled > iNeeded ? doubled : iNeeded;
  }
  void Swap(MoxBuffer& ioOther) {
    T* data = _data;
    size_t size = _size, capacity = _capacity;
    _data = ioOther._data;
    _size = ioOther._size;
    _capacity = ioOther._capacity;
    ioOther._data = data;
    ioOther._size = size;
    ioOther._capacity = capacity;
  }

  T* _data = nullptr;
  size_t _size = 0;
  size_t _capacity = 0;
};
