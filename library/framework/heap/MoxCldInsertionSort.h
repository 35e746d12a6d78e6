#pragma once
// In-place ascending insertion sort of a pointer list. Stable: entries that
// compare equal keep their order. O(n^2) comparisons in the worst case, O(n)
// on a sorted list; meant for the short lists it is used on.

#include "MoxCldHeapSort.h"
#include "MoxRawCollPV.h"

// iCompare receives the stored pointers themselves; a null iCompare orders
// the entries by pointer value.
void MoxCldInsertionSort(MoxRawCollPV& ioList, MoxCldCompareFunction iCompare);
