#pragma once
// Version of the operators library.

class MoxPolyMeshOperatorsBaseVersion {
 public:
  static const char* GetVersion();
};
