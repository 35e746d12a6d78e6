#pragma once
// The Python Mesh: one reference to a library mesh, the file it came from,
// and a busy mark so that a mesh used by an operator in one thread is
// refused (RuntimeError), not raced, by a call from another.

#include <atomic>
#include <string>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "MoxCldPolygon.h"
#include "MoxRef.h"

class MoxPyNumbering;

class MoxPyMesh {
 public:
  MoxPyMesh(MoxRef<MoxCldPolygon> iMesh, std::string iFile) : _mesh(std::move(iMesh)), _file(std::move(iFile)) {}

  MoxCldPolygon* Get() const { return _mesh.Get(); }
  // The file the mesh was read from, empty for a mesh made from arrays.
  const std::string& File() const { return _file; }

  // Holds the mesh for one call; RuntimeError when another call holds it.
  class Use {
   public:
    explicit Use(MoxPyMesh& ioMesh);
    ~Use() { _mesh._busy = false; }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    MoxCldPolygon* operator->() const { return _mesh.Get(); }
    MoxCldPolygon* Get() const { return _mesh.Get(); }

   private:
    MoxPyMesh& _mesh;
  };

 private:
  MoxRef<MoxCldPolygon> _mesh;
  std::string _file;
  std::atomic<bool> _busy{false};
};

// Rows to hand out: a 1-D int64 array of the rows, or of mesh numbers turned
// into rows (-1 for a number without a row).
pybind11::array_t<int64_t> MoxPyRows(const std::vector<int>& iRows);

// An index array from Python (any 1-D integer sequence) checked against
// 0..iNbRows - 1; ValueError naming iWhat and the bad entry otherwise.
std::vector<int> MoxPyCheckRows(const pybind11::handle& iRows, int iNbRows, const char* iWhat);

// The positions as an n x 3 float64 array and the faces as an m x 3 int64
// array, in the rows of iNumbering.
pybind11::array_t<double> MoxPyVertexArray(MoxCldPolygon* iMesh, const MoxPyNumbering& iNumbering);
pybind11::array_t<int64_t> MoxPyFaceArray(MoxCldPolygon* iMesh, const MoxPyNumbering& iNumbering);
