#pragma once
// One run of MoxCldCurveProjectionOper on a polyline, unpacked for the
// curve projection tests: the projected points, the curve parameter and
// curve point of each, the runs, and the parameters of the plain sampling
// (without the trials inserted around transitions).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MoxCldCurveProjectionOper.h"
#include "MoxCldCurveSamplingOper.h"
#include "MoxGeoFactory.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"

struct MoxCurveProjectionTestRun {
  std::vector<MoxMathPoint> points, samples;  // projected points; the curve's point at each parameter
  std::vector<double> params, sampleParams;
  std::vector<int> runFirst, runId;

  // The id of the run holding point i.
  int RunIdOf(size_t i) const {
    int id = -2;
    for (size_t r = 0; r < runFirst.size(); ++r)
      if (static_cast<size_t>(runFirst[r]) <= i) id = runId[r];
    return id;
  }
  // Whether point i comes from the plain sampling, not from a trial.
  bool IsPlainSample(size_t i) const {
    return std::find(sampleParams.begin(), sampleParams.end(), params[i]) != sampleParams.end();
  }
  // The most points in a row between two plain samples: the trials of one
  // transition.
  int LargestTrialGroup() const {
    int largest = 0, group = 0;
    for (size_t i = 0; i < params.size(); ++i) {
      group = IsPlainSample(i) ? 0 : group + 1;
      largest = std::max(largest, group);
    }
    return largest;
  }
};

// Projects the polyline iCurve onto the meshes (ids iIds) with sag -1.
inline MoxCurveProjectionTestRun MoxRunCurveProjection(int iType, const MoxMathDirection* iDirection,
                                                       std::vector<MoxCldPolygon*> iMeshes, std::vector<int> iIds,
                                                       const std::vector<MoxMathPoint>& iCurve, double iStep,
                                                       MoxBoolean iClosestPt = FALSE) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxNurbsCurve> curve(new MoxNurbsCurve(factory.Get(), static_cast<int>(iCurve.size()), iCurve.data()));
  MoxRef<MoxCldCurveProjectionOper> proj(new MoxCldCurveProjectionOper(factory.Get(), iType, iDirection, iClosestPt));
  proj->SetMeshes(static_cast<int>(iMeshes.size()), iMeshes.data(), iIds.data());
  EXPECT_TRUE(proj->SetProjectionCurve(curve.Get(), iStep, -1.0));
  EXPECT_TRUE(proj->Run());
  MoxMathSetOfPoints points;
  MoxRawColldouble params;
  MoxRawCollint runs;
  EXPECT_TRUE(proj->GetResults(points, params, runs));
  MoxCurveProjectionTestRun result;
  for (int i = 0; i < points.GetNumberOfPoints(); ++i) result.points.push_back(points[i]);
  for (int i = 1; i <= params.Size(); ++i) {
    result.params.push_back(params[i]);
    result.samples.push_back(curve->Evaluate(params[i]));
  }
  for (int i = 1; i + 1 <= runs.Size(); i += 2) {
    result.runFirst.push_back(runs[i]);
    result.runId.push_back(runs[i + 1]);
  }
  EXPECT_EQ(result.points.size(), result.params.size());
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  sampler->Run(curve.Get(), iStep, -1.0);
  int count = 0;
  MoxCrvParam* sampleParams = nullptr;
  sampler->GetSampleParams(count, sampleParams);
  for (int i = 0; i < count; ++i) result.sampleParams.push_back(sampleParams[i].GetParam());
  delete[] sampleParams;
  return result;
}
