// The sampler on polylines, polyline edges and a circle: where the samples
// lie, their parameters, and the step and sag it falls back on.

#include "MoxCldCurveSamplingOper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MoxEdgeCurve.h"
#include "MoxGeoFactory.h"
#include "MoxMathConstants.h"
#include "MoxMathVector.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"
#include "MoxTestSurfaces.h"

namespace {
struct Samples {
  std::vector<MoxMathPoint> points;
  std::vector<double> params;
};

Samples Sample(MoxCldCurveSamplingOper* ioSampler, const MoxCurve* iCurve, double iStep, double iSag) {
  EXPECT_TRUE(ioSampler->Run(iCurve, iStep, iSag));
  MoxMathSetOfPoints points;
  ioSampler->GetSamplePoints(points);
  int count = 0;
  MoxCrvParam* params = nullptr;
  ioSampler->GetSampleParams(count, params);
  Samples samples;
  for (int i = 0; i < points.GetNumberOfPoints(); ++i) samples.points.push_back(points[i]);
  for (int i = 0; i < count; ++i) samples.params.push_back(params[i].GetParam());
  delete[] params;
  EXPECT_EQ(samples.points.size(), samples.params.size());
  return samples;
}

MoxRef<MoxNurbsCurve> Polyline(const std::vector<MoxMathPoint>& iPoints) {
  return MoxRef<MoxNurbsCurve>(new MoxNurbsCurve(nullptr, static_cast<int>(iPoints.size()), iPoints.data()));
}

double LongestChord(const Samples& iSamples) {
  double longest = 0.0;
  for (size_t i = 1; i < iSamples.points.size(); ++i)
    longest = std::max(longest, iSamples.points[i].DistanceTo(iSamples.points[i - 1]));
  return longest;
}

TEST(MoxCldCurveSamplingOperTest, APolylineEdgeIsSampledThroughItsControlPolygon) {
  MoxRef<MoxNurbsCurve> segment = Polyline({{0, 0, 0}, {10, 0, 0}});
  MoxRef<MoxEdgeCurve> edge(new MoxEdgeCurve(nullptr, segment.Get()));
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  const Samples samples = Sample(sampler.Get(), edge.Get(), 3.0, 0.0);
  ASSERT_EQ(samples.points.size(), 5u);  // k = trunc(10 / 3 + 1) = 4 pieces
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(samples.points[i].GetX(), 2.5 * i, 1e-12) << i;
    EXPECT_EQ(samples.points[i].GetY(), 0.0);
    EXPECT_NEAR(samples.params[i], 0.25 * i, 1e-12) << i;
  }
}

// Corners keep their own place; parameters follow the chord length along
// the control polygon over the curve's range, so they grow with the arc.
TEST(MoxCldCurveSamplingOperTest, PolylineEdgeCornersAndChordLengthParameters) {
  MoxRef<MoxNurbsCurve> stairs = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}, {2, 3, 0}});
  MoxRef<MoxEdgeCurve> edge(new MoxEdgeCurve(nullptr, stairs.Get()));
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  const Samples samples = Sample(sampler.Get(), edge.Get(), 1.0, 0.0);
  // 1 + 3 + 1 long: the middle span is cut into trunc(3 / 1 + 1) = 4 pieces.
  const std::vector<MoxMathPoint> expected = {{0, 0, 0},    {1, 0, 0}, {1, 0.75, 0}, {1, 1.5, 0},
                                              {1, 2.25, 0}, {1, 3, 0}, {2, 3, 0}};
  ASSERT_EQ(samples.points.size(), expected.size());
  const double arc[] = {0, 1, 1.75, 2.5, 3.25, 4, 5};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(samples.points[i].DistanceTo(expected[i]), 0.0, 1e-12) << i;
    EXPECT_NEAR(samples.params[i], 3.0 * arc[i] / 5.0, 1e-12) << i;  // range [0, 3], length 5
  }
}

TEST(MoxCldCurveSamplingOperTest, AStraightSegmentIsTessellatedAlongTheLine) {
  MoxRef<MoxNurbsCurve> segment = Polyline({{1, 1, 1}, {4, 5, 1}});
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  const Samples samples = Sample(sampler.Get(), segment.Get(), 1.0, -1.0);
  ASSERT_GE(samples.points.size(), 6u);
  EXPECT_EQ(samples.points.front(), MoxMathPoint(1, 1, 1));
  EXPECT_EQ(samples.points.back(), MoxMathPoint(4, 5, 1));
  for (size_t i = 0; i < samples.points.size(); ++i) {
    const MoxMathVector along = samples.points[i] - MoxMathPoint(1, 1, 1);
    EXPECT_NEAR(along.GetX() * 4.0 - along.GetY() * 3.0, 0.0, 1e-12) << i;  // on the line
    if (i > 0) {
      EXPECT_GT(samples.params[i], samples.params[i - 1]) << i;
    }
  }
  EXPECT_LE(LongestChord(samples), 1.0 + 1e-12);
}

