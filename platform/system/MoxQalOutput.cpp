/*
 * Holds one process-wide stream pointer without owning it, so a redirected stream must outlive its
 * use.
 */
#include "MoxQalOutput.h"

#include <iostream>

namespace {
std::ostream*& Current() {
  static std::ostream* current = nullptr;
  return current;
}
}  // namespace

std::ostream& MoxQalOutput::GetOut() { return Current() ? *Current() : std::cout; }
void MoxQalOutput::SetOut(std::ostream* iStream) { Current() = iStream; }
