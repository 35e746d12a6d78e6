// moxmesh imprint and select --point, run as a program on files.
#include <gtest/gtest.h>

#include <string>

#include "MoxCldPolygon.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxToolFileTest.h"
#include "MoxToolRun.h"

namespace {
// Runs imprint and select on mesh files and judges them by exit status, by the numbers in the JSON
// report and by the meshes read back from the folder the fixture provides. One imprint's curve
// file also serves as polyline input for later runs, so that test depends on its commands running
// in order. The bunny tests start from the same closed surface, while small made meshes serve for
// the refusals.
constexpr const char* kBunny = "cgal/data/meshes/bunny00.off";

class MoxToolImprint : public MoxToolFileTest {};
}  // namespace

TEST_F(MoxToolImprint, SectionLoopOfBunnyImprintedAndSliced) {
  MOX_REQUIRE_TEST_FILE(bunny, kBunny);
  const std::string output = folder + "/cut.ply", paths = folder + "/paths.ply";
  const MoxToolResult r = MoxRunTool("imprint '" + bunny + "' --plane 0,0,0,0,1,0 --slice --json --output '" + output +
                                     "' --curves '" + paths + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  const long long added = MoxJsonNumber(r.out, "vertices added");
  EXPECT_GT(added, 100);
  // A closed loop that crosses n edges runs through n triangles, one between each two crossings in
  // turn. Splitting a triangle in three is a gain of two, so n new vertices bring 2n triangles.
  EXPECT_EQ(MoxJsonNumber(r.out, "triangles added"), 2 * added) << "each crossed triangle split in three";
  // The first vertex is listed again at the end to close the path, hence one more than the
  // vertices added.
  EXPECT_EQ(MoxJsonNumber(r.out, "path vertices"), added + 1) << "a closed loop of new vertices";
  EXPECT_EQ(MoxJsonNumber(r.out, "components before"), 1);
  EXPECT_EQ(MoxJsonNumber(r.out, "components after"), 2);
  EXPECT_EQ(MoxJsonNumber(r.out, "holes before"), 0);
  // The input has no border. Slicing along one loop leaves a border on either side of the cut, one
  // for each of the two components.
  EXPECT_EQ(MoxJsonNumber(r.out, "holes after"), 2);
  MoxRef<MoxCldPolygon> cut = Read(output);
  ASSERT_TRUE(cut);
  // The imprint adds each path vertex once and the slice adds a second copy, so the two sides
  // share no vertex along the cut. The constant is the vertex count before the imprint.
  EXPECT_EQ(cut->GetNbVertices(), 37706 + 2 * added) << "every path vertex doubled";
  EXPECT_FALSE(MoxReadTextFile(paths).empty());
}

TEST_F(MoxToolImprint, RefusesBadCommandLinesAndNonManifoldEdges) {
  const std::string grid = Write(MoxMakeGrid(4, 4), "grid.off");
  const std::string crowded = Write(MoxMakeThreeTrianglesOnEdge(), "crowded.off");
  // Refused in turn: a plane of three numbers instead of six, a zero normal, the plane x = 9 on
  // the small grid, an unknown option, and an edge shared by three triangles.
  for (const std::string& args :
       {"imprint '" + grid + "' --plane 1,2,3", "imprint '" + grid + "' --plane 0,0,0,0,0,0",
        "imprint '" + grid + "' --plane 9,9,9,1,0,0", "imprint '" + grid + "' --plane 1.5,0,0,1,0,0 --bogus",
        "imprint '" + crowded + "' --plane 0.5,0,0,1,0,0 --output '" + folder + "/out.ply'"}) {
    EXPECT_NE(MoxRunTool(args).status, 0) << args;
  }
  // Only the last command above names an output, so this checks the refusal of the crowded mesh.
  EXPECT_EQ(MoxFolderEntries(folder).count("out.ply"), 0u) << "nothing written on failure";
  // The same mesh and plane pass with --repair, which shows that the edge, not the plane, caused
  // the refusal.
  EXPECT_EQ(MoxRunTool("imprint '" + crowded + "' --plane 0.5,0,0,1,0,0 --repair").status, 0);
}

TEST_F(MoxToolImprint, SelectFromPointsInTheFourQuadrantsPartitionsTheBunny) {
  MOX_REQUIRE_TEST_FILE(bunny, kBunny);
  long long total = 0, mesh = 0;
  // The planes x = 0 and y = 0 part the mesh into quadrants, and the signs of x and y in each
  // point choose one.
  for (const char* point : {"-0.3,-0.3,0", "0.3,-0.3,0", "-0.3,0.3,0", "0.3,0.3,0"}) {
    const MoxToolResult r = MoxRunTool("select '" + bunny + "' --point=" + point +
                                       " --plane 0,0,0,1,0,0 --plane 0,0,0,0,1,0 --json");
    ASSERT_EQ(r.status, 0) << r.out;
    total += MoxJsonNumber(r.out, "selected triangles");
    // Overwritten in each round: the same two planes are given every time, so selected plus left
    // out is the same total whichever point is used.
    mesh = MoxJsonNumber(r.out, "selected triangles") + MoxJsonNumber(r.out, "triangles left out");
  }
  EXPECT_EQ(total, mesh);
  const std::string part = folder + "/part.ply";
  ASSERT_EQ(MoxRunTool("select '" + bunny + "' --point=0.3,0.3,0 --plane 0,0,0,1,0,0 --output '" + part + "'").status,
            0);
  MoxRef<MoxCldPolygon> written = Read(part);
  ASSERT_TRUE(written);
  EXPECT_GT(written->GetNbTriangles(FALSE), 0);
}

TEST_F(MoxToolImprint, IsAStepOfTheDemo) {
  const MoxToolResult r = MoxRunTool("demo --size 40 --out '" + folder + "'");
  // The searches below start at this heading, so text printed by earlier steps cannot satisfy
  // them.
  const size_t step = r.out.find("== moxmesh imprint ");
  ASSERT_NE(step, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("triangles removed by the repair", step), std::string::npos) << "the sample's flap";
  EXPECT_NE(r.out.find("components after", step), std::string::npos);
  MoxRef<MoxCldPolygon> cut = Read(folder + "/imprint.ply");
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->IsManifold());
}

