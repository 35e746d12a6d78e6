// moxmesh fill: the vertices on one side of curves drawn on a mesh, flooded
// from seed vertices or from seeds found on the left or right of the curves
// (MoxCldMeshCurveSeedFillOper). The curves are vertex paths from the
// command line, polylines of curve files mapped onto the mesh
// (MoxCldCurve2MeshCurveOper), or, when none is given (the demo), the longest section of
// the mesh by the plane across the middle of its longest box side. Writes
// the mesh with a per-vertex selection property and colours.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathBox.h"
#include "MoxMeshWriteOptions.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolCurveFill.h"
#include "MoxToolCurves.h"
#include "MoxToolImprintPlane.h"
#include "MoxToolMesh.h"
#include "MoxToolPlaneSlicer.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolReport.h"

namespace {
const char* kName = "fill";

struct Options {
  std::vector<std::string> paths;      // --vertices, one curve each
  std::vector<std::string> polylines;  // --polyline files
  std::vector<int> seeds;
  // bySide and left are settled at the end of ParseOptions: bySide is true when no seed was given,
  // and left is true unless --side says right.
  bool bySide = false, left = true, json = false;
  std::string output;
};

// Collects the curves from whichever source was used. It owns the objects in list and releases
// them in its destructor, so the early returns of RunFillCommand need no cleanup. A curve appended
// here must not be released elsewhere.
struct Curves {
  MoxListPtrMoxCldMeshCurve list;  // owned
  // Filled from --vertices alone; the other two sources leave it empty.
  std::vector<MoxRawCollint> vertexPaths;
  std::string source;
  ~Curves() { MoxCldUtil::ReleaseObjects(list); }
};

// 2 on a usage error, after printing it; 0 otherwise.
int ParseOptions(MoxToolArgs& ioArgs, Options& oOptions) {
  oOptions.json = ioArgs.Has("json");
  oOptions.output = ioArgs.Get("output");
  oOptions.paths = ioArgs.GetAll("vertices");
  oOptions.polylines = ioArgs.GetAll("polyline");
  const std::string side = ioArgs.Get("side");
  // The option can be repeated and each text can hold several numbers: --seed 3,7 --seed 12 gives
  // 3, 7 and 12.
  for (const std::string& text : ioArgs.GetAll("seed")) {
    // The numbers arrive as doubles and must be whole. 2.5 differs from its floor and is refused,
    // as is NaN, which equals nothing; infinity fails the size test. The limit of 2e9 lies below
    // the int maximum of 2147483647, so the cast that follows cannot overflow.
    std::vector<double> numbers;
    if (!MoxToolParseNumbers(text, numbers) ||
        std::any_of(numbers.begin(), numbers.end(), [](double v) { return v != std::floor(v) || std::fabs(v) > 2e9; }))
      return MoxToolFail(kName, "--seed expects vertex numbers", 2);
    for (double v : numbers) oOptions.seeds.push_back(static_cast<int>(v));
  }
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  // These conflicts are refused here, so later code can choose by which list is filled without
  // asking for a priority.
  if (!side.empty() && !oOptions.seeds.empty()) return MoxToolFail(kName, "give --seed or --side, not both", 2);
  if (!oOptions.paths.empty() && !oOptions.polylines.empty())
    return MoxToolFail(kName, "give --vertices or --polyline, not both", 2);
  if (!side.empty() && side != "left" && side != "right")
    return MoxToolFail(kName, "--side is left or right, not '" + side + "'", 2);
  oOptions.bySide = oOptions.seeds.empty();
  oOptions.left = side != "right";
  return 0;
}

// Vertices are numbered from 1. The range is tested first, so IsAVertex is asked about numbers
// within it, and it then refuses those that are not a vertex. MoxToolFail prints the message and
// returns the exit code; comparing that with 0 turns it into the false this function needs.
bool CheckSeeds(const MoxCldPolygon& iMesh, const std::vector<int>& iSeeds) {
  for (int v : iSeeds)
    if (v < 1 || v > iMesh.GetNbPoints(TRUE) || !iMesh.IsAVertex(v))
      return MoxToolFail(kName, "--seed " + std::to_string(v) + " is not a vertex of the mesh") == 0;
  return true;
}

bool CurvesFromPaths(MoxCldPolygon* iMesh, const Options& iOptions, Curves& oCurves) {
  for (const std::string& text : iOptions.paths) {
    MoxRawCollint path;
    std::string error;
    if (!MoxToolParseVertexPath(text, *iMesh, path, error)) return MoxToolFail(kName, "--vertices: " + error) == 0;
    // The curve goes into oCurves as soon as it is made, so if a later path is bad the ones before
    // it are still released. The path is kept beside it for WriteSelection.
    oCurves.list.Append(MoxToolVertexCurve(iMesh, path));
    oCurves.vertexPaths.push_back(path);
  }
  oCurves.source = "vertex paths";
  return true;
}

// Every polyline of the files mapped onto the mesh as regular curves, to
// the closest points.
bool CurvesFromPolylines(MoxCldPolygon* iMesh, const Options& iOptions, Curves& oCurves) {
  for (const std::string& file : iOptions.polylines) {
    std::vector<MoxMathSetOfPoints> polylines;
    std::string error;
    if (!MoxToolReadPolylines(file, polylines, error)) return MoxToolFail(kName, error) == 0;
    // Curves from several files end up in the same list, and an error message starts with the name
    // of the file it came from.
    if (!MoxToolMapPolylines(iMesh, polylines, nullptr, oCurves.list, error))
      return MoxToolFail(kName, file + ": " + error) == 0;
  }
  oCurves.source = "polylines mapped onto the mesh";
  return true;
}

// The longest curve of the section across the middle of the longest side.
bool CurveFromSection(MoxCldPolygon* iMesh, Curves& oCurves) {
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  const double extent[3] = {box.GetMax().GetX() - box.GetMin().GetX(), box.GetMax().GetY() - box.GetMin().GetY(),
                            box.GetMax().GetZ() - box.GetMin().GetZ()};
  // Ties go to the earlier axis: extents 10, 10, 5 choose x, and 40, 70, 70 choose y.
  const int axis = extent[0] >= extent[1] && extent[0] >= extent[2] ? 0 : extent[1] >= extent[2] ? 1 : 2;
  const MoxToolPlaneSlicer slicer(iMesh, axis);
  // The plane lies halfway between the slicer's two ends: from -10 to 30 it is at 10.
  const double value = 0.5 * (slicer.GetLow() + slicer.GetHigh());
  MoxListPtrMoxCldMeshCurve pieces;
  slicer.Curves(iMesh, value, pieces);
  // The list counts from 1, so 0 can stand for nothing found yet. The comparison is strict, so the
  // first of several equally long pieces is kept.
  int longest = 0;
  for (int i = 1; i <= pieces.Size(); ++i)
    if (!longest || pieces[i]->GetLength() > pieces[longest]->GetLength()) longest = i;
  // longest is still 0 just when pieces is empty, so there is nothing to release on this return.
  if (!longest) return MoxToolFail(kName, "the middle plane does not cut the mesh; give --vertices") == 0;
  // Ownership of the longest piece moves to oCurves. Its slot is cleared before the rest are
  // released; otherwise the curve would be released here and again by the destructor of Curves.
  oCurves.list.Append(pieces[longest]);
  pieces[longest] = nullptr;
  MoxCldUtil::ReleaseObjects(pieces);
  char plane[64];
  // The axis number is added to the letter x, so axis 1 with the value 12.5 reads "section y =
  // 12.5".
  std::snprintf(plane, sizeof plane, "section %c = %.6g", static_cast<char>('x' + axis), value);
  oCurves.source = plane;
  return true;
}

// Per vertex: 2 on a curve, 1 selected, -1 rejected, 0 elsewhere.
std::vector<float> States(const MoxCldPolygon& iMesh, const MoxToolCurveFill& iResult) {
  // One entry per point number, with vertex v at index v - 1. The order of the loops matters,
  // since a later one overwrites an earlier one: the flood can take vertices on a curve as
  // selected, and these must end as 2 to be coloured as curve vertices.
  std::vector<float> states(static_cast<size_t>(iMesh.GetNbPoints(TRUE)), 0.0f);
  for (int v : iResult.selected) states[static_cast<size_t>(v - 1)] = 1.0f;
  for (int v : iResult.rejected) states[static_cast<size_t>(v - 1)] = -1.0f;
  for (int v : iResult.curveVertices) states[static_cast<size_t>(v - 1)] = 2.0f;
  return states;
}

// Selected orange, curve vertices red, rejected blue, the rest grey.
void StateColour(float iState, uint8_t oRgb[3]) {
  const uint8_t colours[4][3] = {{60, 90, 220}, {170, 170, 170}, {255, 150, 30}, {220, 20, 20}};
  // Adding 1 turns the states -1, 0, 1, 2 into the rows 0 to 3 of the table. A state outside that
  // range would read past it, so a new state in States needs a row here too.
  const int k = static_cast<int>(iState) + 1;
  for (int c = 0; c < 3; ++c) oRgb[c] = colours[k][c];
}

// Builds the colours, the selected property and the drawn paths in one options object, then saves
// the mesh with it. The colours come from States, the property straight from the fill result.
bool WriteSelection(const std::string& iOutput, MoxCldPolygon* iMesh, const Curves& iCurves,
                    const MoxToolCurveFill& iResult) {
  MoxMeshWriteOptions options;
  const std::vector<float> states = States(*iMesh, iResult);
  // Three bytes per vertex: vertex 5 has index 4 and takes bytes 12 to 14.
  options.rgb.resize(3 * states.size());
  for (size_t v = 0; v < states.size(); ++v) StateColour(states[v], &options.rgb[3 * v]);
  MoxMeshVertexProperty selected;
  selected.name = "selected";
  selected.values.assign(states.size(), 0.0f);
  // Taken from the selected list and not from states, because a curve vertex the flood took has
  // state 2 there but still counts as selected here.
  for (int v : iResult.selected) selected.values[static_cast<size_t>(v - 1)] = 1.0f;
  options.properties.push_back(selected);
  for (const MoxRawCollint& path : iCurves.vertexPaths) options.polylines.emplace_back(path.begin(), path.end());
  return MoxToolSaveMesh(kName, iOutput, iMesh, &options);
}

// Joins the numbers with commas, as in 3,7,12, and gives "none" for an empty list so that the
// report line is not blank.
std::string Numbers(const MoxRawCollint& iList) {
  std::string text;
  for (int v : iList) text += (text.empty() ? "" : ",") + std::to_string(v);
  return text.empty() ? "none" : text;
}

void Report(const std::string& iPath, const Options& iOptions, const MoxCldPolygon& iMesh, const Curves& iCurves,
            const MoxToolCurveFill& iResult, const std::string& iWritten) {
  MoxToolReport report;
  report.Add("file", iPath);
  report.Add("curves", iCurves.source);
  report.Add("input curves", static_cast<long long>(iCurves.list.Size()));
  report.Add("grouped curves", static_cast<long long>(iResult.groupedCurves));
  report.Add("seeds from", iOptions.bySide ? std::string(iOptions.left ? "left side" : "right side") : "--seed");
  // JSON gets the seeds as an array of numbers, the text report as one joined line.
  if (iOptions.json) {
    std::vector<std::string> seeds;
    for (int v : iResult.seeds) seeds.push_back(std::to_string(v));
    report.AddJsonArray("seeds", seeds);
  } else {
    report.Add("seeds", Numbers(iResult.seeds));
  }
  report.Add("selected vertices", static_cast<long long>(iResult.selected.Size()));
  report.Add("curve vertices met", static_cast<long long>(iResult.curveVerticesMet));
  report.Add("rejected vertices", static_cast<long long>(iResult.rejected.Size()));
  report.Add("mesh vertices", static_cast<long long>(iMesh.GetNbVertices()));
  report.Add("time_ms", iResult.milliseconds);
  if (!iWritten.empty()) report.Add("output", iWritten);
  report.Print(iOptions.json);
}

// Parses, loads, makes the curves, floods, then writes and reports. Usage errors give 2, and
// failures to load, check seeds, make curves or save give 1.
int RunFillCommand(MoxToolArgs& ioArgs) {
  Options options;
  // Any result but 0 is the exit code, and its message has already been printed.
  if (const int usage = ParseOptions(ioArgs, options)) return usage;
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, path));
  if (!mesh) return 1;
  // The seeds can be checked only now, since their validity depends on the loaded mesh.
  if (!CheckSeeds(*mesh, options.seeds)) return 1;
  // Set before any curve is made, as all three sources build their curves on this mesh.
  MoxToolSetCurveResolution(mesh.Get(), 0.0);
  // Declared after mesh, so it is destroyed first and the curves are released while this function
  // still holds the mesh they lie on.
  Curves curves;
  // --vertices and --polyline cannot both be filled at this point, so the order of the tests does
  // not matter; the section is used when both are empty.
  const bool made = !options.paths.empty()       ? CurvesFromPaths(mesh.Get(), options, curves)
                    : !options.polylines.empty() ? CurvesFromPolylines(mesh.Get(), options, curves)
                                                 : CurveFromSection(mesh.Get(), curves);
  if (!made) return 1;
  MoxRawCollint seeds;
  for (int v : options.seeds) seeds.Append(v);
  MoxToolCurveFill result;
  // An empty seeds list is how --side, or its default of left, reaches the fill. The seeds used
  // come back in result.seeds for the report.
  if (!MoxToolRunCurveFill(curves.list, seeds, options.left, result))
    return MoxToolFail(kName, "the curves are not regular curves on the mesh, or memory ran out");
  // Having no --output counts as saved, since there is nothing to write. The report follows the
  // save, so it does not name an output that failed to be written.
  const bool saved = options.output.empty() || WriteSelection(options.output, mesh.Get(), curves, result);
  if (saved) Report(path, options, *mesh, curves, result, options.output);
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Fill, "fill", "the vertices on one side of curves on the mesh, from seeds or a side of the curves",
                 "  moxmesh fill MESH [--vertices V1,V2,... ... | --polyline FILE ...]\n"
                 "               [--seed V[,V...] ... | --side left|right] [--output FILE.ply] [--json]\n"
                 "  Floods the mesh along its edges from the seed vertices and stops at every edge that a\n"
                 "  curve crosses an odd number of times; vertices on a curve are taken but not flooded\n"
                 "  from. Each --vertices is one curve, a path of vertices joined by edges (closed when it\n"
                 "  ends with its first vertex); each polyline of a --polyline file (OBJ lines, PLY edges,\n"
                 "  x y z lines) is mapped to its closest points on the mesh and joined along it into\n"
                 "  regular curves. Without either, the curve is the longest piece of the section\n"
                 "  by the plane across the middle of the mesh's longest box side. --side finds one seed\n"
                 "  per curve on its left (default) or right, the left of a loop running counter-clockwise\n"
                 "  seen from outside being its inside. Reports the seeds, selected vertices, curve\n"
                 "  vertices met and rejected vertices; the PLY of --output gets a 'selected' property (1\n"
                 "  or 0) and colours: selected orange, on a curve red, rejected blue, the rest grey.",
                 "json", RunFillCommand, 45);
