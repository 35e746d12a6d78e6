#pragma once
// The library's extension of a mesh object (component MoxCldPolygonQal):
// iterators, selection conversion, the boundary test and numbered vertex
// attributes. Created by the object model on the first request for
// MoxICldMesh and destroyed with the mesh; it does not keep the mesh alive.
//
// Vertex attribute records are numbered per vertex in a table of the
// extension's own, indexed by vertex number: the mesh's per-vertex data word
// is left to the operators that store pointers in it.

#include <vector>

#include "MoxICldMesh.h"

class MoxCldPolygon;
class MoxCldAttributeMgr;
class MoxCldFieldData;

class MoxCldMesh : public MoxICldMesh {
  MOX_DECLARE_CLASS(MoxCldMesh)
 public:
  explicit MoxCldMesh(MoxBaseUnknown* iComponent);
  HRESULT QueryInterface(const IID& iIID, void** oObject) override;

  HRESULT GetVertexIterator(MoxICldVertexIterator** oIterator) override;
  HRESULT GetEdgeIterator(MoxICldEdgeIterator** oIterator) override;
  HRESULT GetFaceIterator(MoxICldFaceIterator** oIterator) override;
  // O(triangles + highest vertex number).
  MoxBoolean GetVerticesOfTriangles(const MoxRawCollint& iTriangles, MoxRawCollint& oVertices) override;
  // O(triangles around the vertex).
  MoxBoolean IsBoundaryVertex(int iVertex) override;
  // O(sum of vertex valences + highest triangle number).
  MoxBoolean GetTrianglesOfVertices(const MoxRawCollint& iVertices, MoxRawCollint& oTriangles) override;
  MoxBoolean DefineVertexAttribute(int iAttribute, int iSize) override;
  MoxBoolean UndefineVertexAttribute(int iAttribute) override;
  MoxBoolean IsVertexAttributeDefined(int iAttribute) override;
  MoxBoolean SetVertexAttribute(int iVertex, int iAttribute, const char* iValue) override;
  MoxBoolean SetVertexAttributeOnAllVertices(int iAttribute, const char* iValue) override;
  MoxBoolean GetVertexAttribute(int iVertex, int iAttribute, char* oValue) override;
  MoxBoolean HasGeometricState() override { return FALSE; }
  MoxBoolean HasTopologicalState() override { return FALSE; }
  MoxBoolean IsGeometricStateModified() override { return FALSE; }
  int GetGeometricStateVersion() override { return -1; }
  MoxBoolean IsTopologicalStateModified() override { return FALSE; }
  int SetGeometricState(int, const int*, const float*) override { return -1; }
  void ResetStates() override {}

  MoxCldPolygon* GetPolygon() const { return _cldPolygon; }

 protected:
  ~MoxCldMesh() override;

 private:
  // Record number of a vertex (0 = none yet), and a new one on request.
  int RecordOf(int iVertex) const;
  int RecordFor(int iVertex);

  MoxCldPolygon* _cldPolygon = nullptr;  // not referenced: the mesh owns us
  MoxCldAttributeMgr* _vertexAttributeMgr = nullptr;
  MoxCldFieldData* _vertexFieldData = nullptr;
  MoxBaseUnknown* _geometricState = nullptr;  // never set by this library
  std::vector<int> _vertexRecords;  // indexed by vertex number
};
