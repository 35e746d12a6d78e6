// moxmesh chains: chains of curves that touch end to end. The curves are the
// polylines of a curve file, or the free edges of a mesh (each a two-point
// curve); from a seed curve (or from every curve not yet taken, --all) the
// chain selection gathers every curve connected to it. Each chain is listed
// with its curves and whether it closes, and written as polylines.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MoxCldCurveChainUtil.h"
#include "MoxCldCurveEndGrid.h"
#include "MoxCldPolygon.h"
#include "MoxGeoFactory.h"
#include "MoxMathBox.h"
#include "MoxMeshCurveWriter.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
const char* kName = "chains";

// The input curves as point lists, and the box that sets the default tolerance.
struct Curves {
  std::vector<MoxMathSetOfPoints> points;
  MoxMathBox box;
  std::string source;  // "polylines" or "free edges"
};

struct Chain {
  std::vector<int> curves;  // 0-based, the seed first, then in order of selection
  bool closed = false;
  std::vector<MoxMathSetOfPoints> polylines;
};

bool FreeEdgesOf(const std::string& iPath, Curves& oCurves) {
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, iPath));
  if (!mesh) return false;
  int* pairs = nullptr;
  int n = 0;
  mesh->GetFreeEdges(pairs, n, FALSE);
  for (int e = 0; e < n; ++e) {
    MoxMathSetOfPoints edge(2);
    mesh->GetPoint(pairs[2 * e], edge[0]);
    mesh->GetPoint(pairs[2 * e + 1], edge[1]);
    oCurves.points.push_back(edge);
  }
  std::free(pairs);
  mesh->GetBoundingBox(oCurves.box);
  oCurves.source = "free edges";
  return true;
}

// The polylines of iPath, or the free edges of the mesh it holds when it has none.
bool CurvesOf(const std::string& iPath, Curves& oCurves) {
  MoxMeshArrays arrays;
  MoxMeshIOError error;
  if (!MoxMeshReader::ReadArrays(iPath.c_str(), arrays, error)) {
    MoxToolFail(kName, error.ToString());
    return false;
  }
  if (arrays.polylines.empty()) return FreeEdgesOf(iPath, oCurves);
  for (const std::vector<int>& line : arrays.polylines) {
    MoxMathSetOfPoints points;
    for (int v : line) points.Append(MoxMathPoint(&arrays.xyz[3 * (v - 1)]));
    if (points.GetNumberOfPoints() == 0) continue;
    for (int i = 0; i < points.GetNumberOfPoints(); ++i) oCurves.box.AddInside(points[i]);
    oCurves.points.push_back(points);
  }
  oCurves.source = "polylines";
  return true;
}

const MoxMathPoint& EndOf(const MoxMathSetOfPoints& iCurve, int iSide) {
  return iCurve[iSide == 0 ? 0 : iCurve.GetNumberOfPoints() - 1];
}

// Appends iCurve to ioLine starting from its end iSide, without repeating the
// point where they touch.
void AppendOriented(const MoxMathSetOfPoints& iCurve, int iSide, MoxMathSetOfPoints& ioLine) {
  const int n = iCurve.GetNumberOfPoints();
  for (int i = ioLine.GetNumberOfPoints() ? 1 : 0; i < n; ++i) ioLine.Append(iCurve[iSide == 0 ? i : n - 1 - i]);
}

// The ends of a chain's curves, end s of member m numbered 2 m + s.
struct ChainEnds {
  const Curves& curves;
  const Chain& chain;
  double tolerance;
  MoxCldCurveEndGrid grid;

  ChainEnds(const Curves& iCurves, const Chain& iChain, double iTolerance)
      : curves(iCurves), chain(iChain), tolerance(iTolerance) {
    const MoxMathBox& box = iCurves.box;
    grid.Reset(iTolerance, std::max({std::fabs(box.GetXMin()), std::fabs(box.GetXMax()), std::fabs(box.GetYMin()),
                                     std::fabs(box.GetYMax()), std::fabs(box.GetZMin()), std::fabs(box.GetZMax())}));
    for (int id = 0; id < 2 * Size(); ++id) grid.Insert(End(id), id);
  }
  int Size() const { return static_cast<int>(chain.curves.size()); }
  const MoxMathSetOfPoints& Curve(int iId) const { return curves.points[chain.curves[iId / 2]]; }
  const MoxMathPoint& End(int iId) const { return EndOf(Curve(iId), iId % 2); }
  // Ends touching end iId, itself included.
  std::vector<int> Near(int iId) const {
    std::vector<int> ids;
    grid.Find(End(iId), ids);
    return ids;
  }
};

