/*
 * Builds one matrix row from a vertex's one-ring, with equal weights for the neighbours, for the
 * base class to put into its implicit system.
 */
#include "MoxCldImplicitLaplacianSmoothOper.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSparseMatrixRow.h"

MOX_IMPLEMENT_CLASS(MoxCldImplicitLaplacianSmoothOper, 1, "MoxCldImplicitSmoothOper", MOX_CLD_MODULE)

MoxCldSparseMatrixRow* MoxCldImplicitLaplacianSmoothOper::GetRowCoefficients(MoxCldPolygon* iMesh, int iVertex) {
  if (!iMesh) return nullptr;
  MoxRawCollint ring;
  if (!iMesh->GetVertexRings(iVertex, 1, nullptr, ring)) return nullptr;
  const int k = ring.Size() - 1;  // ring 0 is the vertex itself
  const int self = RowOf(iVertex);
  if (k <= 0) return MoxCldSparseMatrixRow::Identity(self);
  MoxCldSparseMatrixRow* row = new MoxCldSparseMatrixRow(k + 1);
  if (row->GetNbEntries() != k + 1) {
    delete row;
    return nullptr;
  }
  const double lambda = Lambda();
  row->SetEntry(0, self, 1.0 + lambda);
  for (int j = 1; j <= k; ++j) {
    // The ring counts from 1 and starts with the vertex, so the neighbours are ring[2] to ring[k +
    // 1]. With k = 4 and λ = 0.5 the diagonal is 1.5 and each neighbour gets −0.125, which sums to
    // 1.
    const int column = RowOf(ring[j + 1]);
    if (column < 0) {
      delete row;
      return MoxCldSparseMatrixRow::Identity(self);
    }
    row->SetEntry(j, column, -lambda / k);
  }
  return row;
}
