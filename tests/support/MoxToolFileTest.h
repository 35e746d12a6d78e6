#pragma once
// A test of the command-line tool on files: a fresh folder under /tmp per
// test (removed afterwards), skipped when the tool is not available.

#include <string>

#include <gtest/gtest.h>

class MoxCldPolygonQal;

class MoxToolFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the mesh (and releases it) into the folder; answers the path.
  std::string Write(MoxCldPolygonQal* iMesh, const std::string& iName);
  // Writes a text file into the folder; answers the path.
  std::string WriteText(const std::string& iName, const std::string& iText);

  std::string folder;
};
