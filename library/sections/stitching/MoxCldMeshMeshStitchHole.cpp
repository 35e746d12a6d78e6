// Matching two hole loops (CompStitchInfo) and inserting each loop's points
// into the other loop's edges (StitchHole).
//
// Loops are stored with their closing point: n points, n - 1 edges, point
// n - 1 the same vertex as point 0. Edge indices and the sub points met
// while walking the loop are taken modulo the number of edges.
#include <algorithm>
#include <cmath>

#include "MoxCldMeshMeshStitchInfo.h"
#include "MoxCldMeshMeshStitchOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldStitchEdgeIndex.h"
#include "MoxFatalError.h"

namespace {
constexpr double kSame = 0.0001;  // parameters this close are the same place

int Wrap(int iIndex, int iNbEdges) { return ((iIndex % iNbEdges) + iNbEdges) % iNbEdges; }

MoxMathPoint OnEdge(const MoxMathPoint& iA, const MoxMathPoint& iB, double iT) { return iA + (iB - iA) * iT; }

void SetImage(MoxCldMeshMeshStitchVrtImageData& oImage, int iSegment, double iT, const MoxMathPoint& iPoint) {
  oImage._segment = iSegment;
  oImage._parameter = iT;
  iPoint.GetCoord(oImage._point);
}

// Moves an image onto edge iSegment of the loop at iT, with its point.
void PlaceOnLoop(MoxCldMeshMeshStitchVrtImageData& ioImage, const MoxCldMeshMeshStitchInfo& iLoop, int iSegment,
                 double iT) {
  SetImage(ioImage, iSegment, iT, OnEdge(iLoop._positions[iSegment], iLoop._positions[iSegment + 1], iT));
}

// The parameters near either end of an edge that count as that end: the
// parametric 0.0001, or closer than half the tolerance along the edge. On
// edges much longer than the tolerance a point facing a vertex otherwise
// lands just off it: that vertex is left without a partner (the seam stays
// open) or gets a sliver beside it.
double EndZone(double iLength, double iTolerance) {
  return std::max(kSame, std::min(0.5, 0.5 * iTolerance / iLength));
}

// Edges moved ahead from iFrom to iTo, counting around the loop.
int Ahead(int iFrom, int iTo, int iNbEdges) { return Wrap(iTo - iFrom, iNbEdges); }

// Whether going from image iPrev to image iCur moves forward along the loop
// of iNbPoints points.
bool MovesForward(const MoxCldMeshMeshStitchVrtImageData& iPrev, const MoxCldMeshMeshStitchVrtImageData& iCur,
                  int iNbPoints) {
  if (iPrev._segment == iCur._segment) return iCur._parameter > iPrev._parameter;
  return Ahead(iPrev._segment, iCur._segment, iNbPoints - 1) <= iNbPoints / 2;
}
}  // namespace

MoxBoolean MoxCldMeshMeshStitchOper::CompStitchInfo(MoxCldMeshMeshStitchInfo& ioMainInfo,
                                                    MoxCldMeshMeshStitchInfo& ioSubInfo,
                                                    const MoxCldStitchEdgeIndex& iSubEdges) {
  int nbMatched = 0;
  bool forward = true;
  MatchMainPoints(ioMainInfo, ioSubInfo, iSubEdges, nbMatched, forward);
  if (nbMatched == 0) return FALSE;
  ImageSubPoints(ioMainInfo, ioSubInfo, forward);
  if (_orientation == 0) {
    _orientation = forward ? 1 : -1;
    // Loops that both run with (or both against) their triangles run
    // opposite ways where the meshes are oriented alike.
    if (ioMainInfo._sameOrientation == ioSubInfo._sameOrientation) _orientation = -_orientation;
  }
  return TRUE;
}

