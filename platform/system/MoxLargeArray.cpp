#include "MoxLargeArray.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "MoxFatalError.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {
constexpr size_t kHugePage = size_t(2) << 20;

// Allocations left before the injected failures begin; negative: none.
std::atomic<long> gAllocationsBeforeFailure(-1);

bool InjectedFailure() {
  long left = gAllocationsBeforeFailure.load(std::memory_order_relaxed);
  while (left >= 0) {
    if (left == 0) return true;
    if (gAllocationsBeforeFailure.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) return false;
  }
  return false;
}

size_t RoundUp(size_t iBytes, size_t iUnit) { return (iBytes + iUnit - 1) / iUnit * iUnit; }
}  // namespace

void MoxAdviseHugePages(void* iStart, size_t iBytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (!iStart || iBytes < kHugePage) return;
  const uintptr_t begin = RoundUp(reinterpret_cast<uintptr_t>(iStart), kHugePage);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(iStart) + iBytes) / kHugePage * kHugePage;
  // Only advice: a kernel without huge pages answers an error, which changes
  // nothing for the caller.
  if (end > begin) (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)iStart;
  (void)iBytes;
#endif
}

void MoxLargeArrayFailAfter(long iSuccessfulAllocations) {
  gAllocationsBeforeFailure.store(iSuccessfulAllocations < 0 ? -1 : iSuccessfulAllocations, std::memory_order_relaxed);
}

void* MoxLargeMalloc(size_t iBytes) {
  if (InjectedFailure()) return nullptr;
  if (iBytes < MoxLargeArrayThreshold) return std::malloc(iBytes);
  void* block = std::aligned_alloc(kHugePage, RoundUp(iBytes, kHugePage));
  // The partial block at the end keeps small pages: a huge page there would
  // make up to 2 MB resident that is never written.
  MoxAdviseHugePages(block, iBytes);
  return block;
}

void* MoxLargeCalloc(size_t iCount, size_t iSize) {
  if (iSize && iCount > SIZE_MAX / iSize) return nullptr;
  const size_t bytes = iCount * iSize;
  if (bytes < MoxLargeArrayThreshold) return InjectedFailure() ? nullptr : std::calloc(iCount, iSize);
  void* block = MoxLargeMalloc(bytes);
  if (block) std::memset(block, 0, bytes);
  return block;
}

void* MoxLargeRealloc(void* iBlock, size_t iOldBytes, size_t iNewBytes) {
  if (iNewBytes < MoxLargeArrayThreshold) return InjectedFailure() ? nullptr : std::realloc(iBlock, iNewBytes);
  void* block = MoxLargeMalloc(iNewBytes);
  if (!block) return nullptr;  // iBlock stays valid, as with realloc
  if (iBlock) std::memcpy(block, iBlock, iOldBytes < iNewBytes ? iOldBytes : iNewBytes);
  std::free(iBlock);
  return block;
}

void MoxLargeArrayOutOfMemory(size_t iBytes) {
  MoxFatalError("AssertionFailed:out of memory", static_cast<int>(iBytes >> 20), 0, 0, __FILE__, __LINE__);
}
