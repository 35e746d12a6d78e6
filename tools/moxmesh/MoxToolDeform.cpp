// moxmesh deform: free-form deformation of a mesh through a lattice on its
// box (or on --box), raised to the lattice size by degree elevation, then
// tapered, twisted about the box's third axis and moved point by point.
// Vertices outside the box stay where they are. Reports the lattice, the
// largest displacement and how many vertices lay outside the box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldFFDOper.h"
#include "MoxCldOrientedBox.h"
#include "MoxCldPolygon.h"
#include "MoxGridOfPoints.h"
#include "MoxMathBox.h"
#include "MoxMathConstants.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolTerminal.h"
#include "MoxTrivariateBernsteinBasis.h"

namespace {
const char* kName = "deform";

struct Move {
  // Counted from 0 along S, T and U, the order in which the grid's GetPoint takes them. ParseMove
  // checks them against the largest lattice possible, and ApplyMoves against the lattice actually
  // built.
  int index[3];
  MoxMathVector shift;
};

struct Request {
  int counts[3] = {4, 4, 4};
  bool hasBox = false;
  MoxMathBox box;
  // ParseRequest overwrites this zero, and with 45 when no shaping option is given.
  double twistDegrees = 0.0;
  double taper = 1.0;
  std::vector<Move> moves;
};

struct Outcome {
  // The first count also serves as a signal: Deform leaves it at 0 when the operator refuses a
  // point, and RunDeform takes that for a flat box.
  int vertices = 0, outside = 0;
  double largestDisplacement = 0.0;
  bool interrupted = false;
};

// "4x4x6": three counts of 2 .. 20.
bool ParseLattice(const std::string& iText, int oCounts[3]) {
  int used = 0;
  // The %n stores how many characters were read and isn't counted in the result, so three
  // conversions are expected. Comparing it with the length refuses trailing text: "4x4x6mm" yields
  // three numbers but uses 5 of 7 characters.
  if (std::sscanf(iText.c_str(), "%dx%dx%d%n", &oCounts[0], &oCounts[1], &oCounts[2], &used) != 3 ||
      used != static_cast<int>(iText.size()))
    return false;
  // At least two points are needed in each direction: BuildLattice starts from two, and
  // TaperAndTwist divides by the number of layers less one.
  for (int d = 0; d < 3; ++d)
    if (oCounts[d] < 2 || oCounts[d] > MoxGridOfPoints::kMaxPoints) return false;
  return true;
}

// "I,J,K:DX,DY,DZ".
bool ParseMove(const std::string& iText, Move& oMove) {
  // Splits at the first colon and reads three numbers on each side, so "1,2,3:0,0,5" gives the
  // index 1, 2, 3 and the shift (0, 0, 5).
  const size_t colon = iText.find(':');
  std::vector<double> index, shift;
  if (colon == std::string::npos || !MoxToolArgs::ParseNumbers(iText.substr(0, colon), ',', 3, index) ||
      !MoxToolArgs::ParseNumbers(iText.substr(colon + 1), ',', 3, shift))
    return false;
  for (int d = 0; d < 3; ++d) {
    // The indices are read as doubles, so 1.5 has to be refused explicitly. The range test comes
    // before the cast because converting a double that doesn't fit an int is undefined.
    if (index[d] != std::floor(index[d]) || index[d] < 0 || index[d] >= MoxGridOfPoints::kMaxPoints) return false;
    oMove.index[d] = static_cast<int>(index[d]);
  }
  oMove.shift = MoxMathVector(shift[0], shift[1], shift[2]);
  return true;
}

bool ParseRequest(MoxToolArgs& ioArgs, Request& oRequest, std::string& oError) {
  const std::string lattice = ioArgs.Get("lattice", "4x4x4");
  if (!ParseLattice(lattice, oRequest.counts)) {
    oError = "--lattice expects NxNxM with counts from 2 to 20, got '" + lattice + "'";
    return false;
  }
  const std::string box = ioArgs.Get("box");
  std::vector<double> corners;
  if (!box.empty()) {
    if (!MoxToolArgs::ParseNumbers(box, ',', 6, corners)) {
      oError = "--box expects XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX, got '" + box + "'";
      return false;
    }
    oRequest.hasBox = true;
    oRequest.box = MoxMathBox(MoxMathPoint(corners[0], corners[1], corners[2]), MoxMathPoint(corners[3], corners[4], corners[5]));
  }
  // Decides the default twist. A bare command, or one with just --box or --lattice, twists by 45
  // degrees so that there is something to see. With --taper 0.5 alone the twist is 0, and the
  // taper acts by itself.
  const bool shaped = ioArgs.Has("twist") || ioArgs.Has("taper") || ioArgs.Has("move");
  if (!ioArgs.GetDouble("twist", shaped ? 0.0 : 45.0, oRequest.twistDegrees, oError) ||
      !ioArgs.GetDouble("taper", 1.0, oRequest.taper, oError))
    return false;
  for (const std::string& text : ioArgs.GetAll("move")) {
    Move move;
    if (!ParseMove(text, move)) {
      oError = "--move expects I,J,K:DX,DY,DZ with lattice indices from 0, got '" + text + "'";
      return false;
    }
    oRequest.moves.push_back(move);
  }
  return true;
}

// A MakeBox lattice on iBox raised to iCounts points.
MoxGridOfPoints* BuildLattice(const MoxCldOrientedBox& iBox, const int iCounts[3]) {
  // The caller takes over this pointer; RunDeform puts it straight into a MoxRef.
  MoxGridOfPoints* grid = new MoxGridOfPoints();
  grid->MakeBox(iBox);
  MoxRef<MoxTrivariateBernsteinBasis> basis(new MoxTrivariateBernsteinBasis());
  basis->SetGrid(grid);
  // The box lattice has two points in each direction and every elevation adds one, so 4x4x6 takes
  // 2, 2 and 4 steps. Degree elevation adds control points without changing the map they define,
  // so the raised lattice still leaves the vertices in place until its points are moved.
  for (int n = 2; n < iCounts[0]; ++n) basis->ElevateDegreeS();
  for (int n = 2; n < iCounts[1]; ++n) basis->ElevateDegreeT();
  for (int n = 2; n < iCounts[2]; ++n) basis->ElevateDegreeU();
  return grid;
}

// Scales each layer of control points about the box's third axis by a factor
// going from 1 at the bottom to iTaper at the top, then turns it about that
// axis by an angle going from 0 to iDegrees.
void TaperAndTwist(MoxGridOfPoints& ioGrid, const MoxCldOrientedBox& iBox, double iTaper, double iDegrees) {
  double lengths[3];
  iBox.GetLengths(lengths[0], lengths[1], lengths[2]);
  const MoxMathVector& axis = iBox.GetThirdDirection();
  // A point on the axis of the taper and twist: half the first and second lengths from the origin.
  // Nothing is added along the third direction, as the loop below measures height along it from
  // here.
  const MoxMathPoint centre =
      iBox.GetOrigin() + iBox.GetFirstDirection() * (0.5 * lengths[0]) + iBox.GetSecondDirection() * (0.5 * lengths[1]);
  const int nU = ioGrid.GetNumPointsU();
  for (int k = 0; k < nU; ++k) {
    // Runs from 0 at the first layer to 1 at the last. With 4 layers, --taper 0.5 and --twist 45,
    // layer 1 has u = 1/3, hence a scale of about 0.833 and an angle of 15 degrees.
    const double u = static_cast<double>(k) / (nU - 1);
    const double scale = 1.0 + (iTaper - 1.0) * u, angle = iDegrees * u * MoxPI / 180.0;
    for (int i = 0; i < ioGrid.GetNumPointsS(); ++i)
      for (int j = 0; j < ioGrid.GetNumPointsT(); ++j) {
        MoxMathPoint p;
        ioGrid.GetPoint(i, j, k, p);
        const MoxMathVector q = p - centre;
        // Splits the point into its height along the axis and the part at right angles to it. Only
        // the second is scaled and turned, so each layer keeps its height. This relies on the axis
        // having length 1.
        const double height = q.Dot(axis);
        const MoxMathVector radial = (q - axis * height) * scale;
        // Rotation of a vector perpendicular to a unit axis. With the axis (0,0,1), the radial
        // part (1,0,0) and 90 degrees, the result is (0,1,0).
        const MoxMathVector turned = radial * std::cos(angle) + axis.Cross(radial) * std::sin(angle);
        ioGrid.SetPoint(i, j, k, centre + axis * height + turned);
      }
  }
}

// Runs after TaperAndTwist, so that a shift is applied as typed and isn't itself scaled or turned.
// Each point is read afresh, so two moves of the same point add up.
bool ApplyMoves(MoxGridOfPoints& ioGrid, const std::vector<Move>& iMoves, std::string& oError) {
  for (const Move& m : iMoves) {
    MoxMathPoint p;
    // Catches indices that ParseMove lets through because it doesn't know the lattice: 5,0,0 is
    // fine in itself but lies outside a 4x4x4 lattice.
    if (!ioGrid.GetPoint(m.index[0], m.index[1], m.index[2], p)) {
      oError = "--move " + std::to_string(m.index[0]) + "," + std::to_string(m.index[1]) + "," +
               std::to_string(m.index[2]) + " lies outside the lattice";
      return false;
    }
    ioGrid.SetPoint(m.index[0], m.index[1], m.index[2], p + m.shift);
  }
  return true;
}

// The bounds are included, so a vertex lying on a face of the box is deformed. This matters for
// the mesh's own box, whose faces touch the outermost vertices.
bool Inside(const double iParams[3]) {
  return iParams[0] >= 0 && iParams[0] <= 1 && iParams[1] >= 0 && iParams[1] <= 1 && iParams[2] >= 0 && iParams[2] <= 1;
}

// Moves every live vertex inside the box through the lattice.
Outcome Deform(MoxCldPolygon* ioMesh, const MoxCldOrientedBox& iBox, MoxGridOfPoints* iGrid) {
  Outcome outcome;
  MoxRef<MoxCldFFDOper> ffd(new MoxCldFFDOper());
  ffd->SetBox(iBox);
  // Links the operator's numbering to the mesh's. The operator counts the points added from 1
  // while dead mesh vertices are skipped: with live vertices 1, 3 and 4, its point 2 is
  // vertices[1], which is mesh vertex 3.
  std::vector<int> vertices;
  for (int v = 1; v <= ioMesh->GetNbPoints(TRUE); ++v) {
    if (!ioMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    ioMesh->GetPoint(v, p);
    // The count of vertices is still 0 at this return, and the mesh is untouched.
    if (!ffd->AddPoint(p)) return outcome;
    vertices.push_back(v);
  }
  outcome.vertices = static_cast<int>(vertices.size());
  if (!ffd->SetGrid(iGrid)) return outcome;
  MoxRef<MoxToolProgressBar> bar(new MoxToolProgressBar(kName));
  for (int i = 1; i <= ffd->GetNbPoints(); ++i) {
    // The mask makes this true once in 16384 points, which keeps the cost of updating the bar low.
    // A false answer from the bar is a request to stop; the vertices done so far have then already
    // moved, which is why RunDeform writes nothing after an interruption.
    if ((i & 0x3fff) == 0 && !bar->SetProgress(i, ffd->GetNbPoints())) {
      outcome.interrupted = true;
      break;
    }
    double params[3];
    ffd->GetParameters(i, params);
    if (!Inside(params)) {
      ++outcome.outside;
      continue;
    }
    MoxMathPoint before, after;
    // Must be read before SetPoint replaces the position, or the displacement would come out as 0.
    ioMesh->GetPoint(vertices[i - 1], before);
    ffd->GetPoint(i, after);
    ioMesh->SetPoint(vertices[i - 1], after);
    outcome.largestDisplacement = std::max(outcome.largestDisplacement, before.DistanceTo(after));
  }
  bar->Finish();
  // One notification after the loop covers all the moved vertices, and it is also reached when the
  // loop was interrupted.
  ioMesh->NotifyChanged();
  return outcome;
}

std::string Triple(const MoxMathPoint& iPoint) {
  // Nine significant digits take at most 16 characters, as in -1.23456789e-308, so three numbers,
  // two spaces and the final zero need 51.
  char text[96];
  std::snprintf(text, sizeof text, "%.9g %.9g %.9g", iPoint.GetX(), iPoint.GetY(), iPoint.GetZ());
  return text;
}

// Receives the box actually used, whether given or taken from the mesh, so the corners and the
// diagonal show what the lattice was built on. The diagonal gives a scale for judging the largest
// displacement.
void Report(const std::string& iPath, const Request& iRequest, const MoxMathBox& iBox, const Outcome& iOutcome,
            double iMilliseconds, const std::string& iOutput, bool iJson) {
  MoxToolReport report;
  report.Add("file", iPath);
  report.Add("lattice", std::to_string(iRequest.counts[0]) + "x" + std::to_string(iRequest.counts[1]) + "x" +
                            std::to_string(iRequest.counts[2]));
  report.Add("box", std::string(iRequest.hasBox ? "given" : "of the mesh"));
  report.Add("box_min", Triple(iBox.GetMin()));
  report.Add("box_max", Triple(iBox.GetMax()));
  report.Add("twist_degrees", iRequest.twistDegrees);
  report.Add("taper", iRequest.taper);
  report.Add("moves", static_cast<long long>(iRequest.moves.size()));
  report.Add("vertices", static_cast<long long>(iOutcome.vertices));
  report.Add("vertices_outside_box", static_cast<long long>(iOutcome.outside));
  report.Add("largest_displacement", iOutcome.largestDisplacement);
  report.Add("box_diagonal", iBox.GetDiagonal());
  report.Add("time_ms", iMilliseconds);
  if (!iOutput.empty()) report.Add("output", iOutput);
  report.Print(iJson);
}

int RunDeform(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  Request request;
  std::string error;
  if (!ParseRequest(ioArgs, request, error)) return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, path));
  if (!mesh) return 1;
  MoxMathBox box = request.box;
  if (!request.hasBox) mesh->GetBoundingBox(box);
  if (box.IsEmpty()) return MoxToolFail(kName, "the mesh has no vertex");
  const MoxCldOrientedBox oriented(box);

