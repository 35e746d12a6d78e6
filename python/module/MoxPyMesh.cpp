// The Mesh class: made from (V, F) arrays or read from a file, handing out
// its arrays and writing itself with the formats library.
#include "MoxPyMesh.h"

#include <utility>
#include <vector>

#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxPyArrays.h"
#include "MoxPyErrors.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"

namespace py = pybind11;

// The constructor claims the mesh and the destructor gives it back, so a Use kept as a local
// covers the whole call, early exits by exception included.
MoxPyMesh::Use::Use(MoxPyMesh& ioMesh) : _mesh(ioMesh) {
  bool expected = false;
  // Test and set are one atomic step, so two threads cannot both find the mesh free. The mark does
  // not record its holder: a second Use from the same thread, for instance in a progress callback,
  // is refused too. Throwing here leaves the object unconstructed, so its destructor does not run
  // and the holder's mark stays set.
  if (!_mesh._busy.compare_exchange_strong(expected, true))
    MoxPyRaiseRuntimeError("the mesh is in use by another call (one mesh per thread at a time)");
}

py::array_t<int64_t> MoxPyRows(const std::vector<int>& iRows) {
  py::array_t<int64_t> rows(static_cast<py::ssize_t>(iRows.size()));
  int64_t* out = rows.mutable_data();
  for (size_t i = 0; i < iRows.size(); ++i) out[i] = iRows[i];
  return rows;
}

// Tests run from the general to the particular: readable as an array, integer type, one dimension,
// then the range entry by entry. The first entry out of range ends the check, and its position and
// value go into the message.
std::vector<int> MoxPyCheckRows(const py::handle& iRows, int iNbRows, const char* iWhat) {
  py::array array = py::array::ensure(iRows);
  if (!array) MoxPyRaiseValueError(std::string(iWhat) + " must be an array of indices");
  const char kind = array.dtype().kind();
  // NumPy gives an empty Python list the type float64. Testing the type only when there are
  // entries lets [] through as an empty choice of rows.
  if (array.size() > 0 && kind != 'i' && kind != 'u')
    MoxPyRaiseValueError(std::string(iWhat) + " must hold integer indices, not dtype " +
                         py::str(array.dtype()).cast<std::string>());
  if (array.ndim() != 1) MoxPyRaiseValueError(std::string(iWhat) + " must be a 1-D array of indices");
  // Brings integer types of any width to contiguous int64, so that data()[i] below walks the
  // entries in order even for a strided slice. An unsigned 64-bit value too large for int64 turns
  // negative here and is refused by the range test.
  const auto values = py::array_t<int64_t, py::array::c_style | py::array::forcecast>::ensure(array);
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(values.size()));
  for (py::ssize_t i = 0; i < values.size(); ++i) {
    const int64_t r = values.data()[i];
    // The range is checked on the 64-bit value, before the cast to int could cut it down to a
    // wrong but valid-looking row. With iNbRows 0 any entry is refused.
    if (r < 0 || r >= iNbRows)
      MoxPyRaiseValueError(std::string(iWhat) + "[" + std::to_string(i) + "] = " + std::to_string(r) +
                           " is outside 0.." + std::to_string(iNbRows - 1));
    rows.push_back(static_cast<int>(r));
  }
  return rows;
}

// Row r takes the position of the vertex that the numbering puts there, so the numbering alone
// decides which points appear and in what order.
py::array_t<double> MoxPyVertexArray(MoxCldPolygon* iMesh, const MoxPyNumbering& iNumbering) {
  py::array_t<double> xyz({static_cast<py::ssize_t>(iNumbering.NbVertexRows()), static_cast<py::ssize_t>(3)});
  double* out = xyz.mutable_data();
  for (int r = 0; r < iNumbering.NbVertexRows(); ++r) {
    MoxMathPoint p;
    iMesh->GetPoint(iNumbering.VertexOfRow(r), p);
    // Writes three doubles straight into the array, row r starting at element 3r. The cast to
    // size_t keeps that product from overflowing int on a very large mesh.
    p.GetCoord(&out[3 * static_cast<size_t>(r)]);
  }
  return xyz;
}

