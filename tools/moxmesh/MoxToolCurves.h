#pragma once
// Mesh curves in the tool: subcommands that find curves on a mesh (holes,
// sections, projections) write them as polylines where --output says, so
// that a person can open them with the mesh in a mesh viewer.

#include <string>
#include <vector>

#include "MoxMathSetOfPoints.h"

class MoxCldPolygon;
class MoxListPtrMoxCldMeshCurve;

// The positions of each curve, in order (an empty set for an empty curve).
std::vector<MoxMathSetOfPoints> MoxToolCurvePositions(const MoxListPtrMoxCldMeshCurve& iCurves);

// Writes the curves to iPath and tells where on stderr; an empty iPath
// writes nothing (files are written only where the user says, never beside
// the mesh in a folder that may be read-only). iMeshPath and iTag are no
// longer used. False after printing the error; oPath receives the file
// written ("" when none).
bool MoxToolWriteCurves(const char* iCommand, const std::string& iMeshPath, const std::string& iTag,
                        const MoxListPtrMoxCldMeshCurve& iCurves, const std::string& iPath = std::string(),
                        std::string* oPath = nullptr);

// The same for curves given as their positions.
bool MoxToolWritePolylines(const char* iCommand, const std::vector<MoxMathSetOfPoints>& iPolylines,
                           const std::string& iPath);

// The curve subcommands locate points with the mesh's resolution (TolG0),
// an absolute length: the library's default 0.001 exceeds the edges of
// unit-sized scans. Gives iMesh a geometry factory of resolution
// iResolution, or 1e-6 of its box diagonal when iResolution is 0, and
// answers the resolution set.
double MoxToolSetCurveResolution(MoxCldPolygon* iMesh, double iResolution);

// What the reports say about a list of curves.
struct MoxToolCurveStats {
  int curves = 0, closed = 0, points = 0;
  double length = 0.0;
};
MoxToolCurveStats MoxToolMeasureCurves(const MoxListPtrMoxCldMeshCurve& iCurves);
