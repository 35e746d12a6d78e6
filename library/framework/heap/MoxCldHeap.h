#pragma once
// Binary min-heap of integer identifiers whose order and bookkeeping belong to
// a MoxCldHeapEvaluator.
//
// Positions are 0-based; the children of position i are 2i + 1 and 2i + 2.
// Every time an element is stored at a position the evaluator's SetHeapIndex
// hears of it, so the evaluator always knows where each element sits and can
// Remove or Replace it there. Add, Remove and Replace cost O(log n) calls of
// Compare; the element array is allocated once, for the capacity.

#include "MoxBaseUnknown.h"

class MoxCldHeapEvaluator;

class MoxCldHeap : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldHeap)
 public:
  // iEvaluator is not owned and must outlive the heap. When the element array
  // cannot be allocated the capacity is 0 and every Add fails.
  MoxCldHeap(int iCapacity, MoxCldHeapEvaluator* iEvaluator);

  // FALSE without an evaluator or when the heap is full (nothing changes).
  MoxBoolean Add(int iElement);
  // The element at iPosition, or -1 outside 0..Size() - 1.
  int GetNum(int iPosition) const;
  int Size() const { return _size; }
  // Takes out the element at iPosition; ignored outside 0..Size() - 1.
  void Remove(int iPosition);
  // Stores iElement at iPosition (ignored outside 0..Size() - 1) and moves it
  // up or down to its place; used after the key of the element there changed.
  void Replace(int iPosition, int iElement);

 protected:
  ~MoxCldHeap() override;

 private:
  void Store(int iPosition, int iElement);
  void Exchange(int iPosition1, int iPosition2);
  void MoveUp(int iPosition);
  void MoveDown(int iPosition);
  // Up when the element compares below its parent, down otherwise.
  void Settle(int iPosition);

  int* _elements = nullptr;
  int _capacity = 0;
  int _size = 0;
  MoxCldHeapEvaluator* _evaluator = nullptr;
};
