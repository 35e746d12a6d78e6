#pragma once
// Polyline and vertex-path input of the subcommands that work along a line
// (band, sharpen): numbers from the command line, the first polyline of a
// curve file, and a path across the mesh when none is given (the demo).

#include <string>
#include <vector>

#include "MoxMathSetOfPoints.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;

// Comma-separated finite numbers; false on an empty or non-numeric field
// or an empty text.
bool MoxToolParseNumbers(const std::string& iText, std::vector<double>& oValues);

// A vertex path from comma-separated vertex numbers: two or more vertices
// of the mesh, each consecutive pair sharing an edge. False with the message
// otherwise.
bool MoxToolParseVertexPath(const std::string& iText, const MoxCldPolygon& iMesh, MoxRawCollint& oPath,
                            std::string& oError);

// The polylines of a curve file, through the one curve-file reader
// (MoxCurveFileReader: OBJ "l" records, PLY edges, or plain "x y z" lines,
// one point each, a blank line between polylines); false, with the message
// naming the file (and the line of a text file), when the file cannot be
// read, holds no polyline or a polyline of a single point.
bool MoxToolReadPolylines(const std::string& iPath, std::vector<MoxMathSetOfPoints>& oPolylines, std::string& oError);
// The first polyline of such a file.
bool MoxToolReadPolyline(const std::string& iPath, MoxMathSetOfPoints& oPoints, std::string& oError);

// The edge path from the lowest vertex number to the last vertex a
// breadth-first search from it reaches, at most iMaxVertices of it from its
// start (all when 0). Empty for a mesh without vertices.
MoxRawCollint MoxToolLongPath(const MoxCldPolygon& iMesh, int iMaxVertices = 0);
