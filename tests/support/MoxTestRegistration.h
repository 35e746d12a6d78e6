#pragma once
// One row of a layer's table of class registrations, and the check that the
// object model holds it: name, kind, parent (itself registered), module, and
// a default creator exactly where the class is creatable.

#include <gtest/gtest.h>

struct MoxTestRegistration {
  const char* name;
  int kind;
  const char* parent;
  bool creatable;
};

// Adds a failure per mismatch; iModule is the layer's module name.
void MoxExpectRegistered(const MoxTestRegistration& iRow, const char* iModule);
