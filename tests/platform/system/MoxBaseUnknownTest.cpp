/*
 * Checks reference counting, interface queries, run-time class names and creation by class on
 * three small classes registered here. The registration macros give each class a parent by name,
 * which may differ from its C++ base, and the tests rely on that difference. Objects are created
 * with one reference and end through Release, so each test must balance every reference it takes.
 */
#include <gtest/gtest.h>

#include "MoxBaseUnknown.h"

// Counted by MoxToyBase's destructor, which also runs for a MoxToyDerived, so a test that reads it
// sets it to 0 first.
static int gDestroyed = 0;

// C++ base of MoxToyDerived, but the registered parent of MoxToyDerived is
// MoxToyRegisteredParent: IsAKindOf must follow the registration.
class MoxToyBase : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxToyBase)
 public:
  ~MoxToyBase() override { ++gDestroyed; }
};
class MoxToyRegisteredParent : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxToyRegisteredParent)
};
class MoxToyDerived : public MoxToyBase {
  MOX_DECLARE_CLASS(MoxToyDerived)
};

// Only this class is registered as creatable, which is what CreateItself depends on below.
MOX_IMPLEMENT_CREATABLE_CLASS(MoxToyBase, 1, "MoxBaseUnknown", "MoxTests")
MOX_IMPLEMENT_CLASS(MoxToyRegisteredParent, 1, "MoxBaseUnknown", "MoxTests")
MOX_IMPLEMENT_CLASS(MoxToyDerived, 1, "MoxToyRegisteredParent", "MoxTests")

TEST(MoxBaseUnknown, ReleaseDeletesExactlyOnceAtZero) {
  gDestroyed = 0;
  MoxToyBase* object = new MoxToyBase();
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(gDestroyed, 0);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(gDestroyed, 1);
}

TEST(MoxBaseUnknown, QueryInterfaceAddsReferenceOrFailsWithNull) {
  MoxToyBase* object = new MoxToyBase();
  // Starts as a non-null value so that the null expected after the failed query must have been
  // written by it.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(object->QueryInterface(IID_MoxBaseUnknown, &out), S_OK);
  EXPECT_EQ(out, static_cast<MoxBaseUnknown*>(object));
  EXPECT_EQ(object->GetRefCount(), 2u);
  const IID unknown = {0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(object->QueryInterface(unknown, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(object->GetRefCount(), 2u);
  object->Release();
  // One release for the new, one for the successful query.
  object->Release();
}

TEST(MoxBaseUnknown, IsAKindOfFollowsRegisteredParentNotCppBase) {
  MoxToyDerived* object = new MoxToyDerived();
  EXPECT_STREQ(object->ClassName(), "MoxToyDerived");
  EXPECT_TRUE(object->IsA("MoxToyDerived"));
  EXPECT_FALSE(object->IsA("MoxToyRegisteredParent"));
  EXPECT_TRUE(object->IsAKindOf("MoxToyDerived"));
  EXPECT_TRUE(object->IsAKindOf("MoxToyRegisteredParent"));
  EXPECT_TRUE(object->IsAKindOf("MoxBaseUnknown"));
  // MoxToyBase is the C++ base, yet the answer is no, because the registered chain goes through
  // MoxToyRegisteredParent.
  EXPECT_FALSE(object->IsAKindOf("MoxToyBase"));
  const MoxMetaObject* meta = object->MetaObject();
  EXPECT_EQ(meta->GetKind(), 1);
  EXPECT_STREQ(meta->GetModuleName(), "MoxTests");
  EXPECT_EQ(MoxMetaObject::Find("MoxToyDerived"), meta);
  object->Release();
}

TEST(MoxBaseUnknown, CreateItselfOnlyForCreatableClasses) {
  MoxToyBase* object = new MoxToyBase();
  MoxBaseUnknown* copy = object->CreateItself();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsA("MoxToyBase"));
  copy->Release();
  object->Release();
  MoxToyDerived* derived = new MoxToyDerived();
  EXPECT_EQ(derived->CreateItself(), nullptr);
  derived->Release();
}
