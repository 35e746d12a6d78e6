#include "MoxCldUtil.h"

#include <gtest/gtest.h>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"

namespace {

TEST(MoxCldUtil, ReleaseObjectsReleasesEveryCurveAndEmptiesTheList) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  MoxListPtrMoxCldMeshCurve curves;
  for (int i = 0; i < 12; ++i) curves.Append(new MoxCldMeshCurve(mesh.Get()));
  curves.InsertAt(3, nullptr);
  MoxCldMeshCurve* shared = curves[1];
  shared->AddRef();  // a second owner keeps this one alive
  EXPECT_EQ(mesh->GetRefCount(), 13u);

  MoxCldUtil::ReleaseObjects(curves);
  EXPECT_EQ(curves.Size(), 0);
  EXPECT_EQ(shared->GetRefCount(), 1u);
  EXPECT_EQ(mesh->GetRefCount(), 2u);  // the curves gone, only the shared one holds the mesh
  shared->Release();
  EXPECT_EQ(mesh->GetRefCount(), 1u);
}

}  // namespace
