// moxmesh render: a PNG picture of a mesh, shaded, from a named direction,
// with its layers drawn on it (curvature colours, hole loops, curve files,
// flagged triangles), by the tool's own software rasteriser.
#include <chrono>
#include <string>

#include "MoxCldPolygon.h"
#include "MoxRasterizer.h"
#include "MoxRef.h"
#include "MoxRenderCamera.h"
#include "MoxRenderImage.h"
#include "MoxToolCommand.h"
#include "MoxToolLayers.h"
#include "MoxToolMesh.h"
#include "MoxToolPicture.h"
#include "MoxToolReport.h"

namespace {
// Draws a mesh file into a PNG and reports what the picture shows. RunRender checks the command
// line before it loads anything, gathers the layers from the mesh, composes them into a scene,
// draws it and writes the file. The report is printed only once the picture is written, and takes
// its counts from the same layers the scene was composed from.
const char* kName = "render";

struct RenderSettings {
  bool json = false;
  std::string path, output, view = "iso";
  // The default size also stands in ParseRender and in the help text; the three have to agree.
  int width = 1600, height = 1200;
  MoxToolLayerChoice layers;
};

// The length must exceed 4, so a bare ".png" is refused, while "a.png" is compared from position
// 1. Only all-lower and all-upper case match; "a.Png" does not.
bool EndsWithPng(const std::string& iPath) {
  return iPath.size() > 4 && (iPath.compare(iPath.size() - 4, 4, ".png") == 0 ||
                              iPath.compare(iPath.size() - 4, 4, ".PNG") == 0);
}

int ParseRender(MoxToolArgs& ioArgs, RenderSettings& oSettings) {
  RenderSettings& s = oSettings;
  s.json = ioArgs.Has("json");
  // --out is accepted as a second name and is used when --output is absent.
  s.output = ioArgs.Get("output", ioArgs.Get("out"));
  s.view = ioArgs.Get("view", "iso");
  std::string error;
  if (!ioArgs.GetInt("width", 1600, s.width, error) || !ioArgs.GetInt("height", 1200, s.height, error))
    return MoxToolFail(kName, error, 2);
  if (const int status = MoxToolParseLayerChoice(kName, ioArgs, s.layers)) return status;
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  s.path = ioArgs.Positional()[0];
  if (s.output.empty() || !EndsWithPng(s.output)) return MoxToolFail(kName, "--output FILE.png is needed", 2);
  if (!MoxRenderCamera::IsView(s.view))
    return MoxToolFail(kName, std::string("--view is one of ") + MoxRenderCamera::ViewNames(), 2);
  // Both ends are allowed: 16 passes and 15 does not. The upper limit keeps a picture to 16384 x
  // 16384, about 268 million pixels.
  if (s.width < 16 || s.width > 16384 || s.height < 16 || s.height > 16384)
    return MoxToolFail(kName, "--width and --height are 16 to 16384 pixels", 2);
  return 0;
}

void Report(const RenderSettings& iSettings, const MoxToolLayers& iLayers, double iSeconds) {
  MoxToolReport report;
  report.Add("file", iSettings.path);
  report.Add("triangles", static_cast<long long>(iLayers.mesh.GetNbTriangles()));
  report.Add("view", iSettings.view);
  report.Add("width", static_cast<long long>(iSettings.width));
  report.Add("height", static_cast<long long>(iSettings.height));
  report.Add("colours", iSettings.layers.colour);
  long long segments = 0, flagged = 0;
  // A segment is two points of three coordinates, six numbers in all, so 18 numbers make 3
  // segments.
  for (const MoxRenderLines& lines : iLayers.lines) segments += static_cast<long long>(lines.xyz.size() / 6);
  // Adds up the layers, so a triangle listed in two of them counts twice.
  for (const MoxToolTriangleLayer& layer : iLayers.triangles) flagged += static_cast<long long>(layer.triangles.size());
  report.Add("line segments", segments);
  report.Add("flagged triangles", flagged);
  report.Add("seconds", iSeconds);
  report.Add("output", iSettings.output);
  report.Print(iSettings.json);
}

int RunRender(MoxToolArgs& ioArgs) {
  RenderSettings settings;
  if (const int status = ParseRender(ioArgs, settings)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, settings.path));
  if (!mesh) return 1;
  MoxToolLayers layers;
  // Fails with 1, unlike the option errors in ParseRender, which give 2.
  if (!MoxToolGatherLayers(kName, mesh.Get(), settings.layers, layers)) return 1;
  // The time covers composing and drawing only, not loading the mesh, gathering the layers or
  // writing the PNG.
  const auto started = std::chrono::steady_clock::now();
  const MoxRenderImage image = MoxToolPicture(MoxToolComposeScene(layers), settings.view, settings.width, settings.height);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::string error;
  // On failure the report is skipped, so printed output means that the file was written.
  if (!MoxWritePng(settings.output, image, error)) return MoxToolFail(kName, error);
  Report(settings, layers, seconds);
  return 0;
}
}  // namespace

// The last string names the options that the usage shows without a value.
MOX_TOOL_COMMAND(Render, "render", "a PNG picture of the mesh from a direction, with holes, curves, triangles",
                 "  moxmesh render MESH --output FILE.png [--view front|back|left|right|top|bottom|iso]\n"
                 "                [--width W] [--height H] [--color mean|gaussian|none] [--holes]\n"
                 "                [--curves CURVES.obj|.ply]... [--triangles LIST.txt]... [--intersections] [--json]\n"
                 "  Shaded with a light at the eye, the whole mesh in frame (orthographic, y up, iso by default,\n"
                 "  1600 x 1200). Hole loops and curve files (as holes, contours, chains write them) are drawn\n"
                 "  in strong colours over the surface; triangles of a list (numbers, as select --list writes)\n"
                 "  and self-intersecting ones in magenta; --color as curvature --color.",
                 "json holes intersections", RunRender, 0);
