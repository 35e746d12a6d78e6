/*
 * Grows a sorted front part, shifting larger entries right to open a place for the next one.
 */
#include "MoxCldInsertionSort.h"

#include "MoxCldSortPrivate.h"

void MoxCldInsertionSort(MoxRawCollPV& ioList, MoxCldCompareFunction iCompare) {
  if (!iCompare) iCompare = MoxCldComparePointerValues;
  void** a = ioList.Data();
  const int n = ioList.Size();
  for (int i = 1; i < n; ++i) {
    void* moving = a[i];
    int j = i;
    // Strictly greater, so an equal entry stops the shift and keeps its place in front.
    while (j > 0 && iCompare(a[j - 1], moving) > 0) {
      a[j] = a[j - 1];
      --j;
    }
    a[j] = moving;
  }
}
