#pragma once
// Memory for the large arrays of mesh operators (positions, corners,
// incidence lists, edge tables, heaps, quadrics). Operators on meshes of
// millions of elements read these arrays at random; with 4 KB pages nearly
// every such read also misses the TLB, which costs as much as the cache miss
// itself. Blocks of MoxLargeArrayThreshold bytes or more are therefore
// aligned on 2 MB and handed to the kernel as candidates for huge pages
// (Linux transparent huge pages in "madvise" mode; elsewhere a no-op).
// Contents and sizes are unaffected; the partial 2 MB block at the end of an
// array keeps small pages, so nothing unwritten becomes resident.

#include <cstddef>
#include <cstdlib>
#include <vector>

constexpr size_t MoxLargeArrayThreshold = size_t(4) << 20;

// Asks for huge pages on the whole 2 MB blocks of [iStart, iStart + iBytes).
// Useful right after allocating, before the memory is first written.
void MoxAdviseHugePages(void* iStart, size_t iBytes);

// malloc / calloc / realloc / free with the advice above for large blocks.
// Blocks from these come back to MoxLargeFree (or std::free).
void* MoxLargeMalloc(size_t iBytes);
void* MoxLargeCalloc(size_t iCount, size_t iSize);
void* MoxLargeRealloc(void* iBlock, size_t iOldBytes, size_t iNewBytes);
inline void MoxLargeFree(void* iBlock) { std::free(iBlock); }

// For tests of the answers to allocation failure: the next
// iSuccessfulAllocations calls of the three functions above succeed as usual,
// every later one answers null, until it is called again with -1 (the
// default: no injected failure).
void MoxLargeArrayFailAfter(long iSuccessfulAllocations);

// A std::allocator for std::vector that places large buffers as above.
// Running out of memory is fatal, as it is for the standard allocator in a
// program that catches nothing.
[[noreturn]] void MoxLargeArrayOutOfMemory(size_t iBytes);

template <class T>
struct MoxLargeArrayAllocator {
  using value_type = T;
  MoxLargeArrayAllocator() = default;
  template <class U>
  MoxLargeArrayAllocator(const MoxLargeArrayAllocator<U>&) {}
  T* allocate(size_t iCount) {
    void* block = MoxLargeMalloc(iCount * sizeof(T));
    if (!block && iCount) MoxLargeArrayOutOfMemory(iCount * sizeof(T));
    return static_cast<T*>(block);
  }
  void deallocate(T* iBlock, size_t) { MoxLargeFree(iBlock); }
  template <class U>
  bool operator==(const MoxLargeArrayAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const MoxLargeArrayAllocator<U>&) const {
    return false;
  }
};

template <class T>
using MoxLargeVector = std::vector<T, MoxLargeArrayAllocator<T>>;
