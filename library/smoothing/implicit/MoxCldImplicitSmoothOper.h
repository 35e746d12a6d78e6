#pragma once
// Implicit (backward-Euler) smoothing: one sparse solve per coordinate of
// (I - λK) x = x₀, with λ = time step x intensity and K a discrete Laplace
// operator given row by row by the subclass (GetRowCoefficients). Large
// steps stay stable.
//
// Rows. Whole-mesh runs: hole vertices (the mesh's free-edge loops) get the
// one-dimensional Laplacian along their loop (edge-length weights) when
// smooth holes is on, else identity rows (held). Selection runs: interior
// vertices get the subclass's row, hole vertices the loop row through their
// two free-edge neighbours (identity when a non-manifold spot gives fewer
// than two), border and fixed vertices identity rows. Points that no
// triangle uses are left out of the system and never move. Every row sums
// to 1.
//
// Solve. Jacobi-preconditioned biconjugate gradient in double precision, at
// most 500 iterations, stopping at ‖b − Ax‖ ≤ 0.01 ‖b‖ with b taken
// relative to its centroid (exact because every row sums to 1), so results
// and iteration counts do not depend on where the scan sits in space. A
// coordinate that needs 500 iterations or more fails the run, mesh unmoved.
// The progress callback is asked once per iteration; a stop fails the run,
// mesh unmoved.
//
// Writing back. Only vertices whose row is not the identity are written
// (single precision in, double out), so held vertices stay bit-identical;
// with λ = 0 nothing is written at all. Volume preservation scales only
// those moved vertices about their centroid, and only when the volumes
// before and after both exceed 1e-6 (open or inside-out meshes are left
// unscaled).
//
// Cost: building the rows O(Σ valence); each iteration touches every stored
// entry twice (A and Aᵀ products). Memory: the rows (about 12 bytes per
// entry) plus 13 doubles per row.

#include <vector>

#include "MoxCldMeshSmoothOper.h"
#include "MoxCldNxNSparseMatrix.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxCldSparseMatrixRow;

class MoxCldImplicitSmoothOper : public MoxCldMeshSmoothOper {
  MOX_DECLARE_CLASS(MoxCldImplicitSmoothOper)
 public:
  // Smooths every vertex. FALSE for a null mesh, a mesh without vertices,
  // a failed solve or a stop asked through the callback (mesh unmoved).
  MoxBoolean Run(MoxCldPolygon* iMesh) override;
  // Smooths the selected vertices; the others are not touched.
  MoxBoolean RunOnSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) override;
  // Same, with vertices that must not move even when interior to the
  // selection. FALSE also for an empty selection.
  MoxBoolean RunOnSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices,
                                   const MoxRawCollint& iFixedVertices);

  // Iterations of the last run's solves, x, y and z (0 before any run).
  int GetIterations(int iCoordinate) const { return _iterations[iCoordinate]; }
  // The system of the last run, valid until the next: rows in the order of
  // GetSystemVertices; the right-hand sides are the positions before.
  const MoxCldNxNSparseMatrix& GetSystem() const { return _matrix; }
  const std::vector<int>& GetSystemVertices() const { return _vertices; }
  const std::vector<double>& GetRightHandSide(int iCoordinate) const;
  const std::vector<double>& GetSolution(int iCoordinate) const;

 protected:
  ~MoxCldImplicitSmoothOper() override;

  // The row of iVertex (a new row for the caller), columns as row numbers
  // (RowOf); null when it cannot be built.
  virtual MoxCldSparseMatrixRow* GetRowCoefficients(MoxCldPolygon* iMesh, int iVertex) = 0;

  // λ of the running system.
  double Lambda() const { return GetTimeStep() * GetIntensity(); }
  // Row of a vertex in the system, -1 outside it.
  int RowOf(int iVertex) const {
    return iVertex >= 0 && iVertex < static_cast<int>(_rowIndices.size()) ? _rowIndices[iVertex] : -1;
  }

  // Every vertex of the mesh, ascending.
  void GenerateOrdering(MoxCldPolygon* iMesh);
  // The listed numbers that are vertices (IsAVertex), in list order, each once.
  void GenerateOrdering(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices);
  static int GetMaxVertexIndex(int iCount, const int* iVertices);
  // Whole mesh: loop rows on the scans, the subclass's rows elsewhere.
  MoxBoolean SetupSystem(MoxCldPolygon* iMesh);
  // Selection: the rows by class (see the header comment).
  MoxBoolean SetupSystem(MoxCldPolygon* iMesh, const MoxRawCollint& iInterior, const MoxRawCollint& iHole,
                         const MoxRawCollint& iBorder);
  // Neighbours w of iVertex whose edge (v, w) has fewer than two triangles,
  // in neighbour order; the list is emptied first.
  void GetNeighborHoleVertices(MoxCldPolygon* iMesh, int iVertex, MoxRawCollint& oVertices) const;
  // The three coordinates; FALSE when one needs 500 iterations or more or
  // the callback asks to stop.
  MoxBoolean SolveSystem();
  // Preconditioned biconjugate gradient on A x = b from the guess in x.
  // Fatal without a matrix ("_matrix"). FALSE when the callback asks to stop.
  bool SolveComponent(int iN, const double* iB, double* ioX, double iTolerance, int iMaxIterations,
                      int* oIterations, double* oError);
  // Jacobi preconditioner: x = b / diag (b where the diagonal is 0).
  void ASolve(int iN, const double* iB, double* oX) const;
  static double L2Norm(int iN, const double* iV);
  static double MaxNorm(int iN, const double* iV);
  // Writes the solution of every moved row and sets the maximum deviation.
  void UpdateVertexPositions(MoxCldPolygon* iMesh);
  void Deallocate();

 private:
  MoxBoolean Solve(MoxCldPolygon* iMesh, double iVolumeBefore);
  // The loop row of iCentre between iPrevious and iNext, or null.
  MoxCldSparseMatrixRow* HoleRow(MoxCldPolygon* iMesh, int iPrevious, int iCentre, int iNext) const;
  MoxBoolean SetHoleRows(MoxCldPolygon* iMesh);
  void SetRow(int iVertex, MoxCldSparseMatrixRow* iRow);
  void SetIdentityRow(int iVertex);
  void FillVectors(MoxCldPolygon* iMesh);
  // The rows that are not the identity: the vertices the solve may move.
  void MovedVertices(MoxRawCollint& oVertices) const;
  void PreserveVolume(MoxCldPolygon* iMesh, double iVolumeBefore);
  void SetDeviationFromStart(MoxCldPolygon* iMesh);

  std::vector<int> _vertices;
  std::vector<int> _rowIndices;
  int _maxVertex = 0;
  MoxCldNxNSparseMatrix _matrix;
  std::vector<double> _b[3];
  std::vector<double> _x[3];
  int _iterations[3] = {0, 0, 0};
  int _solvingCoordinate = 0;
  std::vector<double> _diagonal;  // of the running solve
};
