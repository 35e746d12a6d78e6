#pragma once
// Contour segments for the curve tests, computed triangle by triangle from
// the mesh interface, independently of the tool's slicer: the plane
// axis = value meets a triangle when its corners lie on both sides (a
// corner on the plane counts as above), between the points where it
// crosses two edges. Each edge point is interpolated from the edge's
// lower-numbered vertex, so the two triangles of an edge agree exactly.

#include <vector>

#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxListPtrMoxCldMeshCurve;

struct MoxTestPlaneCut {
  double value = 0.0;
  MoxRawCollint triangles;            // triangle of segment k at entry k
  std::vector<MoxMathPoint> ends;     // segment k: ends[2k - 2], ends[2k - 1]
  std::vector<MoxMathPoint*> segments;  // &ends[2k - 2], as the creator takes them
};

// The plane at iRatio of the vertices' extent along iAxis (0, 1, 2).
MoxTestPlaneCut MoxTestCutMesh(MoxCldPolygon* iMesh, int iAxis, double iRatio);
// The plane axis = iValue.
MoxTestPlaneCut MoxTestCutMeshAt(MoxCldPolygon* iMesh, int iAxis, double iValue);
// Gives the mesh a factory whose resolution is 1e-6 of its box diagonal,
// as the curve subcommands do; answers it.
double MoxTestSetScanResolution(MoxCldPolygon* iMesh);
// The contour curves of that plane (MoxCldMeshCurveCreator), appended to
// oCurves (release them); answers the cut. Fails the test when the creator
// refuses the segments.
MoxTestPlaneCut MoxTestContours(MoxCldPolygon* iMesh, int iAxis, double iRatio, MoxListPtrMoxCldMeshCurve& oCurves);
MoxTestPlaneCut MoxTestContoursAt(MoxCldPolygon* iMesh, int iAxis, double iValue, MoxListPtrMoxCldMeshCurve& oCurves);
