/*
 * Reads polylines either from a mesh file's own polyline records or from plain text with one point
 * per line. Read picks the way by the file's format: OBJ and PLY go through MoxMeshReader and
 * FromArrays, unknown formats through ReadText, and other mesh formats are refused. Errors found
 * here go through Fail, so that a failed read leaves no curves behind. Each curve handed out has
 * at least two points, and success means at least one curve.
 */
#include "MoxCurveFileReader.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MoxMeshFileFormat.h"
#include "MoxMeshReader.h"

namespace {
MoxBoolean Fail(const char* iName, int iLine, const std::string& iMessage, std::vector<MoxMathSetOfPoints>& oCurves,
                MoxMeshIOError& oError) {
  oCurves.clear();
  oError.Set(iName, iLine, -1, iMessage);
  return FALSE;
}

// The text of a line without its comment, and whether anything is left.
bool Content(std::string& ioLine) {
  // Cuts the comment out of the caller's string, so ParsePoint later sees the bare numbers. A line
  // of nothing but separators counts as empty too.
  const size_t hash = ioLine.find('#');
  if (hash != std::string::npos) ioLine.erase(hash);
  return ioLine.find_first_not_of(" \t\r,;") != std::string::npos;
}

// Separators become blanks and runs of them collapse, so "1,2;3" and "1, 2, 3" read alike. oPoint
// is written on success only.
bool ParsePoint(const std::string& iLine, MoxMathPoint& oPoint, std::string& oProblem) {
  std::string text = iLine;
  for (char& c : text)
    if (c == ',' || c == ';' || c == '\t' || c == '\r') c = ' ';
  std::istringstream fields(text);
  std::string field;
  double xyz[3];
  int count = 0;
  while (fields >> field) {
    if (count == 3) {
      oProblem = "more than three numbers";
      return false;
    }
    char* end = nullptr;
    xyz[count] = std::strtod(field.c_str(), &end);
    // The whole field must be consumed: "1.5x" stops at the x and is refused instead of being read
    // as 1.5.
    if (end == field.c_str() || *end != '\0') {
      oProblem = "non-numeric field '" + field + "'";
      return false;
    }
    // strtod accepts "nan" and "inf" and answers infinity for numbers too large, so these need a
    // test of their own.
    if (!std::isfinite(xyz[count])) {
      oProblem = "coordinate '" + field + "' is not finite";
      return false;
    }
    ++count;
  }
  if (count != 3) {
    oProblem = "expected three numbers x y z, found " + std::to_string(count);
    return false;
  }
  oPoint = MoxMathPoint(xyz[0], xyz[1], xyz[2]);
  return true;
}

MoxBoolean FromArrays(const char* iPath, const MoxMeshArrays& iArrays, std::vector<MoxMathSetOfPoints>& oCurves,
                      MoxMeshIOError& oError) {
  // The vertex numbers in a polyline start at 1, as the index arithmetic below shows.
  for (const std::vector<int>& polyline : iArrays.polylines) {
    MoxMathSetOfPoints points;
    for (int v : polyline)
      points.Append(MoxMathPoint(iArrays.xyz[3 * (v - 1)], iArrays.xyz[3 * (v - 1) + 1], iArrays.xyz[3 * (v - 1) + 2]));
    // Earlier polylines are already in oCurves, so its size plus one is the number of this one;
    // the text is composed before Fail empties the list.
    if (points.GetNumberOfPoints() < 2)
      return Fail(iPath, 0, "polyline " + std::to_string(oCurves.size() + 1) + " has a single point", oCurves, oError);
    oCurves.push_back(points);
  }
  if (oCurves.empty()) return Fail(iPath, 0, "holds no polyline (OBJ \"l\" records or PLY edges)", oCurves, oError);
  return TRUE;
}
}  // namespace

MoxBoolean MoxCurveFileReader::Read(const char* iPath, std::vector<MoxMathSetOfPoints>& oCurves,
                                    MoxMeshIOError& oError) {
  oCurves.clear();
  oError.Clear();
  bool gzip = false;
  const MoxMeshFileFormat format = MoxMeshFileFormatOfPath(iPath, gzip);
  if (format == eMoxMeshObj || format == eMoxMeshPly) {
    MoxMeshArrays arrays;
    if (!MoxMeshReader::ReadArrays(iPath, arrays, oError)) return FALSE;
    return FromArrays(iPath, arrays, oCurves, oError);
  }
  if (format != eMoxMeshUnknown)
    return Fail(iPath, 0, std::string(MoxMeshFileFormatName(format)) + " holds no polylines", oCurves, oError);
  // Opened in binary so the text arrives unchanged; a carriage return left at a line's end is
  // treated as white space later on.
  std::ifstream file(iPath, std::ios::binary);
  if (!file) return Fail(iPath, 0, "cannot open the file", oCurves, oError);
  std::ostringstream text;
  text << file.rdbuf();
  return ReadText(text.str(), iPath, oCurves, oError);
}

MoxBoolean MoxCurveFileReader::ReadText(const std::string& iText, const char* iName,
                                        std::vector<MoxMathSetOfPoints>& oCurves, MoxMeshIOError& oError) {
  oCurves.clear();
  oError.Clear();
  std::istringstream lines(iText);
  std::string line;
  MoxMathSetOfPoints current;
  int number = 0, firstLine = 0;
  // Ends the current polyline. With no points collected it succeeds without adding anything, so
  // leading or repeated blank lines do no harm; a single point is the one case that fails.
  auto close = [&]() {
    if (current.GetNumberOfPoints() == 0) return true;
    if (current.GetNumberOfPoints() < 2) return false;
    oCurves.push_back(current);
    current.RemoveAll();
    return true;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Judged before the comment is removed, because a blank line ends a polyline while a comment
    // line in the middle of one must not.
    const bool blank = line.find_first_not_of(" \t\r") == std::string::npos;
    if (blank) {
      if (!close()) return Fail(iName, firstLine, "polyline of a single point", oCurves, oError);
      continue;
    }
    if (!Content(line)) continue;  // a comment
    MoxMathPoint point;
    std::string problem;
    if (!ParsePoint(line, point, problem)) return Fail(iName, number, problem, oCurves, oError);
    // Remembered so that an error about a single point names the line where that point stands.
    if (current.GetNumberOfPoints() == 0) firstLine = number;
    current.Append(point);
  }
  // The last polyline needs no blank line after it, so it is closed here.
  if (!close()) return Fail(iName, firstLine, "polyline of a single point", oCurves, oError);
  if (oCurves.empty()) return Fail(iName, 0, "holds no polyline (lines of x y z)", oCurves, oError);
  return TRUE;
}
