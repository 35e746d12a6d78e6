// moxmesh view: one self-contained HTML page of a mesh and its layers (hole
// loops, curves, curvature colours, flagged triangles) with results beside
// it (a decimated or repaired mesh), shown with three.js, the `info` report
// beside the view.
#include <string>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxMeshArrays.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolInfoExtras.h"
#include "MoxToolLayers.h"
#include "MoxToolMesh.h"
#include "MoxToolMeshStats.h"
#include "MoxToolPage.h"
#include "MoxToolReport.h"

namespace {
const char* kName = "view";

struct ViewSettings {
  bool json = false;
  std::string path, output;
  std::vector<std::string> beside;
  MoxToolLayerChoice layers;
};

// The comparison is case-sensitive and needs at least one character before the suffix, so "a.htm"
// passes while ".html" alone and "a.HTML" do not.
bool EndsWithHtml(const std::string& iPath) {
  for (const char* end : {".html", ".htm"}) {
    const std::string e(end);
    if (iPath.size() > e.size() && iPath.compare(iPath.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

// Fills oSettings and returns 0, or returns a non-zero status that RunView hands straight back as
// the exit status. The usage errors detected here give 2, and nothing has been loaded by then.
int ParseView(MoxToolArgs& ioArgs, ViewSettings& oSettings) {
  ViewSettings& s = oSettings;
  s.json = ioArgs.Has("json");
  // --out is only the fallback: when both are given, --output wins.
  s.output = ioArgs.Get("output", ioArgs.Get("out"));
  s.beside = ioArgs.GetAll("beside");
  if (const int status = MoxToolParseLayerChoice(kName, ioArgs, s.layers)) return status;
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  s.path = ioArgs.Positional()[0];
  if (s.output.empty() || !EndsWithHtml(s.output)) return MoxToolFail(kName, "--output PAGE.html is needed", 2);
  return 0;
}

// The report keeps the order of the calls: the file name, then the statistics, then the extras,
// which get the command's arguments as well.
std::string InfoJson(MoxCldPolygon* iMesh, const ViewSettings& iSettings, const MoxToolArgs& iArgs) {
  MoxToolReport info;
  info.Add("file", iSettings.path);
  MoxToolMeshStats::Compute(iMesh).AddTo(info);
  MoxToolAddInfoExtras(iMesh, iArgs, info);
  return info.ToJson();
}

// Every mesh beside the main one, as arrays; false after the message.
bool AddBeside(const ViewSettings& iSettings, MoxToolPage& ioPage) {
  // The meshes join the page in the order of the command line. The first one that fails ends the
  // loop, and RunView then returns before the page is written.
  for (const std::string& path : iSettings.beside) {
    MoxMeshArrays arrays;
    if (!MoxToolLoadArrays(kName, path, arrays)) return false;
    // A file can load and still hold no triangles, as a curve file does. It is refused here with a
    // message, since it would add an empty view to the page.
    if (arrays.GetNbTriangles() == 0) {
      MoxToolFail(kName, path + ": no triangles to show beside the mesh (curve files go with --curves)");
      return false;
    }
    MoxToolLayers layers;
    MoxToolArraysLayers(arrays, layers);
    ioPage.AddMesh(path, layers);
  }
  return true;
}

// Returns the parser's status for bad usage and 1 when an input cannot be loaded or its layers
// gathered. Everything is loaded before the single Write, so a bad input leaves no page behind.
int RunView(MoxToolArgs& ioArgs) {
  ViewSettings settings;
  if (const int status = ParseView(ioArgs, settings)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, settings.path));
  if (!mesh) return 1;
  MoxToolLayers layers;
  if (!MoxToolGatherLayers(kName, mesh.Get(), settings.layers, layers)) return 1;
  MoxToolPage page(settings.path);
  // The main mesh goes in before AddBeside runs, so it comes first on the page. Its path also
  // served to construct the page.
  page.AddMesh(settings.path, layers);
  page.SetInfo(InfoJson(mesh.Get(), settings, ioArgs));
  if (!AddBeside(settings, page)) return 1;
  std::string error;
  if (!page.Write(settings.output, error)) return MoxToolFail(kName, error);

  MoxToolReport report;
  report.Add("file", settings.path);
  // The triangle and layer counts are those of the main mesh alone; the meshes beside it are only
  // counted as files.
  report.Add("triangles", static_cast<long long>(layers.mesh.GetNbTriangles()));
  report.Add("line layers", static_cast<long long>(layers.lines.size()));
  report.Add("triangle layers", static_cast<long long>(layers.triangles.size()));
  report.Add("meshes beside", static_cast<long long>(settings.beside.size()));
  report.Add("output", settings.output);
  report.Print(settings.json);
  return 0;
}
}  // namespace

// The space-separated list near the end names the options that take no value, as FlagsOf in
// main.cpp splits them. A new switch must be added there as well as to the usage text.
MOX_TOOL_COMMAND(View, "view", "one HTML page (three.js, no server) of the mesh, its layers and results beside it",
                 "  moxmesh view MESH --output PAGE.html [--beside RESULT]... [--color mean|gaussian|none] [--holes]\n"
                 "              [--curves CURVES.obj|.ply]... [--triangles LIST.txt]... [--intersections] [--json]\n"
                 "  Writes one self-contained page that any browser opens from disk: the meshes embedded as\n"
                 "  binary arrays, orbit controls (drag, wheel, right-drag), a switch per layer, the info report.\n"
                 "  --beside places a result (a decimated or repaired mesh) next to the input; the layers are\n"
                 "  those of render.",
                 "json holes intersections", RunView, 0);
