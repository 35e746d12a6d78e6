// Bodies with typed cells, and the tessellation vertex infos.

#include <gtest/gtest.h>

#include "MoxCldBody.h"
#include "MoxCldCell.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxTessCldTessVertexInfoEdge.h"

namespace {

TEST(MoxCldBody, MeshCellsAreFoundByTypeCodeInOrder) {
  MoxCldPolygonQal* first = MoxMakeSingleTriangle();
  MoxCldPolygonQal* second = MoxMakeFan(4);
  MoxCldBody* body = new MoxCldBody();
  EXPECT_EQ(body->GetFirstPolygon(), nullptr);
  MoxCldCell* other = new MoxCldCell(42);
  body->AddCell(other);
  // The body keeps its own reference to the cell, so the creator's can be dropped.
  other->Release();
  body->AddMeshCell(nullptr);
  body->AddMeshCell(first);
  MoxCldCell* secondCell = body->AddMeshCell(second);
  // One reference is the maker's, the other belongs to the cell.
  EXPECT_EQ(first->GetRefCount(), 2u);

  MoxRawCollPV cells;
  // The null mesh still got a cell, so the search by type passes over cell 42 and returns three in
  // the order of adding: the null one at 1, first at 2, second at 3.
  EXPECT_EQ(body->GetCells(220282885, cells), 3);
  EXPECT_EQ(static_cast<MoxCldCell*>(cells[2])->GetPolygon(), first);
  EXPECT_EQ(static_cast<MoxCldCell*>(cells[3])->GetPolygon(), second);
  // A cell without a mesh is skipped here, although it comes earlier.
  EXPECT_EQ(body->GetFirstPolygon(), first);
  // Removing the cell gives up its reference on the mesh. Three cells stay: type 42, the null one
  // and that of first.
  EXPECT_TRUE(body->RemoveCell(secondCell));
  EXPECT_EQ(second->GetRefCount(), 1u);
  EXPECT_EQ(body->GetNbCells(), 3);
  EXPECT_TRUE(body->IsAKindOf("MoxCldBody"));

  body->Release();
  EXPECT_EQ(first->GetRefCount(), 1u);
  first->Release();
  second->Release();
}

TEST(MoxTessCldTessVertexInfo, ListNodesKnowTheirKindAndLink) {
  // The address of the local pointer only serves as a distinct value to compare with later.
  MoxTessCldTessVertexInfoEdge* edge = new MoxTessCldTessVertexInfoEdge(&edge, 3);
  MoxTessCldTessVertexInfo* plain = new MoxTessCldTessVertexInfo();
  plain->SetNext(edge);
  EXPECT_FALSE(plain->IsAnEdgeInfo());
  EXPECT_EQ(plain->GetEdgeInfo(), nullptr);
  MoxTessCldTessVertexInfo* next = plain->GetNext();
  ASSERT_TRUE(next->IsAnEdgeInfo());
  EXPECT_EQ(next->GetEdgeInfo()->GetEdge(), &edge);
  edge->SetNuPtDisc(5);
  EXPECT_EQ(next->GetEdgeInfo()->GetNuPtDisc(), 5);
  EXPECT_EQ(next->GetNext(), nullptr);

  // The head of the list lives in a vertex's data word.
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  mesh->SetVertexData(1, reinterpret_cast<MoxDataWord>(plain));
  EXPECT_EQ(reinterpret_cast<MoxTessCldTessVertexInfo*>(mesh->GetVertexData(1)), plain);
  delete next;
  delete plain;
}

}  // namespace
