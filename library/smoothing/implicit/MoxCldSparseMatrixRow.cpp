/*
 * Stores the entries of one sparse row in two parallel arrays, sized once at construction. A count
 * of 0 with null arrays stands both for an empty row and for one that could not be allocated, and
 * the indexed methods then accept no index. Entries keep the order in which the caller numbers
 * them; nothing sorts or merges them.
 */
#include "MoxCldSparseMatrixRow.h"

#include <cstdlib>

#include "MoxFatalError.h"

MoxCldSparseMatrixRow::MoxCldSparseMatrixRow(int iNbEntries) {
  if (iNbEntries <= 0) return;
  _columns = static_cast<int*>(std::calloc(static_cast<size_t>(iNbEntries), sizeof(int)));
  _values = static_cast<double*>(std::calloc(static_cast<size_t>(iNbEntries), sizeof(double)));
  if (!_columns || !_values) {
    // One of the two allocations may have succeeded; free ignores the null one.
    std::free(_columns);
    std::free(_values);
    _columns = nullptr;
    _values = nullptr;
    return;
  }
  _nbEntries = iNbEntries;
}

MoxCldSparseMatrixRow::~MoxCldSparseMatrixRow() {
  std::free(_columns);
  std::free(_values);
}

MoxCldSparseMatrixRow* MoxCldSparseMatrixRow::Identity(int iColumn) {
  MoxCldSparseMatrixRow* row = new MoxCldSparseMatrixRow(1);
  // The constructor reports a failed allocation only through the count.
  if (row->GetNbEntries() != 1) {
    delete row;
    return nullptr;
  }
  row->SetEntry(0, iColumn, 1.0);
  return row;
}

void MoxCldSparseMatrixRow::SetEntry(int iEntry, int iColumn, double iValue) {
  MOX_ASSERT(iEntry >= 0 && iEntry < _nbEntries);
  _columns[iEntry] = iColumn;
  _values[iEntry] = iValue;
}

int MoxCldSparseMatrixRow::GetColumn(int iEntry) const {
  MOX_ASSERT(iEntry >= 0 && iEntry < _nbEntries);
  return _columns[iEntry];
}

double MoxCldSparseMatrixRow::GetValue(int iEntry) const {
  MOX_ASSERT(iEntry >= 0 && iEntry < _nbEntries);
  return _values[iEntry];
}
