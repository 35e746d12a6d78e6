#include "MoxCldTraces.h"

#include "MoxTrace.h"

// Construct-on-first-use, so operators in other translation units can trace
// from their own static initialisers.
MoxTrace& MoxCldTraces::BoundingVolume() {
  static MoxTrace channel("MoxMoxCldBoundingVolumeTrace", "Traces for module MoxCldBoundingVolume", 0,
                          "STDERR", 0);
  return channel;
}

MoxTrace& MoxCldTraces::Extensions() {
  static MoxTrace channel("MoxMoxCldExtensionsTrace", "Traces for module MoxCldExtensions", 0, "STDERR", 0);
  return channel;
}

MoxTrace& MoxCldTraces::Operators() {
  static MoxTrace channel("MoxMoxCldOperatorsBaseTrace", "Traces for module MoxCldOperators", 0, "STDERR", 0);
  return channel;
}

namespace {
// The channels exist as soon as the library is loaded.
struct MoxCldTraceRegistration {
  MoxCldTraceRegistration() {
    MoxCldTraces::BoundingVolume();
    MoxCldTraces::Extensions();
    MoxCldTraces::Operators();
  }
} gTraceRegistration;
}  // namespace
