#pragma once
// Base of the mesh library's attribute objects; the library derives its own
// per-element records from it. Nothing is called on it but its destructor.

class MoxCldAttribute {
 public:
  MoxCldAttribute() = default;
  MoxCldAttribute(const MoxCldAttribute&) = default;
  MoxCldAttribute& operator=(const MoxCldAttribute&) = default;
  virtual ~MoxCldAttribute() = default;
};
