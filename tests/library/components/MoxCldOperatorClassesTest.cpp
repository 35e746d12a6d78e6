// The selection, component, sub-mesh, imprint and fitting classes are registered
// under their own names, with their parents, creatable where they have a
// default constructor.

#include <gtest/gtest.h>

#include "MoxBaseUnknown.h"
#include "MoxMetaObject.h"

TEST(MoxCldOperatorClasses, RegisteredUnderTheirNames) {
  struct Case {
    const char* name;
    const char* parent;
    bool creatable;
  };
  // The parent column names the direct parent as registered. Classes with creatable set to false
  // must still be found by name.
  const Case cases[] = {
      {"MoxCldSeedFillOper", "MoxBaseUnknown", true},
      {"MoxCldSelectionOper", "MoxBaseUnknown", true},
      {"MoxCldSelectionUtilities", "MoxBaseUnknown", false},
      {"MoxCldMeshComponentSplitOper", "MoxBaseUnknown", true},
      {"MoxCldPlaneFitOper", "MoxBaseUnknown", true},
      {"MoxCldMeshActivateOper", "MoxCldOper", true},
      {"MoxCldMeshCopyOper", "MoxCldTopologicalOper", true},
      {"MoxCldMeshDeleteOper", "MoxCldTopologicalOper", true},
      {"MoxCldMeshCutOper", "MoxCldTopologicalOper", true},
      {"MoxCldMeshValidationOper", "MoxCldOper", true},
      {"MoxCldMeshFloaterRemoveOper", "MoxBaseUnknown", false},
      {"MoxCldMeshComponentSelectionOper", "MoxCldTopologicalOper", false},
      {"MoxCldMeshSectionOper", "MoxCldTopologicalOper", false},
      {"MoxCldMeshSliceOper", "MoxCldTopologicalOper", false},
      {"MoxCldVertexPathIntersectOper", "MoxBaseUnknown", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoxMetaObject* meta = MoxMetaObject::Find(c.name);
    // Ends the test at the first class that is not found, since meta is used right below. The
    // classes are reached by name alone, without their headers, so a class that was not registered
    // shows up here.
    ASSERT_NE(meta, nullptr);
    EXPECT_STREQ(meta->GetParentName(), c.parent);
    MoxBaseUnknown* made = meta->Create();
    // Create has to return null for a class that is not creatable, and such a case ends at the
    // continue below.
    EXPECT_EQ(made != nullptr, c.creatable);
    if (!made) continue;
    EXPECT_TRUE(made->IsA(c.name));
    EXPECT_TRUE(made->IsAKindOf(c.parent));
    // The object from Create is held by this test, which has to release it.
    made->Release();
  }
}
