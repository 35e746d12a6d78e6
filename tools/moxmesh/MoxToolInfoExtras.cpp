/*
 * Keeps callbacks sorted by an order number, registered through static initializers, and runs them
 * one after another on a mesh and its report.
 */
#include "MoxToolInfoExtras.h"

#include <map>

namespace {
// Created on the first call, so registrations work in whatever order the files' static
// initializers run.
std::multimap<int, MoxToolInfoExtra>& Extras() {
  static std::multimap<int, MoxToolInfoExtra> extras;
  return extras;
}
}  // namespace

bool MoxToolRegisterInfoExtra(int iOrder, MoxToolInfoExtra iExtra) {
  Extras().emplace(iOrder, iExtra);
  return true;
}

void MoxToolAddInfoExtras(MoxCldPolygon* iMesh, const MoxToolArgs& iArgs, MoxToolReport& ioReport) {
  for (const auto& extra : Extras()) extra.second(iMesh, iArgs, ioReport);
}
