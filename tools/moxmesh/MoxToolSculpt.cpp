// moxmesh sculpt: push-pull around a point, raise an area enclosed by vertex
// paths, or drag a vertex path onto a target, the surroundings following
// along a profile. Reports the region, the vertices moved, the largest
// displacement and the times to weigh and to apply.
#include <string>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolReport.h"
#include "MoxToolSculpting.h"

namespace {
// Prepares a sculpting request, has MoxToolSculpt carry it out on the loaded mesh, and reports the
// outcome. ParseRequest checks what can be judged from the options alone; ToSculptRequest then
// checks the rest against the mesh and turns the path arguments into vertex lists. Curve files are
// first collected and then imprinted together, late, because that step edits the mesh. Only then
// are the paths complete, so the target is compared with the path last.
const char* kName = "sculpt";

// The options as typed, before any mesh is loaded. Paths are still texts here, because reading
// them needs the mesh.
struct Request {
  std::string mode = "push", meshPath, output, targetPath;
  bool json = false, refine = false, unbounded = false;
  // Vertex numbers start at 1, so seed 0 means none was given.
  int profile = 1, seed = 0;
  // Empty when the option is absent, otherwise three numbers; ToSculptRequest tells the two apart
  // by the size.
  std::vector<double> at, direction, offset;
  double height = 0.0, radius = 0.0;  // 0: a share of the box diagonal
  std::string pathText;
  std::vector<std::string> walls, inner;
};

// An absent option is a success that leaves oValues empty. Only a value that does not parse as
// three numbers is an error.
bool ParseVector(const MoxToolArgs& iArgs, const char* iName, std::vector<double>& oValues, std::string& oError) {
  if (!iArgs.Has(iName)) return true;
  if (MoxToolArgs::ParseNumbers(iArgs.Get(iName), ',', 3, oValues)) return true;
  oError = std::string("--") + iName + " expects X,Y,Z";
  return false;
}

// oError must be empty on entry, because the final result is read from it.
bool ParseRequest(MoxToolArgs& ioArgs, Request& oRequest, std::string& oError) {
  oRequest.json = ioArgs.Has("json");
  oRequest.refine = ioArgs.Has("refine");
  oRequest.unbounded = ioArgs.Has("unbounded");
  oRequest.output = ioArgs.Get("output");
  oRequest.targetPath = ioArgs.Get("target");
  oRequest.pathText = ioArgs.Get("path");
  oRequest.walls = ioArgs.GetAll("bounded-by");
  oRequest.inner = ioArgs.GetAll("inner");
  if (!ioArgs.GetInt("profile", 1, oRequest.profile, oError) || !ioArgs.GetInt("seed", 0, oRequest.seed, oError) ||
      !ioArgs.GetDouble("height", 0.0, oRequest.height, oError) ||
      !ioArgs.GetDouble("radius", 0.0, oRequest.radius, oError) || !ParseVector(ioArgs, "at", oRequest.at, oError) ||
      !ParseVector(ioArgs, "direction", oRequest.direction, oError) ||
      !ParseVector(ioArgs, "offset", oRequest.offset, oError))
    return false;
  const std::vector<std::string>& positional = ioArgs.Positional();
  if (positional.empty() || positional.size() > 2) {
    oError = "expects a mesh file and optionally push, area or drag";
    return false;
  }
  oRequest.meshPath = positional[0];
  // With the mesh file alone the mode stays at push.
  if (positional.size() == 2) oRequest.mode = positional[1];
  if (oRequest.mode != "push" && oRequest.mode != "area" && oRequest.mode != "drag") {
    oError = "unknown mode '" + oRequest.mode + "' (push, area or drag)";
    return false;
  }
  // From here on the checks only set the message and go on, so when several rules are broken the
  // last one is reported.
  if (oRequest.profile < 0 || oRequest.profile > 2) oError = "--profile expects 0, 1 or 2";
  // Tested only when the option was given, because the default 0 is the sign for a share of the
  // box diagonal.
  if (ioArgs.Has("radius") && !(oRequest.radius > 0.0)) oError = "--radius must be above 0";
  if (oRequest.mode == "push" && ioArgs.Has("radius") && !oRequest.walls.empty())
    oError = "give --radius or --bounded-by, not both";
  if (oRequest.mode == "area" && (oRequest.pathText.empty() || oRequest.seed <= 0))
    oError = "area needs --path and --seed";
  if (oRequest.mode == "drag" && oRequest.pathText.empty()) oError = "drag needs --path";
  // Both sides are equal when the two options are both missing or both given, so exactly one of
  // them passes.
  if (oRequest.mode == "drag" && oRequest.offset.empty() == oRequest.targetPath.empty())
    oError = "drag needs --offset or --target (one of them)";
  return oError.empty();
}

// The PATH arguments: vertex numbers, or a curve file whose first polyline
// is mapped onto the mesh and imprinted into it (MoxToolSculptPolylines).
class PathReader {
 public:
  // The mesh is borrowed, not owned, and must outlive the reader.
  explicit PathReader(MoxCldPolygon* iMesh) : _mesh(iMesh), _polylines(iMesh) {}