// The path of one imprint, read back as a polyline, bounds the same cut and
// the same region on a fresh copy.
TEST_F(MoxToolImprint, PolylinesAreMappedOntoTheMesh) {
  MOX_REQUIRE_TEST_FILE(bunny, kBunny);
  const std::string path = folder + "/loop.ply";
  const MoxToolResult byPlane = MoxRunTool("imprint '" + bunny + "' --plane 0,0,0,0,1,0 --slice --json --curves '" +
                                           path + "'");
  ASSERT_EQ(byPlane.status, 0) << byPlane.out;
  // Starts again from the bunny file, not from the first run's result, so the loop has to be
  // mapped onto triangles that have not been split.
  const MoxToolResult byPolyline = MoxRunTool("imprint '" + bunny + "' --polyline '" + path + "' --slice --json");
  ASSERT_EQ(byPolyline.status, 0) << byPolyline.out;
  EXPECT_EQ(MoxJsonNumber(byPolyline.out, "paths"), 1);
  EXPECT_EQ(MoxJsonNumber(byPolyline.out, "components after"), 2);
  EXPECT_NEAR(MoxJsonDouble(byPolyline.out, "path length"), MoxJsonDouble(byPlane.out, "path length"),
              1e-6 * MoxJsonDouble(byPlane.out, "path length"));
  // The loop lies in y = 0 and the point at y = 0.3, on one side of it. Both counts must be
  // positive: a loop that failed to bound the region would leave nothing out.
  const MoxToolResult region = MoxRunTool("select '" + bunny + "' --point=0,0.3,0 --polyline '" + path + "' --json");
  ASSERT_EQ(region.status, 0) << region.out;
  EXPECT_GT(MoxJsonNumber(region.out, "selected triangles"), 0);
  EXPECT_GT(MoxJsonNumber(region.out, "triangles left out"), 0);
  // A polyline file that is not there counts as bad use here, status 2, like a polyline given with
  // a plane, a direction given with a plane, and a zero direction.
  for (const std::string& args : {"imprint '" + bunny + "' --polyline '" + folder + "/missing.ply'",
                                  "imprint '" + bunny + "' --polyline '" + path + "' --plane 0,0,0,0,1,0",
                                  "imprint '" + bunny + "' --plane 0,0,0,0,1,0 --direction 0,0,1",
                                  "imprint '" + bunny + "' --polyline '" + path + "' --direction 0,0,0"})
    EXPECT_EQ(MoxRunTool(args).status, 2) << args;
}
