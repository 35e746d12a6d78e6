/*
 * Multiplies a vector by a sparse matrix or by its transpose, visiting only the entries the rows
 * hold. SetSize makes a table of empty row slots, SetRow fills them, and the products then read
 * the rows through their column and value arrays. All rows must be set before a product. Column
 * numbers are used as indexes without a check, so they must lie below the dimension.
 */
#include "MoxCldNxNSparseMatrix.h"

#include <cstdlib>

#include "MoxCldSparseMatrixRow.h"
#include "MoxCldTraces.h"
#include "MoxFatalError.h"
#include "MoxTrace.h"

void MoxCldNxNSparseMatrix::SetSize(unsigned int iDimension) {
  Clear();
  if (iDimension == 0) return;
  _rows = static_cast<MoxCldSparseMatrixRow**>(std::calloc(iDimension, sizeof(MoxCldSparseMatrixRow*)));
  // The dimension is set only once the table exists: after a failed allocation it stays 0 and
  // SetRow refuses any row.
  if (_rows) _n = iDimension;
}

void MoxCldNxNSparseMatrix::Clear() {
  for (unsigned int i = 0; i < _n; ++i) delete _rows[i];
  std::free(_rows);
  _rows = nullptr;
  _n = 0;
}

bool MoxCldNxNSparseMatrix::SetRow(unsigned int iRow, MoxCldSparseMatrixRow* iEntry) {
  if (iRow >= _n) {
    MoxTrace& trace = MoxCldTraces::Operators();
    if (trace.IsActive()) {
      trace.TraPutLN(" MoxCldNxNSparseMatrix::SetRow() - Error ");
      trace.TraPutFLN(" _n : %u rowIndex : %u ", _n, iRow);
      trace.TraPrint(" rowEntry : %d \n", iEntry ? iEntry->GetNbEntries() : 0);
      trace.TraPutLN(" ---------------------------------------- ");
    }
    return false;
  }
  // Setting the row that is already in place must not delete it, hence the comparison.
  if (_rows[iRow] != iEntry) delete _rows[iRow];
  _rows[iRow] = iEntry;
  return true;
}

MoxCldSparseMatrixRow* MoxCldNxNSparseMatrix::GetRow(unsigned int iRow) const {
  return iRow < _n ? _rows[iRow] : nullptr;
}

double MoxCldNxNSparseMatrix::GetDiagonal(unsigned int iRow) const {
  const unsigned int row = iRow;
  MOX_ASSERT_MSG(row < _n, "row<_n");
  const MoxCldSparseMatrixRow* entry = _rows[row];
  if (!entry || entry->GetNbEntries() < 1) MOX_ASSERT(0);
  return entry->GetValues()[0];
}

bool MoxCldNxNSparseMatrix::ATimesX(unsigned int iN, const double* iX, double* oY) const {
  if (iN != _n || !iX || !oY) {
    MoxCldTraces::Operators().TraPutLN(" MoxCldNxNSparseMatrix::ATimesX() - Error ");
    return false;
  }
  // oY must not overlap iX, because later rows still read iX after oY[i] is written. Rows
  // {(0,2),(1,-1)} and {(1,3)} with x = (1,2) give y = (2-2, 6) = (0,6).
  for (unsigned int i = 0; i < _n; ++i) {
    const MoxCldSparseMatrixRow* row = _rows[i];
    MOX_ASSERT(row);
    const int m = row->GetNbEntries();
    const int* columns = row->GetColumns();
    const double* values = row->GetValues();
    double sum = 0.0;
    for (int k = 0; k < m; ++k) sum += values[k] * iX[columns[k]];
    oY[i] = sum;
  }
  return true;
}

bool MoxCldNxNSparseMatrix::ATransTimesX(unsigned int iN, const double* iX, double* oY) const {
  if (iN != _n || !iX || !oY) {
    MoxCldTraces::Operators().TraPutLN(" MoxCldNxNSparseMatrix::ATransTimesX() - Error ");
    return false;
  }
  // Row i adds into the slots of its columns, so oY has to start at 0 and must not overlap iX here
  // either. The same matrix and x give y = (2, -1+6) = (2,5).
  for (unsigned int i = 0; i < _n; ++i) oY[i] = 0.0;
  for (unsigned int i = 0; i < _n; ++i) {
    const MoxCldSparseMatrixRow* row = _rows[i];
    MOX_ASSERT(row);
    const int m = row->GetNbEntries();
    const int* columns = row->GetColumns();
    const double* values = row->GetValues();
    const double xi = iX[i];
    for (int k = 0; k < m; ++k) oY[columns[k]] += values[k] * xi;
  }
  return true;
}
