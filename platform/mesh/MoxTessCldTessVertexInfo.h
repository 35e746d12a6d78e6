#pragma once
// Tessellation information attached to a mesh vertex: a node of a singly
// linked list whose head a vertex keeps in its data word
// (MoxCldPolygon::GetVertexData / SetVertexData). Whoever detaches a node
// deletes it; deleting a node does not touch the rest of its list.

class MoxTessCldTessVertexInfoEdge;

class MoxTessCldTessVertexInfo {
 public:
  MoxTessCldTessVertexInfo() = default;
  MoxTessCldTessVertexInfo(const MoxTessCldTessVertexInfo&) = delete;
  MoxTessCldTessVertexInfo& operator=(const MoxTessCldTessVertexInfo&) = delete;
  virtual ~MoxTessCldTessVertexInfo() = default;

  MoxTessCldTessVertexInfo* GetNext() const { return _next; }
  void SetNext(MoxTessCldTessVertexInfo* iNext) { _next = iNext; }

  // Kind test: true when the node names a CAD edge (a
  // MoxTessCldTessVertexInfoEdge).
  virtual bool IsAnEdgeInfo() const { return false; }
  // This node as an edge info, or null.
  virtual MoxTessCldTessVertexInfoEdge* GetEdgeInfo() { return nullptr; }

 private:
  MoxTessCldTessVertexInfo* _next = nullptr;
};
