// moxmesh floaters, cut and the validity line of info, run as a program on
// files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxToolFileTest.h"
#include "MoxToolRun.h"

namespace {
// The temporary folder and Write come from the base class; this one adds only the reading back of
// results.
class MoxToolSubMeshTools : public MoxToolFileTest {
 protected:
  // Triangles and points of a written mesh; -1 when it does not read.
  std::pair<int, int> Counts(const std::string& iPath) {
    MoxCldPolygon* mesh = nullptr;
    MoxMeshIOError error;
    // No expected count is negative, so a file that cannot be read fails the caller's comparison.
    if (!MoxMeshReader::Read(iPath.c_str(), mesh, error)) return {-1, -1};
    // Holds the mesh so that it is released on return, without a call to Release here.
    MoxRef<MoxCldPolygon> held(mesh);
    EXPECT_EQ(mesh->GetNbVertices(), mesh->GetNbPoints(TRUE)) << iPath << ": only the points in use";
    return {mesh->GetNbTriangles(FALSE), mesh->GetNbPoints(TRUE)};
  }
};
}  // namespace

TEST_F(MoxToolSubMeshTools, FloatersOfAScanWithTheirDebris) {
  MOX_REQUIRE_TEST_FILE(boeing, "cgal/data/meshes/boeing.off");
  const std::string output = folder + "/clean.ply", removed = folder + "/debris.ply";
  const MoxToolResult r = MoxRunTool("floaters '" + boeing + "' --ratio 0.1 --json --output '" + output +
                                     "' --removed '" + removed + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(MoxJsonNumber(r.out, "pieces"), 122);
  EXPECT_EQ(MoxJsonNumber(r.out, "pieces removed"), 88);
  EXPECT_EQ(MoxJsonNumber(r.out, "triangles removed"), 799);
  EXPECT_EQ(MoxJsonNumber(r.out, "points orphaned"), 961);
  // The kept and the removed file must share out the scan's 2564 triangles, 1765 and 799, with
  // none lost or written twice.
  EXPECT_EQ(Counts(output).first, 2564 - 799);
  EXPECT_EQ(Counts(removed).first, 799);

  const MoxToolResult all = MoxRunTool("floaters '" + boeing + "' --output '" + output + "'");
  ASSERT_EQ(all.status, 0) << all.out;
  // Without --ratio only one of the 122 pieces stays, the one with 214 triangles.
  EXPECT_NE(all.out.find("pieces removed     121"), std::string::npos) << all.out;
  // 121 removed pieces less these 101 leaves 20 that are listed one by one.
  EXPECT_NE(all.out.find("and 101 more removed pieces"), std::string::npos) << all.out;
  EXPECT_EQ(Counts(output).first, 214);
  EXPECT_EQ(MoxRunTool("floaters '" + boeing + "' --ratio 2").status, 2);
}

TEST_F(MoxToolSubMeshTools, CutWritesThePartAndTheRest) {
  const std::string grid = Write(MoxMakeGrid(3, 3), "grid.off");
  const std::string part = folder + "/part.off", rest = folder + "/rest.off";
  const MoxToolResult ball =
      MoxRunTool("cut '" + grid + "' --ball 1.5,1.5,0,0.75 --output '" + part + "' --rest '" + rest + "' --json");
  ASSERT_EQ(ball.status, 0) << ball.out;
  EXPECT_EQ(MoxJsonNumber(ball.out, "triangles cut"), 2) << "the middle square";
  EXPECT_EQ(Counts(part), std::make_pair(2, 4));
  // The rest keeps all 16 points, because the triangles around the hole still use the four corners
  // of the square; those points are in both files.
  EXPECT_EQ(Counts(rest), std::make_pair(16, 16));

  const std::string list = folder + "/list.txt";
  // Numbers may be split over lines. The temporary stream closes with this statement, before the
  // tool reads the list.
  std::ofstream(list) << "1 2\n3\n";
  const MoxToolResult selection = MoxRunTool("cut '" + grid + "' --selection '" + list + "' --output '" + part + "' --json");
  EXPECT_EQ(MoxJsonNumber(selection.out, "triangles cut"), 3);
  // The 3 by 3 grid has 18 triangles, so 3 cut leave 15.
  EXPECT_EQ(MoxJsonNumber(selection.out, "triangles left"), 15);

  const std::string bowTie = Write(MoxMakeBowTie(), "bowtie.off");
  const MoxToolResult piece = MoxRunTool("cut '" + bowTie + "' --component 2 --output '" + part + "' --json");
  EXPECT_EQ(MoxJsonNumber(piece.out, "triangles cut"), 2);
  // The bow tie has two components, so number 3 is refused as a bad option with 2, whereas a
  // well-formed ball that catches nothing ends with 1.
  EXPECT_EQ(MoxRunTool("cut '" + bowTie + "' --component 3 --output '" + part + "'").status, 2);
  EXPECT_EQ(MoxRunTool("cut '" + grid + "' --ball 9,9,9,0.1 --output '" + part + "'").status, 1) << "empty part";
  EXPECT_EQ(MoxRunTool("cut '" + grid + "' --ball 1,2 --output '" + part + "'").status, 2);
  EXPECT_EQ(MoxRunTool("cut '" + grid + "' --component 1").status, 2) << "needs --output";
}

TEST_F(MoxToolSubMeshTools, InfoSaysWhetherTheMeshIsValid) {
  const std::string good = Write(MoxMakeBowTie(), "bowtie.off");
  const std::string bad = Write(MoxMakeThreeTrianglesOnEdge(), "three.off");
  EXPECT_NE(MoxRunTool("info '" + good + "' --json").out.find("\"valid\": \"yes\""), std::string::npos);
  // The closing quote is left out of the pattern on purpose, so that more text may follow the
  // "no".
  EXPECT_NE(MoxRunTool("info '" + bad + "' --json").out.find("\"valid\": \"no"), std::string::npos);
}