void MoxCldMeshMeshStitchOper::MatchMainPoints(MoxCldMeshMeshStitchInfo& ioMain,
                                               const MoxCldMeshMeshStitchInfo& iSub,
                                               const MoxCldStitchEdgeIndex& iSubEdges, int& oNbMatched,
                                               bool& oForward) const {
  const int n = ioMain._nbPoints, nbSubEdges = iSub._nbPoints - 1;
  oNbMatched = 0;
  for (int i = 0; i + 1 < n; ++i) {
    MoxCldMeshMeshStitchVrtImageData& image = ioMain._images[i];
    image.Clear();
    int k = -1;
    double t = 0.0, d2 = 0.0;
    if (!iSubEdges.Nearest(ioMain._positions[i], k, t, d2)) continue;
    PlaceOnLoop(image, iSub, k, t);
    ioMain._medians[i] = (ioMain._positions[i] + MoxMathPoint(image._point)) * 0.5;
    // An image this close to an end of the edge is that end (the start of
    // the next edge for the far end).
    const double zone = EndZone(iSub._positions[k].DistanceTo(iSub._positions[k + 1]), _tolerance);
    if (t >= 1.0 - zone) {
      image._segment = k + 1 == nbSubEdges ? 0 : k + 1;
      image._parameter = 0.0;
    } else if (t < zone) {
      image._parameter = 0.0;
    }
    ++oNbMatched;
  }
  oForward = SubLoopDirection(ioMain, iSub._nbPoints);
  int matched = 0;
  for (int i = 0; i + 1 < n; ++i) {
    if (!ioMain._images[i].HasImage()) continue;
    if (++matched > 2 && ioMain._images[i - 1].HasImage())
      KeepInOrder(ioMain._images[i - 1], ioMain._images[i], oForward, iSub);
  }
  ioMain._images[n - 1] = ioMain._images[0];
  ioMain._medians[n - 1] = ioMain._medians[0];
}

// Whether the sub loop runs the main loop's way: the vote of the pairs of
// consecutive matched main points, or, without a majority, the first two
// matched points. Two matched points that are not neighbours on the seam
// (a loop passing from one seam to another, an edge cutting across the sub
// loop) can tell either way; the neighbours along the seam outvote them.
bool MoxCldMeshMeshStitchOper::SubLoopDirection(const MoxCldMeshMeshStitchInfo& iMain, int iNbSubPoints) const {
  const int n = iMain._nbPoints;
  int votes = 0;
  for (int i = 1; i + 1 < n; ++i) {
    const MoxCldMeshMeshStitchVrtImageData &a = iMain._images[i - 1], &b = iMain._images[i];
    if (!a.HasImage() || !b.HasImage()) continue;
    if (a._segment == b._segment && std::fabs(a._parameter - b._parameter) < kSame) continue;  // one place
    votes += MovesForward(a, b, iNbSubPoints) ? 1 : -1;
  }
  if (votes != 0) return votes > 0;
  int first = -1;
  for (int i = 0; i + 1 < n; ++i) {
    if (!iMain._images[i].HasImage()) continue;
    if (first >= 0) return MovesForward(iMain._images[first], iMain._images[i], iNbSubPoints);
    first = i;
  }
  return true;
}

// Images of two consecutive main points: on one place, the later one is
// pushed along the sub loop's direction; in the wrong order and close, they
// are exchanged.
void MoxCldMeshMeshStitchOper::KeepInOrder(MoxCldMeshMeshStitchVrtImageData& ioBefore,
                                           MoxCldMeshMeshStitchVrtImageData& ioImage, bool iForward,
                                           const MoxCldMeshMeshStitchInfo& iSub) const {
  const int nbSubEdges = iSub._nbPoints - 1;
  if (ioBefore._segment == ioImage._segment && std::fabs(ioBefore._parameter - ioImage._parameter) < kSame) {
    int segment = ioImage._segment;
    double u = ioImage._parameter + (iForward ? kSame : -0.01);
    if (u > 1.0) {
      segment = Wrap(segment + 1, nbSubEdges);
      u = 0.01;
    } else if (u < 0.0) {
      segment = Wrap(segment - 1, nbSubEdges);
      u = 0.99;
    }
    PlaceOnLoop(ioImage, iSub, segment, u);
  } else if (MovesForward(ioBefore, ioImage, iSub._nbPoints) != iForward &&
             MoxMathPoint(ioBefore._point).SquareDistanceTo(MoxMathPoint(ioImage._point)) < 4.0 * _squareTolerance) {
    // Close images in the wrong order (the sub loop zigzags within the
    // tolerance) are put in order. Images farther apart belong to a main
    // edge that does not run along this sub loop (a loop passing from one
    // seam to another): exchanging them would weld points to the wrong
    // vertices.
    std::swap(ioBefore, ioImage);
  }
}

