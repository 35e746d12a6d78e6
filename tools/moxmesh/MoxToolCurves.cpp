// Mesh curves in the tool, and "moxmesh curve", which builds a curve through
// given vertices or points, reports what the library says about it (and its
// stretches along holes), makes its ends inside triangles vertices and
// writes it where --output says.
#include "MoxToolCurves.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxGeoFactory.h"
#include "MoxMathBox.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshCurveWriter.h"
#include "MoxMeshIOError.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolCurvePieces.h"
#include "MoxToolMesh.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolReport.h"

std::vector<MoxMathSetOfPoints> MoxToolCurvePositions(const MoxListPtrMoxCldMeshCurve& iCurves) {
  // There is one entry for each list slot, so a null curve leaves an empty polyline and the
  // numbering holds: curve 3 of the 1-based list is positions[2].
  std::vector<MoxMathSetOfPoints> positions(static_cast<size_t>(iCurves.Size()));
  for (int i = 1; i <= iCurves.Size(); ++i)
    if (iCurves[i]) iCurves[i]->GetPoints(positions[i - 1]);
  return positions;
}

// Writes the curves as polylines of their point positions; the two unnamed strings are ignored.
// When oPath is given it is cleared first and set after success, so it stays empty when the write
// fails and also when iPath is empty, which still counts as success. RunCurve uses that to tell
// whether a file was written.
bool MoxToolWriteCurves(const char* iCommand, const std::string&, const std::string&,
                        const MoxListPtrMoxCldMeshCurve& iCurves, const std::string& iPath, std::string* oPath) {
  if (oPath) oPath->clear();
  if (!MoxToolWritePolylines(iCommand, MoxToolCurvePositions(iCurves), iPath)) return false;
  if (oPath) *oPath = iPath;
  return true;
}

// Writes the polylines to iPath, printing a writer error under the command's name. An empty path
// succeeds, so callers can pass an option that was not given straight through.
bool MoxToolWritePolylines(const char* iCommand, const std::vector<MoxMathSetOfPoints>& iPolylines,
                           const std::string& iPath) {
  if (iPath.empty()) return true;  // nothing is written unasked, beside the mesh or elsewhere
  MoxMeshIOError error;
  if (!MoxMeshCurveWriter::Write(iPath.c_str(), iPolylines, error)) {
    MoxToolFail(iCommand, error.ToString());
    return false;
  }
  // On stderr, so that a --json report on stdout stays plain JSON.
  const size_t n = iPolylines.size();
  std::fprintf(stderr, "moxmesh %s: %zu curve%s written to %s\n", iCommand, n, n == 1 ? "" : "s", iPath.c_str());
  return true;
}

MoxToolCurveStats MoxToolMeasureCurves(const MoxListPtrMoxCldMeshCurve& iCurves) {
  MoxToolCurveStats stats;
  for (MoxCldMeshCurve* curve : iCurves) {
    // Null entries are skipped before counting, so stats.curves can be smaller than the size of
    // the list.
    if (!curve) continue;
    ++stats.curves;
    stats.closed += curve->IsClosedLoop() ? 1 : 0;
    stats.points += curve->GetNumPoints();
    stats.length += curve->GetLength();
  }
  return stats;
}

// Gives the mesh a factory with the resolution to work at and returns that value, so the caller
// can use the same number as a tolerance. Without a positive iResolution it is a millionth of the
// box diagonal: a diagonal of 250 gives 0.00025. An empty box, or one without extent, falls back
// to the library's default.
double MoxToolSetCurveResolution(MoxCldPolygon* iMesh, double iResolution) {
  double resolution = iResolution;
  // The negated test also sends NaN to the derived value, which a plain "<= 0" would let through.
  if (!(resolution > 0.0)) {
    MoxMathBox box;
    iMesh->GetBoundingBox(box);
    const double diagonal = box.IsEmpty() ? 0.0 : box.GetDiagonal();
    resolution = diagonal > 0.0 ? 1e-6 * diagonal : MoxGetDefaultTolerance().GetResolution();
  }
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory(resolution));
  iMesh->SetFactory(factory.Get());
  return resolution;
}

