/*
 * Pins the values of the shared default tolerance, shows that a tolerance's length values follow
 * its resolution while the length epsilon stays put, and checks two numeric constants.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "MoxMathConstants.h"
#include "MoxTolerance.h"

TEST(MoxTolerance, DefaultValues) {
  const MoxTolerance& tol = MoxGetDefaultTolerance();
  EXPECT_EQ(&tol, &MoxGetDefaultTolerance());  // one process-wide object
  EXPECT_DOUBLE_EQ(tol.GetResolution(), 0.001);
  EXPECT_DOUBLE_EQ(tol.GetSquareResolution(), 1e-6);
  EXPECT_DOUBLE_EQ(tol.EpsilonForLengthTest(), 1e-10);
  EXPECT_DOUBLE_EQ(tol.GetSmallLength(), 1e-10);
  EXPECT_DOUBLE_EQ(tol.GetLengthThreshold(), 0.001);
  EXPECT_DOUBLE_EQ(tol.GetG0Value(), 0.001);
  EXPECT_DOUBLE_EQ(tol.GetNumericTolerance(), 1e-10);
  EXPECT_EQ(tol.IsErroneous(), FALSE);
}

TEST(MoxTolerance, ResolutionDrivesTheLengthValues) {
  MoxTolerance tol(0.01);
  // 0.01 squared is 1e-4; the threshold and the G0 value equal the resolution itself.
  EXPECT_DOUBLE_EQ(tol.GetSquareResolution(), 1e-4);
  EXPECT_DOUBLE_EQ(tol.GetLengthThreshold(), 0.01);
  EXPECT_DOUBLE_EQ(tol.GetG0Value(), 0.01);
  EXPECT_DOUBLE_EQ(tol.EpsilonForLengthTest(), 1e-10);  // fixed
  tol.SetResolution(0.0);
  EXPECT_EQ(tol.IsErroneous(), TRUE);
  // Capturing has to start before ReportError, because only text written to stderr from here on is
  // returned.
  testing::internal::CaptureStderr();
  tol.ReportError();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("erroneous"), std::string::npos);
  // A usable resolution clears the error state again, so it follows the current value.
  tol.SetResolution(0.002);
  EXPECT_EQ(tol.IsErroneous(), FALSE);
}

TEST(MoxMathConstants, PiAndLargestDouble) {
  EXPECT_DOUBLE_EQ(MoxPI, std::acos(-1.0));
  EXPECT_EQ(MoxdoubleMax, DBL_MAX);
  EXPECT_EQ(MoxdoubleMax, 1.7976931348623157e308);
}
