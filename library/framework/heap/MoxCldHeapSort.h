#pragma once
// In-place ascending heap sort of the platform lists: O(n log n) comparisons,
// no extra memory, not stable (use MoxCldInsertionSort to keep equal entries
// in order).

#include "MoxRawCollPV.h"
#include "MoxRawColldouble.h"
#include "MoxRawCollint.h"

// Comparison of two list entries, qsort-style (negative, zero, positive).
// It receives the stored pointers themselves, not pointers to them.
typedef int (*MoxCldCompareFunction)(const void* iEntry1, const void* iEntry2);

// A null iCompare orders the entries by pointer value.
void MoxCldHeapSort(MoxRawCollPV& ioList, MoxCldCompareFunction iCompare);
void MoxCldHeapSort(MoxRawColldouble& ioList);
void MoxCldHeapSort(MoxRawCollint& ioList);