namespace {
// "3,8,12" as vertex numbers; false on anything else.
bool ParseVertices(const std::string& iText, MoxRawCollint& oVertices) {
  const char* p = iText.c_str();
  while (*p) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    // Where no digits follow, strtol leaves end at p, which rejects "3,,8". The upper bound is the
    // largest 32-bit int, so the cast below loses nothing.
    if (end == p || v < 1 || v > 0x7fffffff) return false;
    oVertices.Append(static_cast<int>(v));
    p = end;
    // After a number there must be a comma or the end of the text, so "3 8" fails at the blank. A
    // comma at the very end is accepted: "3,8," gives 3 and 8.
    if (*p == ',')
      ++p;
    else if (*p)
      return false;
  }
  return oVertices.Size() > 0;
}

// "x,y,z;x,y,z;..." as points; false on anything else.
bool ParsePoints(const std::string& iText, MoxMathSetOfPoints& oPoints) {
  size_t begin = 0;
  // The test includes begin == size, so the empty piece after a trailing semicolon is still
  // examined, and it is rejected for not holding three numbers.
  while (begin <= iText.size()) {
    // Without a further semicolon, find returns npos and min turns that into the text's size;
    // begin then becomes size + 1 and the loop ends. For "0,0,1;0.5,0,1" the pieces start at 0 and
    // 6, and begin finishes at 14.
    const size_t end = std::min(iText.find(';', begin), iText.size());
    std::vector<double> xyz;
    if (!MoxToolParseNumbers(iText.substr(begin, end - begin), xyz) || xyz.size() != 3) return false;
    oPoints.Append(MoxMathPoint(xyz[0], xyz[1], xyz[2]));
    begin = end + 1;
  }
  return oPoints.GetNumberOfPoints() > 0;
}

const char* kCurve = "curve";

// The command line as read, before the mesh is loaded. A resolution of 0 leaves the choice to
// MoxToolSetCurveResolution. The strings fixEnds and output are files to write, out is the folder
// for the pieces and path is the mesh to load.
struct CurveOptions {
  bool json = false, pieces = false;
  std::string vertices, points, fixEnds, output, out, path;
  double resolution = 0.0;
};

