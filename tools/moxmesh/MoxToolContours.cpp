// moxmesh contours: the contour lines of a mesh at chosen heights along an
// axis. Each crossed triangle gives one segment (MoxToolPlaneSlicer); the
// library chains them into mesh curves (MoxCldMeshCurveCreator). Reports
// per plane the curves, how many are closed, their points and length.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveCreator.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolPlaneSlicer.h"
#include "MoxToolReport.h"
#include "MoxToolTerminal.h"

namespace {
// Cuts a mesh with parallel planes and measures the curves the cuts leave. RunContours checks the
// options, loads the mesh, builds one slicer for the axis and hands each plane value in turn to
// ContourPlane, which slices, chains the segments and appends the curves to a list shared by the
// planes. Totals gathers times and segment counts across planes, while one PlaneResult per
// finished plane feeds the sums, the table and the JSON array. The curve list owns nothing by
// itself: its objects are written first and released just before the exit status is chosen.
const char* kName = "contours";

struct Options {
  int axis = 2;
  std::vector<double> at;  // absolute plane values, when given
  int count = 10;
  double resolution = 0.0;  // 0: from the mesh's box
  std::string output;
  bool json = false;
};

struct PlaneResult {
  double value = 0.0;
  int segments = 0, curves = 0, closed = 0, points = 0;
  double length = 0.0;
};

struct Totals {
  double sliceSeconds = 0.0, chainSeconds = 0.0;
  long long segments = 0;
};

// The clock is monotonic, so a change of the system time during a run cannot make a span negative.
double Seconds(std::chrono::steady_clock::time_point iSince) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - iSince).count();
}

// Ten significant digits, used for the table and the JSON rows alike. The longest finite result,
// such as -1.234567891e-308, takes 17 characters, so the buffer has room to spare.
std::string Number(double iValue) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", iValue);
  return buffer;
}

// Relies on x, y and z being consecutive characters: "y" gives 1. "X", "xy" and an empty text are
// refused, and oAxis is then left as it was.
bool ParseAxis(const std::string& iText, int& oAxis) {
  if (iText.size() != 1 || iText[0] < 'x' || iText[0] > 'z') return false;
  oAxis = iText[0] - 'x';
  return true;
}

bool ParseValues(const std::vector<std::string>& iTexts, std::vector<double>& oValues, std::string& oError) {
  for (const std::string& text : iTexts) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The first test catches text with no number at all, the second trailing characters as in
    // "1.5mm", and the last "nan", "inf" and values such as 1e999 that overflow to infinity.
    // Values accepted before the bad one stay in oValues.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) {
      oError = "--at expects a number, got '" + text + "'";
      return false;
    }
    oValues.push_back(value);
  }
  return true;
}

// 2 on a usage error, after printing it; 0 otherwise.
int ParseOptions(MoxToolArgs& ioArgs, Options& oOptions) {
  std::string error;
  oOptions.json = ioArgs.Has("json");
  // When both spellings are given --output wins; --out is only its fallback.
  oOptions.output = ioArgs.Get("output", ioArgs.Get("out"));
  // Kept apart because oOptions.count already holds 10 by default, so its value alone cannot show
  // whether the user gave --count. The conflict test with --at needs to know.
  const bool hasCount = ioArgs.Has("count");
  if (!ParseAxis(ioArgs.Get("axis", "z"), oOptions.axis))
    return MoxToolFail(kName, "--axis is x, y or z, not '" + ioArgs.Get("axis") + "'", 2);
  if (!ParseValues(ioArgs.GetAll("at"), oOptions.at, error) ||
      !ioArgs.GetInt("count", oOptions.count, oOptions.count, error) ||
      !ioArgs.GetDouble("resolution", 0.0, oOptions.resolution, error))
    return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  if (hasCount && !oOptions.at.empty()) return MoxToolFail(kName, "give either --at or --count, not both", 2);
  if (oOptions.count < 1 || oOptions.count > 100000) return MoxToolFail(kName, "--count expects 1 to 100000 planes", 2);
  // Has tells an explicit 0, which is refused, from a missing option, whose 0 means a resolution
  // taken from the mesh. The negated comparison also refuses NaN, which "<= 0.0" would let
  // through.
  if (ioArgs.Has("resolution") && !(oOptions.resolution > 0.0))
    return MoxToolFail(kName, "--resolution expects a positive length", 2);
  return 0;
}

