// moxmesh floaters: removes the small pieces that float apart from the body
// of a scan (all but the largest, or with --ratio those under R times the
// largest) and prints the pieces kept and removed. --output writes the
// cleaned mesh over only the points still in use; --removed the debris as a
// mesh of its own. Also adds "valid" (no edge with more than two triangles)
// to `info`.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldMeshComponentSplitOper.h"
#include "MoxCldMeshFloaterRemoveOper.h"
#include "MoxCldMeshValidationOper.h"
#include "MoxCldPolygon.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolInfoExtras.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolSubMesh.h"

namespace {
// Splits the mesh into pieces, describes them while they are still whole, lets the remove operator
// work on the mesh in place, then reads back from the mesh which pieces survived. RunFloaters
// drives this order; the Piece records carry the outcome to WriteResults, which turns it into
// triangle lists, and to Report, which prints it. The split made before the removal remains the
// source of triangle numbers to the end, so debris can still be named once it has left the mesh.
// Without --output and --removed the run just reports. A separate entry adds a validity line to
// info.
const char* const kName = "floaters";
const size_t kTableRows = 20;  // removed pieces listed in the table

// The box starts inverted, low at 1e300 and high at -1e300, so the first point folded in replaces
// both ends. kept stays true until RunFloaters has looked at the mesh after the removal.
struct Piece {
  int number = 0, triangles = 0, vertices = 0;
  double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
  bool kept = true;
};

// Triangles, vertices and box of every piece, in piece order.
std::vector<Piece> DescribePieces(const MoxCldPolygon& iMesh, const MoxCldMeshComponentSplitOper& iSplit) {
  // Holds, per vertex number, the last piece that counted it; the extra slot is there because
  // numbers start at 1. Storing the piece number instead of a flag saves clearing the array
  // between pieces, and a vertex where two pieces touch counts once in each: after piece 1 seen[v]
  // is 1, which differs from 2, so piece 2 counts it too.
  std::vector<int> seen(static_cast<size_t>(iMesh.GetNbPoints(TRUE)) + 1, 0);
  std::vector<Piece> pieces;
  for (int i = 1; i <= iSplit.GetNumComponents(); ++i) {
    Piece piece;
    piece.number = i;
    piece.triangles = iSplit.GetComponentSize(i);
    for (int t : iSplit.GetComponent(i)) {
      int c[3];
      iMesh.GetTriangle(t, c);
      for (int v : c) {
        if (seen[v] == i) continue;
        seen[v] = i;
        ++piece.vertices;
        MoxMathPoint p;
        iMesh.GetPoint(v, p);
        const double xyz[3] = {p.GetX(), p.GetY(), p.GetZ()};
        for (int k = 0; k < 3; ++k) {
          piece.low[k] = std::min(piece.low[k], xyz[k]);
          piece.high[k] = std::max(piece.high[k], xyz[k]);
        }
      }
    }
    pieces.push_back(piece);
  }
  return pieces;
}

// Nine significant digits are enough to give back a single-precision coordinate exactly. Three
// ints and six such numbers fit in the 320 bytes; a longer format needs a larger buffer, since
// snprintf cuts the text without an error.
std::string PieceJson(const Piece& iPiece) {
  char text[320];
  std::snprintf(text, sizeof text,
                "{\"piece\": %d, \"triangles\": %d, \"vertices\": %d, \"box\": [%.9g, %.9g, %.9g, %.9g, %.9g, %.9g]}",
                iPiece.number, iPiece.triangles, iPiece.vertices, iPiece.low[0], iPiece.low[1], iPiece.low[2],
                iPiece.high[0], iPiece.high[1], iPiece.high[2]);
  return text;
}

void PrintTable(const std::vector<Piece>& iPieces) {
  std::printf("\n  %-8s %7s %10s %9s  %s\n", "", "piece", "triangles", "vertices", "box");
  size_t removedShown = 0, removed = 0;
  for (const Piece& piece : iPieces) {
    // The counter goes up for removed pieces alone, as && stops early for kept ones, which are
    // therefore printed however many there are. With 25 removed pieces, removed ends at 25 and
    // removedShown at 20, and the closing line speaks of 5 more.
    if (!piece.kept && ++removed > kTableRows) continue;
    removedShown += piece.kept ? 0 : 1;
    std::printf("  %-8s %7d %10d %9d  (%.4g, %.4g, %.4g) - (%.4g, %.4g, %.4g)\n", piece.kept ? "kept" : "removed",
                piece.number, piece.triangles, piece.vertices, piece.low[0], piece.low[1], piece.low[2], piece.high[0],
                piece.high[1], piece.high[2]);
  }
  if (removed > removedShown) std::printf("  ... and %zu more removed pieces (--json lists all)\n", removed - removedShown);
}

void Report(const std::string& iPath, const std::vector<Piece>& iPieces, int iOrphans, double iSeconds, bool iJson) {
  MoxToolReport report;
  long long keptTriangles = 0, removedTriangles = 0, removedPieces = 0;
  std::vector<std::string> kept, removed;
  for (const Piece& piece : iPieces) {
    (piece.kept ? kept : removed).push_back(PieceJson(piece));
    (piece.kept ? keptTriangles : removedTriangles) += piece.triangles;
    removedPieces += piece.kept ? 0 : 1;
  }
  report.Add("file", iPath);
  report.Add("pieces", static_cast<long long>(iPieces.size()));
  report.Add("pieces removed", removedPieces);
  report.Add("triangles kept", keptTriangles);
  report.Add("triangles removed", removedTriangles);
  report.Add("points orphaned", static_cast<long long>(iOrphans));
  report.Add("seconds", iSeconds);
  if (iJson) {
    report.AddJsonArray("kept", kept);
    report.AddJsonArray("removed", removed);
  }
  report.Print(iJson);
  if (!iJson) PrintTable(iPieces);
}

int CountOrphans(const MoxCldPolygon& iMesh) {
  int orphans = 0;
  // Runs on the mesh after the removal and subtracts nothing, so a point that no triangle used
  // from the start counts as well.
  for (int v = 1; v <= iMesh.GetNbPoints(TRUE); ++v)
    if (iMesh.GetPointIndex(v) && !iMesh.IsAVertex(v)) ++orphans;
  return orphans;
}

bool WriteResults(const std::string& iOutput, const std::string& iRemoved, MoxCldPolygon* iMesh,
                  const MoxCldMeshComponentSplitOper& iSplit, const std::vector<Piece>& iPieces,
                  const std::vector<int>& iCornersBefore) {
  MoxRawCollint kept, debris;
  for (const Piece& piece : iPieces) (piece.kept ? kept : debris).Append(iSplit.GetComponent(piece.number));
  bool saved = true;
  if (!iOutput.empty()) saved = MoxToolSaveArrays(kName, iOutput, MoxToolSubMeshArrays(*iMesh, kept));
  // The debris triangles have left the mesh by now, so their corners come from the snapshot made
  // before the removal. A failed --output write skips this file.
  if (!iRemoved.empty() && saved)
    saved = MoxToolSaveArrays(kName, iRemoved, MoxToolSubMeshArrays(*iMesh, debris, nullptr, &iCornersBefore));
  return saved;
}

int RunFloaters(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const bool byRatio = ioArgs.Has("ratio");
  const std::string output = ioArgs.Get("output"), removedPath = ioArgs.Get("removed");
  double ratio = 0.0;
  std::string error;
  if (!ioArgs.GetDouble("ratio", 0.0, ratio, error)) return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  // The range is tested in negated form so that a NaN, for which both comparisons are false, is
  // refused too.
  if (byRatio && !(ratio >= 0.0 && ratio <= 1.0)) return MoxToolFail(kName, "--ratio is between 0 and 1", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, path));
  if (!mesh) return 1;

