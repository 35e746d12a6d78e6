// moxmesh components: splits a mesh into its edge-connected pieces and
// reports how many there are, the largest sizes and the single triangles.
// --output writes the mesh with a colour per piece (and, in PLY, the piece
// number as a vertex property); --keep-largest writes only the largest piece.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "MoxCldMeshComponentSplitOper.h"
#include "MoxCldPolygon.h"
#include "MoxMeshArrays.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolSubMesh.h"
#include "MoxToolTerminal.h"

namespace {
const char* const kName = "components";
const int kListed = 10;  // largest sizes listed

// Component of each point number (0 for points no triangle uses): that of
// the first component that uses it.
std::vector<int> VertexComponents(const MoxCldPolygon& iMesh, const MoxCldMeshComponentSplitOper& iSplit) {
  // One entry more than there are points, so that the point numbers, which start at 1, index it
  // directly. Entry 0 is unused.
  std::vector<int> component(static_cast<size_t>(iMesh.GetNbPoints(TRUE)) + 1, 0);
  for (int i = 1; i <= iSplit.GetNumComponents(); ++i)
    for (int t : iSplit.GetComponent(i)) {
      int c[3];
      iMesh.GetTriangle(t, c);
      // Pieces are joined through edges, so two of them may still meet at a single point. That
      // point keeps the lower piece number, as the pieces are visited in ascending order.
      for (int v : c)
        if (!component[v]) component[v] = i;
    }
  return component;
}

// Well-separated hues by the golden angle; grey for no component.
void ComponentColour(int iComponent, uint8_t oRgb[3]) {
  if (iComponent == 0) {
    oRgb[0] = oRgb[1] = oRgb[2] = 128;
    return;
  }
  // Piece 1 gives 0.618 * 6 = 3.708, so sector 3 and f = 0.708. Then down = 230 - 170 * 0.708,
  // about 110, and the colour is the blue (60, 110, 230).
  const double hue = std::fmod(iComponent * 0.6180339887498949, 1.0) * 6.0;
  const int sector = static_cast<int>(hue);
  const double f = hue - sector;
  const double v = 230.0, low = 60.0;
  const double up = low + (v - low) * f, down = v - (v - low) * f;
  // One row per sixth of the colour circle, from red through green and blue back to red.
  // Neighbouring rows agree where they meet, so the hue has no jump there.
  const double rgb[6][3] = {{v, up, low}, {down, v, low}, {low, v, up}, {low, down, v}, {up, low, v}, {v, low, down}};
  for (int k = 0; k < 3; ++k) oRgb[k] = static_cast<uint8_t>(std::lround(rgb[sector % 6][k]));
}

// Colours and the "component" property for the points listed (point k of the
// written mesh is iPoints[k - 1]).
MoxMeshWriteOptions ComponentOptions(const std::vector<int>& iComponentOfPoint, const std::vector<int>& iPoints) {
  MoxMeshWriteOptions options;
  MoxMeshVertexProperty property;
  property.name = "component";
  // Sized before the loop, because ComponentColour writes three bytes in place for each point.
  options.rgb.resize(3 * iPoints.size());
  for (size_t k = 0; k < iPoints.size(); ++k) {
    // iPoints holds the point numbers of the loaded mesh, so the piece is looked up by the old
    // number and stored at the new position k.
    const int component = iComponentOfPoint[iPoints[k]];
    ComponentColour(component, &options.rgb[3 * k]);
    property.values.push_back(static_cast<float>(component));
  }
  options.properties.push_back(property);
  return options;
}

bool IsPly(const std::string& iPath) {
  const auto dot = iPath.find(".ply");
  // In "a.ply" the dot is at 1 and 1 + 4 is the length, 5. In "a.ply.gz" the seven characters from
  // the dot are compared instead.
  return dot != std::string::npos && (dot + 4 == iPath.size() || iPath.compare(dot, 7, ".ply.gz") == 0);
}

// The first of the largest components (1-based), 0 when there is none.
int LargestComponent(const MoxCldMeshComponentSplitOper& iSplit) {
  int best = 0;
  // The strict comparison keeps the first of equal sizes: for sizes 4, 9, 9 the answer is 2.
  for (int i = 1; i <= iSplit.GetNumComponents(); ++i)
    if (!best || iSplit.GetComponentSize(i) > iSplit.GetComponentSize(best)) best = i;
  return best;
}

// Both outputs share one colouring step, driven by points, which lists for each written point its
// number in the loaded mesh.
bool WriteOutput(const std::string& iPath, MoxCldPolygon* iMesh, const MoxCldMeshComponentSplitOper& iSplit,
                 bool iKeepLargest) {
  // Worked out on the whole mesh, before the points of the largest piece are renumbered, so that
  // piece keeps the number and colour it has in the full output.
  const std::vector<int> components = VertexComponents(*iMesh, iSplit);
  std::vector<int> points;
  MoxMeshArrays arrays;
  if (iKeepLargest) {
    arrays = MoxToolSubMeshArrays(*iMesh, iSplit.GetComponent(LargestComponent(iSplit)), &points);
  } else {
    // The whole mesh is written with its own numbering, so the list is simply 1, 2, 3 and so on.
    for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) points.push_back(v);
  }
  MoxMeshWriteOptions options = ComponentOptions(components, points);
  if (!IsPly(iPath)) options.properties.clear();  // colours only outside PLY
  return iKeepLargest ? MoxToolSaveArrays(kName, iPath, arrays, &options)
                      : MoxToolSaveMesh(kName, iPath, iMesh, &options);
}