// --at as given, else --count planes evenly inside the mesh's extent (none
// on its extreme vertices).
std::vector<double> PlaneValues(const Options& iOptions, const MoxToolPlaneSlicer& iSlicer) {
  if (!iOptions.at.empty()) return iOptions.at;
  std::vector<double> values;
  const double low = iSlicer.GetLow(), high = iSlicer.GetHigh();
  // Dividing by count + 1 leaves a gap at both ends: with low 0, high 10 and 4 planes the values
  // are 2, 4, 6 and 8.
  for (int k = 1; k <= iOptions.count; ++k) values.push_back(low + (high - low) * k / (iOptions.count + 1));
  return values;
}

// Slices and chains one plane and returns its row. The curves made here go to ioCurves, through
// which the caller later releases them; the local list only carries them that far.
PlaneResult ContourPlane(MoxCldPolygon* iMesh, const MoxToolPlaneSlicer& iSlicer, double iValue,
                         MoxListPtrMoxCldMeshCurve& ioCurves, Totals& ioTotals) {
  PlaneResult result;
  result.value = iValue;
  auto started = std::chrono::steady_clock::now();
  MoxRawCollint triangles;
  std::vector<MoxMathPoint> points;
  iSlicer.Slice(iValue, triangles, points);
  std::vector<MoxMathPoint*> segments(static_cast<size_t>(triangles.Size()));
  // The slicer's points come in pairs, two per crossed triangle, so segment 3 starts at points[6]
  // and ends at points[7]. These pointers reach into the vector, which must not grow or go away
  // before CreateMeshCurves has returned.
  for (size_t k = 0; k < segments.size(); ++k) segments[k] = &points[2 * k];
  ioTotals.sliceSeconds += Seconds(started);
  result.segments = triangles.Size();
  // A plane that misses the mesh still yields a row, with its value and zero counts, and its
  // slicing time is already counted. The chaining is never run on an empty set.
  if (result.segments == 0) return result;

  // Restarted so that the chaining time excludes the slicing counted above.
  started = std::chrono::steady_clock::now();
  MoxListPtrMoxCldMeshCurve curves;
  MoxCldMeshCurveCreator creator;
  creator.CreateMeshCurves(iMesh, triangles, segments.data(), result.segments, curves);
  ioTotals.chainSeconds += Seconds(started);
  ioTotals.segments += result.segments;
  const MoxToolCurveStats stats = MoxToolMeasureCurves(curves);
  result.curves = stats.curves;
  result.closed = stats.closed;
  result.points = stats.points;
  result.length = stats.length;
  ioCurves.Append(curves);
  return result;
}

std::string JsonPlane(int iPlane, const PlaneResult& iRow) {
  return "{\"plane\": " + std::to_string(iPlane) + ", \"at\": " + Number(iRow.value) +
         ", \"segments\": " + std::to_string(iRow.segments) + ", \"curves\": " + std::to_string(iRow.curves) +
         ", \"closed\": " + std::to_string(iRow.closed) + ", \"open\": " + std::to_string(iRow.curves - iRow.closed) +
         ", \"points\": " + std::to_string(iRow.points) + ", \"length\": " + Number(iRow.length) + "}";
}

void PrintTable(const std::vector<PlaneResult>& iRows) {
  std::printf("\n%6s %16s %9s %7s %7s %7s %9s %14s\n", "plane", "at", "segments", "curves", "closed", "open",
              "points", "length");
  for (size_t i = 0; i < iRows.size(); ++i) {
    const PlaneResult& r = iRows[i];
    std::printf("%6zu %16s %9d %7d %7d %7d %9d %14s\n", i + 1, Number(r.value).c_str(), r.segments, r.curves,
                r.closed, r.curves - r.closed, r.points, Number(r.length).c_str());
  }
}

void Report(const std::string& iPath, const Options& iOptions, double iResolution, const std::vector<PlaneResult>& iRows,
            const Totals& iTotals, double iSeconds, const std::string& iWritten, bool iInterrupted) {
  // Serves only as an accumulator for curves, closed and length. The segment total comes from
  // Totals instead, and the other fields stay zero.
  PlaneResult sum;
  for (const PlaneResult& r : iRows) {
    sum.curves += r.curves;
    sum.closed += r.closed;
    sum.length += r.length;
  }
  MoxToolReport report;
  report.Add("file", iPath);
  // Turns the index back into the letter ParseAxis read: 2 gives 'z'.
  report.Add("axis", std::string(1, static_cast<char>('x' + iOptions.axis)));
  report.Add("resolution", iResolution);
  report.Add("planes", static_cast<long long>(iRows.size()));
  report.Add("segments", iTotals.segments);
  report.Add("curves", static_cast<long long>(sum.curves));
  report.Add("closed", static_cast<long long>(sum.closed));
  report.Add("open", static_cast<long long>(sum.curves - sum.closed));
  report.Add("length", sum.length);
  report.Add("seconds", iSeconds);
  report.Add("slicing seconds", iTotals.sliceSeconds);
  report.Add("chaining seconds", iTotals.chainSeconds);
  // Guards against dividing by zero when no plane met the mesh. As an example, 0.002 s over 4000
  // segments gives 500 ns.
  report.Add("chaining ns per segment", iTotals.segments ? 1e9 * iTotals.chainSeconds / static_cast<double>(iTotals.segments) : 0.0);
  if (iInterrupted) report.Add("interrupted", std::string("yes"));
  if (!iWritten.empty()) report.Add("curves file", iWritten);
  // The rows have to be in the report before it is printed in JSON mode, whereas the text mode
  // prints them afterwards as a table of their own.
  if (iOptions.json) {
    std::vector<std::string> items;
    for (size_t i = 0; i < iRows.size(); ++i) items.push_back(JsonPlane(static_cast<int>(i) + 1, iRows[i]));
    report.AddJsonArray("plane list", items);
  }
  report.Print(iOptions.json);
  if (!iOptions.json) PrintTable(iRows);
}

