// OpenMesh's decimater with its quadric module as the priority (no error
// bound), run to the face count; faces OpenMesh refuses as non-manifold are
// left out, as any OpenMesh application would have to, and counted in the
// note. Compiled only when Debian's package is found.

#include <string>
#include <vector>

#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#include <OpenMesh/Core/System/omstream.hh>
#include <OpenMesh/Tools/Decimater/DecimaterT.hh>
#include <OpenMesh/Tools/Decimater/ModQuadricT.hh>

#include "MoxDecimationBenchDecimators.h"

namespace {
typedef OpenMesh::TriMesh_ArrayKernelT<> OpenTriMesh;
}

bool DecimateWithOpenMesh(const MoxMeshArrays& iIn, double iKeepRatio, MoxBenchRecorder& ioRecorder,
                          MoxMeshArrays& oOut) {
  oOut.Clear();
  OpenTriMesh mesh;
  mesh.reserve(iIn.GetNbPoints(), 3 * iIn.GetNbTriangles() / 2, iIn.GetNbTriangles());
  std::vector<OpenTriMesh::VertexHandle> handles(iIn.GetNbPoints());
  omerr().disable();  // one line per refused face otherwise
  for (int v = 0; v < iIn.GetNbPoints(); ++v)
    handles[v] = mesh.add_vertex(OpenTriMesh::Point(static_cast<float>(iIn.xyz[3 * v]),
                                                    static_cast<float>(iIn.xyz[3 * v + 1]),
                                                    static_cast<float>(iIn.xyz[3 * v + 2])));
  int refused = 0;
  for (int t = 0; t < iIn.GetNbTriangles(); ++t) {
    const int* c = &iIn.corners[3 * t];
    if (!mesh.add_face(handles[c[0] - 1], handles[c[1] - 1], handles[c[2] - 1]).is_valid()) ++refused;
  }
  if (refused) ioRecorder.Note(std::to_string(refused) + " input triangles refused (non-manifold)");
  ioRecorder.Built();

  {
    OpenMesh::Decimater::DecimaterT<OpenTriMesh> decimater(mesh);
    OpenMesh::Decimater::ModQuadricT<OpenTriMesh>::Handle quadric;
    decimater.add(quadric);
    decimater.module(quadric).unset_max_err();
    if (!decimater.initialize()) {
      ioRecorder.Note("decimater not initialised");
      return false;
    }
    decimater.decimate_to_faces(0, MoxBenchTargetTriangles(iIn, iKeepRatio));
    // While the decimater lives: it releases the status flags that tell the
    // garbage collection what was deleted.
    mesh.garbage_collection();
  }
  ioRecorder.Decimated();

  oOut.xyz.reserve(3 * mesh.n_vertices());
  for (OpenTriMesh::VertexHandle v : mesh.vertices()) {
    const OpenTriMesh::Point& p = mesh.point(v);
    oOut.xyz.insert(oOut.xyz.end(), {double(p[0]), double(p[1]), double(p[2])});
  }
  oOut.corners.reserve(3 * mesh.n_faces());
  for (OpenTriMesh::FaceHandle f : mesh.faces())
    for (OpenTriMesh::VertexHandle v : mesh.fv_range(f)) oOut.corners.push_back(v.idx() + 1);
  return true;
}
