#include <gtest/gtest.h>

#include <string>

#include "MoxPolyMeshOperatorsBaseVersion.h"

// The library reports the build's one version number, not a copy of it.
TEST(MoxPolyMeshOperatorsBaseVersion, IsTheProjectVersion) {
  EXPECT_EQ(std::string(MoxPolyMeshOperatorsBaseVersion::GetVersion()), MOX_EXPECTED_VERSION);
}
