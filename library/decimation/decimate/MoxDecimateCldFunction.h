#pragma once
// Decimates a whole mesh in one call with the attribute-preserving
// contraction (MoxCldEdgeCollapseOperWithAttribut) and reports the triangle
// counts before and after on the maker's output stream (MoxQalOutput).
// Answers the number of triangles left, -1 for a null mesh or when the
// operators cannot be made, -2 when the decimation fails. The chordal
// deviation for free edges applies only when it is > 0.

class MoxCldPolygon;

extern "C" int MoxDecimateCldFunction(MoxCldPolygon* iMesh, int iTriangleCount, int iDecimationType,
                                      int iStoppingCriterion, double iChordalDeviation, double iFreeEdgeDeviation);
