// moxmesh stitch: joins two meshes along their facing holes. Given one mesh,
// cuts it at the median of its triangle centroids along an axis, moves the
// second part away by a gap and stitches the parts back (the demo step).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldBody.h"
#include "MoxCldMeshMeshStitchOper.h"
#include "MoxCldMeshSplitUtil.h"
#include "MoxCldPolygonQal.h"
#include "MoxGeoFactory.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolMeshStats.h"
#include "MoxToolReport.h"
#include "MoxToolTerminal.h"

namespace {
// Handed to the message, load and save helpers as the command's name.
const char* const kCommand = "stitch";

struct Options {
  std::vector<std::string> inputs;
  std::string output;
  bool json = false;
  double tolerance = 0.001;
  // 0, 1 or 2 for x, y or z; used as an index into the shift of LoadInputs.
  int axis = 1;
  double gap = 0.0;
  // nearPoints and nearFlags run in parallel: the flag at a position says whether the point there
  // refers to the first (1) or the second (2) mesh.
  MoxMathSetOfPoints nearPoints;
  MoxRawCollint nearFlags;
};

// "X,Y,Z:1" or "X,Y,Z:2".
bool ParseNear(const std::string& iText, MoxMathPoint& oPoint, int& oFlag) {
  double x = 0, y = 0, z = 0;
  int flag = 0;
  char end = 0;
  // The final %c is there to catch trailing text. "0,0,0:1" fills four fields and passes,
  // "0,0,0:1x" fills five and "0,0:1" only two, so both are refused. The outputs are written only
  // once the whole text is accepted.
  if (std::sscanf(iText.c_str(), "%lf,%lf,%lf:%d%c", &x, &y, &z, &flag, &end) != 4) return false;
  if (flag != 1 && flag != 2) return false;
  oPoint.SetCoord(x, y, z);
  oFlag = flag;
  return true;
}

// Returns 0, or the exit status after the message. The tolerance has to be read before the gap,
// whose default depends on it.
int ReadOptions(MoxToolArgs& ioArgs, Options& oOptions) {
  std::string error;
  oOptions.json = !ioArgs.Get("json").empty();
  // --out is accepted as a second spelling and counts only when --output is absent.
  oOptions.output = ioArgs.Get("output", ioArgs.Get("out"));
  if (!ioArgs.GetDouble("tolerance", 0.001, oOptions.tolerance, error)) return MoxToolFail(kCommand, error, 2);
  // Written as a negation so that a NaN is refused too, since every comparison with NaN is false.
  if (!(oOptions.tolerance > 0.0)) return MoxToolFail(kCommand, "--tolerance must be positive", 2);
  // The default gap stays below the tolerance, 0.0004 for 0.001, so that the shifted cut borders
  // remain within reach of each other.
  if (!ioArgs.GetDouble("gap", 0.4 * oOptions.tolerance, oOptions.gap, error)) return MoxToolFail(kCommand, error, 2);
  const std::string axis = ioArgs.Get("axis", "y");
  if (axis != "x" && axis != "y" && axis != "z") return MoxToolFail(kCommand, "--axis must be x, y or z", 2);
  // The letters are consecutive, so 'y' - 'x' gives 1.
  oOptions.axis = axis[0] - 'x';
  for (const std::string& near : ioArgs.GetAll("near")) {
    MoxMathPoint p;
    int flag = 0;
    if (!ParseNear(near, p, flag)) return MoxToolFail(kCommand, "--near expects X,Y,Z:1 or X,Y,Z:2, got '" + near + "'", 2);
    oOptions.nearPoints.Append(p);
    oOptions.nearFlags.Append(flag);
  }
  if (!MoxToolCheckUnknownOptions(kCommand, ioArgs)) return 2;
  oOptions.inputs = ioArgs.Positional();
  if (oOptions.inputs.empty() || oOptions.inputs.size() > 2) return MoxToolFail(kCommand, "expects one or two mesh files", 2);
  return 0;
}

// The two meshes to stitch: both files, or the two parts of one.
bool LoadInputs(const Options& iOptions, MoxRef<MoxCldPolygon>& oFirst, MoxRef<MoxCldPolygon>& oSecond,
                MoxToolReport& ioReport) {
  oFirst.Reset(MoxToolLoadMesh(kCommand, iOptions.inputs[0]));
  if (!oFirst) return false;
  if (iOptions.inputs.size() == 2) {
    oSecond.Reset(MoxToolLoadMesh(kCommand, iOptions.inputs[1]));
    return static_cast<bool>(oSecond);
  }
  // Raw results of the cut; both are handed to the references below once it has succeeded.
  MoxCldPolygonQal *low = nullptr, *high = nullptr;
  if (!MoxCldMeshSplitUtil::SplitAtMedian(oFirst.Get(), iOptions.axis, low, high)) {
    MoxToolFail(kCommand, "cannot cut '" + iOptions.inputs[0] + "' in two (fewer than 2 triangles)");
    return false;
  }
  double shift[3] = {0, 0, 0};
  // Only the component along the cut moves: axis 1 with gap 0.0004 gives the shift (0, 0.0004, 0).
  shift[iOptions.axis] = iOptions.gap;
  MoxCldMeshSplitUtil::Translate(high, shift[0], shift[1], shift[2]);
  // The uncut mesh is let go here, after the cut has used it. From now on "first" means the low
  // part and "second" the high one, which is also how :1 and :2 of --near apply to a single input.
  oFirst.Reset(low);
  oSecond.Reset(high);
  ioReport.Add("cut along", std::string(1, static_cast<char>('x' + iOptions.axis)));
  ioReport.Add("gap", iOptions.gap);
  return true;
}

// Sums the counts over the given meshes under a common prefix. Before the stitch that is both
// inputs together, afterwards the joined mesh alone, so the two sets of figures compare directly.
void AddCounts(MoxToolReport& ioReport, const std::string& iWhen, const std::vector<MoxCldPolygon*>& iMeshes) {
  long long vertices = 0, triangles = 0, freeEdges = 0, nonManifold = 0;
  for (MoxCldPolygon* mesh : iMeshes) {
    const MoxToolMeshStats stats = MoxToolMeshStats::Compute(mesh);
    vertices += stats.liveVertices;
    triangles += stats.liveTriangles;
    freeEdges += stats.freeEdges;
    nonManifold += stats.nonManifoldEdges;
  }
  ioReport.Add(iWhen + " vertices", vertices);
  ioReport.Add(iWhen + " triangles", triangles);
  ioReport.Add(iWhen + " free edges", freeEdges);
  ioReport.Add(iWhen + " non-manifold edges", nonManifold);
}

// Gives each pair twice, as a text line and as a JSON object. Pair numbers start at 1 in the text.
void AddPairs(MoxToolReport& ioReport, const MoxCldMeshMeshStitchOper& iOper) {
  const auto& pairs = iOper.GetStitchedPairs();
  ioReport.Add("pairs stitched", static_cast<long long>(pairs.size()));
  std::vector<std::string> json;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const auto& p = pairs[k];
    // The point counts include the closing repeat of the first point, so a hole with 5 points has
    // 4 edges.
    ioReport.Add("pair " + std::to_string(k + 1), "main hole " + std::to_string(p.mainHole) + " (" +
                                                      std::to_string(p.mainPoints - 1) + " edges), sub hole " +
                                                      std::to_string(p.subHole) + " (" +
                                                      std::to_string(p.subPoints - 1) + " edges)");
    json.push_back("{\"main hole\": " + std::to_string(p.mainHole) + ", \"main edges\": " +
                   std::to_string(p.mainPoints - 1) + ", \"sub hole\": " + std::to_string(p.subHole) +
                   ", \"sub edges\": " + std::to_string(p.subPoints - 1) + "}");
  }
  ioReport.AddJsonArray("pair list", json);
}