void MoxCldMeshMeshStitchOper::ImageSubPoints(const MoxCldMeshMeshStitchInfo& iMain,
                                              MoxCldMeshMeshStitchInfo& ioSub, bool iForward) const {
  const int n = iMain._nbPoints, m = ioSub._nbPoints;
  for (int i = 0; i + 1 < n; ++i) {
    const bool first = iMain._images[i].HasImage(), second = iMain._images[i + 1].HasImage();
    if (first && second)
      SpreadBetween(iMain, ioSub, i, iForward);
    else if (first || second)
      WalkFromMatchedEnd(iMain, ioSub, i, first, iForward);
  }
  if (ioSub._images[0].HasImage()) {
    ioSub._images[m - 1] = ioSub._images[0];
    ioSub._medians[m - 1] = ioSub._medians[0];
  } else if (ioSub._images[m - 1].HasImage()) {
    ioSub._images[0] = ioSub._images[m - 1];
    ioSub._medians[0] = ioSub._medians[m - 1];
  }
}

// Both ends of main edge iEdge have images: the sub points on those images
// go to the edge's ends, those strictly between are spread evenly over it.
void MoxCldMeshMeshStitchOper::SpreadBetween(const MoxCldMeshMeshStitchInfo& iMain,
                                             MoxCldMeshMeshStitchInfo& ioSub, int iEdge, bool iForward) const {
  const MoxCldMeshMeshStitchVrtImageData& a = iMain._images[iEdge];
  const MoxCldMeshMeshStitchVrtImageData& b = iMain._images[iEdge + 1];
  const int nbSubEdges = ioSub._nbPoints - 1;
  if (a._parameter < kSame) {
    SetImage(ioSub._images[a._segment], iEdge, 0.0, MoxMathPoint(a._point));
    ioSub._medians[a._segment] = MoxMathPoint(a._point);
  }
  if (b._parameter < kSame) {
    SetImage(ioSub._images[b._segment], iEdge + 1, 0.0, MoxMathPoint(b._point));
    ioSub._medians[b._segment] = MoxMathPoint(b._point);
  }
  // Positions along the sub loop, and the sub points met going from a to b.
  const double ua = a._segment + a._parameter, ub = b._segment + b._parameter;
  const double span = std::fmod((iForward ? ub - ua : ua - ub) + nbSubEdges, nbSubEdges);
  std::vector<int> between;
  const int step = iForward ? 1 : -1;
  int j = iForward ? static_cast<int>(std::floor(ua + kSame)) + 1 : static_cast<int>(std::ceil(ua - kSame)) - 1;
  for (int count = 0; count < nbSubEdges; ++count, j += step) {
    const double along = std::fmod((iForward ? j - ua : ua - j) + 2.0 * nbSubEdges, nbSubEdges);
    if (!(along < span - kSame)) break;
    between.push_back(Wrap(j, nbSubEdges));
  }
  const MoxMathPoint& p = iMain._positions[iEdge];
  const MoxMathPoint& q = iMain._positions[iEdge + 1];
  // Where a loop passes the seam vertices of two other loops, both ends can
  // match while the sub loop between them runs elsewhere: its points would
  // be dragged onto an edge they do not face. Only a stretch that lies
  // along the edge is spread over it.
  for (int subPoint : between) {
    double t = 0.0;
    if (!(MoxCldStitchPointEdgeDistance2(ioSub._positions[subPoint], p, q, t) < _squareTolerance)) return;
  }
  const int c = static_cast<int>(between.size());
  for (int k = 0; k < c; ++k) {
    const double t = static_cast<double>(k + 1) / (c + 1);
    const MoxMathPoint at = OnEdge(p, q, t);
    SetImage(ioSub._images[between[k]], iEdge, t, at);
    ioSub._medians[between[k]] = at;
  }
}