  MoxRef<MoxGridOfPoints> grid(BuildLattice(oriented, request.counts));
  // The lattice has to be complete before Deform passes the vertices through it, and the steps
  // don't commute: elevation first, so that there are layers to taper, then the taper and twist,
  // then the single moves.
  TaperAndTwist(*grid, oriented, request.taper, request.twistDegrees);
  if (!ApplyMoves(*grid, request.moves, error)) return MoxToolFail(kName, error, 2);
  // Times the deformation alone, without loading, building the lattice or saving.
  MoxTimer timer;
  timer.Start();
  const Outcome outcome = Deform(mesh.Get(), oriented, grid.Get());
  timer.Stop();
  if (outcome.interrupted) return MoxToolFail(kName, "interrupted; nothing written", 130);
  if (outcome.vertices == 0)
    return MoxToolFail(kName, "the box is flat (a zero extent): a lattice needs a box with a volume");
  // Saving comes before the report, so a failed save prints no report that names an output file.
  // Without --output the deformation is only measured.
  if (!output.empty() && !MoxToolSaveMesh(kName, output, mesh.Get())) return 1;
  Report(path, request, box, outcome, timer.GetElapsed(), output, json);
  return 0;
}
}  // namespace

MOX_TOOL_COMMAND(Deform, "deform", "free-form deformation through a lattice: twist, taper, move control points",
                 "  moxmesh deform MESH [--output FILE] [--lattice NxNxM] [--box XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX]\n"
                 "                [--twist DEGREES] [--taper FACTOR] [--move I,J,K:DX,DY,DZ]... [--json]\n"
                 "  A lattice on the mesh's box (or --box), raised to NxNxM control points (2 to 20,\n"
                 "  default 4x4x4) by degree elevation. Its layers along z are scaled about the box's\n"
                 "  vertical axis from 1 at the bottom to --taper at the top, turned about it from 0 to\n"
                 "  --twist degrees, then each --move shifts control point (I,J,K), counted from 0.\n"
                 "  Without --twist, --taper or --move: --twist 45. Vertices outside the box stay.",
                 "json", RunDeform, 60);
