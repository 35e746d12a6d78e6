/*
 * Assembles and runs an implicit smoothing step on a whole mesh or on a selection. Both entry
 * points follow one path: clear the last system, number the vertices as rows, measure the volume
 * if it is to be kept, build the matrix, then solve, write back and rescale. _vertices maps a row
 * to its vertex and _rowIndices maps back; the matrix rows, right-hand sides and solutions share
 * that row order. Whether a row is the identity decides later which vertices are written, scaled
 * and measured, so the matrix has to outlive the solve.
 */
#include "MoxCldImplicitSmoothOper.h"

#include <cmath>
#include <cstdlib>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldScan.h"
#include "MoxCldSelectionUtilities.h"
#include "MoxCldSparseMatrixRow.h"
#include "MoxCldTraces.h"
#include "MoxFatalError.h"
#include "MoxTrace.h"

MOX_IMPLEMENT_CLASS(MoxCldImplicitSmoothOper, 1, "MoxCldMeshSmoothOper", MOX_CLD_MODULE)

MoxCldImplicitSmoothOper::~MoxCldImplicitSmoothOper() { Deallocate(); }

const std::vector<double>& MoxCldImplicitSmoothOper::GetRightHandSide(int iCoordinate) const {
  MOX_ASSERT(iCoordinate >= 0 && iCoordinate < 3);
  return _b[iCoordinate];
}

const std::vector<double>& MoxCldImplicitSmoothOper::GetSolution(int iCoordinate) const {
  MOX_ASSERT(iCoordinate >= 0 && iCoordinate < 3);
  return _x[iCoordinate];
}

MoxBoolean MoxCldImplicitSmoothOper::Run(MoxCldPolygon* iMesh) {
  if (!iMesh || iMesh->GetNbVertices() == 0) return FALSE;
  // GenerateOrdering and FillVectors assert that their containers are empty, so the last system
  // goes first. A refused mesh returns above this and leaves that system readable.
  Deallocate();
  PrintParameters();
  MoxTrace& trace = MoxCldTraces::Operators();
  trace.TraPutLN(" Generating order for the vertices. ");
  GenerateOrdering(iMesh);
  const double volumeBefore = GetVolumePreserve() ? Volume(iMesh) : 0.0;
  trace.TraPutLN(" Setting up linear system ");
  iMesh->Optimize();
  const MoxBoolean ready = SetupSystem(iMesh);
  iMesh->ReleaseOptimization();
  if (!ready) return FALSE;
  return Solve(iMesh, volumeBefore);
}

MoxBoolean MoxCldImplicitSmoothOper::RunOnSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) {
  return RunOnSelectedVertices(iMesh, iVertices, MoxRawCollint());
}

MoxBoolean MoxCldImplicitSmoothOper::RunOnSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices,
                                                           const MoxRawCollint& iFixedVertices) {
  if (!iMesh || iMesh->GetNbVertices() == 0 || iVertices.Size() == 0) return FALSE;
  Deallocate();
  PrintParameters();
  MoxTrace& trace = MoxCldTraces::Operators();
  trace.TraPutLN(" Generating order for the vertices. ");
  // Fixed vertices join the system too: their identity rows hold them, while the rows of their
  // neighbours can still refer to them as columns.
  MoxRawCollint all(iVertices);
  all.Append(iFixedVertices);
  GenerateOrdering(iMesh, all);
  if (_vertices.empty()) return FALSE;

  trace.TraPutLN(" Classifying vertices. ");
  // An optimization the caller already holds is kept; only one made here is released.
  const bool optimize = !iMesh->IsOptimized();
  if (optimize) iMesh->Optimize();
  MoxRawCollint selection;
  selection.Reserve(static_cast<int>(_vertices.size()));
  for (int v : _vertices) selection.Append(v);
  MoxRawCollint interior, hole, border;
  MoxCldSelectionUtilities::ClassifyVertices(iMesh, selection, interior, hole, border);
  // Fixed wins over the classification: these vertices leave the lists that give moving rows and
  // enter the border list, which gives identity rows. The RowOf test drops fixed numbers that were
  // not accepted as vertices.
  interior.Remove(iFixedVertices);
  hole.Remove(iFixedVertices);
  for (int i = 1; i <= iFixedVertices.Size(); ++i)
    if (RowOf(iFixedVertices[i]) >= 0) border.Append(iFixedVertices[i]);

  const double volumeBefore = GetVolumePreserve() ? Volume(iMesh) : 0.0;
  trace.TraPutLN(" Setting up linear system ");
  const MoxBoolean ready = SetupSystem(iMesh, interior, hole, border);
  if (optimize) iMesh->ReleaseOptimization();
  if (!ready) return FALSE;
  return Solve(iMesh, volumeBefore);
}

