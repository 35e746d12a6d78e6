#pragma once
// Reads 3D polylines from a file, for the subcommands that take curves:
// OBJ "v" and "l" records or PLY vertex and edge elements (optionally
// gzipped), or plain text with one point "x y z" per line, where a blank
// line ends a polyline and '#' starts a comment. Each polyline comes back
// as its points in order.
//
// Failure (unreadable file, bad number, a line of other than three
// numbers, NaN or infinite coordinates, no polyline at all, a polyline of
// a single point) answers FALSE with oError naming the file and, for text,
// the line; oCurves is then empty. O(file size).

#include <string>
#include <vector>

#include "MoxMathSetOfPoints.h"
#include "MoxMeshIOError.h"
#include "MoxTypes.h"

class MoxCurveFileReader {
 public:
  static MoxBoolean Read(const char* iPath, std::vector<MoxMathSetOfPoints>& oCurves, MoxMeshIOError& oError);

  // The plain-text form from a string; iName names it in messages.
  static MoxBoolean ReadText(const std::string& iText, const char* iName, std::vector<MoxMathSetOfPoints>& oCurves,
                             MoxMeshIOError& oError);
};