  MoxRef<MoxCldMeshComponentSplitOper> split(new MoxCldMeshComponentSplitOper());
  if (!split->Run(mesh.Get())) return MoxToolFail(kName, "the mesh has no triangle");
  // Has to come before the removal, because it reads the corners and points of pieces that are
  // about to go.
  std::vector<Piece> pieces = DescribePieces(*mesh, *split);
  // Last chance to copy the corners; the copy is skipped when --removed is absent, as WriteResults
  // then leaves it unread.
  const std::vector<int> cornersBefore = removedPath.empty() ? std::vector<int>() : MoxToolCornerSnapshot(*mesh);
  // The reported seconds cover the removal operator alone, not loading, splitting or writing.
  const auto start = std::chrono::steady_clock::now();
  MoxRef<MoxCldMeshFloaterRemoveOper> floaters(new MoxCldMeshFloaterRemoveOper(mesh.Get()));
  const MoxBoolean done = byRatio ? floaters->Run(ratio) : floaters->Run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!done) return MoxToolFail(kName, "a piece could not be removed; nothing written");
  mesh->NotifyChanged();
  // One triangle answers for its whole piece, which holds as long as the operator removes pieces
  // entire. The numbers come from the split made earlier, so the removal must not renumber
  // triangles.
  for (Piece& piece : pieces) piece.kept = mesh->IsTriangleValid(split->GetComponent(piece.number)[1]) != FALSE;

  const bool saved = WriteResults(output, removedPath, mesh.Get(), *split, pieces, cornersBefore);
  // Printed even when a file could not be saved; the failure then shows in the exit status.
  Report(path, pieces, CountOrphans(*mesh), seconds, json);
  return saved ? 0 : 1;
}

void AddValidityToInfo(MoxCldPolygon* iMesh, const MoxToolArgs&, MoxToolReport& ioReport) {
  MoxRef<MoxCldMeshValidationOper> validation(new MoxCldMeshValidationOper());
  ioReport.Add("valid", std::string(validation->Run(iMesh) ? "yes" : "no (edges with more than two triangles)"));
}
}  // namespace

// The string before RunFloaters names json, the one option read through Has alone; options that
// carry a value, such as ratio, are not in it.
MOX_TOOL_COMMAND(Floaters, "floaters", "removes the small pieces floating apart from the body of a scan",
                 "  moxmesh floaters MESH [--ratio R] [--output FILE] [--removed FILE] [--json]\n"
                 "  Pieces are joined through shared edges. Without --ratio every piece but the largest\n"
                 "  goes (the first of equal largest ones stays); with it, every piece of fewer than R\n"
                 "  times the largest's triangles. Prints the pieces kept and removed (triangles, vertices,\n"
                 "  box). --output writes the cleaned mesh over the points still in use, --removed the\n"
                 "  debris as a mesh of its own.",
                 "json", RunFloaters, 8);
MOX_TOOL_INFO_EXTRA(Validity, 15, AddValidityToInfo);