// Ends that touch no other end of the chain.
std::vector<int> FreeEnds(const ChainEnds& iEnds) {
  std::vector<int> free;
  for (int id = 0; id < 2 * iEnds.Size(); ++id)
    if (iEnds.Near(id).size() < 2) free.push_back(id);
  return free;
}

// From end iId, appends curve after touching curve while an unused one
// touches the last end reached.
MoxMathSetOfPoints WalkFrom(const ChainEnds& iEnds, int iId, std::vector<bool>& ioUsed) {
  MoxMathSetOfPoints line;
  for (int id = iId; id >= 0;) {
    ioUsed[id / 2] = true;
    AppendOriented(iEnds.Curve(id), id % 2, line);
    const std::vector<int> next = iEnds.Near(id ^ 1);
    auto unused = std::find_if(next.begin(), next.end(), [&](int other) { return !ioUsed[other / 2]; });
    id = unused == next.end() ? -1 : *unused;
  }
  // A loop ends on its first point exactly, so that viewers draw it closed.
  const int last = line.GetNumberOfPoints() - 1;
  if (last > 1 && line[0].SquareDistanceTo(line[last]) < iEnds.tolerance * iEnds.tolerance) line[last] = line[0];
  return line;
}

// Lays the chain's curves end to end into as few polylines as the walks
// find, starting at free ends; closed when no end of the chain is free.
void Arrange(const Curves& iCurves, double iTolerance, Chain& ioChain) {
  const ChainEnds ends(iCurves, ioChain, iTolerance);
  const std::vector<int> freeEnds = FreeEnds(ends);
  ioChain.closed = freeEnds.empty();
  std::vector<bool> used(ends.Size(), false);
  for (int id : freeEnds)
    if (!used[id / 2]) ioChain.polylines.push_back(WalkFrom(ends, id, used));
  for (int m = 0; m < ends.Size(); ++m)
    if (!used[m]) ioChain.polylines.push_back(WalkFrom(ends, 2 * m, used));
}

// Chains from iSeed, then (iAll) from every curve not yet taken.
std::vector<Chain> FindChains(const Curves& iCurves, int iSeed, bool iAll, double iTolerance) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory());
  std::vector<MoxCurve*> curves;
  for (const MoxMathSetOfPoints& points : iCurves.points) curves.push_back(new MoxNurbsCurve(factory.Get(), points));
  std::vector<Chain> chains;
  for (const std::vector<int>& members : MoxCldCurveChainUtil::FindChains(curves, iSeed, iAll, iTolerance)) {
    Chain chain;
    chain.curves = members;
    Arrange(iCurves, iTolerance, chain);
    chains.push_back(chain);
  }
  for (MoxCurve* curve : curves) curve->Release();
  return chains;
}

std::string JsonChain(int iNumber, const Chain& iChain) {
  std::string list;
  for (int c : iChain.curves) list += (list.empty() ? "" : ", ") + std::to_string(c + 1);
  return "{\"chain\": " + std::to_string(iNumber) + ", \"curves\": " + std::to_string(iChain.curves.size()) +
         ", \"closed\": " + (iChain.closed ? "true" : "false") + ", \"polylines\": " +
         std::to_string(iChain.polylines.size()) + ", \"curve list\": [" + list + "]}";
}

void PrintTable(const std::vector<Chain>& iChains) {
  if (iChains.empty()) return;
  std::printf("\n%6s %8s %7s %10s   %s\n", "chain", "curves", "closed", "polylines", "first curves");
  for (size_t i = 0; i < iChains.size(); ++i) {
    const Chain& c = iChains[i];
    std::string first;
    for (size_t k = 0; k < c.curves.size() && k < 6; ++k) first += std::to_string(c.curves[k] + 1) + " ";
    if (c.curves.size() > 6) first += "...";
    std::printf("%6zu %8zu %7s %10zu   %s\n", i + 1, c.curves.size(), c.closed ? "yes" : "no", c.polylines.size(),
                first.c_str());
  }
}

