#pragma once
// The library's three trace channels, created when the library loads.
// Operators write to them only when a channel is active.

class MoxTrace;

class MoxCldTraces {
 public:
  // "MoxMoxCldBoundingVolumeTrace": the bounding-volume tree.
  static MoxTrace& BoundingVolume();
  // "MoxMoxCldExtensionsTrace": mesh extensions and their objects.
  static MoxTrace& Extensions();
  // "MoxMoxCldOperatorsBaseTrace": the operators.
  static MoxTrace& Operators();
};
