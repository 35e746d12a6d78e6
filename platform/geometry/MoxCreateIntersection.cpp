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

  std::vector<Hit> Hits() {
    const int axis = SweepAxis(*_lines[0], *_lines[1]);
    std::vector<Span> spans;
    AddSpans(*_lines[0], 0, axis, _tol, spans);
    AddSpans(*_lines[1], 1, axis, _tol, spans);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.low < b.low; });
    Sweep(spans);
    return _hits;
  }

 private:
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

  const MoxCurvePolyline* _lines[2];
  double _tol;
  std::vector<Hit> _hits;
};

// Hits on touching span pairs (both spans equal or neighbours) form one
// run; each run keeps its closest approach.
std::vector<Crossing> MergeRuns(std::vector<Hit> iHits) {
  std::sort(iHits.begin(), iHits.end(), [](const Hit& a, const Hit& b) {
    return a.crossing.param1 < b.crossing.param1 ||
           (a.crossing.param1 == b.crossing.param1 && a.crossing.param2 < b.crossing.param2);
  });
  std::vector<std::vector<Hit>> runs;
  for (const Hit& hit : iHits) {
    std::vector<Hit>* run = nullptr;
    for (auto it = runs.rbegin(); it != runs.rend() && !run; ++it)
      for (const Hit& member : *it)
        if (std::abs(member.span1 - hit.span1) <= 1 && std::abs(member.span2 - hit.span2) <= 1) {
          run = &*it;
          break;
        }
    if (run) run->push_back(hit);
    else runs.push_back({hit});
  }
  std::vector<Crossing> crossings;
  for (const std::vector<Hit>& run : runs) {
    const Hit* best = &run.front();
    for (const Hit& hit : run)
      if (hit.crossing.distance < best->crossing.distance) best = &hit;
    crossings.push_back(best->crossing);
  }
  std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.param1 < b.param1; });
  return crossings;
}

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
  std::vector<Crossing> crossings = MergeRuns(Finder(first, second, tol).Hits());
  if (crossings.empty()) return nullptr;
  return new MoxIntersectionCrvCrv(iCurve1, iCurve2, std::move(crossings));
}