bool WriteChains(const std::string& iPath, const std::vector<Chain>& iChains) {
  std::vector<MoxMathSetOfPoints> lines;
  for (const Chain& chain : iChains) lines.insert(lines.end(), chain.polylines.begin(), chain.polylines.end());
  MoxMeshIOError error;
  if (MoxMeshCurveWriter::Write(iPath.c_str(), lines, error)) return true;
  MoxToolFail(kName, error.ToString());
  return false;
}

int RunChains(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const bool all = ioArgs.Has("all") || !ioArgs.Has("seed");
  const std::string output = ioArgs.Get("output");
  const std::string freeEdges = ioArgs.Get("free-edges");
  int seed = 0;
  double tolerance = 0.0;
  std::string error;
  if (!ioArgs.GetInt("seed", 1, seed, error) || !ioArgs.GetDouble("tolerance", -1.0, tolerance, error))
    return MoxToolFail(kName, error, 2);
  const bool relative = !ioArgs.Has("tolerance");
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != (freeEdges.empty() ? 1u : 0u))
    return MoxToolFail(kName, "expects one curve or mesh file, or --free-edges MESH alone", 2);
  if (!relative && !(tolerance > 0.0)) return MoxToolFail(kName, "--tolerance must be positive", 2);

  const std::string path = freeEdges.empty() ? ioArgs.Positional()[0] : freeEdges;
  Curves curves;
  if (!(freeEdges.empty() ? CurvesOf(path, curves) : FreeEdgesOf(path, curves))) return 1;
  if (curves.points.empty()) return MoxToolFail(kName, "'" + path + "' holds no curve (no polyline, no free edge)");
  const int n = static_cast<int>(curves.points.size());
  if (seed < 1 || seed > n)
    return MoxToolFail(kName, "--seed " + std::to_string(seed) + " is not a curve (1 to " + std::to_string(n) + ")", 2);
  if (relative) tolerance = 1e-9 * curves.box.GetDiagonal();
  if (!(tolerance > 0.0)) return MoxToolFail(kName, "every curve end lies at one point: give --tolerance", 2);

  MoxTimer timer;
  timer.Start();
  const std::vector<Chain> chains = FindChains(curves, seed - 1, all, tolerance);
  timer.Stop();
  if (!output.empty() && !WriteChains(output, chains)) return 1;
  long long closed = 0;
  std::vector<std::string> items;
  for (size_t i = 0; i < chains.size(); ++i) {
    closed += chains[i].closed ? 1 : 0;
    if (json) items.push_back(JsonChain(static_cast<int>(i) + 1, chains[i]));
  }
  MoxToolReport report;
  report.Add("file", path);
  report.Add("curves", std::string(curves.source));
  report.Add("curve_count", static_cast<long long>(n));
  report.Add("tolerance", tolerance);
  report.Add("seed", static_cast<long long>(seed));
  report.Add("chains", static_cast<long long>(chains.size()));
  report.Add("closed_chains", closed);
  report.Add("time_ms", timer.GetElapsed());
  if (!output.empty()) report.Add("output", output);
  if (json) report.AddJsonArray("chain list", items);
  report.Print(json);
  if (!json) PrintTable(chains);
  return 0;
}
}  // namespace

MOX_TOOL_COMMAND(Chains, "chains", "chains of curves touching end to end, from polylines or a mesh's free edges",
                 "  moxmesh chains CURVES [--seed N] [--all] [--tolerance T] [--output FILE.obj|.ply] [--json]\n"
                 "  moxmesh chains --free-edges MESH [same options]\n"
                 "  CURVES is a file of polylines (OBJ l records, PLY edges); a mesh file without\n"
                 "  polylines, or --free-edges MESH, gives each free edge as a two-point curve.\n"
                 "  From curve N (default 1) the chain gathers every curve whose end lies strictly\n"
                 "  within T (default 1e-9 of the box diagonal) of an end of a curve already taken;\n"
                 "  --all, the default without --seed, seeds again from the first curve not yet taken.\n"
                 "  Chains are written to --output as polylines laid end to end.",
                 "json all", RunChains, 61);