py::array_t<int64_t> MoxPyFaceArray(MoxCldPolygon* iMesh, const MoxPyNumbering& iNumbering) {
  py::array_t<int64_t> faces({static_cast<py::ssize_t>(iNumbering.NbTriangleRows()), static_cast<py::ssize_t>(3)});
  int64_t* out = faces.mutable_data();
  for (int r = 0; r < iNumbering.NbTriangleRows(); ++r) {
    int corners[3];
    iMesh->GetTriangle(iNumbering.TriangleOfRow(r), corners);
    // GetTriangle answers mesh vertex numbers, which are turned into rows of the same numbering.
    // If vertices 2, 5 and 9 are the ones in use, compact rows are 0, 1 and 2, and a face (9, 2,
    // 5) goes out as (2, 0, 1).
    for (int k = 0; k < 3; ++k) out[3 * static_cast<size_t>(r) + k] = iNumbering.RowOfVertex(corners[k]);
  }
  return faces;
}

namespace {
// Asks for two dimensions and three columns but sets no lower limit on the rows: shape (0, 3)
// passes, while the (0,) of an empty list does not.
void CheckShape(const py::array& iArray, const char* iName) {
  if (iArray.ndim() != 2 || iArray.shape(1) != 3) {
    std::string shape = "(";
    // Spells the shape as Python prints it for two or more dimensions: 4 rows of 2 give "(4, 2)".
    for (py::ssize_t d = 0; d < iArray.ndim(); ++d) shape += (d ? ", " : "") + std::to_string(iArray.shape(d));
    MoxPyRaiseValueError(std::string(iName) + " must be an n x 3 array, not of shape " + shape + ")");
  }
}

std::string DtypeName(const py::array& iArray) { return py::str(iArray.dtype()).cast<std::string>(); }

// Accepts floating-point types of any width and answers contiguous doubles, the layout BuildFrom
// reads through a bare pointer. Integer coordinates are refused, not converted.
py::array_t<double, py::array::c_style> CheckedVertices(const py::handle& iVertices) {
  py::array array = py::array::ensure(iVertices);
  if (!array) MoxPyRaiseValueError("vertices must be an n x 3 float array");
  CheckShape(array, "vertices");
  if (array.dtype().kind() != 'f')
    MoxPyRaiseValueError("vertices must hold floating-point coordinates, not dtype " + DtypeName(array));
  return py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(array);
}

// Answers contiguous int32 or int64 and no other type. BuildFrom relies on this when it picks its
// cast from the item size.
py::array CheckedFaces(const py::handle& iFaces) {
  py::array array = py::array::ensure(iFaces);
  if (!array) MoxPyRaiseValueError("faces must be an m x 3 integer array");
  CheckShape(array, "faces");
  const char kind = array.dtype().kind();
  if (kind != 'i' && kind != 'u')
    MoxPyRaiseValueError("faces must hold integer corner indices, not dtype " + DtypeName(array));
  // Signed 32-bit corners keep their type, which spares widening them. Unsigned 32-bit ones have
  // the same size but go to int64, since a value above 2147483647 does not fit int32.
  if (kind == 'i' && array.dtype().itemsize() == 4)
    return py::array_t<int32_t, py::array::c_style | py::array::forcecast>::ensure(array);
  return py::array_t<int64_t, py::array::c_style | py::array::forcecast>::ensure(array);
}

MoxRef<MoxCldPolygon> BuildFrom(const py::array_t<double, py::array::c_style>& iVertices, const py::array& iFaces) {
  std::string error;
  MoxRef<MoxCldPolygon> mesh;
  const double* xyz = iVertices.data();
  const int64_t n = iVertices.shape(0), m = iFaces.shape(0);
  {
    py::gil_scoped_release release;
    // Four-byte items can only be int32 here, because CheckedFaces has widened uint32. Accepting a
    // further type there needs a branch here as well.
    if (iFaces.dtype().itemsize() == 4)
      mesh = MoxPyBuildMesh(xyz, n, static_cast<const int32_t*>(iFaces.data()), m, error);
    else
      mesh = MoxPyBuildMesh(xyz, n, static_cast<const int64_t*>(iFaces.data()), m, error);
  }
  // The builder reports bad input by a null mesh and a text. The exception is raised outside the
  // block above, once the GIL is held again.
  if (!mesh) MoxPyRaiseValueError(error);
  return mesh;
}

// Serves as the Python constructor: pybind11 takes ownership of the returned object. The empty
// file name is what marks the mesh as made from arrays.
MoxPyMesh* MakeMesh(const py::handle& iVertices, const py::handle& iFaces) {
  const auto vertices = CheckedVertices(iVertices);
  const py::array faces = CheckedFaces(iFaces);
  return new MoxPyMesh(BuildFrom(vertices, faces), std::string());
}

MoxPyMesh* Load(const std::string& iPath) {
  MoxCldPolygon* raw = nullptr;
  MoxMeshIOError error;
  MoxBoolean read = FALSE;
  {
    py::gil_scoped_release release;
    read = MoxMeshReader::Read(iPath.c_str(), raw, error);
  }
  // The reference takes the raw pointer before the outcome is tested, so a mesh handed out by a
  // read that then fails is not left without a holder when the exception is thrown.
  MoxRef<MoxCldPolygon> mesh(raw);
  if (!read || !mesh) MoxPyRaiseOSError(error.ToString());
  return new MoxPyMesh(std::move(mesh), iPath);
}

// The arrays Save writes in compact rows: vertices in use, faces renumbered.
MoxMeshArrays CompactArrays(MoxCldPolygon* iMesh) {
  // Passing false asks for compact rows, which leave out points no face uses. Save calls this
  // without the GIL, so it must stay free of Python objects.
  const MoxPyNumbering numbering(iMesh, false);
  MoxMeshArrays arrays;
  arrays.xyz.resize(3 * static_cast<size_t>(numbering.NbVertexRows()));
  for (int r = 0; r < numbering.NbVertexRows(); ++r) {
    MoxMathPoint p;
    iMesh->GetPoint(numbering.VertexOfRow(r), p);
    p.GetCoord(&arrays.xyz[3 * static_cast<size_t>(r)]);
  }
  arrays.corners.reserve(3 * static_cast<size_t>(numbering.NbTriangleRows()));
  for (int r = 0; r < numbering.NbTriangleRows(); ++r) {
    int corners[3];
    iMesh->GetTriangle(numbering.TriangleOfRow(r), corners);
    // MoxMeshArrays gets corners counted from 1, unlike the zero-based arrays handed to Python: a
    // corner on row 0 is stored as 1.
    for (int c : corners) arrays.corners.push_back(numbering.RowOfVertex(c) + 1);
  }
  return arrays;
}

// Keeping the numbering writes the mesh directly, and the compact form goes through arrays built
// for the purpose. The mesh stays claimed during the whole write, so a call from another Python
// thread gets a RuntimeError instead of changing it halfway.
void Save(MoxPyMesh& ioMesh, const std::string& iPath, bool iKeepNumbering, bool iBinary) {
  MoxPyMesh::Use mesh(ioMesh);
  MoxMeshWriteOptions options;
  options.binary = iBinary ? TRUE : FALSE;
  MoxMeshIOError error;
  MoxBoolean written = FALSE;
  {
    py::gil_scoped_release release;
    written = iKeepNumbering ? MoxMeshWriter::Write(iPath.c_str(), mesh.Get(), options, error)
                             : MoxMeshWriter::Write(iPath.c_str(), CompactArrays(mesh.Get()), options, error);
  }
  if (!written) MoxPyRaiseOSError(error.ToString());
}

py::tuple Arrays(MoxPyMesh& ioMesh, bool iKeepNumbering) {
  MoxPyMesh::Use mesh(ioMesh);
  // Both arrays come from one numbering under one claim, so the faces are sure to index the
  // vertices returned with them. Reading the two properties in turn claims the mesh twice, and
  // another thread could change it in between.
  const MoxPyNumbering numbering(mesh.Get(), iKeepNumbering);
  return py::make_tuple(MoxPyVertexArray(mesh.Get(), numbering), MoxPyFaceArray(mesh.Get(), numbering));
}

py::array_t<double> Vertices(MoxPyMesh& ioMesh) {
  MoxPyMesh::Use mesh(ioMesh);
  return MoxPyVertexArray(mesh.Get(), MoxPyNumbering(mesh.Get(), false));
}

py::array_t<int64_t> Faces(MoxPyMesh& ioMesh) {
  MoxPyMesh::Use mesh(ioMesh);
  return MoxPyFaceArray(mesh.Get(), MoxPyNumbering(mesh.Get(), false));
}

// The counting properties make a temporary Use, which lasts until the end of its expression and so
// covers the count. Like the other calls that claim the mesh, they raise a RuntimeError while an
// operator holds it.
void DefineMesh(py::module_& ioModule) {
  py::class_<MoxPyMesh>(ioModule, "Mesh",
                        "A triangle mesh. Mesh(V, F): V float n x 3 positions, F integer m x 3 zero-based\n"
                        "corners (ValueError for another shape or type, non-finite positions or corners out\n"
                        "of range). Row i of V is vertex i; rows no face uses stay as points.")
      .def(py::init(&MakeMesh), py::arg("vertices"), py::arg("faces"))
      .def_property_readonly(
          "vertices", &Vertices,
          "n x 3 float64 positions of the vertices in use, in ascending mesh order (compact rows)")
      .def_property_readonly(
          "faces", &Faces,
          "m x 3 int64 zero-based corners of the live faces, rows of `vertices`")
      .def("arrays", &Arrays, py::arg("keep_numbering") = false,
           "(V, F). keep_numbering=True keeps the mesh's own numbering: row v - 1 is vertex v, points\n"
           "no face uses included (F then indexes those rows).")
      .def_property_readonly(
          "n_vertices", [](MoxPyMesh& m) { return MoxPyMesh::Use(m)->GetNbVertices(); },
          "number of vertices in use (rows of `vertices`)")
      .def_property_readonly(
          "n_faces", [](MoxPyMesh& m) { return MoxPyMesh::Use(m)->GetNbTriangles(FALSE); },
          "number of live faces (rows of `faces`)")
      .def_property_readonly(
          "n_points", [](MoxPyMesh& m) { return MoxPyMesh::Use(m)->GetNbPoints(TRUE); },
          "highest vertex number of the mesh (rows of arrays(keep_numbering=True)[0])")
      .def_property_readonly("file", [](const MoxPyMesh& m) -> py::object {
        // Takes no Use: the name is set at construction and has no setter, so it can be read while
        // an operator holds the mesh.
        return m.File().empty() ? py::object(py::none()) : py::object(py::str(m.File()));
      }, "the file the mesh was read from, None for a mesh made from arrays")
      .def("save", &Save, py::arg("path"), py::arg("keep_numbering") = false, py::arg("binary") = true,
           "Writes OBJ, PLY, STL or OFF by the extension (.gz compresses) through a temporary file\n"
           "renamed into place. Compact rows unless keep_numbering. OSError naming the file on failure.");
  ioModule.def("load", &Load, py::arg("path"),
               "The mesh of an OBJ, PLY, STL or OFF file (optionally .gz), vertex i of the file at row i of\n"
               "arrays(keep_numbering=True). OSError naming the file and line for a broken file.");
}
}  // namespace

// Order 0 puts the class ahead of functions that need its type, such as the one that adds
// Mesh.info at order 10.
MOX_PY_DEFINITIONS(Mesh, 0, DefineMesh);
