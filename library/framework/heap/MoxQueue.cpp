/*
 * Links nodes from oldest to youngest, adding at the tail and taking from the head; both ends are
 * null when the queue is empty.
 */
#include "MoxQueue.h"

#include <new>

MoxQueue::~MoxQueue() { Clear(); }

MoxBoolean MoxQueue::Append(void* iValue) {
  MoxQueueNode* node = new (std::nothrow) MoxQueueNode;
  if (!node) return FALSE;
  node->_value = iValue;
  if (_tail)
    _tail->_next = node;
  else
    _head = node;
  _tail = node;
  ++_count;
  return TRUE;
}

void* MoxQueue::Top() {
  if (!_head) return nullptr;
  MoxQueueNode* node = _head;
  void* value = node->_value;
  _head = node->_next;
  // Otherwise the next Append would link its node to the one deleted below.
  if (!_head) _tail = nullptr;
  --_count;
  delete node;
  return value;
}

void MoxQueue::Clear() {
  while (_head) {
    MoxQueueNode* next = _head->_next;
    delete _head;
    _head = next;
  }
  _tail = nullptr;
  _count = 0;
}