// The options; 0, or the exit status after printing the error.
int ReadOptions(MoxToolArgs& ioArgs, CurveOptions& oOptions) {
  oOptions.json = ioArgs.Has("json");
  oOptions.pieces = ioArgs.Has("pieces");
  oOptions.vertices = ioArgs.Get("vertices");
  oOptions.points = ioArgs.Get("points");
  oOptions.fixEnds = ioArgs.Get("fix-ends");
  oOptions.output = ioArgs.Get("output");
  oOptions.out = ioArgs.Get("out");
  std::string error;
  // Mistakes in the command line give status 2; RunCurve uses 1 when loading, computing or writing
  // fails.
  if (!ioArgs.GetDouble("resolution", 0.0, oOptions.resolution, error)) return MoxToolFail(kCurve, error, 2);
  if (!MoxToolCheckUnknownOptions(kCurve, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kCurve, "expects one mesh file", 2);
  if (oOptions.resolution < 0.0) return MoxToolFail(kCurve, "--resolution must be positive", 2);
  // Equal emptiness means that both were given or neither was.
  if (oOptions.vertices.empty() == oOptions.points.empty())
    return MoxToolFail(kCurve, "give the curve by --vertices or by --points (one of them)", 2);
  // The string is empty both for an absent option and for one without a value, so Has is needed to
  // tell them apart.
  if (ioArgs.Has("fix-ends") && oOptions.fixEnds.empty())
    return MoxToolFail(kCurve, "--fix-ends names the file for the edited mesh", 2);
  if (!oOptions.out.empty() && !oOptions.pieces) return MoxToolFail(kCurve, "--out is the folder of --pieces", 2);
  oOptions.path = ioArgs.Positional()[0];
  return 0;
}

// The curve the options give, or null after printing the error (ioStatus
// then holds the exit status).
MoxCldMeshCurve* MakeCurve(MoxCldPolygon* iMesh, const CurveOptions& iOptions, double iResolution, int& ioStatus) {
  // Preset for the usage errors below; a mesh without triangles changes it to 1. It is still 2
  // when a curve is returned, so it has meaning just for a null result.
  ioStatus = 2;
  if (!iOptions.points.empty()) {
    MoxMathSetOfPoints points;
    if (!ParsePoints(iOptions.points, points))
      return MoxToolFail(kCurve, "--points expects coordinates such as 0,0,1;0.5,0,1", 2), nullptr;
    // Placing a point on a mesh without triangles would give an empty mesh point, so this is
    // refused before the curve is built.
    if (iMesh->GetNbTriangles(FALSE) == 0)
      return ioStatus = MoxToolFail(kCurve, "the mesh has no triangle", 1), nullptr;
    // The resolution serves as the snapping distance here: points this close to a vertex or an
    // edge are put on it.
    return MoxToolCurveThroughPoints(iMesh, points, iResolution);
  }
  MoxRawCollint vertices;
  if (!ParseVertices(iOptions.vertices, vertices))
    return MoxToolFail(kCurve, "--vertices expects vertex numbers such as 3,8,12", 2), nullptr;
  // Holding the curve in a reference releases it when a bad vertex number returns early; Detach at
  // the end passes that reference to the caller.
  MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(iMesh));
  for (int v : vertices) {
    // Parsing has checked just the range of the number, so the mesh is asked before the
    // coordinates are read.
    if (!iMesh->IsAVertex(v))
      return MoxToolFail(kCurve, "vertex " + std::to_string(v) + " is not a vertex of the mesh", 2), nullptr;
    MoxCldMeshPoint point;
    MoxMathPoint position;
    iMesh->GetPoint(v, position);
    point.SetVertex(v);
    point.SetPosition(position);
    curve->AppendPoint(point);
  }
  return curve.Detach();
}

// Adds the point counts, length, closure and regularity of the curve to the report. The one
// IsRegular call supplies both the verdict and the triangle list, in which 0 stands for a pair of
// consecutive points with no common triangle.
void AddCurveFacts(MoxCldMeshCurve& iCurve, MoxToolReport& ioReport) {
  MoxRawCollint triangles;
  const bool regular = iCurve.IsRegular(&triangles) != FALSE;
  int gaps = 0;
  // The last entry of the list is not looked at: 5,0,7,0 counts as one gap.
  for (int i = 1; i < triangles.Size(); ++i)
    if (triangles[i] == 0) ++gaps;
  const MoxToolPointKinds kinds = MoxToolCountPointKinds(iCurve);
  ioReport.Add("points", static_cast<long long>(iCurve.GetNumPoints()));
  ioReport.Add("vertex points", static_cast<long long>(kinds.vertices));
  ioReport.Add("edge points", static_cast<long long>(kinds.edges));
  ioReport.Add("face points", static_cast<long long>(kinds.faces));
  ioReport.Add("length", iCurve.GetLength());
  ioReport.Add("closed", std::string(iCurve.IsClosedLoop() ? "yes" : "no"));
  ioReport.Add("regular", std::string(regular ? "yes" : "no"));
  ioReport.Add("pairs without a common triangle", static_cast<long long>(gaps));
}

