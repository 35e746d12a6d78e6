// The curve-piece work of `moxmesh curve` and the Python module.
#include "MoxToolCurvePieces.h"

#include <algorithm>
#include <unordered_map>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveFixEndpointsOper.h"
#include "MoxCldMeshCurveHoleSegmentOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"

MoxCldMeshPoint MoxToolPlaceOnMesh(MoxCldPolygon* iMesh, const MoxMathPoint& iPoint, double iTolerance) {
  MoxMathPoint nearest;
  int kind = -1, e1 = 0, e2 = 0;
  MoxCldMeshPoint point;
  // When the projection finds nothing, the point goes back as constructed, with no vertex, edge,
  // triangle or position set.
  if (!iMesh->ProjectPoint(nearest, iPoint, kind, e1, e2, iTolerance)) return point;
  // The kind says how to read e1 and e2: 0 is the vertex e1, 1 the edge from e1 to e2, anything
  // else the triangle e1.
  if (kind == 0) {
    point.SetVertex(e1);
    // The projected position is replaced by the vertex's own coordinates, so a point snapped to a
    // vertex lies exactly on it.
    iMesh->GetPoint(e1, nearest);
  } else if (kind == 1) {
    point.SetEdge(e1, e2);
  } else {
    point.SetTriangle(e1);
  }
  point.SetPosition(nearest);
  return point;
}

MoxCldMeshCurve* MoxToolCurveThroughPoints(MoxCldPolygon* iMesh, const MoxMathSetOfPoints& iPoints, double iTolerance) {
  MoxCldMeshCurve* curve = new MoxCldMeshCurve(iMesh);
  // The projection state is set up once for all points and released after the loop;
  // MoxToolPlaceOnMesh needs it on.
  iMesh->PrepareProjection(TRUE);
  for (int i = 0; i < iPoints.GetNumberOfPoints(); ++i)
    curve->AppendPoint(MoxToolPlaceOnMesh(iMesh, iPoints[i], iTolerance));
  iMesh->ReleaseProjection();
  // Neighbouring input points can land on one mesh point, such as two within the tolerance of the
  // same vertex, so the curve may end up with fewer points than iPoints.
  curve->RemoveDuplicates();
  return curve;
}

MoxToolPointKinds MoxToolCountPointKinds(const MoxCldMeshCurve& iCurve) {
  MoxToolPointKinds kinds;
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxCldMeshPoint p;
    iCurve.GetMeshPoint(i, p);
    // A point of none of the three types is left uncounted, so the counts can add up to less than
    // the number of points.
    if (p.GetType() == MoxCldMeshPoint::eVertexPoint)
      ++kinds.vertices;
    else if (p.GetType() == MoxCldMeshPoint::eEdgePoint)
      ++kinds.edges;
    else if (p.GetType() == MoxCldMeshPoint::eFacePoint)
      ++kinds.faces;
  }
  return kinds;
}

