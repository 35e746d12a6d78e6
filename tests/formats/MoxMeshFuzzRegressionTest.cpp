// Every input that once made a reader fail, kept in fuzz/regressions, goes
// through the fuzz targets' round trip on every build.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "../../fuzz/MoxMeshFuzzRoundTrip.h"
#include "MoxMeshFormatsTestUtil.h"

// Feeds each file saved under the four format folders to the shared round trip, with the format
// taken from the folder and not from the file name, and one scratch folder serving all of them.
TEST(MoxMeshFuzzRegressions, EverySavedInputReadsOrFailsCleanly) {
  const std::filesystem::path root = std::filesystem::path(MOX_SOURCE_DIR) / "fuzz" / "regressions";
  const struct {
    const char* folder;
    MoxMeshFileFormat format;
  } formats[] = {{"obj", eMoxMeshObj}, {"ply", eMoxMeshPly}, {"stl", eMoxMeshStl}, {"off", eMoxMeshOff}};
  MoxScratchDir scratch;
  int nbInputs = 0;
  for (const auto& f : formats) {
    // An absent folder is skipped, since directory_iterator would throw on it.
    if (!std::filesystem::is_directory(root / f.folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(root / f.folder)) {
      SCOPED_TRACE(entry.path().string());
      const std::string bytes = MoxReadBytes(entry.path().string());
      std::string why;
      EXPECT_TRUE(MoxMeshFuzzRoundTrip(bytes.data(), bytes.size(), f.format, scratch.Path(), why)) << why;
      ++nbInputs;
    }
  }
  // Without this count the test would pass with every folder absent or empty.
  EXPECT_GT(nbInputs, 0) << "no saved inputs under " << root;
}