// --fix-ends: the face-point ends made vertices, the mesh written.
bool FixEnds(MoxCldPolygon* iMesh, MoxCldMeshCurve* iCurve, const std::string& iPath, MoxToolReport& ioReport) {
  // The mesh is edited in place, so these counts must be taken first. One end inside a triangle
  // splits it in three, which raises the vertices by 1 and the triangles by 2.
  const long long vertices = iMesh->GetNbVertices(), triangles = iMesh->GetNbTriangles(FALSE);
  int fixed = 0;
  std::string error;
  if (!MoxToolFixCurveEnds(iMesh, iCurve, fixed, error)) return MoxToolFail(kCurve, error), false;
  // The mesh is saved before the rows are added, so the report never names a mesh file that could
  // not be written.
  if (!MoxToolSaveMesh(kCurve, iPath, iMesh)) return false;
  ioReport.Add("ends made vertices", static_cast<long long>(fixed));
  ioReport.Add("vertices before", vertices);
  ioReport.Add("vertices after", static_cast<long long>(iMesh->GetNbVertices()));
  ioReport.Add("triangles before", triangles);
  ioReport.Add("triangles after", static_cast<long long>(iMesh->GetNbTriangles(FALSE)));
  ioReport.Add("mesh file", iPath);
  return true;
}

// Builds one JSON object by hand; its keys are fixed and its values are numbers and booleans, so
// nothing needs escaping. iNumber is a 0-based index, printed from 1.
std::string PieceJson(size_t iNumber, const MoxToolCurvePiece& iPiece) {
  char length[32];
  std::snprintf(length, sizeof length, "%.10g", iPiece.length);
  return "{\"piece\": " + std::to_string(iNumber + 1) + ", \"along hole\": " + (iPiece.alongHole ? "true" : "false") +
         ", \"first\": " + std::to_string(iPiece.first) + ", \"last\": " + std::to_string(iPiece.last) +
         ", \"length\": " + length + ", \"hole\": " + std::to_string(iPiece.hole) + "}";
}

void PrintPieces(const std::vector<MoxToolCurvePiece>& iPieces) {
  std::printf("\n%6s %-6s %8s %8s %14s %6s\n", "piece", "kind", "first", "last", "length", "hole");
  for (size_t i = 0; i < iPieces.size(); ++i) {
    const MoxToolCurvePiece& p = iPieces[i];
    // The temporary string from to_string lives until the whole printf call is done, so its
    // c_str() stays valid while it is printed.
    std::printf("%6zu %-6s %8d %8d %14.8g %6s\n", i + 1, p.alongHole ? "hole" : "other", p.first, p.last, p.length,
                p.alongHole ? std::to_string(p.hole).c_str() : "-");
  }
}

// Writes the pieces of one kind to iFolder/iName (none when there is none).
bool WritePieces(const std::vector<MoxToolCurvePiece>& iPieces, bool iAlongHole, const std::string& iFolder,
                 const char* iName, MoxToolReport& ioReport) {
  std::vector<MoxMathSetOfPoints> lines;
  for (const MoxToolCurvePiece& p : iPieces)
    if (p.alongHole == iAlongHole) lines.push_back(p.points);
  // Without a folder, or without pieces of this kind, there is nothing to write; that is a success
  // and adds no file row to the report.
  if (iFolder.empty() || lines.empty()) return true;
  const std::string path = iFolder + "/" + iName;
  MoxMeshIOError error;
  if (!MoxMeshCurveWriter::Write(path.c_str(), lines, error)) return MoxToolFail(kCurve, error.ToString()), false;
  std::fprintf(stderr, "moxmesh %s: %zu curve%s written to %s\n", kCurve, lines.size(), lines.size() == 1 ? "" : "s",
               path.c_str());
  ioReport.Add(iAlongHole ? "hole pieces file" : "other pieces file", path);
  return true;
}