MoxBoolean MoxCldImplicitSmoothOper::Solve(MoxCldPolygon* iMesh, double iVolumeBefore) {
  MoxTrace& trace = MoxCldTraces::Operators();
  trace.TraPutLN(" Solving linear system ");
  // A failed solve returns before the first write, which keeps the mesh unmoved. PreserveVolume
  // measures the mesh itself, so the new positions have to be written before it runs.
  if (!SolveSystem()) return FALSE;
  trace.TraPutLN(" Updating vertex positions ");
  UpdateVertexPositions(iMesh);
  if (GetVolumePreserve()) PreserveVolume(iMesh, iVolumeBefore);
  trace.TraPutFLN("Max Deviation : %f", GetMaxDeviation());
  iMesh->NotifyChanged();
  return TRUE;
}

void MoxCldImplicitSmoothOper::PreserveVolume(MoxCldPolygon* iMesh, double iVolumeBefore) {
  const double volumeAfter = Volume(iMesh);
  // An open or inside-out surface has no meaningful volume ratio.
  if (!(iVolumeBefore > 1e-6 && volumeAfter > 1e-6)) return;
  // Volume grows with the cube of a length, hence the cube root: a drop from 1000 to 729 gives 10
  // / 9, about 1.111.
  const float factor = std::pow(static_cast<float>(iVolumeBefore / volumeAfter), 1.0f / 3.0f);
  MoxTrace& trace = MoxCldTraces::Operators();
  trace.TraPutLN(" Scaling to preserve volume ");
  trace.TraPutFLN(" Original volume : %f", iVolumeBefore);
  trace.TraPutFLN(" New Volume : %f", volumeAfter);
  trace.TraPutFLN(" Scaling Factor : %f", static_cast<double>(factor));
  MoxRawCollint moved;
  MovedVertices(moved);
  // Scale takes an empty list to mean the whole mesh, so it must not be reached when no vertex
  // moved.
  if (moved.Size() == 0) return;
  Scale(iMesh, factor, moved);
  // Scaling moved the vertices again, so the deviation taken at the write-back is out of date.
  SetDeviationFromStart(iMesh);
}

void MoxCldImplicitSmoothOper::GenerateOrdering(MoxCldPolygon* iMesh) {
  MOX_ASSERT(_rowIndices.empty());
  int count = 0;
  int* vertices = nullptr;
  iMesh->GetVertices(count, vertices);
  // Vertices 2, 5 and 7 become rows 0, 1 and 2; _rowIndices then has 8 slots, with −1 for the
  // numbers that are not vertices. The array filled by GetVertices has to be freed here.
  _vertices.assign(vertices, vertices + count);
  std::free(vertices);
  _maxVertex = GetMaxVertexIndex(count, _vertices.data());
  _rowIndices.assign(static_cast<size_t>(_maxVertex) + 1, -1);
  for (size_t i = 0; i < _vertices.size(); ++i) _rowIndices[_vertices[i]] = static_cast<int>(i);
}

void MoxCldImplicitSmoothOper::GenerateOrdering(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) {
  MOX_ASSERT(_vertices.empty());
  MOX_ASSERT(_rowIndices.empty());
  // Removed points and points no triangle uses have no ring to build a row
  // from: they stay out of the system and keep their positions.
  const int nbPoints = iMesh->GetNbPoints(TRUE);
  // A number is accepted once, so a row stands for one vertex: the list 7, 2, 7 gives row 0 to
  // vertex 7 and row 1 to vertex 2.
  std::vector<unsigned char> seen(static_cast<size_t>(nbPoints) + 1, 0);
  for (int i = 1; i <= iVertices.Size(); ++i) {
    const int v = iVertices[i];
    if (v < 1 || v > nbPoints || seen[v] || !iMesh->IsAVertex(v)) continue;
    seen[v] = 1;
    _vertices.push_back(v);
  }
  _maxVertex = GetMaxVertexIndex(static_cast<int>(_vertices.size()), _vertices.data());
  _rowIndices.assign(static_cast<size_t>(_maxVertex) + 1, -1);
  for (size_t i = 0; i < _vertices.size(); ++i) _rowIndices[_vertices[i]] = static_cast<int>(i);
}

int MoxCldImplicitSmoothOper::GetMaxVertexIndex(int iCount, const int* iVertices) {
  int highest = 0;
  for (int i = 0; i < iCount; ++i)
    if (iVertices[i] > highest) highest = iVertices[i];
  return highest;
}

