// moxmesh loop: chains the polylines of a curve file into one loop. Curves
// with a free end (dangling) are set aside; the others are chained end to
// end. Reports the loop's curves in order with the orientation each is run
// in (1 forwards, -1 backwards), whether the loop closes, and the curves
// left out; --output writes the loop as one polyline.
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCurveFileReader.h"
#include "MoxMathBox.h"
#include "MoxMeshCurveWriter.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurveLoop.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
const char* const kName = "loop";

std::vector<std::string> JsonNumbers(const std::vector<int>& iValues) {
  std::vector<std::string> numbers;
  for (int v : iValues) numbers.push_back(std::to_string(v));
  return numbers;
}

// The status is 2 for a mistake on the command line, 1 for a file that cannot be read or written
// or an output asked for without a loop, and 0 otherwise, even when the chain stays open or curves
// are left out.
int RunLoop(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  double tolerance = 0.0;
  std::string error;
  if (!ioArgs.GetDouble("tolerance", 0.0, tolerance, error)) return MoxToolFail(kName, error, 2);
  // Without --tolerance the 0 read above is a placeholder; the real value comes from the curves
  // once they are loaded.
  const bool relative = !ioArgs.Has("tolerance");
  // Unknown options are those no call has read so far, so every option of the command has to be
  // read before this check.
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one curve file", 2);
  // The negated comparison refuses a NaN along with zero and negative values.
  if (!relative && !(tolerance > 0.0)) return MoxToolFail(kName, "--tolerance must be positive", 2);
  const std::string path = ioArgs.Positional()[0];
  std::vector<MoxMathSetOfPoints> points;
  MoxMeshIOError readError;
  if (!MoxCurveFileReader::Read(path.c_str(), points, readError)) return MoxToolFail(kName, readError.ToString());
  if (relative) {
    MoxMathBox box;
    for (const MoxMathSetOfPoints& curve : points)
      for (int i = 0; i < curve.GetNumberOfPoints(); ++i) box.AddInside(curve[i]);
    // A millionth of the box diagonal: curves spanning a diagonal of 200 are joined within 0.0002.
    // When all points coincide the diagonal gives no scale, and 1e-9 keeps the tolerance above
    // zero.
    tolerance = box.GetDiagonal() > 0.0 ? 1e-6 * box.GetDiagonal() : 1e-9;
  }
  const MoxToolCurveLoop loop = MoxToolChainLoop(points, tolerance);
  // Writing comes before the report, so a failed write ends with the error and no report.
  if (!output.empty()) {
    if (loop.curves.empty()) return MoxToolFail(kName, "no loop: every curve dangles; nothing to write to '" + output + "'");
    MoxMeshIOError writeError;
    if (!MoxMeshCurveWriter::Write(output.c_str(), {loop.polyline}, writeError))
      return MoxToolFail(kName, writeError.ToString());
  }
  MoxToolReport report;
  report.Add("file", path);
  report.Add("curve_count", static_cast<long long>(points.size()));
  report.Add("tolerance", tolerance);
  report.Add("loop_curves", static_cast<long long>(loop.curves.size()));
  report.Add("closed", std::string(loop.closed ? "yes" : "no"));
  report.Add("left_out", static_cast<long long>(loop.rest.size()));
  if (!output.empty()) report.Add("output", output);
  if (json) {
    report.AddJsonArray("loop", JsonNumbers(loop.curves));
    report.AddJsonArray("orientations", JsonNumbers(loop.orientations));
    report.AddJsonArray("left out", JsonNumbers(loop.rest));
  }
  report.Print(json);
  // The JSON report already holds the three lists, and the plain table below would break the JSON
  // text.
  if (json) return 0;
  std::printf("\n%6s %6s %12s\n", "order", "curve", "orientation");
  // curves and orientations run in parallel, one orientation for each curve. The order column
  // counts from 1, while curve numbers are printed as MoxToolChainLoop gives them.
  for (size_t k = 0; k < loop.curves.size(); ++k)
    std::printf("%6zu %6d %12d\n", k + 1, loop.curves[k], loop.orientations[k]);
  if (!loop.rest.empty()) {
    std::printf("\nleft out:");
    for (int c : loop.rest) std::printf(" %d", c);
    std::printf("\n");
  }
  return 0;
}
}  // namespace

MOX_TOOL_COMMAND(Loop, "loop", "chains curves end to end into one loop, dangling curves set aside",
                 "  moxmesh loop CURVES [--tolerance T] [--output FILE.obj|.ply] [--json]\n"
                 "  CURVES holds polylines (OBJ l records, PLY edges, or lines of x y z with blank lines\n"
                 "  between polylines). Curves with an end that meets no other curve within T (default\n"
                 "  1e-6 of the curves' box diagonal) are left out, again and again; the others are\n"
                 "  chained in file order and listed with their orientation (1 forwards, -1 backwards).\n"
                 "  An open chain loses its leading curves until it closes, if it can.",
                 "json", RunLoop, 0);