  bool Add(const char* iOption, const std::string& iText, MoxRawCollint& oPath, std::string& oError) {
    std::vector<double> numbers;
    // A text that parses as numbers is taken as a vertex path and never tried as a file name, even
    // when the path turns out to be wrong.
    if (MoxToolParseNumbers(iText, numbers)) {
      if (MoxToolParseVertexPath(iText, *_mesh, oPath, oError)) return true;
      oError = std::string("--") + iOption + ": " + oError;
      return false;
    }
    MoxMathSetOfPoints polyline;
    if (!MoxToolReadPolyline(iText, polyline, oError)) {
      oError = std::string("--") + iOption + ": " + oError;
      return false;
    }
    // Hands over the address of the slot, which is filled only by Imprint. Until then oPath must
    // not move, and its contents mean nothing yet.
    _polylines.Add(polyline, &oPath);
    return true;
  }
  bool AddAll(const char* iOption, const std::vector<std::string>& iTexts, std::vector<MoxRawCollint>& oPaths,
              std::string& oError) {
    // Sized once up front, because Add passes on addresses of the elements; growing the vector
    // step by step could move them and leave those addresses dangling.
    oPaths.resize(iTexts.size());
    for (size_t k = 0; k < iTexts.size(); ++k)
      if (!Add(iOption, iTexts[k], oPaths[k], oError)) return false;
    return true;
  }
  // Maps and imprints the polylines read; their slots get the vertex paths.
  bool Imprint(std::string& oError) { return _polylines.Imprint(oError); }

