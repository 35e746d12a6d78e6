/*
 * Sorts in place by building a heap with the largest entry on top, then moving that entry behind a
 * shrinking heap. The entry points share this code and differ only in their test for greater.
 */
#include "MoxCldHeapSort.h"

#include <utility>

#include "MoxCldSortPrivate.h"

namespace {

// Classic 1-based heap sort; position p of the heap is a[p - 1]. A child
// takes its parent's place only when it compares strictly greater.
template <typename T, typename Greater>
void SiftDown(T* a, int iPosition, int n, Greater greater) {
  while (2 * iPosition <= n) {
    int child = 2 * iPosition;
    // In 1-based terms a[child - 1] is the left child and a[child] the right one, which exists
    // only when child < n.
    if (child < n && greater(a[child], a[child - 1])) ++child;
    if (!greater(a[child - 1], a[iPosition - 1])) return;
    std::swap(a[child - 1], a[iPosition - 1]);
    iPosition = child;
  }
}

template <typename T, typename Greater>
void HeapSort(T* a, int n, Greater greater) {
  if (n < 2) return;
  // Positions past n / 2 have no children; going backwards, both subtrees are already heaps when
  // their parent sifts down.
  for (int i = n / 2; i >= 1; --i) SiftDown(a, i, n, greater);
  for (int last = n; last > 1; --last) {
    // The heap 3, 1, 2 becomes 2, 1 | 3, then 1, 2, 3.
    std::swap(a[0], a[last - 1]);
    SiftDown(a, 1, last - 1, greater);
  }
}

}  // namespace

void MoxCldHeapSort(MoxRawCollPV& ioList, MoxCldCompareFunction iCompare) {
  if (!iCompare) iCompare = MoxCldComparePointerValues;
  HeapSort(ioList.Data(), ioList.Size(), [iCompare](void* x, void* y) { return iCompare(x, y) > 0; });
}

void MoxCldHeapSort(MoxRawColldouble& ioList) {
  HeapSort(ioList.Data(), ioList.Size(), [](double x, double y) { return x > y; });
}

void MoxCldHeapSort(MoxRawCollint& ioList) {
  HeapSort(ioList.Data(), ioList.Size(), [](int x, int y) { return x > y; });
}
