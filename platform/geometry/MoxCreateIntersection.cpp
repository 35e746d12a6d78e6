#include "MoxCreateIntersection.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoxCurve.h"
#include "MoxCurvePolyline.h"
#include "MoxGeoFactory.h"
#include "MoxMathVector.h"

namespace {
typedef MoxIntersectionCrvCrv::Crossing Crossing;

// One span of a polyline with its box on the sweep axis.
struct Span {
  int curve;  // 0 or 1
  int index;  // span i runs from point i to point i + 1
  double low, high;
};

// A crossing found on span pair (i, j).
struct Hit {
  int span1, span2;
  Crossing crossing;
};

double Clamp01(double t) { return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t); }

// The closest points of segments ab and cd, as parameters s and t in [0, 1].
void ClosestParameters(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iC,
                       const MoxMathPoint& iD, double& oS, double& oT) {
  const MoxMathVector d1 = iB - iA, d2 = iD - iC, r = iA - iC;
  const double a = d1.Dot(d1), e = d2.Dot(d2), f = d2.Dot(r);
  if (a <= 0.0 && e <= 0.0) {
    oS = oT = 0.0;
    return;
  }
  if (a <= 0.0) {
    oS = 0.0;
    oT = Clamp01(f / e);
    return;
  }
  const double c = d1.Dot(r);
  if (e <= 0.0) {
    oT = 0.0;
    oS = Clamp01(-c / a);
    return;
  }
  const double b = d1.Dot(d2), denom = a * e - b * b;
  double s = denom > 0.0 ? Clamp01((b * f - c * e) / denom) : 0.0;
  double t = (b * s + f) / e;
  if (t < 0.0) {
    t = 0.0;
    s = Clamp01(-c / a);
  } else if (t > 1.0) {
    t = 1.0;
    s = Clamp01((b - c) / a);
  }
  oS = s;
  oT = t;
}

int SweepAxis(const MoxCurvePolyline& iFirst, const MoxCurvePolyline& iSecond) {
  double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const MoxCurvePolyline* polyline : {&iFirst, &iSecond})
    for (const MoxMathPoint& p : polyline->points)
      for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], p[k]), high[k] = std::max(high[k], p[k]);
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (high[k] - low[k] > high[axis] - low[axis]) axis = k;
  return axis;
}

void AddSpans(const MoxCurvePolyline& iPolyline, int iCurve, int iAxis, double iTol, std::vector<Span>& ioSpans) {
  for (size_t i = 0; i + 1 < iPolyline.points.size(); ++i) {
    const double u = iPolyline.points[i][iAxis], v = iPolyline.points[i + 1][iAxis];
    ioSpans.push_back({iCurve, static_cast<int>(i), std::min(u, v) - iTol, std::max(u, v) + iTol});
  }
}

class Finder {
 public:
  Finder(const MoxCurvePolyline& iFirst, const MoxCurvePolyline& iSecond, double iTol)
      : _lines{&iFirst, &iSecond}, _tol(iTol) {}

