#include <gtest/gtest.h>

#include "MoxBaseUnknown.h"
#include "MoxExtensionHost.h"
#include "MoxExtensionRegistry.h"

namespace {
const IID IID_MoxToyComponent = {0xA1000001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
const IID IID_MoxToyExtension = {0xA1000002, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}};
const IID IID_MoxToyUnregistered = {0xA1000003, 0, 0, {0, 0, 0, 0, 0, 0, 0, 3}};

int gExtensionsCreated = 0;
int gExtensionsDestroyed = 0;
int gComponentsDestroyed = 0;

class MoxToyComponent : public MoxBaseUnknown {
 public:
  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (iIID == IID_MoxToyComponent) return Hand(this, oObject);
    if (MoxBaseUnknown::QueryInterface(iIID, oObject) == S_OK) return S_OK;
    return _extensions.Query(this, iIID, oObject);
  }
  int Value() const { return 42; }

 protected:
  ~MoxToyComponent() override {
    _extensions.DestroyAll();
    ++gComponentsDestroyed;
  }

 private:
  MoxExtensionHost _extensions{"MoxToyComponentQal"};
};

class MoxToyExtension : public MoxBaseUnknown {
 public:
  explicit MoxToyExtension(MoxBaseUnknown* iComponent) {
    // Reach the component through the object model and do not keep it alive.
    void* out = nullptr;
    if (iComponent->QueryInterface(IID_MoxToyComponent, &out) == S_OK) {
      _component = static_cast<MoxToyComponent*>(out);
      _component->Release();
    }
    ++gExtensionsCreated;
  }
  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (iIID == IID_MoxToyExtension) return Hand(this, oObject);
    return MoxBaseUnknown::QueryInterface(iIID, oObject);
  }
  MoxToyComponent* Component() const { return _component; }

 protected:
  ~MoxToyExtension() override { ++gExtensionsDestroyed; }

 private:
  MoxToyComponent* _component = nullptr;
};

MoxBaseUnknown* CreateToyExtension(MoxBaseUnknown* iComponent) { return new MoxToyExtension(iComponent); }
const int gRegistration = MoxExtensionRegistry::Register("MoxToyComponentQal", "MoxToyExtension", 2,
                                                         &IID_MoxToyExtension, 1, &CreateToyExtension);
}  // namespace

TEST(MoxExtensionHost, ExtensionCreatedOnceAndDestroyedWithComponent) {
  ASSERT_GE(gRegistration, 0);
  gExtensionsCreated = gExtensionsDestroyed = gComponentsDestroyed = 0;
  MoxToyComponent* component = new MoxToyComponent();
  EXPECT_EQ(gExtensionsCreated, 0);  // nothing before the first request

  void* first = nullptr;
  void* second = nullptr;
  ASSERT_EQ(component->QueryInterface(IID_MoxToyExtension, &first), S_OK);
  ASSERT_EQ(component->QueryInterface(IID_MoxToyExtension, &second), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_EQ(gExtensionsCreated, 1);
  // Both references count on the component, and the extension did not add one.
  EXPECT_EQ(component->GetRefCount(), 3u);

  auto* extension = static_cast<MoxToyExtension*>(first);
  EXPECT_EQ(extension->Component(), component);
  // The extension answers the component's own interfaces by forwarding.
  void* back = nullptr;
  ASSERT_EQ(extension->QueryInterface(IID_MoxToyComponent, &back), S_OK);
  EXPECT_EQ(back, component);
  static_cast<MoxBaseUnknown*>(back)->Release();
  EXPECT_EQ(extension->QueryInterface(IID_MoxToyUnregistered, &back), E_FAIL);
  EXPECT_EQ(back, nullptr);

  extension->Release();
  extension->Release();
  EXPECT_EQ(gComponentsDestroyed, 0);
  EXPECT_EQ(gExtensionsDestroyed, 0);
  component->Release();
  EXPECT_EQ(gComponentsDestroyed, 1);
  EXPECT_EQ(gExtensionsDestroyed, 1);
}

TEST(MoxExtensionHost, EachComponentObjectGetsItsOwnExtension) {
  MoxToyComponent* a = new MoxToyComponent();
  MoxToyComponent* b = new MoxToyComponent();
  void* ea = nullptr;
  void* eb = nullptr;
  ASSERT_EQ(a->QueryInterface(IID_MoxToyExtension, &ea), S_OK);
  ASSERT_EQ(b->QueryInterface(IID_MoxToyExtension, &eb), S_OK);
  EXPECT_NE(ea, eb);
  EXPECT_EQ(static_cast<MoxToyExtension*>(eb)->Component(), b);
  static_cast<MoxBaseUnknown*>(ea)->Release();
  static_cast<MoxBaseUnknown*>(eb)->Release();
  a->Release();
  b->Release();
}
