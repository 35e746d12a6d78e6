/*
 * Gives a test its own folder, writes meshes and text into it and reads results back. Mesh read
 * and write errors are recorded without stopping the test, so a path comes back even when the
 * write failed. The paths build on the folder, so SetUp has to succeed first.
 */
#include "MoxToolFileTest.h"

#include <fstream>

#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolRun.h"

void MoxToolFileTest::SetUp() {
  if (!MoxToolAvailable()) GTEST_SKIP() << "MOX_TOOL is not set (run under ctest)";
  folder = MoxMakeTempFolder("moxtool");
  ASSERT_FALSE(folder.empty());
}

void MoxToolFileTest::TearDown() {
  // TearDown also runs after a skipped or failed SetUp, when there is no folder to remove.
  if (!folder.empty()) MoxRemoveFolder(folder);
}

std::string MoxToolFileTest::Write(MoxCldPolygonQal* iMesh, const std::string& iName) {
  // Takes over the caller's reference, so the caller must not use the mesh afterwards unless it
  // holds another.
  MoxMeshPtr mesh(iMesh);
  const std::string path = folder + "/" + iName;
  MoxMeshIOError error;
  EXPECT_TRUE(MoxMeshWriter::Write(path.c_str(), mesh.Get(), MoxMeshWriteOptions(), error)) << error.ToString();
  return path;
}

std::string MoxToolFileTest::Write(const MoxMeshArrays& iArrays, const std::string& iName) {
  const std::string path = folder + "/" + iName;
  MoxMeshIOError error;
  EXPECT_TRUE(MoxMeshWriter::Write(path.c_str(), iArrays, MoxMeshWriteOptions(), error)) << error.ToString();
  return path;
}

std::string MoxToolFileTest::WriteText(const std::string& iName, const std::string& iText) {
  const std::string path = folder + "/" + iName;
  std::ofstream(path) << iText;
  return path;
}

MoxRef<MoxCldPolygon> MoxToolFileTest::Read(const std::string& iPath) {
  MoxCldPolygon* mesh = nullptr;
  MoxMeshIOError error;
  EXPECT_TRUE(MoxMeshReader::Read(iPath.c_str(), mesh, error)) << error.ToString();
  return MoxRef<MoxCldPolygon>(mesh);
}

void MoxToolFrameFileTest::SetUp() {
  MoxToolFileTest::SetUp();
  // A skip or fatal failure in the base SetUp returns only from that call. Without this test the
  // mesh would be written to "/frame.off", as folder is still empty.
  if (!IsSkipped() && !HasFatalFailure()) frame = Write(MoxStripWithHoleArrays(), "frame.off");
}