namespace {
// The hole number (as `moxmesh holes` lists them) of every hole vertex.
std::unordered_map<int, int> HoleOfVertex(MoxCldPolygon* iMesh) {
  MoxListPtrMoxCldMeshCurve holes;
  MoxRef<MoxCldHolesExtractOper> extract(new MoxCldHolesExtractOper);
  extract->Run(iMesh, holes);
  std::unordered_map<int, int> hole;
  // The position in the extracted list, from 1, is the hole number.
  for (int h = 1; h <= holes.Size(); ++h)
    for (int i = 1; i <= holes[h]->GetNumPoints(); ++i) {
      MoxCldMeshPoint p;
      holes[h]->GetMeshPoint(i, p);
      int v = 0;
      // An existing entry is kept by emplace: a vertex on holes 2 and 5 stays with hole 2.
      if (p.GetVertex(v)) hole.emplace(v, h);
    }
  // The map holds plain numbers, so the extracted curves can be released before it is returned.
  MoxCldUtil::ReleaseObjects(holes);
  return hole;
}

// The hole a stretch along a hole runs on: that of a vertex of its first
// point (a vertex, or an end of the free edge an edge point lies on).
int HoleOfRun(const MoxCldMeshCurve& iCurve, const MoxRawCollint& iRun, const std::unordered_map<int, int>& iHoles) {
  for (int k : iRun) {
    MoxCldMeshPoint p;
    iCurve.GetMeshPoint(k, p);
    int a = 0, b = 0;
    // A face point answers neither call and is passed over; for an edge point, a is one end of the
    // edge.
    if (!p.GetVertex(a) && !p.GetEdge(a, b)) continue;
    const auto found = iHoles.find(a);
    if (found != iHoles.end()) return found->second;
  }
  return 0;
}

// Turns a run, a list of 1-based point numbers of iCurve, into a piece, summing the distances
// between consecutive points. The run must not be empty, since its first and last entries are read
// at once; TakeRuns checks that beforehand.
MoxToolCurvePiece Piece(const MoxCldMeshCurve& iCurve, const MoxRawCollint& iRun, bool iAlongHole) {
  MoxToolCurvePiece piece;
  piece.alongHole = iAlongHole;
  piece.first = iRun[1];
  piece.last = iRun[iRun.Size()];
  MoxMathPoint previous;
  for (int j = 1; j <= iRun.Size(); ++j) {
    MoxMathPoint p;
    iCurve.GetPoint(iRun[j], p);
    if (j > 1) piece.length += previous.DistanceTo(p);
    piece.points.Append(p);
    previous = p;
  }
  return piece;
}

// Moves the runs of ioRuns into oPieces (deleting them).
void TakeRuns(const MoxCldMeshCurve& iCurve, MoxRawCollPV& ioRuns, bool iAlongHole,
              const std::unordered_map<int, int>& iHoles, std::vector<MoxToolCurvePiece>& oPieces) {
  for (int r = 1; r <= ioRuns.Size(); ++r) {
    // The list stores untyped pointers, so the cast is needed both to read a run and to delete it
    // as the right type.
    MoxRawCollint* run = static_cast<MoxRawCollint*>(ioRuns[r]);
    if (run && run->Size() > 0) {
      oPieces.push_back(Piece(iCurve, *run, iAlongHole));
      if (iAlongHole) oPieces.back().hole = HoleOfRun(iCurve, *run, iHoles);
    }
    delete run;
  }
  // The pointers were deleted above, so the list is emptied to leave none dangling in it.
  ioRuns.RemoveAll();
}
}  // namespace

bool MoxToolCurvePieces(MoxCldMeshCurve* iCurve, std::vector<MoxToolCurvePiece>& oPieces, std::string& oError) {
  oPieces.clear();
  if (!iCurve || iCurve->GetNumPoints() < 2) return oError = "the curve has fewer than two points", false;
  if (!iCurve->IsRegular())
    return oError = "the curve is not regular (some consecutive points share no triangle)", false;
  MoxCldPolygon* mesh = iCurve->GetPolyMesh();
  MoxRawCollPV holeRuns, otherRuns;
  MoxRef<MoxCldMeshCurveHoleSegmentOper> oper(new MoxCldMeshCurveHoleSegmentOper(mesh));
  oper->Run(iCurve, holeRuns, otherRuns);
  // Without a stretch along a hole nothing looks a hole up, so the extraction over the whole mesh
  // is skipped.
  const std::unordered_map<int, int> holes = holeRuns.Size() ? HoleOfVertex(mesh) : std::unordered_map<int, int>();
  TakeRuns(*iCurve, holeRuns, true, holes, oPieces);
  TakeRuns(*iCurve, otherRuns, false, holes, oPieces);
  // The two kinds were appended one after the other; sorting by first point restores curve order.
  // A hole run 4..7 with others 1..4 and 7..9 ends up in second place.
  std::sort(oPieces.begin(), oPieces.end(),
            [](const MoxToolCurvePiece& a, const MoxToolCurvePiece& b) { return a.first < b.first; });
  return true;
}

bool MoxToolFixCurveEnds(MoxCldPolygon* iMesh, MoxCldMeshCurve* iCurve, int& oFixed, std::string& oError) {
  oFixed = 0;
  const int before = iMesh->GetNbVertices();
  MoxRef<MoxCldMeshCurveFixEndpointsOper> oper(new MoxCldMeshCurveFixEndpointsOper(iMesh));
  const bool ok = oper->Run(iCurve) != FALSE;
  // The ends fixed are read off the growth in vertices, one for each end: 100 before and 102 after
  // give 2. This is set before the result is checked, so a failed run also reports the splits it
  // made.
  oFixed = iMesh->GetNbVertices() - before;
  if (!ok) oError = "the curve's ends could not be made vertices";
  return ok;
}