// Prepares the two meshes, runs the operator under a progress bar and reports even when nothing
// was joined. The message and exit status come after the report, with an interruption taking
// precedence over a failed stitch.
int RunStitch(MoxToolArgs& ioArgs) {
  Options options;
  if (const int status = ReadOptions(ioArgs, options)) return status;
  MoxToolReport report;
  MoxRef<MoxCldPolygon> first, second;
  if (!LoadInputs(options, first, second, report)) return 1;
  report.Add("tolerance", options.tolerance);
  AddCounts(report, "before:", {first.Get(), second.Get()});

  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxCldMeshMeshStitchOper> oper(new MoxCldMeshMeshStitchOper(factory.Get()));
  // Without --near the operator gets no hole restriction at all.
  if (options.nearPoints.GetNumberOfPoints() > 0) oper->SetHoles(options.nearPoints, options.nearFlags);
  MoxRef<MoxToolProgressBar> bar(new MoxToolProgressBar("stitching"));
  oper->SetCallback(bar.Get());
  // Only the stitch itself is timed, not loading, counting or saving.
  const auto start = std::chrono::steady_clock::now();
  const bool stitched = oper->Run(first.Get(), second.Get(), options.tolerance) != FALSE;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bar->Finish();
  // The bar is declared after the operator and so destroyed before it; the operator must not keep
  // it as its callback.
  oper->SetCallback(nullptr);
  // Read after the run, because a stop request makes the operator return early and would otherwise
  // look like a plain failure to find a pair.
  const bool interrupted = MoxToolTerminal::InterruptRequested();

  // Starts as null so that the test on result below is meaningful whatever the run achieved.
  MoxCldBody* body = nullptr;
  oper->GetResult(body);
  MoxRef<MoxCldBody> result(body);
  report.Add("main input", static_cast<long long>(oper->GetMainInput()));
  AddPairs(report, *oper);
  report.Add("welds", static_cast<long long>(oper->GetNbWelds()));
  report.Add("new vertices on the main side", static_cast<long long>(oper->GetNbNewMainVertices()));
  report.Add("new vertices on the sub side", static_cast<long long>(oper->GetNbNewSubVertices()));
  report.Add("largest vertex move", oper->GetLargestMove());
  report.Add("sub mesh flipped", std::string(oper->GetOrientation() == -1 ? "yes" : "no"));
  report.Add("seconds", seconds);
  // A plain pointer into the result body, to be used only while result is alive.
  MoxCldPolygon* joined = result ? result->GetFirstPolygon() : nullptr;
  if (joined) AddCounts(report, "after:", {joined});

  bool saved = true;
  // Nothing is written without a joined mesh; saved then stays true and the exit status is decided
  // by the checks below.
  if (joined && !options.output.empty()) {
    saved = MoxToolSaveMesh(kCommand, options.output, joined);
    if (saved) report.Add("written", options.output);
  }
  report.Print(options.json);
  if (interrupted) return MoxToolFail(kCommand, "interrupted, nothing joined", 130);
  if (!stitched) return MoxToolFail(kCommand, "no pair of holes lies within the tolerance; nothing joined");
  return saved ? 0 : 1;
}
}  // namespace

// The defaults for tolerance, gap and axis are repeated here as text and must follow ReadOptions.
MOX_TOOL_COMMAND(Stitch, "stitch", "joins two meshes along their facing holes (--json)",
                 "  moxmesh stitch A B [--tolerance T] [--near X,Y,Z:1|2 ...] [--output FILE] [--json]\n"
                 "  moxmesh stitch MESH [--axis x|y|z] [--gap G] [--tolerance T] [--output FILE] [--json]\n"
                 "  Pairs each closed hole of one mesh with each hole of the other that comes within\n"
                 "  --tolerance (default 0.001), gives every seam point a partner on the other side,\n"
                 "  welds them and merges the smaller mesh into the larger one. --near (repeatable)\n"
                 "  keeps only the holes nearest to the points, of the first (:1) or second (:2) mesh.\n"
                 "  With one mesh: cuts it at the median of its triangle centroids along --axis\n"
                 "  (default y), moves the second part by --gap (default 0.4 x tolerance) and stitches\n"
                 "  the parts back. Reports the pairs, welds, new vertices, the largest vertex move and\n"
                 "  the counts before and after; writes the joined mesh where --output says.",
                 "json", RunStitch, 70);
