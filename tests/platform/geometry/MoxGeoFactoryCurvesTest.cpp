// The factory's NURBS-curve creation and its removal of what it created.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MoxGeoFactory.h"
#include "MoxKnotVector.h"
#include "MoxMathPoint.h"
#include "MoxNurbsCurve.h"

namespace {
// Holds a complete set of valid arguments, so that a test can alter one and know which caused a
// refusal. The multiplicities add up to 5, which is the number of points plus the degree plus one.
struct PolylineInput {
  std::vector<double> knots = {0, 1, 2};
  std::vector<int> multiplicities = {2, 1, 2};
  int degree = 1;
  std::vector<MoxMathPoint> points = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
  std::vector<double> weights = {1, 1, 1};
  MoxBoolean rational = FALSE;

  // The arrays are passed as bare pointers with only the number of knots beside them, so points
  // and weights must keep three elements, as the knot vector implies.
  MoxNurbsCurve* Create(MoxGeoFactory* iFactory) const {
    const MoxKnotVector knotVector(degree, 0, static_cast<int>(knots.size()), knots.data(), multiplicities.data());
    return iFactory->CreateNurbsCurve(knotVector, rational, points.data(), weights.data());
  }
};

TEST(MoxGeoFactoryCurvesTest, BuildsThePolylineThroughThePoints) {
  MoxGeoFactory* factory = new MoxGeoFactory(0.01);
  MoxNurbsCurve* curve = PolylineInput().Create(factory);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetFactory(), factory);
  EXPECT_EQ(curve->GetNumberOfControlPoints(), 3);
  double low = 0, high = 0;
  curve->GetParamRange(low, high);
  EXPECT_EQ(low, 0.0);
  EXPECT_EQ(high, 2.0);
  // Halfway along the second span, between (1, 0, 0) and (1, 2, 0).
  EXPECT_EQ(curve->Evaluate(1.5), MoxMathPoint(1, 1, 0));
  EXPECT_EQ(factory->Remove(curve, 0), S_OK);
  factory->Release();
}

TEST(MoxGeoFactoryCurvesTest, AnswersNullForWhatItCannotBuild) {
  MoxGeoFactory* factory = new MoxGeoFactory();
  struct Case {
    const char* name;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*spoil)(PolylineInput&);
  };
  // Each case breaks one condition. For example, multiplicities 1, 1, 2 add up to 4 where three
  // points of degree 1 need 5. The zero weight is refused even though the curve is not marked
  // rational.
  const Case cases[] = {
      {"degree 2", [](PolylineInput& p) { p.degree = 2; }},
      {"knots not 0, 1, 2", [](PolylineInput& p) { p.knots = {0, 0.5, 2}; }},
      {"invalid multiplicities", [](PolylineInput& p) { p.multiplicities = {1, 1, 2}; }},
      {"rational with unequal weights", [](PolylineInput& p) { p.rational = TRUE, p.weights = {1, 2, 1}; }},
      {"zero weight", [](PolylineInput& p) { p.weights = {1, 0, 1}; }},
      {"NaN point", [](PolylineInput& p) { p.points[1] = MoxMathPoint(NAN, 0, 0); }},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so one spoiled field does not carry over into the next.
    PolylineInput input;
    c.spoil(input);
    EXPECT_EQ(input.Create(factory), nullptr) << c.name;
  }
  PolylineInput same;
  // Equal weights cancel out in a rational curve, so 3, 3, 3 describes the same polyline as 1, 1,
  // 1 and is accepted.
  same.rational = TRUE;
  same.weights = {3, 3, 3};
  MoxNurbsCurve* curve = same.Create(factory);
  EXPECT_NE(curve, nullptr) << "equal weights give the same polyline";
  factory->Remove(curve, 0);
  const MoxKnotVector knots(1, 0, 3, same.knots.data(), same.multiplicities.data());
  // Knots and the remaining array are valid in both calls, so the null pointer alone causes the
  // refusal. Weights are required even for a curve that is not rational.
  EXPECT_EQ(factory->CreateNurbsCurve(knots, FALSE, nullptr, same.weights.data()), nullptr);
  EXPECT_EQ(factory->CreateNurbsCurve(knots, FALSE, same.points.data(), nullptr), nullptr);
  factory->Release();
}

TEST(MoxGeoFactoryCurvesTest, RemovesOnlyItsOwnObjects) {
  MoxGeoFactory* factory = new MoxGeoFactory();
  MoxGeoFactory* other = new MoxGeoFactory();
  MoxNurbsCurve* curve = PolylineInput().Create(factory);
  // The count is now 2. Refused removals must leave it alone, and the successful one takes it to
  // 1, so the final Release answers 0.
  curve->AddRef();  // keep it alive to watch the count
  // Both factories are of the same kind, so the refusal has to come from the curve's own link to
  // its factory.
  EXPECT_EQ(other->Remove(curve, 0), E_FAIL);
  EXPECT_EQ(factory->Remove(nullptr, 0), E_FAIL);
  EXPECT_EQ(factory->Remove(other, 0), E_FAIL) << "a factory is not a geometry it created";
  EXPECT_EQ(factory->Remove(curve, 0), S_OK);
  EXPECT_EQ(curve->Release(), 0u) << "removal released the creation reference";
  other->Release();
  factory->Release();
}
}  // namespace
