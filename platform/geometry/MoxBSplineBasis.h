#pragma once
// B-spline basis functions over a clamped knot vector, shared by the NURBS
// curve and surface stand-ins.

#include <vector>

class MoxKnotVector;

// Every knot of iKnots, multiplicities expanded.
std::vector<double> MoxExpandKnots(const MoxKnotVector& iKnots);
// The span s with knots[s] <= t < knots[s + 1] for iCount control points of
// degree iDegree (the last span at the end of the range). O(log n).
int MoxFindKnotSpan(const std::vector<double>& iKnots, int iDegree, int iCount, double iT);
// The iDegree + 1 non-zero basis functions at t in span iSpan, and (oD not
// null) their first derivatives. O(p^2).
void MoxBSplineBasis(const std::vector<double>& iKnots, int iSpan, int iDegree, double iT, double* oN, double* oD);