// Takes ownership of iRow: it is deleted when the vertex has no row in the system, when it is
// empty and when the matrix refuses it, so a caller must not touch it afterwards.
void MoxCldImplicitSmoothOper::SetRow(int iVertex, MoxCldSparseMatrixRow* iRow) {
  const int row = RowOf(iVertex);
  if (row < 0) {
    delete iRow;
    return;
  }
  // A row that could not be built holds its vertex.
  if (!iRow || iRow->GetNbEntries() == 0) {
    delete iRow;
    iRow = MoxCldSparseMatrixRow::Identity(row);
  }
  if (!_matrix.SetRow(static_cast<unsigned int>(row), iRow)) delete iRow;
}

void MoxCldImplicitSmoothOper::SetIdentityRow(int iVertex) {
  SetRow(iVertex, MoxCldSparseMatrixRow::Identity(RowOf(iVertex)));
}

// Second difference along the loop for unequal spacing: a neighbour weighs 2λ / (length x its
// distance), and the diagonal is 1 plus both weights. With λ = 0.5, dp = 1 and dq = 3 the row is
// 1.3333, −0.25 and −0.0833, which sums to 1. A null result makes SetRow hold the vertex.
MoxCldSparseMatrixRow* MoxCldImplicitSmoothOper::HoleRow(MoxCldPolygon* iMesh, int iPrevious, int iCentre,
                                                         int iNext) const {
  const int p = RowOf(iPrevious), c = RowOf(iCentre), q = RowOf(iNext);
  if (p < 0 || c < 0 || q < 0) return nullptr;
  float pp[3], pc[3], pq[3];
  iMesh->GetFloatPoint(iPrevious, pp);
  iMesh->GetFloatPoint(iCentre, pc);
  iMesh->GetFloatPoint(iNext, pq);
  double dp = std::sqrt((pp[0] - pc[0]) * (pp[0] - pc[0]) + (pp[1] - pc[1]) * (pp[1] - pc[1]) +
                        (pp[2] - pc[2]) * (pp[2] - pc[2]));
  double dq = std::sqrt((pq[0] - pc[0]) * (pq[0] - pc[0]) + (pq[1] - pc[1]) * (pq[1] - pc[1]) +
                        (pq[2] - pc[2]) * (pq[2] - pc[2]));
  // A very short edge would give a huge weight, so both lengths become 1 and the row turns into 1
  // + 2λ, −λ, −λ. The limit is in mesh units.
  if (dp < 0.001 || dq < 0.001) dp = dq = 1.0;
  const double lambda = Lambda();
  const double length = dp + dq;
  MoxCldSparseMatrixRow* row = new MoxCldSparseMatrixRow(3);
  if (row->GetNbEntries() != 3) {
    delete row;
    return nullptr;
  }
  row->SetEntry(0, c, 1.0 + 2.0 * lambda * (1.0 / dq + 1.0 / dp) / length);
  row->SetEntry(1, p, -2.0 * lambda / (length * dp));
  row->SetEntry(2, q, -2.0 * lambda / (length * dq));
  return row;
}

MoxBoolean MoxCldImplicitSmoothOper::SetHoleRows(MoxCldPolygon* iMesh) {
  const MoxRawCollPV& scans = iMesh->GetScans();
  for (int s = 1; s <= scans.Size(); ++s) {
    const MoxCldScan* scan = static_cast<const MoxCldScan*>(scans[s]);
    MOX_ASSERT(scan->IsClosed());
    const int k = scan->GetNbPoints();
    std::vector<int> loop(static_cast<size_t>(k));
    for (int i = 0; i < k; ++i) loop[i] = iMesh->GetVertexOfPointIndex(scan->GetPointIndex(i + 1));
    // The last point of a closed scan repeats the first, so it is skipped and the predecessor of
    // point 0 is point k − 2: with k = 5 the distinct points are 0 to 3, and 3 precedes 0.
    for (int i = 0; i + 1 < k; ++i) {
      if (!GetSmoothHoles() || k < 3) {
        SetIdentityRow(loop[i]);
        continue;
      }
      const int previous = loop[i == 0 ? k - 2 : i - 1];
      SetRow(loop[i], HoleRow(iMesh, previous, loop[i], loop[(i + 1) % k]));
    }
  }
  return TRUE;
}

