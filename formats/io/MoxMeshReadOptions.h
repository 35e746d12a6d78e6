#pragma once
// How MoxMeshReader reads: limits that keep small hostile files from costing
// unbounded memory and time.

#include <cstddef>

struct MoxMeshReadOptions {
  // The most bytes gzip data may inflate to; 0 for the default, 64 times
  // the compressed size and at least 64 MiB (meshes compress 2 to 10 times).
  size_t maxInflatedBytes = 0;
};