// --pieces: the stretches along holes and the others, reported and written.
bool Pieces(MoxCldMeshCurve* iCurve, const std::string& iFolder, MoxToolReport& ioReport,
            std::vector<MoxToolCurvePiece>& oPieces) {
  std::string error;
  if (!MoxToolCurvePieces(iCurve, oPieces, error)) return MoxToolFail(kCurve, "--pieces: " + error), false;
  long long along = 0;
  std::vector<std::string> rows;
  for (size_t i = 0; i < oPieces.size(); ++i) {
    along += oPieces[i].alongHole ? 1 : 0;
    rows.push_back(PieceJson(i, oPieces[i]));
  }
  ioReport.Add("hole pieces", along);
  // A piece is of one kind or the other, so the rest of the total is the other kind: 5 pieces with
  // 2 along holes leave 3.
  ioReport.Add("other pieces", static_cast<long long>(oPieces.size()) - along);
  ioReport.AddJsonArray("pieces", rows);
  // A failed first write stops here, and the second file is not attempted.
  return WritePieces(oPieces, true, iFolder, "hole-pieces.obj", ioReport) &&
         WritePieces(oPieces, false, iFolder, "other-pieces.obj", ioReport);
}

// Takes the command from its options to the printed report. The order matters: the resolution is
// set before the curve is built because it is also the placing tolerance, and --fix-ends changes
// mesh and curve before the pieces and the output curve are taken from them. The working objects
// are held in references, so the early returns release them.
int RunCurve(MoxToolArgs& ioArgs) {
  CurveOptions options;
  if (const int status = ReadOptions(ioArgs, options)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kCurve, options.path));
  if (!mesh) return 1;
  const double resolution = MoxToolSetCurveResolution(mesh.Get(), options.resolution);
  int status = 0;
  MoxRef<MoxCldMeshCurve> curve(MakeCurve(mesh.Get(), options, resolution, status));
  if (!curve) return status;

  MoxToolReport report;
  report.Add("resolution", resolution);
  AddCurveFacts(*curve, report);  // the curve as given
  // From here on the curve is the updated one, so the pieces and the written curve can differ from
  // the facts added above.
  if (!options.fixEnds.empty() && !FixEnds(mesh.Get(), curve.Get(), options.fixEnds, report)) return 1;
  std::vector<MoxToolCurvePiece> pieces;
  if (options.pieces && !Pieces(curve.Get(), options.out, report, pieces)) return 1;
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(curve.Get());
  std::string written;
  if (!MoxToolWriteCurves(kCurve, options.path, kCurve, curves, options.output, &written)) return 1;
  if (!written.empty()) report.Add("curve file", written);
  // Printing comes after the files are written, so a failure on the way returns without a report
  // on stdout.
  report.Print(options.json);
  // With --json the pieces are already an array in the report, and a text table after it would
  // spoil the JSON.
  if (options.pieces && !options.json) PrintPieces(pieces);
  return 0;
}
}  // namespace

// Registers RunCurve as the handler of "curve", with its summary and help text. The string "json
// pieces" names the two options that ReadOptions reads by presence alone, without a value.
MOX_TOOL_COMMAND(Curve, "curve",
                 "a curve through given vertices or points: length, closed, regular, hole pieces, ends made vertices",
                 "  moxmesh curve MESH (--vertices V1,V2,... | --points X,Y,Z;X,Y,Z;...) [--resolution R]\n"
                 "                [--pieces [--out FOLDER]] [--fix-ends MESH_OUT] [--output CURVES.obj|.ply] [--json]\n"
                 "  Vertex numbers are 1-based. Each of --points goes to the closest point of the mesh:\n"
                 "  a vertex or an edge point within R (the mesh's TolG0, default 1e-6 of its box\n"
                 "  diagonal) of a vertex or an edge, else a face point inside a triangle. --pieces cuts\n"
                 "  the curve into the stretches that run along a hole (numbered as `holes` lists them)\n"
                 "  and the others, with their point ranges and lengths; --out writes them as\n"
                 "  FOLDER/hole-pieces.obj and FOLDER/other-pieces.obj. --fix-ends makes the ends of an\n"
                 "  open curve that lie inside triangles mesh vertices (each such triangle split in\n"
                 "  three) and writes the edited mesh to MESH_OUT; --output then gets the updated curve.",
                 "json pieces", RunCurve, 0);
