#pragma once
// Optional arguments given as Python objects (None = not given), read with
// the exception a Python caller expects: TypeError for a value of the wrong
// kind, ValueError for an integer that does not fit.

#include <string>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "MoxMathSetOfPoints.h"

// An integer (int, NumPy integer, anything with __index__).
int MoxPyIntArgument(const pybind11::handle& iValue, const char* iName);
// A real number (int, float, NumPy scalar, anything with __float__).
double MoxPyFloatArgument(const pybind11::handle& iValue, const char* iName);
// True/False (or a NumPy bool), or the tool's words "on"/"off".
bool MoxPyOnOffArgument(const pybind11::handle& iValue, const char* iName);

// Points given as an n x 3 array of finite numbers (anything NumPy converts
// to one), at least iMinimum of them; ValueError naming iName otherwise.
MoxMathSetOfPoints MoxPyPointsArgument(const pybind11::handle& iValue, const std::string& iName, int iMinimum = 0);
// Points as an n x 3 array.
pybind11::array_t<double> MoxPyPointArray(const MoxMathSetOfPoints& iPoints);
