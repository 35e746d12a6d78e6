#pragma once
// A test of the command-line tool on files: a fresh folder under /tmp per
// test (removed afterwards), skipped when the tool is not available.

#include <string>

#include <gtest/gtest.h>

#include "MoxRef.h"

class MoxCldPolygon;
class MoxCldPolygonQal;
struct MoxMeshArrays;

class MoxToolFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the mesh (and releases it) into the folder; answers the path.
  std::string Write(MoxCldPolygonQal* iMesh, const std::string& iName);
  // Writes the arrays as a mesh file into the folder; answers the path.
  std::string Write(const MoxMeshArrays& iArrays, const std::string& iName);
  // Writes a text file into the folder; answers the path.
  std::string WriteText(const std::string& iName, const std::string& iText);
  // Reads a mesh file the tool wrote (a test failure, null, when it cannot).
  MoxRef<MoxCldPolygon> Read(const std::string& iPath);

  std::string folder;
};

// The same, with the frame with a hole (MoxStripWithHoleArrays) written to
// frame.off in the folder first.
class MoxToolFrameFileTest : public MoxToolFileTest {
 protected:
  void SetUp() override;
  std::string frame;
};
