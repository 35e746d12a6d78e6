#pragma once
// Square sparse matrix of n compressed rows (MoxCldSparseMatrixRow), each
// owned by the matrix once set. Rows and columns are numbered from 0.
//
// Products touch every stored entry once: O(entries).

class MoxCldSparseMatrixRow;

class MoxCldNxNSparseMatrix {
 public:
  MoxCldNxNSparseMatrix() = default;
  explicit MoxCldNxNSparseMatrix(unsigned int iDimension) { SetSize(iDimension); }
  ~MoxCldNxNSparseMatrix() { Clear(); }
  MoxCldNxNSparseMatrix(const MoxCldNxNSparseMatrix&) = delete;
  MoxCldNxNSparseMatrix& operator=(const MoxCldNxNSparseMatrix&) = delete;

  // Frees every row, then holds iDimension unset rows.
  void SetSize(unsigned int iDimension);
  // Frees every row; dimension 0.
  void Clear();
  unsigned int GetSize() const { return _n; }

  // Takes ownership of iEntry (deleting the row it replaces). FALSE, with
  // a trace line and iEntry left to the caller, for a row >= n.
  bool SetRow(unsigned int iRow, MoxCldSparseMatrixRow* iEntry);
  // Null when out of range or unset.
  MoxCldSparseMatrixRow* GetRow(unsigned int iRow) const;
  // First value of the row. Fatal for a row >= n ("row<_n") or unset ("0").
  double GetDiagonal(unsigned int iRow) const;

  // y = A x over n entries. FALSE, with a trace line, when n differs from the
  // dimension or an array is null; fatal for an unset row ("row").
  bool ATimesX(unsigned int iN, const double* iX, double* oY) const;
  // y = Aᵀ x, checked the same way.
  bool ATransTimesX(unsigned int iN, const double* iX, double* oY) const;

 private:
  unsigned int _n = 0;
  MoxCldSparseMatrixRow** _rows = nullptr;
};
