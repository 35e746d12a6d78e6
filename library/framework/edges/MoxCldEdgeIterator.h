#pragma once
// Visits the valid edges of an edge table in ascending number, skipping
// removed ones. It does not hold a reference to the table: the caller keeps
// the table alive, and unrebuilt, while iterating. Handed out by
// MoxCldBuildEdgesOper::GetEdgeIterator through MoxICldEdgeIterator.

#include "MoxICldEdgeIterator.h"

class MoxCldBuildEdgesOper;

class MoxCldEdgeIterator : public MoxICldEdgeIterator {
  MOX_DECLARE_CLASS(MoxCldEdgeIterator)
 public:
  explicit MoxCldEdgeIterator(MoxCldBuildEdgesOper* iEdges) : _edges(iEdges) {}

  HRESULT QueryInterface(const IID& iIID, void** oObject) override;
  // Reads the edge count and stands on the first valid edge; FALSE when there
  // is none (or no table).
  MoxBoolean First(int* oIndex) override;
  // The next valid edge up to the count read by First; FALSE at the end.
  MoxBoolean Next(int* oIndex) override;

 protected:
  ~MoxCldEdgeIterator() override = default;

 private:
  MoxBoolean Advance(int* oIndex);

  MoxCldBuildEdgesOper* _edges;
  int _n = 0;
  int _position = 0;
};