// One end of main edge iEdge has an image: the sub loop is walked from that
// image towards the other end for as long as its points stay within the
// tolerance of the edge and move along it.
void MoxCldMeshMeshStitchOper::WalkFromMatchedEnd(const MoxCldMeshMeshStitchInfo& iMain,
                                                  MoxCldMeshMeshStitchInfo& ioSub, int iEdge,
                                                  bool iFirstEndMatched, bool iForward) const {
  const int nbSubEdges = ioSub._nbPoints - 1;
  const MoxCldMeshMeshStitchVrtImageData& matched = iMain._images[iFirstEndMatched ? iEdge : iEdge + 1];
  const MoxMathPoint& from = iMain._positions[iFirstEndMatched ? iEdge : iEdge + 1];
  const MoxMathPoint& to = iMain._positions[iFirstEndMatched ? iEdge + 1 : iEdge];
  // Towards the unmatched end: along the loop's direction from the first
  // end, against it from the second. The walk starts at the first sub point
  // at or past the image that way.
  const bool up = iFirstEndMatched == iForward;
  int j = up && matched._parameter >= kSame ? matched._segment + 1 : matched._segment;
  const double zone = EndZone(from.DistanceTo(to), _tolerance);
  double previous = -1.0;
  for (int count = 0; count < nbSubEdges; ++count, j += up ? 1 : -1) {
    const int point = Wrap(j, nbSubEdges);
    double t = 0.0;
    const double d2 = MoxCldStitchPointEdgeDistance2(ioSub._positions[point], from, to, t);
    if (!(d2 < _squareTolerance) || t < previous) break;
    previous = t;
    if (t < zone)
      t = 0.0;
    else if (t > 1.0 - zone)
      t = 1.0;
    const MoxMathPoint at = OnEdge(from, to, t);
    SetImage(ioSub._images[point], iEdge, iFirstEndMatched ? t : 1.0 - t, at);
    ioSub._medians[point] = at;
  }
}

void MoxCldMeshMeshStitchOper::GetNewVrtexOnEdge(const MoxCldMeshMeshStitchInfo& iOther, int iNbEdges,
                                                 std::vector<std::vector<int>>& oByEdge) const {
  oByEdge.assign(iNbEdges, std::vector<int>());
  for (int j = 0; j + 1 < iOther._nbPoints; ++j) {
    const int segment = iOther._images[j]._segment;
    if (segment < 0) continue;
    // The closing edge n - 1 is edge 0.
    oByEdge[segment >= iNbEdges ? 0 : segment].push_back(j);
  }
  const bool laterFirst = _orientation > 0;
  for (std::vector<int>& listed : oByEdge) {
    if (listed.size() < 2) continue;
    std::sort(listed.begin(), listed.end(), [&](int x, int y) {
      const double tx = iOther._images[x]._parameter, ty = iOther._images[y]._parameter;
      if (tx != ty) return tx < ty;
      return laterFirst ? x > y : x < y;
    });
  }
}

MoxBoolean MoxCldMeshMeshStitchOper::StitchHole(MoxCldPolygon* iSubMesh, const MoxCldMeshMeshStitchInfo& iMainInfo,
                                                const MoxCldMeshMeshStitchInfo& iSubInfo) {
  return InsertIntoLoop(_mainMesh, iMainInfo, iSubInfo, true) && InsertIntoLoop(iSubMesh, iSubInfo, iMainInfo, false)
             ? TRUE
             : FALSE;
}

