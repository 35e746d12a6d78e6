/*
 * Keeps the new count in a local, since the object may be gone on return.
 */
#include "MoxPolyRefCounted.h"

unsigned long MoxPolyRefCounted::Release() {
  const unsigned long count = --_refCount;
  if (count == 0) delete this;
  return count;
}
