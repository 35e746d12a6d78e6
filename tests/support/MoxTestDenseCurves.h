#pragma once
// Curves dense in face points, for the refinement along curves (tests and
// benchmark): a regular curve gets face points between its points.

class MoxCldMeshCurve;
class MoxCldPolygon;

// Multiplies every vertex position by iFactor. Mesh points closer than
// 0.001 count as equal (MoxCldMeshPoint), and a curve update merges such
// neighbours: scans in metres are scaled to millimetres before face points
// are packed densely on them.
void MoxTestScaleMesh(MoxCldPolygon* iMesh, double iFactor);

// Inserts iPerSegment face points, evenly spaced, between every two
// consecutive points of the regular curve ioCurve, on the triangle they
// share; the curve stays regular and runs along the same polyline. False,
// the curve unchanged, when it is not regular.
bool MoxTestAddFacePoints(MoxCldMeshCurve& ioCurve, int iPerSegment);

// Whether every position of iBefore lies within iTolerance of a point of
// iAfter, in order (points added between them are allowed): no point of
// the curve was lost or moved further.
bool MoxTestKeepsPoints(const MoxCldMeshCurve& iBefore, const MoxCldMeshCurve& iAfter, double iTolerance);
