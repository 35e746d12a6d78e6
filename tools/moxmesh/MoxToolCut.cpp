// moxmesh cut: cuts a part out of a mesh (the triangles of a selection file,
// those inside a ball, or a piece) and writes the part and the rest as two
// meshes, each over only the points it uses.
#include <chrono>
#include <string>

#include "MoxCldMeshComponentSplitOper.h"
#include "MoxCldMeshCutOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolSelectionFiles.h"
#include "MoxToolSubMesh.h"

namespace {
const char* const kName = "cut";

// The triangles the options name; false after printing the error.
bool ChooseTriangles(MoxToolArgs& ioArgs, MoxCldPolygon* iMesh, MoxRawCollint& oTriangles, std::string& oWhat,
                     int& oStatus) {
  std::string error;
  // Set ahead of the checks, so that the failing returns below all leave 2 for RunCut to hand
  // back. After a success RunCut doesn't look at it.
  oStatus = 2;
  if (ioArgs.Has("selection")) {
    oWhat = "selection " + ioArgs.Get("selection");
    if (MoxToolReadTriangleSelection(ioArgs.Get("selection"), *iMesh, oTriangles, error)) return true;
    MoxToolFail(kName, error, 2);
    return false;
  }
  if (ioArgs.Has("ball")) {
    double ball[4];
    oWhat = "ball " + ioArgs.Get("ball");
    if (!MoxToolParseBall(ioArgs.Get("ball"), ball)) {
      MoxToolFail(kName, "--ball expects X,Y,Z,RADIUS, got '" + ioArgs.Get("ball") + "'", 2);
      return false;
    }
    oTriangles = MoxToolTrianglesInBall(*iMesh, ball);
    return true;
  }
  // RunCut has counted the three options and let through exactly one, so getting past the two
  // branches above means that --component was given. The default 0 lies outside the valid range,
  // which starts at 1.
  int piece = 0;
  if (!ioArgs.GetInt("component", 0, piece, error)) {
    MoxToolFail(kName, error, 2);
    return false;
  }
  MoxRef<MoxCldMeshComponentSplitOper> split(new MoxCldMeshComponentSplitOper());
  split->Run(iMesh);
  // The number of pieces is known only once the split has run, so the range is checked here and
  // not with the other options. On a mesh of three pieces, 0 and 4 are both refused with
  // "--component is 1 to 3".
  if (piece < 1 || piece > split->GetNumComponents()) {
    MoxToolFail(kName, "--component is 1 to " + std::to_string(split->GetNumComponents()), 2);
    return false;
  }
  oWhat = "component " + std::to_string(piece);
  oTriangles = split->GetComponent(piece);
  return true;
}

// Lists the triangles still alive, in ascending order. The loop runs over the full numbering, dead
// numbers included, because numbers aren't closed up after a removal: with 1 to 5 in use and 2 and
// 4 gone, the result is 1, 3, 5. Looping up to the live count of 3 would miss 5.
MoxRawCollint ValidTriangles(const MoxCldPolygon& iMesh) {
  MoxRawCollint triangles;
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t)
    if (iMesh.IsTriangleValid(t)) triangles.Append(t);
  return triangles;
}

// Checks the command line before loading anything, then has ChooseTriangles pick the triangles,
// moves them from the mesh into a second one, and saves both halves. Wrong usage ends with status
// 2, a mesh that can't be loaded or saved with 1.
int RunCut(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output"), rest = ioArgs.Get("rest");
  // Counts how many ways of choosing are present: --selection together with --ball gives 2, none
  // of them gives 0, and both are refused below.
  const int ways = (ioArgs.Has("selection") ? 1 : 0) + (ioArgs.Has("ball") ? 1 : 0) + (ioArgs.Has("component") ? 1 : 0);
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  if (ways != 1) return MoxToolFail(kName, "give one of --selection FILE, --ball X,Y,Z,R and --component N", 2);
  if (output.empty()) return MoxToolFail(kName, "needs --output FILE for the part cut out", 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, path));
  if (!mesh) return 1;

  MoxRawCollint triangles;
  std::string what;
  int status = 0;
  if (!ChooseTriangles(ioArgs, mesh.Get(), triangles, what, status)) return status;
  // A well-formed choice can still be empty, such as a ball that encloses no whole triangle.
  // Stopping here keeps an empty part from being written.
  if (triangles.Size() == 0) return MoxToolFail(kName, "the " + what + " holds no triangle; nothing written");
  // Has to be read before the cut, which takes the triangles out of this same mesh; the "left"
  // rows further down read it again afterwards.
  const int before = mesh->GetNbTriangles(FALSE);
  MoxRef<MoxCldPolygonQal> part(new MoxCldPolygonQal());
  MoxRef<MoxCldMeshCutOper> cut(new MoxCldMeshCutOper());
  const auto start = std::chrono::steady_clock::now();
  const MoxBoolean done = cut->Run(mesh.Get(), triangles, part.Get());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!done) return MoxToolFail(kName, "the cut failed; nothing written");

  bool saved = MoxToolSaveMesh(kName, output, part.Get());
  // After the cut, the live triangles of the mesh are the rest, so ValidTriangles must not be
  // called any earlier. The rest is tried only when the part has been saved, and a failure of
  // either one drops the "written" row and makes the exit status 1.
  if (saved && !rest.empty()) saved = MoxToolSaveArrays(kName, rest, MoxToolSubMeshArrays(*mesh, ValidTriangles(*mesh)));
  MoxToolReport report;
  report.Add("file", path);
  report.Add("cut", what);
  report.Add("triangles before", static_cast<long long>(before));
  report.Add("triangles cut", static_cast<long long>(part->GetNbTriangles(FALSE)));
  report.Add("vertices cut", static_cast<long long>(part->GetNbVertices()));
  report.Add("triangles left", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  report.Add("vertices left", static_cast<long long>(mesh->GetNbVertices()));
  report.Add("seconds", seconds);
  if (saved) report.Add("written", output + (rest.empty() ? "" : ", " + rest));
  report.Print(json);
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Cut, "cut", "cuts a selection, a ball or a piece out of a mesh; writes the part and the rest",
                 "  moxmesh cut MESH (--selection FILE | --ball X,Y,Z,R | --component N) --output PART\n"
                 "             [--rest FILE] [--json]\n"
                 "  --selection lists triangle numbers (white space between them), --ball takes the\n"
                 "  triangles whose three corners lie within R of (X,Y,Z), --component the N-th piece\n"
                 "  (pieces joined through shared edges, numbered from the lowest triangle up). The part\n"
                 "  goes to --output, what is left to --rest, each over only the points it uses.",
                 "json", RunCut, 0);
