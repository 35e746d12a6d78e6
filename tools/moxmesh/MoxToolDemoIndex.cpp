/*
 * Turns the demo's result files into one web page with a PNG picture per result. The input mesh is
 * loaded first, because its layers are the ground on which curve results are drawn. Each step's
 * file is then read back and handled by its content: triangles become a view of their own,
 * anything else is added as curves to the input's layers. Those layers gather curves from step to
 * step, so the input view can be put on the page only after the last one. The first error is
 * printed where it happens and ends the work with false.
 */
#include "MoxToolDemoIndex.h"

#include <sys/stat.h>

#include <cstdio>

#include "MoxCldPolygon.h"
#include "MoxMeshArrays.h"
#include "MoxRef.h"
#include "MoxToolArgs.h"
#include "MoxToolLayers.h"
#include "MoxToolMesh.h"
#include "MoxToolMeshStats.h"
#include "MoxToolPage.h"
#include "MoxToolPicture.h"
#include "MoxToolReport.h"

namespace {
const char* kName = "demo";
const int kWidth = 640, kHeight = 480;

// Demands a regular file, so a folder that happens to be named like a result does not count as
// one.
bool Exists(const std::string& iPath) {
  struct stat info {};
  return stat(iPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Prints the error itself, so callers just pass the false on.
bool SavePicture(const MoxRenderScene& iScene, const std::string& iPath) {
  std::string error;
  if (MoxWritePng(iPath, MoxToolPicture(iScene, "iso", kWidth, kHeight), error)) return true;
  MoxToolFail(kName, error);
  return false;
}

// The input with its holes, and its info report.
bool AddInput(const std::string& iFolder, const std::string& iInput, MoxToolLayers& oLayers, MoxToolPage& ioPage) {
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, iInput));
  if (!mesh) return false;
  MoxToolLayerChoice choice;
  choice.holes = true;
  if (!MoxToolGatherLayers(kName, mesh.Get(), choice, oLayers)) return false;
  MoxToolReport info;
  info.Add("file", iInput);
  MoxToolMeshStats::Compute(mesh.Get()).AddTo(info);
  ioPage.SetInfo(info.ToJson());
  ioPage.AddPicture("input.png", "the input, its holes in red");
  return SavePicture(MoxToolComposeScene(oLayers), iFolder + "/input.png");
}

// A step's result: a mesh goes beside the input, curves onto it.
bool AddStep(const std::string& iFolder, const std::string& iStep, MoxToolLayers& ioInput, MoxToolPage& ioPage) {
  // result is a full path for loading, while picture stays a bare file name because the page lies
  // in the same folder as the pictures.
  const std::string result = iFolder + "/" + iStep + ".ply", picture = iStep + ".png";
  MoxMeshArrays arrays;
  if (!MoxToolLoadArrays(kName, result, arrays)) return false;
  // The content decides, not the command's name: one triangle is enough to treat the file as a
  // mesh.
  if (arrays.GetNbTriangles() > 0) {
    MoxToolLayers layers;
    MoxToolArraysLayers(arrays, layers);
    ioPage.AddMesh("moxmesh " + iStep, layers);
    ioPage.AddPicture(picture, "moxmesh " + iStep);
    return SavePicture(MoxToolComposeScene(layers), iFolder + "/" + picture);
  }
  // The new layer is added at the end of ioInput.lines, which is why back() is this step's curve.
  // It stays there for the input view and for later steps.
  if (!MoxToolAddCurveLayer(kName, result, ioInput)) return false;
  ioInput.lines.back().name = "moxmesh " + iStep;
  // The picture shows this step's curves alone: the copy's lines are cut down to the newest one,
  // while ioInput keeps them all. If ioInput holds three line layers by now, the copy holds one.
  MoxToolLayers curves = ioInput;
  curves.lines.assign(1, ioInput.lines.back());
  ioPage.AddPicture(picture, "moxmesh " + iStep + " (curves on the input)");
  return SavePicture(MoxToolComposeScene(curves), iFolder + "/" + picture);
}
}  // namespace

bool MoxToolWriteDemoIndex(const std::string& iFolder, const std::string& iInput,
                           const std::vector<std::string>& iSteps) {
  MoxToolPage page("moxmesh demo: " + iInput);
  MoxToolLayers input;
  if (!AddInput(iFolder, iInput, input, page)) return false;
  // A step without a result file is passed over, but a file that exists and cannot be loaded or
  // drawn ends the index before index.html is written.
  for (const std::string& step : iSteps)
    if (Exists(iFolder + "/" + step + ".ply") && !AddStep(iFolder, step, input, page)) return false;
  // The input goes first, with the curves of every step on it.
  page.PutFirst("input " + iInput, input);
  std::string error;
  if (!page.Write(iFolder + "/index.html", error)) {
    MoxToolFail(kName, error);
    return false;
  }
  std::printf("demo: index.html, the pictures and views of every step, in %s/\n", iFolder.c_str());
  return true;
}
