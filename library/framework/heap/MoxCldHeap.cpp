/*
 * Keeps the element that compares lowest at position 0 of a fixed array. Every write to the array
 * goes through Store, which is what keeps the evaluator's positions in step. Add appends and
 * climbs, while Remove and Replace put an element in the middle and let Settle choose the
 * direction. When a key changes, Replace must follow before other operations rely on the order.
 */
#include "MoxCldHeap.h"

#include <cstdlib>

#include "MoxCldHeapEvaluator.h"
#include "MoxCldModule.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxCldHeap, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldHeap::MoxCldHeap(int iCapacity, MoxCldHeapEvaluator* iEvaluator) : _evaluator(iEvaluator) {
  if (iCapacity > 0) {
    _elements = static_cast<int*>(std::malloc(sizeof(int) * static_cast<size_t>(iCapacity)));
    // Capacity stays 0 when the allocation fails, so Add refuses before touching the null array.
    if (_elements) _capacity = iCapacity;
  }
}

MoxCldHeap::~MoxCldHeap() { std::free(_elements); }

void MoxCldHeap::Store(int iPosition, int iElement) {
  _elements[iPosition] = iElement;
  _evaluator->SetHeapIndex(iElement, iPosition);
}

void MoxCldHeap::Exchange(int iPosition1, int iPosition2) {
  const int element1 = _elements[iPosition1];
  Store(iPosition1, _elements[iPosition2]);
  Store(iPosition2, element1);
}

MoxBoolean MoxCldHeap::Add(int iElement) {
  if (!_evaluator || _size >= _capacity) return FALSE;
  Store(_size, iElement);
  ++_size;
  MoveUp(_size - 1);
  return TRUE;
}

int MoxCldHeap::GetNum(int iPosition) const {
  return iPosition >= 0 && iPosition < _size ? _elements[iPosition] : -1;
}

void MoxCldHeap::Remove(int iPosition) {
  if (_capacity == 0 || iPosition < 0 || iPosition >= _size) return;
  // The last element fills the gap, and the removed one is last told a position that then falls
  // outside the heap.
  Exchange(iPosition, _size - 1);
  --_size;
  // The filler may come from another branch and need to rise: in 1, 10, 2, 11, 12, 3, removing 11
  // puts 3 under 10. Nothing needs settling when the last position itself was removed.
  if (iPosition < _size) Settle(iPosition);
}

void MoxCldHeap::Replace(int iPosition, int iElement) {
  if (iPosition < 0 || iPosition >= _size) return;
  Store(iPosition, iElement);
  Settle(iPosition);
}

void MoxCldHeap::Settle(int iPosition) {
  if (iPosition > 0 && _evaluator->Compare(_elements[iPosition], _elements[(iPosition - 1) / 2]) < 0)
    MoveUp(iPosition);
  else
    MoveDown(iPosition);
}

void MoxCldHeap::MoveUp(int iPosition) {
  while (iPosition >= 1) {
    const int parent = (iPosition - 1) / 2;
    if (_evaluator->Compare(_elements[iPosition], _elements[parent]) >= 0) return;
    Exchange(iPosition, parent);
    iPosition = parent;
  }
}

void MoxCldHeap::MoveDown(int iPosition) {
  if (!_evaluator) MOX_ASSERT(0);
  while (iPosition < _size) {
    int best = iPosition;
    const int first = 2 * iPosition + 1;
    const int second = first + 1;
    if (first < _size && _evaluator->Compare(_elements[first], _elements[iPosition]) < 0) best = first;
    // Compared with the best so far, so the lowest of the three moves up and both children stay in
    // order below it.
    if (second < _size && _evaluator->Compare(_elements[second], _elements[best]) < 0) best = second;
    if (best == iPosition) return;
    Exchange(iPosition, best);
    iPosition = best;
  }
}
