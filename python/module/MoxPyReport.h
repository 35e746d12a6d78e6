#pragma once
// Helpers shared by the operator bindings: reports as dicts, seconds, and
// the map from the triangle rows before an edit to the rows after it.

#include <chrono>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

class MoxCldPolygon;
class MoxPyNumbering;

double MoxPySecondsSince(std::chrono::steady_clock::time_point iStart);

// For each row of iBefore, the row in iAfter of the same triangle number
// (triangles that survive an edit keep their numbers), -1 when it is gone.
// iReplaced[t] (when not empty) names the triangle that took over number t,
// for edits that re-create triangles under new numbers.
pybind11::array_t<int64_t> MoxPyTriangleMap(const MoxPyNumbering& iBefore, const MoxPyNumbering& iAfter,
                                            const std::vector<int>& iReplaced = std::vector<int>());