// Returns 2 for a usage error, 1 when the mesh cannot be loaded or the curves cannot be written,
// 130 when interrupted and 0 otherwise. An interruption takes precedence over a failed write.
int RunContours(MoxToolArgs& ioArgs) {
  Options options;
  if (const int usage = ParseOptions(ioArgs, options)) return usage;
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> held(MoxToolLoadMesh(kName, path));
  if (!held) return 1;
  MoxCldPolygon* mesh = held.Get();
  // Set on the mesh before any curve is created. The value returned, not the option, is what the
  // report shows, since the option may be 0.
  const double resolution = MoxToolSetCurveResolution(mesh, options.resolution);

  const auto started = std::chrono::steady_clock::now();
  Totals totals;
  // Building the slicer is timed by itself and added to the slicing seconds, so that figure covers
  // more than the Slice calls.
  const auto built = std::chrono::steady_clock::now();
  const MoxToolPlaneSlicer slicer(mesh, options.axis);
  totals.sliceSeconds += Seconds(built);
  const std::vector<double> values = PlaneValues(options, slicer);
  MoxListPtrMoxCldMeshCurve curves;
  std::vector<PlaneResult> rows;
  MoxRef<MoxToolProgressBar> bar(new MoxToolProgressBar(kName));
  bool interrupted = false;
  for (size_t k = 0; k < values.size() && !interrupted; ++k) {
    // Asked before the plane is cut, so a stop never leaves a half-done plane: if it comes at k =
    // 3, rows holds exactly the three planes finished, and their curves are still written and
    // reported.
    interrupted = !bar->SetProgress(static_cast<double>(k), static_cast<double>(values.size()));
    if (!interrupted) rows.push_back(ContourPlane(mesh, slicer, values[k], curves, totals));
  }
  bar->Finish();
  const double seconds = Seconds(started);

  std::string written;
  bool writeFailed = false;
  // Without a curve no file is written, even when --output is given; written then stays empty and
  // Report leaves out the "curves file" entry.
  if (!options.output.empty() && curves.Size() > 0)
    writeFailed = !MoxToolWriteCurves(kName, path, "contours", curves, options.output, &written);
  if (!writeFailed) Report(path, options, resolution, rows, totals, seconds, written, interrupted);
  // Comes after the writing, which still needs the curve objects, and is reached whether or not
  // that writing succeeded.
  MoxCldUtil::ReleaseObjects(curves);
  if (interrupted) {
    std::fprintf(stderr, "moxmesh %s: interrupted after %zu of %zu planes\n", kName, rows.size(), values.size());
    return 130;
  }
  return writeFailed ? 1 : 0;
}
}  // namespace

// The defaults named in this text repeat those in Options (axis 2 is z, count 10) and have to be
// changed together with them.
MOX_TOOL_COMMAND(Contours, "contours", "contour lines at heights along an axis: curves, closed, length per plane (--json)",
                 "  moxmesh contours MESH [--axis x|y|z] [--at V]... [--count N] [--resolution R]\n"
                 "                  [--output CURVES.obj|.ply] [--json]\n"
                 "  Cuts the mesh with planes normal to --axis (default z): at each --at value (repeatable),\n"
                 "  or at --count planes evenly spaced inside the mesh's extent (default 10). Each crossed\n"
                 "  triangle gives one segment; the segments are chained into curves on the mesh. Reports\n"
                 "  per plane the segments, curves (closed and open), points and length. Points are located\n"
                 "  on the mesh within --resolution (default 1e-6 of the box diagonal, printed). The curves\n"
                 "  are written as polylines only where --output (or --out) says. Ctrl-C stops after the\n"
                 "  current plane, reporting and writing the planes done.",
                 "json", RunContours, 6);
