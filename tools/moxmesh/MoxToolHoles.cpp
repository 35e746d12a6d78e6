// moxmesh holes: the holes (closed chains of free edges) of a mesh, each
// with its number of edges, perimeter and bounding box, as a table or as
// JSON, and the hole curves written as polylines where --output says. Also the
// "holes (extraction)" line of `info`, beside the mesh's own loop count.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathBox.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolInfoExtras.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
// The holes of the mesh, one reference each.
struct Holes {
  // Filled by the constructor. Each entry carries a reference that the destructor gives back, so a
  // pointer taken from this list must not be used after the Holes object is gone.
  MoxListPtrMoxCldMeshCurve curves;
  explicit Holes(MoxCldPolygon* iMesh) {
    MoxRef<MoxCldHolesExtractOper> extract(new MoxCldHolesExtractOper);
    extract->Run(iMesh, curves);
  }
  // The list does not release its curves itself, hence the loop. It runs on each way out of the
  // scope, so the users of Holes need no cleanup of their own.
  ~Holes() {
    for (MoxCldMeshCurve* curve : curves) curve->Release();
  }
};

// Plain values copied out of a curve, so the table and the JSON rows are built without going back
// to it.
struct HoleRow {
  int edges;
  double perimeter;
  MoxMathBox box;
};

HoleRow Describe(const MoxCldMeshCurve& iHole) {
  // A closed curve repeats its first point at the end, which is why one is taken off: a triangular
  // hole has 4 points and 3 edges.
  HoleRow row{iHole.GetNumPoints() - 1, iHole.GetLength(), MoxMathBox()};
  iHole.GetBox(row.box);
  return row;
}

// Shared by table and JSON, so both show the same rounding to six significant digits: 1234567
// becomes 1.23457e+06. The longest such text, as in -1.23457e-308, is 13 characters and fits the
// buffer easily.
std::string Number(double iValue) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", iValue);
  return buffer;
}

std::string JsonTriple(double iX, double iY, double iZ) {
  return "[" + Number(iX) + ", " + Number(iY) + ", " + Number(iZ) + "]";
}

// iHole is the number shown to the user, counted from 1; the caller adds the one.
std::string JsonRow(int iHole, const HoleRow& iRow) {
  return "{\"hole\": " + std::to_string(iHole) + ", \"edges\": " + std::to_string(iRow.edges) +
         ", \"perimeter\": " + Number(iRow.perimeter) + ", \"box min\": " +
         JsonTriple(iRow.box.GetXMin(), iRow.box.GetYMin(), iRow.box.GetZMin()) +
         ", \"box max\": " + JsonTriple(iRow.box.GetXMax(), iRow.box.GetYMax(), iRow.box.GetZMax()) + "}";
}

void PrintTable(const std::vector<HoleRow>& iRows) {
  // A mesh without holes gets no header either.
  if (iRows.empty()) return;
  std::printf("\n%6s %8s %12s   %-36s %s\n", "hole", "edges", "perimeter", "box min", "box max");
  for (size_t i = 0; i < iRows.size(); ++i) {
    const HoleRow& r = iRows[i];
    const std::string low = Number(r.box.GetXMin()) + " " + Number(r.box.GetYMin()) + " " + Number(r.box.GetZMin());
    const std::string high = Number(r.box.GetXMax()) + " " + Number(r.box.GetYMax()) + " " + Number(r.box.GetZMax());
    // The widths repeat those of the header and must change together with them. They are minimums:
    // a box text longer than 36 characters pushes the last column to the right and is not cut. The
    // number i + 1 agrees with the one in the JSON list.
    std::printf("%6zu %8d %12s   %-36s %s\n", i + 1, r.edges, Number(r.perimeter).c_str(), low.c_str(), high.c_str());
  }
}

int RunHoles(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  if (!MoxToolCheckUnknownOptions("holes", ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail("holes", "expects one mesh file", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh("holes", path));
  if (!mesh) return 1;

  const auto started = std::chrono::steady_clock::now();
  // Becomes the exit status. It outlives the block below, where a failed curve file sets it to 1
  // while the report is still printed.
  int bad = 0;
  {
    // The extraction happens in this constructor, between the two clock readings, so describing
    // and writing the holes are not in the seconds. The block ends the life of the curves while
    // the mesh they were taken from is still held.
    const Holes holes(mesh.Get());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::vector<HoleRow> rows;
    long long edges = 0;
    for (MoxCldMeshCurve* hole : holes.curves) {
      rows.push_back(Describe(*hole));
      // Sums edges over the holes, so a hole of 3 edges and one of 5 give 8.
      edges += rows.back().edges;
    }
    // Only where --output says; a curve file needs at least one point, so a
    // mesh without holes writes none.
    std::string written;
    // The tests run from left to right, so the writer is called just when there is a path and at
    // least one hole. It fills written, and an empty written keeps the "curves" line out of the
    // report.
    if (!output.empty() && !rows.empty() && !MoxToolWriteCurves("holes", path, "holes", holes.curves, output, &written)) bad = 1;

    MoxToolReport report;
    report.Add("file", path);
    report.Add("triangles", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
    report.Add("holes", static_cast<long long>(rows.size()));
    report.Add("free edges on holes", edges);
    report.Add("seconds", seconds);
    if (!written.empty()) report.Add("curves", written);
    if (json) {
      std::vector<std::string> items;
      items.reserve(rows.size());
      for (size_t i = 0; i < rows.size(); ++i) items.push_back(JsonRow(static_cast<int>(i) + 1, rows[i]));
      report.AddJsonArray("hole list", items);
    }
    report.Print(json);
    if (!json) PrintTable(rows);
  }
  return bad;
}

// Runs a full extraction for this one count and releases the curves on return.
void AddHolesToInfo(MoxCldPolygon* iMesh, const MoxToolArgs&, MoxToolReport& ioReport) {
  const Holes holes(iMesh);
  ioReport.Add("holes (extraction: a vertex where several fans meet is passed once per fan)",
               static_cast<long long>(holes.curves.Size()));
}
}  // namespace

MOX_TOOL_COMMAND(Holes, "holes", "the holes of a mesh: edges, perimeter, box; curves to --output (--json)",
                 "  moxmesh holes MESH [--json] [--output CURVES.obj|.ply]\n"
                 "  Walks every closed chain of free edges (edges with one triangle), from the lowest\n"
                 "  triangle on it, in the direction the edges have in their triangles. Lists each hole\n"
                 "  with its number of edges, its perimeter and its bounding box, and writes the hole\n"
                 "  curves as polylines to --output (nothing is written without it, nor for a mesh\n"
                 "  without holes). A vertex where several fans\n"
                 "  meet is passed once per fan. Chains that do not close (damaged meshes) are left out.",
                 "json", RunHoles, 5);
MOX_TOOL_INFO_EXTRA(Holes, 20, AddHolesToInfo);