  // The crossings: the hits grouped into runs, each run's closest approach.
  std::vector<Crossing> Crossings() {
    std::vector<Hit> hits = Hits();
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
      return a.crossing.param1 < b.crossing.param1 ||
             (a.crossing.param1 == b.crossing.param1 && a.crossing.param2 < b.crossing.param2);
    });
    // Hits come in non-decreasing span of the first curve, so a run whose
    // last span lies two spans back takes no more hits: only open runs
    // are searched.
    std::vector<std::vector<Hit>> runs;
    std::vector<size_t> open;
    for (const Hit& hit : hits) {
      open.erase(std::remove_if(open.begin(), open.end(),
                                [&](size_t r) { return runs[r].back().span1 < hit.span1 - 1; }),
                 open.end());
      const size_t run = FindRun(runs, open, hit);
      if (run < runs.size()) {
        runs[run].push_back(hit);
      } else {
        open.push_back(runs.size());
        runs.push_back({hit});
      }
    }
    std::vector<Crossing> crossings;
    for (const std::vector<Hit>& run : runs) crossings.push_back(Closest(run));
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.param1 < b.param1; });
    return crossings;
  }

 private:
  std::vector<Hit> Hits() {
    const int axis = SweepAxis(*_lines[0], *_lines[1]);
    std::vector<Span> spans;
    AddSpans(*_lines[0], 0, axis, _tol, spans);
    AddSpans(*_lines[1], 1, axis, _tol, spans);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.low < b.low; });
    Sweep(spans);
    return _hits;
  }

  // Spans whose boxes overlap on the axis are tested pairwise, one from
  // each curve; the active lists drop spans that end before the next start.
  void Sweep(const std::vector<Span>& iSpans) {
    std::vector<Span> active[2];
    for (const Span& span : iSpans) {
      std::vector<Span>& others = active[1 - span.curve];
      others.erase(std::remove_if(others.begin(), others.end(), [&](const Span& o) { return o.high < span.low; }),
                   others.end());
      for (const Span& other : others)
        span.curve == 0 ? Test(span.index, other.index) : Test(other.index, span.index);
      active[span.curve].push_back(span);
    }
  }

  void Test(int i, int j) {
    const std::vector<MoxMathPoint>& p = _lines[0]->points;
    const std::vector<MoxMathPoint>& q = _lines[1]->points;
    if (!BoxesMeet(p[i], p[i + 1], q[j], q[j + 1])) return;
    double s = 0.0, t = 0.0;
    ClosestParameters(p[i], p[i + 1], q[j], q[j + 1], s, t);
    const MoxMathPoint x = p[i] + (p[i + 1] - p[i]) * s, y = q[j] + (q[j + 1] - q[j]) * t;
    const double distance = x.DistanceTo(y);
    if (distance > _tol) return;
    const std::vector<double>& u = _lines[0]->params;
    const std::vector<double>& v = _lines[1]->params;
    _hits.push_back({i, j, {u[i] + (u[i + 1] - u[i]) * s, v[j] + (v[j + 1] - v[j]) * t, (x + y) * 0.5, distance}});
  }

  bool BoxesMeet(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iC,
                 const MoxMathPoint& iD) const {
    for (int k = 0; k < 3; ++k)
      if (std::min(iA[k], iB[k]) - _tol > std::max(iC[k], iD[k]) || std::min(iC[k], iD[k]) - _tol > std::max(iA[k], iB[k]))
        return false;
    return true;
  }

  // Two hits belong to one run when their span pairs touch and the curves
  // stay within the tolerance across the corner between them: a shallow
  // crossing or a touch at a corner seen from several span pairs, not two
  // crossings on neighbouring spans.
  bool SameRun(const Hit& iA, const Hit& iB) const {
    const int di = std::abs(iA.span1 - iB.span1), dj = std::abs(iA.span2 - iB.span2);
    if (di > 1 || dj > 1) return false;
    if (di == 0 && dj == 0) return true;
    if (di == 1 && NearSpans(_lines[0]->points[std::max(iA.span1, iB.span1)], *_lines[1], iA.span2, iB.span2))
      return true;
    return dj == 1 && NearSpans(_lines[1]->points[std::max(iA.span2, iB.span2)], *_lines[0], iA.span1, iB.span1);
  }

  bool NearSpans(const MoxMathPoint& iCorner, const MoxCurvePolyline& iOther, int iSpan1, int iSpan2) const {
    for (int j : {iSpan1, iSpan2}) {
      double s = 0.0, t = 0.0;
      ClosestParameters(iCorner, iCorner, iOther.points[j], iOther.points[j + 1], s, t);
      if (iCorner.DistanceTo(iOther.points[j] + (iOther.points[j + 1] - iOther.points[j]) * t) <= _tol) return true;
    }
    return false;
  }

  // The open run iHit joins, or iRuns.size() when none.
  size_t FindRun(const std::vector<std::vector<Hit>>& iRuns, const std::vector<size_t>& iOpen,
                 const Hit& iHit) const {
    for (auto it = iOpen.rbegin(); it != iOpen.rend(); ++it) {
      const std::vector<Hit>& run = iRuns[*it];
      for (auto member = run.rbegin(); member != run.rend() && member->span1 >= iHit.span1 - 1; ++member)
        if (SameRun(*member, iHit)) return *it;
    }
    return iRuns.size();
  }

  static Crossing Closest(const std::vector<Hit>& iRun) {
    const Hit* best = &iRun.front();
    for (const Hit& hit : iRun)
      if (hit.crossing.distance < best->crossing.distance) best = &hit;
    return best->crossing;
  }

  const MoxCurvePolyline* _lines[2];
  double _tol;
  std::vector<Hit> _hits;
};

// A point curve as a span of no length, so that it can touch the other.
void MakeSpan(MoxCurvePolyline& ioPolyline) {
  if (ioPolyline.points.size() != 1) return;
  ioPolyline.points.push_back(ioPolyline.points.front());
  ioPolyline.params.push_back(ioPolyline.params.front());
}
}  // namespace

MoxIntersectionCrvCrv* MoxCreateIntersection(MoxGeoFactory* iFactory, const void*, const MoxCurve* iCurve1,
                                             const MoxCurve* iCurve2, int) {
  if (!iCurve1 || !iCurve2) return nullptr;
  const double tol =
      iFactory ? iFactory->GetTolerance().GetResolution() : MoxGetDefaultTolerance().GetResolution();
  MoxCurvePolyline first(*iCurve1, iCurve1->GetLimits());
  MoxCurvePolyline second(*iCurve2, iCurve2->GetLimits());
  MakeSpan(first);
  MakeSpan(second);
  std::vector<Crossing> crossings = Finder(first, second, tol).Crossings();
  if (crossings.empty()) return nullptr;
  return new MoxIntersectionCrvCrv(iCurve1, iCurve2, std::move(crossings));
}
