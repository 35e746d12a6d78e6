#pragma once
// FIFO of untyped pointers, singly linked. The queue owns its nodes, never the
// values. Append and Top are O(1).

#include "MoxQueueNode.h"
#include "MoxTypes.h"

class MoxQueue {
 public:
  MoxQueue() = default;
  // Each queue frees its own nodes, so it is neither copied nor assigned.
  MoxQueue(const MoxQueue&) = delete;
  MoxQueue& operator=(const MoxQueue&) = delete;
  ~MoxQueue();

  // FALSE when the node cannot be allocated.
  MoxBoolean Append(void* iValue);
  // Removes and returns the oldest value; null when the queue is empty.
  void* Top();
  int Size() const { return _count; }
  // Frees every node; the values are the caller's.
  void Clear();

 private:
  MoxQueueNode* _head = nullptr;
  MoxQueueNode* _tail = nullptr;
  int _count = 0;
};