// Steps and sags below the length threshold (TolG0 here) fall back on 10 %
// of the length and 20 % of that step: on a circle (a rational quadratic)
// the step then bounds the chords and the sag their distance to the arc.
TEST(MoxCldCurveSamplingOperTest, ACircleMeetsItsStepSagAndAngle) {
  struct Case {
    double step, sag, expectedStep, expectedSag;
  };
  const double length = 2.0 * MoxPI * 5.0;
  const Case cases[] = {{0.5, 0.01, 0.5, 0.01}, {0.0, 0.01, 0.1 * length, 0.01}, {0.0, 0.0, 0.1 * length, 0.02 * length},
                        {2.0, -1.0, 2.0, 0.4}};
  MoxRef<MoxNurbsCurve> circle(MoxMakeNurbsCircle(nullptr, 5.0));
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  for (const Case& c : cases) {
    const Samples samples = Sample(sampler.Get(), circle.Get(), c.step, c.sag);
    ASSERT_GE(samples.points.size(), 8u) << c.step << " " << c.sag;
    EXPECT_LE(LongestChord(samples), c.expectedStep * (1 + 1e-9)) << c.step << " " << c.sag;
    for (size_t i = 1; i < samples.points.size(); ++i) {
      const MoxMathPoint chordMid = (samples.points[i] + samples.points[i - 1]) * 0.5;
      EXPECT_LE(5.0 - chordMid.DistanceTo(MoxMathPoint(0, 0, 0)), c.expectedSag * (1 + 1e-9)) << i;
      // No piece of the arc turns more than pi/4 from its chord: the chord
      // spans at most pi/2 of angle.
      const MoxMathPoint &a = samples.points[i - 1], &b = samples.points[i];
      const double turn = std::atan2(a.GetX() * b.GetY() - a.GetY() * b.GetX(), a.GetX() * b.GetX() + a.GetY() * b.GetY());
      EXPECT_LE(turn, MoxPI / 2 + 1e-9) << i;
      EXPECT_GT(turn, 0.0) << i;
      EXPECT_GT(samples.params[i], samples.params[i - 1]) << i;
    }
  }
}

TEST(MoxCldCurveSamplingOperTest, ACurveOfNoLengthGivesItsTwoEnds) {
  MoxRef<MoxNurbsCurve> point = Polyline({{2, 3, 4}, {2, 3, 4}});
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  const Samples samples = Sample(sampler.Get(), point.Get(), 1.0, 0.1);
  ASSERT_EQ(samples.points.size(), 2u);
  EXPECT_EQ(samples.points[0], MoxMathPoint(2, 3, 4));
  EXPECT_EQ(samples.points[1], MoxMathPoint(2, 3, 4));
  EXPECT_EQ(samples.params[0], 0.0);
  EXPECT_EQ(samples.params[1], 1.0);
}

// Each run replaces the last one, also when a zero-length curve follows a
// real one (its two-end fallback must find no parameters left over).
TEST(MoxCldCurveSamplingOperTest, EveryRunStartsAfresh) {
  MoxRef<MoxNurbsCurve> segment = Polyline({{0, 0, 0}, {10, 0, 0}});
  MoxRef<MoxNurbsCurve> point = Polyline({{1, 1, 1}, {1, 1, 1}});
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  EXPECT_EQ(Sample(sampler.Get(), segment.Get(), 1.0, 0.1).points.size(), 11u);
  EXPECT_EQ(Sample(sampler.Get(), point.Get(), 1.0, 0.1).points.size(), 2u);
  EXPECT_EQ(Sample(sampler.Get(), point.Get(), 1.0, 0.1).points.size(), 2u);
  EXPECT_EQ(Sample(sampler.Get(), segment.Get(), 5.0, 0.1).points.size(), 3u);
}

TEST(MoxCldCurveSamplingOperTest, ANullCurveKeepsTheEarlierSamples) {
  MoxRef<MoxNurbsCurve> segment = Polyline({{0, 0, 0}, {10, 0, 0}});
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  Sample(sampler.Get(), segment.Get(), 5.0, 0.1);
  EXPECT_FALSE(sampler->Run(nullptr, 1.0, 0.1));
  MoxMathSetOfPoints points;
  sampler->GetSamplePoints(points);
  EXPECT_EQ(points.GetNumberOfPoints(), 3);
}

TEST(MoxCldCurveSamplingOperDeathTest, ParametersNeedARunAndAnEmptyOutput) {
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  int count = 0;
  MoxCrvParam* params = nullptr;
  EXPECT_DEATH(sampler->GetSampleParams(count, params), "AssertionFailed:_aSmpParams");
  MoxRef<MoxNurbsCurve> segment = Polyline({{0, 0, 0}, {1, 0, 0}});
  sampler->Run(segment.Get(), 1.0, 0.1);
  MoxCrvParam one;
  params = &one;
  EXPECT_DEATH(sampler->GetSampleParams(count, params), "AssertionFailed:oParams == NULL");
}
}  // namespace
