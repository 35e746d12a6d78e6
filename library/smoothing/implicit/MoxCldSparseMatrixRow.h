#pragma once
// One compressed row of a sparse matrix: m (column, value) entries. By
// convention the first entry is the diagonal.
//
// A row is created with its entry count; when either array cannot be
// allocated both are freed and the count is 0. Columns and values start at 0
// and are filled by the caller with SetEntry.

class MoxCldSparseMatrixRow {
 public:
  explicit MoxCldSparseMatrixRow(int iNbEntries);
  ~MoxCldSparseMatrixRow();
  MoxCldSparseMatrixRow(const MoxCldSparseMatrixRow&) = delete;
  MoxCldSparseMatrixRow& operator=(const MoxCldSparseMatrixRow&) = delete;

  // The identity row of iColumn: one entry, value 1.0. Null when the
  // allocation fails.
  static MoxCldSparseMatrixRow* Identity(int iColumn);

  int GetNbEntries() const { return _nbEntries; }
  // Fatal precondition: 0 <= iEntry < GetNbEntries().
  void SetEntry(int iEntry, int iColumn, double iValue);
  int GetColumn(int iEntry) const;
  double GetValue(int iEntry) const;
  const int* GetColumns() const { return _columns; }
  const double* GetValues() const { return _values; }
  // TRUE for a single entry of value 1 on the diagonal column iColumn.
  bool IsIdentityOf(int iColumn) const {
    return _nbEntries == 1 && _columns[0] == iColumn && _values[0] == 1.0;
  }

 private:
  int _nbEntries = 0;
  int* _columns = nullptr;
  double* _values = nullptr;
};
