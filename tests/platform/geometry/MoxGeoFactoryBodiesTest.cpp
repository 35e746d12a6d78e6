// The factory's work bodies: a body with one mesh cell holding a new mesh
// served by the factory, and their removal.

#include <gtest/gtest.h>

#include "MoxCldBody.h"
#include "MoxCldCell.h"
#include "MoxCldPolygon.h"
#include "MoxGeoFactory.h"

TEST(MoxGeoFactoryBodies, AWorkBodyHoldsOneEmptyMeshOfTheFactory) {
  MoxGeoFactory* factory = new MoxGeoFactory(0.01);
  MoxCldPolygon* mesh = nullptr;
  MoxCldBody* body = factory->CreateWorkBody(&mesh);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(body->GetRefCount(), 1u);
  EXPECT_EQ(body->GetNbCells(), 1);
  EXPECT_EQ(body->GetCell(1)->GetTypeCode(), MoxCldCell::eMeshCell);
  EXPECT_EQ(body->GetFirstPolygon(), mesh);
  EXPECT_EQ(mesh->GetRefCount(), 1u);  // the cell's
  EXPECT_EQ(mesh->GetFactory(), factory);
  EXPECT_EQ(mesh->GetNbPoints(TRUE), 0);
  EXPECT_EQ(mesh->GetNbTriangles(TRUE), 0);

  // Removal empties the body even when someone else still holds it.
  body->AddRef();
  mesh->AddRef();
  EXPECT_EQ(factory->Remove(body, 0), S_OK);
  EXPECT_EQ(body->GetNbCells(), 0);
  EXPECT_EQ(body->GetRefCount(), 1u);
  EXPECT_EQ(mesh->GetRefCount(), 1u);
  body->Release();
  mesh->Release();
  EXPECT_EQ(factory->Remove(nullptr, 0), E_FAIL);
  EXPECT_EQ(factory->GetRefCount(), 1u);
  factory->Release();
}

TEST(MoxGeoFactoryBodies, TheMeshPointerIsOptional) {
  MoxGeoFactory* factory = new MoxGeoFactory;
  MoxCldBody* body = factory->CreateWorkBody();
  ASSERT_NE(body->GetFirstPolygon(), nullptr);
  EXPECT_EQ(factory->Remove(body), S_OK);
  factory->Release();
}
