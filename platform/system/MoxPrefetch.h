#pragma once
// A hint that iAddress will soon be read. Walks over meshes of millions of
// elements are bound by memory latency; asking for the next few cache lines
// before they are needed overlaps their misses. No effect on results.

inline void MoxPrefetch(const void* iAddress) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(iAddress);
#else
  (void)iAddress;
#endif
}
