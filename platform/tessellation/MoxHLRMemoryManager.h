#pragma once
// The memory manager handed to the tessellation's Triangulate. Here it only
// carries its name: the triangulation allocates through the C++ runtime.

#include <string>

class MoxHLRMemoryManager {
 public:
  explicit MoxHLRMemoryManager(const char* iName) : _name(iName ? iName : "") {}
  const char* GetName() const { return _name.c_str(); }

 private:
  std::string _name;
};
