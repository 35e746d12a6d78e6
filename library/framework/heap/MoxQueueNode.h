#pragma once
// One link of a MoxQueue: the queued value and the next (younger) node.

struct MoxQueueNode {
  void* _value = nullptr;
  MoxQueueNode* _next = nullptr;
};
