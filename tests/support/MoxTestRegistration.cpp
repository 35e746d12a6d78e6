/*
 * Looks a class up in the object model by name, compares the entry with one expected row, then
 * tries to create an instance. A missing class or parent ends the check at once, because later
 * lines build on them; other mismatches are recorded and the check goes on.
 */
#include "MoxTestRegistration.h"

#include "MoxBaseUnknown.h"
#include "MoxMetaObject.h"

void MoxExpectRegistered(const MoxTestRegistration& iRow, const char* iModule) {
  const MoxMetaObject* meta = MoxMetaObject::Find(iRow.name);
  ASSERT_NE(meta, nullptr) << iRow.name << " is not registered";
  EXPECT_STREQ(meta->GetClassName(), iRow.name);
  EXPECT_EQ(meta->GetKind(), iRow.kind) << iRow.name;
  EXPECT_STREQ(meta->GetParentName(), iRow.parent) << iRow.name;
  ASSERT_NE(meta->GetParent(), nullptr) << "the parent " << iRow.parent << " of " << iRow.name << " is not registered";
  EXPECT_TRUE(meta->IsKindOf(iRow.parent)) << iRow.name;
  EXPECT_TRUE(meta->IsKindOf("MoxBaseUnknown")) << iRow.name;
  // Catches an IsKindOf that answers true for any name.
  EXPECT_FALSE(meta->IsKindOf("MoxNoSuchClass")) << iRow.name;
  EXPECT_STREQ(meta->GetModuleName(), iModule) << iRow.name;
  MoxBaseUnknown* made = meta->Create();
  EXPECT_EQ(made != nullptr, iRow.creatable) << iRow.name;
  if (made) {
    EXPECT_STREQ(made->ClassName(), iRow.name);
    EXPECT_EQ(made->MetaObject(), meta) << iRow.name;
    // With exactly one reference, the single Release below gives the object up.
    EXPECT_EQ(made->GetRefCount(), 1u) << iRow.name;
    made->Release();
  }
}
