#pragma once
// Services the library adds to a mesh object: iterators, selection
// conversion, the boundary test and numbered per-vertex attributes.

#include "MoxBaseUnknown.h"
#include "MoxRawCollint.h"

class MoxICldVertexIterator;
class MoxICldEdgeIterator;
class MoxICldFaceIterator;

extern const IID IID_MoxICldMesh;

class MoxICldMesh : public MoxBaseUnknown {
 public:
  virtual HRESULT GetVertexIterator(MoxICldVertexIterator** oIterator) = 0;
  // Always E_FAIL; *oIterator is left null.
  virtual HRESULT GetEdgeIterator(MoxICldEdgeIterator** oIterator) = 0;
  virtual HRESULT GetFaceIterator(MoxICldFaceIterator** oIterator) = 0;
  // The vertices of the triangles, ascending, each once. Fatal on an invalid triangle.
  virtual MoxBoolean GetVerticesOfTriangles(const MoxRawCollint& iTriangles, MoxRawCollint& oVertices) = 0;
  // TRUE when a free edge of one of the vertex's triangles ends at the vertex.
  virtual MoxBoolean IsBoundaryVertex(int iVertex) = 0;
  // The triangles using the vertices, ascending, each once.
  virtual MoxBoolean GetTrianglesOfVertices(const MoxRawCollint& iVertices, MoxRawCollint& oTriangles) = 0;
  virtual MoxBoolean DefineVertexAttribute(int iAttribute, int iSize) = 0;
  virtual MoxBoolean UndefineVertexAttribute(int iAttribute) = 0;
  virtual MoxBoolean IsVertexAttributeDefined(int iAttribute) = 0;
  virtual MoxBoolean SetVertexAttribute(int iVertex, int iAttribute, const char* iValue) = 0;
  virtual MoxBoolean SetVertexAttributeOnAllVertices(int iAttribute, const char* iValue) = 0;
  virtual MoxBoolean GetVertexAttribute(int iVertex, int iAttribute, char* oValue) = 0;
  virtual MoxBoolean HasGeometricState() = 0;
  virtual MoxBoolean HasTopologicalState() = 0;
  virtual MoxBoolean IsGeometricStateModified() = 0;
  virtual int GetGeometricStateVersion() = 0;
  virtual MoxBoolean IsTopologicalStateModified() = 0;
  virtual int SetGeometricState(int iNbVertices, const int* iVertices, const float* iValues) = 0;
  virtual void ResetStates() = 0;
};
