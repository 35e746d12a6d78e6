#pragma once
// Optional arguments given as Python objects (None = not given), read with
// the exception a Python caller expects: TypeError for a value of the wrong
// kind, ValueError for an integer that does not fit.

#include <pybind11/pybind11.h>

// An integer (int, NumPy integer, anything with __index__).
int MoxPyIntArgument(const pybind11::handle& iValue, const char* iName);
// A real number (int, float, NumPy scalar, anything with __float__).
double MoxPyFloatArgument(const pybind11::handle& iValue, const char* iName);
// True/False (or a NumPy bool), or the tool's words "on"/"off".
bool MoxPyOnOffArgument(const pybind11::handle& iValue, const char* iName);
