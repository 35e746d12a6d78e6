// Every class of the platform registers with the object model at load time,
// the root included: one table, checked as the library's is.
#include <gtest/gtest.h>

#include "MoxMetaObject.h"
#include "MoxTestCaseName.h"
#include "MoxTestRegistration.h"

namespace {
const MoxTestRegistration kRegistrations[] = {
    {"MoxGeometry", 1, "MoxBaseUnknown", false},       {"MoxCurve", 1, "MoxGeometry", false},
    {"MoxNurbsCurve", 1, "MoxCurve", false},           {"MoxGeoFactory", 1, "MoxBaseUnknown", false},
    {"MoxCldPolygon", 1, "MoxGeometry", false},        {"MoxCldPolygonQal", 1, "MoxCldPolygon", true},
    {"MoxCldBody", 1, "MoxBaseUnknown", true},         {"MoxCldCell", 1, "MoxBaseUnknown", false},
    {"MoxQalProgressBar", 1, "MoxBaseUnknown", false},
};

class MoxCldPlatformRegistration : public ::testing::TestWithParam<MoxTestRegistration> {};
}  // namespace

TEST_P(MoxCldPlatformRegistration, RecordsNameKindParentModuleAndCreator) {
  MoxExpectRegistered(GetParam(), "MoxCldPlatform");
}

INSTANTIATE_TEST_SUITE_P(PlatformClasses, MoxCldPlatformRegistration, ::testing::ValuesIn(kRegistrations),
                         MoxTestCaseName());

TEST(MoxCldPlatformRegistration, TheRootHasNoParentAndNoCreator) {
  const MoxMetaObject* root = MoxMetaObject::Find("MoxBaseUnknown");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetKind(), 0);
  EXPECT_EQ(root->GetParent(), nullptr);
  EXPECT_STREQ(root->GetModuleName(), "MoxCldPlatform");
  EXPECT_EQ(root->Create(), nullptr);
  EXPECT_EQ(MoxMetaObject::Find("MoxNoSuchClass"), nullptr);
}