// The points of iOther imaged on each edge of iLoop go into that edge's fan.
bool MoxCldMeshMeshStitchOper::InsertIntoLoop(MoxCldPolygon* iMesh, const MoxCldMeshMeshStitchInfo& iLoop,
                                              const MoxCldMeshMeshStitchInfo& iOther, bool iOnMain) {
  const int numOtherHolePts = iOther._nbPoints;
  std::vector<std::vector<int>> byEdge;
  GetNewVrtexOnEdge(iOther, iLoop._nbPoints - 1, byEdge);
  for (int i = 0; i + 1 < iLoop._nbPoints; ++i) {
    const std::vector<int>& newVrtsList = byEdge[i];
    for (size_t j = 0; j < newVrtsList.size(); ++j) {
      if (iOnMain)
        MOX_ASSERT_MSG(newVrtsList[j] < numOtherHolePts, "newVrtsList[j] < numSubHolePts");
      else
        MOX_ASSERT_MSG(newVrtsList[j] < numOtherHolePts, "newVrtsList[j] < numMainHolePts");
    }
    if (!newVrtsList.empty() &&
        !InsertFan(iMesh, iLoop._vertices[i], iLoop._vertices[i + 1], newVrtsList, iOther, iOnMain))
      return false;
  }
  return true;
}

MoxBoolean MoxCldMeshMeshStitchOper::InsertFan(MoxCldPolygon* iMesh, int iA, int iB,
                                               const std::vector<int>& iListed,
                                               const MoxCldMeshMeshStitchInfo& iOther, bool iOnMain) {
  int t0 = 0, t1 = 0;
  if (iMesh->GetEdgeTriangles(iA, iB, t0, t1) != 1) return FALSE;
  int corners[3];
  iMesh->GetTriangle(t0, corners);
  int k = 0;
  while (k < 3 && corners[k] != iA) ++k;
  if (k == 3) return FALSE;
  const bool runsWith = corners[(k + 1) % 3] == iB;
  const int c = runsWith ? corners[(k + 2) % 3] : corners[(k + 1) % 3];
  if (c == iA || c == iB) return FALSE;

  std::vector<int> fan(1, iA);
  for (int j : iListed) {
    const double t = iOther._images[j]._parameter;
    const int otherVertex = iOther._vertices[j];
    if (t < kSame || t > 1.0 - kSame) {
      // On an end of the edge: a sub point is welded to it, a main point
      // already has that sub vertex.
      if (iOnMain) Weld(otherVertex, t < kSame ? iA : iB);
      continue;
    }
    int vertex = 0;
    if (!iMesh->AddPoint(iOther._medians[j], vertex) || vertex == 0) return FALSE;
    fan.push_back(vertex);
    if (iOnMain) {
      Weld(otherVertex, vertex);
      ++_nbNewMainVertices;
    } else {
      Weld(vertex, otherVertex);
      ++_nbNewSubVertices;
    }
  }
  if (fan.size() == 1) return TRUE;  // only welds: the triangle stays as it is
  fan.push_back(iB);
  iMesh->RemoveTriangle(t0);
  for (size_t q = 0; q + 1 < fan.size(); ++q) {
    const int triangle[3] = {runsWith ? fan[q] : fan[q + 1], runsWith ? fan[q + 1] : fan[q], c};
    iMesh->AddTriangle(triangle);
  }
  return TRUE;
}

void MoxCldMeshMeshStitchOper::Weld(int iSubVertex, int iMainVertex) {
  _CorrSubVrts.Append(iSubVertex);
  _CorrMainVrts.Append(iMainVertex);
  MoxMathPoint subPoint, mainPoint;
  _subMesh->GetPoint(iSubVertex, subPoint);
  _mainMesh->GetPoint(iMainVertex, mainPoint);
  _largestMove = std::max(_largestMove, subPoint.DistanceTo(mainPoint));
}