void Report(const std::string& iPath, const MoxCldPolygon& iMesh, const MoxCldMeshComponentSplitOper& iSplit,
            double iSeconds, bool iJson) {
  std::vector<int> sizes;
  for (int i = 1; i <= iSplit.GetNumComponents(); ++i) sizes.push_back(iSplit.GetComponentSize(i));
  // A sorted copy is made for the listing, while sizes stays in piece order.
  std::vector<int> sorted = sizes;
  // Sorting through reverse iterators puts the largest size first.
  std::sort(sorted.rbegin(), sorted.rend());
  MoxToolReport report;
  report.Add("file", iPath);
  report.Add("triangles", static_cast<long long>(iMesh.GetNbTriangles(FALSE)));
  report.Add("components", static_cast<long long>(sizes.size()));
  report.Add("largest", static_cast<long long>(sorted.empty() ? 0 : sorted.front()));
  report.Add("largest component", static_cast<long long>(LargestComponent(iSplit)));
  report.Add("single triangles", static_cast<long long>(std::count(sizes.begin(), sizes.end(), 1)));
  std::string text;
  std::vector<std::string> json;
  // At most kListed sizes are gathered, once as text and once as JSON items. With 12 pieces the
  // text shows ten sizes and then " ...", since sorted is longer than the list.
  for (size_t i = 0; i < sorted.size() && i < static_cast<size_t>(kListed); ++i) {
    text += (i ? " " : "") + std::to_string(sorted[i]);
    json.push_back(std::to_string(sorted[i]));
  }
  // JSON gets its array even when there is no size to list; the text report leaves the entry out.
  if (iJson) {
    report.AddJsonArray("largest sizes", json);
  } else if (!text.empty()) {
    report.Add("largest sizes", text + (sorted.size() > json.size() ? " ..." : ""));
  }
  report.Add("seconds", iSeconds);
  report.Print(iJson);
}

int RunComponents(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const bool keepLargest = ioArgs.Has("keep-largest");
  const std::string output = ioArgs.Get("output");
  // Comes after the three options above have been read, since reading an option is what makes it
  // known.
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  if (keepLargest && output.empty()) return MoxToolFail(kName, "--keep-largest needs --output FILE", 2);
  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, path));
  if (!mesh) return 1;

  MoxRef<MoxCldMeshComponentSplitOper> split(new MoxCldMeshComponentSplitOper());
  MoxRef<MoxToolProgressBar> bar(new MoxToolProgressBar("components"));
  split->SetCallback(bar.Get());
  // A steady clock only moves forward, so a change of the system time can't distort the measure.
  // The time spent in the progress callback is included.
  const auto start = std::chrono::steady_clock::now();
  const MoxBoolean done = split->Run(mesh.Get());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bar->Finish();
  // bar is declared after split and so goes first on return; the callback is detached while the
  // bar still exists.
  split->SetCallback(nullptr);
  // Tested before done, so that a split stopped by Ctrl-C is not reported as a mesh without
  // triangles. 130 is the shell's usual code for that signal, 128 + 2.
  if (MoxToolTerminal::InterruptRequested()) return MoxToolFail(kName, "interrupted; nothing written", 130);
  if (!done) return MoxToolFail(kName, "the mesh has no triangle");

  bool saved = true;
  if (!output.empty()) saved = WriteOutput(output, mesh.Get(), *split, keepLargest);
  // The report is printed even when the output could not be saved; only the exit code tells the
  // two apart.
  Report(path, *mesh, *split, seconds, json);
  return saved ? 0 : 1;
}
}  // namespace

// keep-largest is listed as a flag, so in "--keep-largest mesh.ply" the file name stays a
// positional argument.
MOX_TOOL_COMMAND(Components, "components", "edge-connected pieces: count, largest sizes, single triangles",
                 "  moxmesh components MESH [--output FILE [--keep-largest]] [--json]\n"
                 "  Pieces are joined through shared edges (an edge with more than two triangles joins\n"
                 "  them all). --output writes the mesh with a colour per piece (and, in PLY, its piece\n"
                 "  number as the vertex property 'component'); with --keep-largest only the largest\n"
                 "  piece, over the points it uses. Ctrl-C stops the split; nothing is written.",
                 "json keep-largest", RunComponents, 6);