 private:
  MoxCldPolygon* _mesh;
  MoxToolSculptPolylines _polylines;
};

// The paths and the target file of the request, checked against the mesh.
bool ToSculptRequest(const Request& iRequest, MoxCldPolygon& ioMesh, MoxToolSculptRequest& oRequest,
                     std::string& oError) {
  // The path lists inside oRequest are handed to the reader by address, so oRequest must stay in
  // place until the imprint is done.
  oRequest.mode = iRequest.mode;
  oRequest.profile = iRequest.profile;
  oRequest.refine = iRequest.refine;
  oRequest.unbounded = iRequest.unbounded;
  oRequest.hasAt = iRequest.at.size() == 3;
  if (oRequest.hasAt) oRequest.at = MoxMathPoint(iRequest.at[0], iRequest.at[1], iRequest.at[2]);
  oRequest.hasDirection = iRequest.direction.size() == 3;
  if (oRequest.hasDirection)
    oRequest.direction = MoxMathVector(iRequest.direction[0], iRequest.direction[1], iRequest.direction[2]);
  // Without --offset the vector keeps its initial value; ParseRequest has made sure that drag then
  // has a target.
  if (iRequest.offset.size() == 3)
    oRequest.offset = MoxMathVector(iRequest.offset[0], iRequest.offset[1], iRequest.offset[2]);
  oRequest.height = iRequest.height;
  oRequest.radius = iRequest.radius;
  oRequest.seed = iRequest.seed;
  PathReader paths(&ioMesh);
  if (!paths.AddAll("bounded-by", iRequest.walls, oRequest.walls, oError) ||
      !paths.AddAll("inner", iRequest.inner, oRequest.inner, oError) ||
      (!iRequest.pathText.empty() && !paths.Add("path", iRequest.pathText, oRequest.path, oError)))
    return false;
  oRequest.hasTarget = !iRequest.targetPath.empty();
  if (oRequest.hasTarget && !MoxToolReadPolyline(iRequest.targetPath, oRequest.target, oError)) return false;
  // Tested before the imprint, so the number is judged against the mesh as it was loaded.
  if (oRequest.mode == "area" && !ioMesh.IsAVertex(iRequest.seed)) {
    oError = "--seed: " + std::to_string(iRequest.seed) + " is not a vertex of the mesh";
    return false;
  }
  // Last, once the input is known to be sound: the imprint edits the mesh.
  if (!paths.Imprint(oError)) {
    // RunSculpt recognises this failure by the first word of the message, so the wording cannot
    // change without changing the test there.
    oError = "imprinting the paths: " + oError;
    return false;
  }
  // Each path vertex needs its own target point: a path of 5 vertices with a target of 4 points is
  // refused. For a curve file the path's size is known only after the imprint, so this cannot be
  // checked sooner.
  if (oRequest.hasTarget && oRequest.target.GetNumberOfPoints() != oRequest.path.Size()) {
    oError = "--target has " + std::to_string(oRequest.target.GetNumberOfPoints()) + " points; the path has " +
             std::to_string(oRequest.path.Size());
    return false;
  }
  return true;
}

void Report(const Request& iRequest, const MoxToolSculptOutcome& iOutcome, bool iSaved) {
  MoxToolReport report;
  report.Add("file", iRequest.meshPath);
  report.Add("mode", iRequest.mode);
  report.Add("profile", static_cast<long long>(iRequest.profile));
  report.Add("region_vertices", static_cast<long long>(iOutcome.region));
  report.Add("moved_vertices", static_cast<long long>(iOutcome.moved));
  report.Add("max_move", iOutcome.largestMove);
  report.Add("weights_ms", iOutcome.weightsMs);
  report.Add("apply_ms", iOutcome.applyMs);
  // Listed only when a file was asked for and written, so the key tells a script that the output
  // exists.
  if (!iRequest.output.empty() && iSaved) report.Add("output", iRequest.output);
  report.Print(iRequest.json);
}

int RunSculpt(MoxToolArgs& ioArgs) {
  Request request;
  std::string error;
  if (!ParseRequest(ioArgs, request, error)) return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, request.meshPath));
  if (!mesh) return 1;
  MoxToolSculptRequest sculpt;
  // Wrong input gives status 2, like the option errors, and a failed imprint gives 1, like the
  // other failures while working on the mesh.
  if (!ToSculptRequest(request, *mesh, sculpt, error))
    return MoxToolFail(kName, error, error.rfind("imprinting", 0) == 0 ? 1 : 2);
  MoxToolSculptOutcome outcome;
  if (!MoxToolSculpt(mesh.Get(), sculpt, outcome, error)) return MoxToolFail(kName, error);
  // Without --output nothing has to be saved, which counts as success: the figures are printed and
  // the sculpted mesh is dropped.
  const bool saved = request.output.empty() || MoxToolSaveMesh(kName, request.output, mesh.Get());
  Report(request, outcome, saved);
  return saved ? 0 : 1;
}
}  // namespace

// The defaults described for the point, direction, height and radius are not worked out here. An
// option left out reaches MoxToolSculpt as a false flag or as 0.
MOX_TOOL_COMMAND(
    Sculpt, "sculpt", "push-pull, area and path-to-curve sculpting with a profile",
    "  moxmesh sculpt MESH [push] [--at X,Y,Z] [--height H] [--direction D]\n"
    "                 [--radius R | --bounded-by PATH ...]\n"
    "  moxmesh sculpt MESH area --path PATH [--inner PATH ...] --seed V [--height H] [--radius R]\n"
    "                 [--direction D] [--unbounded]\n"
    "  moxmesh sculpt MESH drag --path PATH (--offset DX,DY,DZ | --target CURVE.obj) [--radius R]\n"
    "  each with [--profile 0|1|2] [--refine] [--output FILE] [--json]\n"
    "  PATH: vertex numbers V1,V2,... each pair sharing an edge, or a curve file whose first polyline\n"
    "  is mapped onto the mesh and imprinted (all such paths at once). Defaults: push at the point of the\n"
    "  mesh nearest to its box centre, along the normal there, height 5% of the box diagonal,\n"
    "  constant radius 20% of it unless bounded; area radius 5%; drag radius 10%; profile 1",
    "json refine unbounded", RunSculpt, 61);
