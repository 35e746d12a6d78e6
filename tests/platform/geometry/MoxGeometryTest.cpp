/*
 * Checks the tolerance a factory hands out and the reference counting between a geometry and its
 * factory. A geometry holds one reference on its factory for as long as it is attached, and gives
 * it up when it changes factory, is detached or is destroyed. The tests follow this through
 * GetRefCount after each step, starting from the one reference the creator owns.
 */
#include <gtest/gtest.h>

#include "MoxGeoFactory.h"
#include "MoxGeometry.h"
#include "MoxMetaObject.h"

namespace {
// Adds nothing but the inherited constructors, which gives the tests a plain geometry to create.
class TestGeometry : public MoxGeometry {
 public:
  using MoxGeometry::MoxGeometry;
};
}  // namespace

TEST(MoxGeoFactory, GivesItsToleranceAndIsCounted) {
  MoxGeoFactory* factory = new MoxGeoFactory(0.01);
  EXPECT_DOUBLE_EQ(factory->GetTolerance().GetResolution(), 0.01);
  EXPECT_DOUBLE_EQ(factory->GetTolerance().GetSquareResolution(), 1e-4);
  EXPECT_EQ(factory->IsA("MoxGeoFactory"), TRUE);
  EXPECT_EQ(factory->IsAKindOf("MoxBaseUnknown"), TRUE);
  EXPECT_EQ(factory->GetRefCount(), 1u);
  factory->Release();

  MoxGeoFactory* byDefault = new MoxGeoFactory();
  EXPECT_DOUBLE_EQ(byDefault->GetTolerance().GetResolution(), 0.001);
  byDefault->Release();
}

TEST(MoxGeometry, HoldsAReferenceOnItsFactory) {
  MoxGeoFactory* factory = new MoxGeoFactory();
  TestGeometry* geometry = new TestGeometry(factory);
  EXPECT_EQ(geometry->GetFactory(), factory);
  // One reference is the creator's and one the geometry's. GetFactory hands out the pointer
  // without a reference, so its result must not be released.
  EXPECT_EQ(factory->GetRefCount(), 2u);  // the query adds none

  MoxGeoFactory* other = new MoxGeoFactory(0.1);
  // Switching moves the geometry's reference: the old factory drops back to 1 and the new one
  // rises to 2.
  geometry->SetFactory(other);
  EXPECT_EQ(factory->GetRefCount(), 1u);
  EXPECT_EQ(other->GetRefCount(), 2u);
  geometry->SetFactory(nullptr);
  EXPECT_EQ(geometry->GetFactory(), nullptr);
  EXPECT_EQ(other->GetRefCount(), 1u);

  geometry->SetFactory(factory);
  // This was the geometry's last reference, so it is destroyed here and must not be used again;
  // the factory survives on the creator's reference.
  geometry->Release();  // releases the factory too
  EXPECT_EQ(factory->GetRefCount(), 1u);
  factory->Release();
  other->Release();
}

// The registrations themselves are in the platform's table
// (MoxCldPlatformRegistrationTest); a subclass starts without a factory.
TEST(MoxGeometry, ASubclassStartsWithoutAFactory) {
  TestGeometry* geometry = new TestGeometry();
  EXPECT_EQ(geometry->GetFactory(), nullptr);
  EXPECT_EQ(geometry->IsAKindOf("MoxGeometry"), TRUE);
  geometry->Release();
}
