/*
 * Joins picked mesh points pair by pair into curves and records how each pair was joined and how
 * long the join is. MoxToolRegularize strings the points into one input curve, runs
 * MoxCldRegularizeOper on it and copies the outcome into the caller's result, which owns the
 * curves until it is destroyed. The other functions make the points, from a vertex number or from
 * the extremes of the mesh, and turn a recorded join kind into text.
 */
#include "MoxToolRegularizeRun.h"

#include <chrono>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldRegularizeOper.h"
#include "MoxCldUtil.h"
#include "MoxRef.h"

MoxToolRegularizeResult::~MoxToolRegularizeResult() { MoxCldUtil::ReleaseObjects(curves); }

MoxCldMeshPoint MoxToolVertexPoint(const MoxCldPolygon& iMesh, int iVertex) {
  MoxMathPoint position;
  iMesh.GetPoint(iVertex, position);
  MoxCldMeshPoint point;
  point.SetVertex(iVertex);
  point.SetPosition(position);
  return point;
}

void MoxToolRegularize(MoxCldPolygon* iMesh, const std::vector<MoxCldMeshPoint>& iPoints, bool iClosed,
                       const double* iDirection, MoxQalProgressBar* iProgress, MoxToolRegularizeResult& oResult) {
  MoxRef<MoxCldMeshCurve> input(new MoxCldMeshCurve(iMesh));
  for (const MoxCldMeshPoint& point : iPoints) input->AppendPoint(point);
  // Closing repeats the first point at the end, so four points give four pairs instead of three.
  // The emptiness test protects front(), which is undefined on an empty vector.
  if (iClosed && !iPoints.empty()) input->AppendPoint(iPoints.front());
  const auto start = std::chrono::steady_clock::now();
  MoxRef<MoxCldRegularizeOper> op(new MoxCldRegularizeOper(iMesh));
  if (iDirection) op->SetDirection(MoxMathVector(iDirection[0], iDirection[1], iDirection[2]));
  op->SetCallback(iProgress);
  oResult.done = op->Run(input.Get(), oResult.curves) != FALSE;
  // The progress bar belongs to the caller, so the operator lets go of it as soon as the run ends.
  op->SetCallback(nullptr);
  oResult.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The operator's lists count from 1 and the result's vectors from 0: pair 1 lands in joins[0]
  // and lengths[0].
  for (int i = 1; i <= op->GetJoins().Size(); ++i) {
    oResult.joins.push_back(op->GetJoins()[i]);
    oResult.lengths.push_back(op->GetJoinLengths()[i]);
  }
  for (MoxCldMeshCurve* curve : oResult.curves) oResult.totalLength += curve->GetLength();
}

const char* MoxToolJoinName(int iKind) {
  switch (iKind) {
    case MoxCldRegularizeOper::eSamePoint: return "same point";
    case MoxCldRegularizeOper::eTriangle: return "triangle";
    case MoxCldRegularizeOper::eHole: return "hole";
    case MoxCldRegularizeOper::eSection: return "section";
    case MoxCldRegularizeOper::eSecondPlane: return "second plane";
    case MoxCldRegularizeOper::eShortestPath: return "shortest path";
    default: return "not joined";
  }
}

std::vector<int> MoxToolSpreadVertices(const MoxCldPolygon& iMesh) {
  int extreme[4] = {0, 0, 0, 0};  // lowest x, lowest y, highest x, highest y
  double value[4] = {0, 0, 0, 0};
  for (int v = 1; v <= iMesh.GetNbPoints(TRUE); ++v) {
    if (!iMesh.IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh.GetPoint(v, p);
    // Negating the last two keys lets one "lowest wins" test find the highest values too: x = 7
    // gives -7, which beats -3 from x = 3. On a tie the lower vertex number stays.
    const double key[4] = {p.GetX(), p.GetY(), -p.GetX(), -p.GetY()};
    for (int k = 0; k < 4; ++k)
      if (!extreme[k] || key[k] < value[k]) extreme[k] = v, value[k] = key[k];
  }
  std::vector<int> spread;
  for (int v : extreme)
    if (v && (spread.empty() || spread.back() != v) && (spread.empty() || spread.front() != v)) spread.push_back(v);
  return spread;
}