MoxBoolean MoxCldImplicitSmoothOper::SetupSystem(MoxCldPolygon* iMesh) {
  _matrix.SetSize(static_cast<unsigned int>(_vertices.size()));
  if (_matrix.GetSize() != _vertices.size()) return FALSE;
  const bool still = Lambda() == 0.0;
  // Loop rows go in first: the pass below fills only the rows still missing, so hole vertices do
  // not get the subclass's row.
  if (!still) SetHoleRows(iMesh);
  for (size_t i = 0; i < _vertices.size(); ++i) {
    if (_matrix.GetRow(static_cast<unsigned int>(i))) continue;
    if (still)
      SetIdentityRow(_vertices[i]);
    else
      SetRow(_vertices[i], GetRowCoefficients(iMesh, _vertices[i]));
  }
  FillVectors(iMesh);
  return TRUE;
}

MoxBoolean MoxCldImplicitSmoothOper::SetupSystem(MoxCldPolygon* iMesh, const MoxRawCollint& iInterior,
                                                 const MoxRawCollint& iHole, const MoxRawCollint& iBorder) {
  _matrix.SetSize(static_cast<unsigned int>(_vertices.size()));
  if (_matrix.GetSize() != _vertices.size()) return FALSE;
  const bool still = Lambda() == 0.0;
  for (int i = 1; i <= iInterior.Size(); ++i)
    if (still)
      SetIdentityRow(iInterior[i]);
    else
      SetRow(iInterior[i], GetRowCoefficients(iMesh, iInterior[i]));
  MoxRawCollint neighbours;
  for (int i = 1; i <= iHole.Size(); ++i) {
    const int v = iHole[i];
    if (still || !GetSmoothHoles()) {
      SetIdentityRow(v);
      continue;
    }
    // Non-manifold spots of scans can leave a hole vertex with fewer than
    // two free-edge neighbours: no curve to move along, so it is held.
    GetNeighborHoleVertices(iMesh, v, neighbours);
    if (neighbours.Size() < 2)
      SetIdentityRow(v);
    else
      SetRow(v, HoleRow(iMesh, neighbours[1], v, neighbours[2]));
  }
  for (int i = 1; i <= iBorder.Size(); ++i) SetIdentityRow(iBorder[i]);
  // A vertex that the classification put in none of the three lists is held, so that its row is
  // not left missing.
  for (size_t i = 0; i < _vertices.size(); ++i)
    if (!_matrix.GetRow(static_cast<unsigned int>(i))) SetIdentityRow(_vertices[i]);
  FillVectors(iMesh);
  return TRUE;
}

void MoxCldImplicitSmoothOper::GetNeighborHoleVertices(MoxCldPolygon* iMesh, int iVertex,
                                                       MoxRawCollint& oVertices) const {
  oVertices.RemoveAll();
  MoxRawCollint ring;
  if (!iMesh->GetVertexRings(iVertex, 1, nullptr, ring)) return;
  for (int i = 2; i <= ring.Size(); ++i) {
    int t0 = 0, t1 = 0;
    if (iMesh->GetEdgeTriangles(iVertex, ring[i], t0, t1) < 2) oVertices.Append(ring[i]);
  }
}

void MoxCldImplicitSmoothOper::FillVectors(MoxCldPolygon* iMesh) {
  MOX_ASSERT_MSG(_b[0].empty() && _b[1].empty() && _b[2].empty(), "_bx == NULL && _by == NULL && _bz == NULL");
  MOX_ASSERT_MSG(_x[0].empty() && _x[1].empty() && _x[2].empty(), "_xx == NULL && _xy == NULL && _xz == NULL");
  const size_t n = _vertices.size();
  for (int c = 0; c < 3; ++c) _b[c].resize(n);
  for (size_t i = 0; i < n; ++i) {
    float xyz[3];
    iMesh->GetFloatPoint(_vertices[i], xyz);
    for (int c = 0; c < 3; ++c) _b[c][i] = xyz[c];
  }
  // The old positions are the first guess, so an identity row starts with a zero residual. _b
  // stays untouched after the solve as the reference for the deviation.
  for (int c = 0; c < 3; ++c) _x[c] = _b[c];
}

void MoxCldImplicitSmoothOper::MovedVertices(MoxRawCollint& oVertices) const {
  oVertices.RemoveAll();
  for (size_t i = 0; i < _vertices.size(); ++i) {
    const MoxCldSparseMatrixRow* row = _matrix.GetRow(static_cast<unsigned int>(i));
    if (row && !row->IsIdentityOf(static_cast<int>(i))) oVertices.Append(_vertices[i]);
  }
}

void MoxCldImplicitSmoothOper::Deallocate() {
  _vertices.clear();
  _rowIndices.clear();
  _maxVertex = 0;
  _matrix.Clear();
  _diagonal.clear();
  for (int c = 0; c < 3; ++c) {
    _b[c].clear();
    _x[c].clear();
  }
}
