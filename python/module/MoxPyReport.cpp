/*
 * Measures elapsed seconds on the steady clock and maps face rows across an edit, going from old
 * row to triangle number, through its replacement if one is recorded, to the new row.
 */
#include "MoxPyReport.h"

#include "MoxPyNumbering.h"

double MoxPySecondsSince(std::chrono::steady_clock::time_point iStart) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - iStart).count();
}

pybind11::array_t<int64_t> MoxPyTriangleMap(const MoxPyNumbering& iBefore, const MoxPyNumbering& iAfter,
                                            const std::vector<int>& iReplaced) {
  pybind11::array_t<int64_t> map(static_cast<pybind11::ssize_t>(iBefore.NbTriangleRows()));
  int64_t* out = map.mutable_data();
  for (int r = 0; r < iBefore.NbTriangleRows(); ++r) {
    int t = iBefore.TriangleOfRow(r);
    // An empty iReplaced or a 0 entry leaves the number as it is.
    if (static_cast<size_t>(t) < iReplaced.size() && iReplaced[t] > 0) t = iReplaced[t];
    out[r] = iAfter.RowOfTriangle(t);
  }
  return map;
}
