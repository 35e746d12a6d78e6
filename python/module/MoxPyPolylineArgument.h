#pragma once
// Curve arguments that are either a path of vertex rows or a polyline: a
// value that NumPy reads as a 2-D array is a polyline (checked with
// MoxPyPointsArgument), anything else a path of rows.

#include <pybind11/pybind11.h>

bool MoxPyIsPolyline(const pybind11::handle& iValue);
