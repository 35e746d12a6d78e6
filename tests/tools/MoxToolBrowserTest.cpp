// The pages of moxmesh view and of the demo, opened in a real browser
// (headless Chromium): each loads without a console error, draws something,
// and switching a layer changes what it shows. Skipped, with the reason,
// where Chromium is not installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "MoxPictureChecks.h"
#include "MoxTestData.h"
#include "MoxToolFileTest.h"
#include "MoxToolRun.h"

namespace {
const int kWidth = 1000, kHeight = 700;
// The page's side panel is 320 pixels wide; the view fills the rest.
const int kViewLeft = 320;

// $MOX_CHROMIUM, else chromium on PATH; "" when there is none.
std::string FindChromium() {
  if (const char* set = std::getenv("MOX_CHROMIUM")) return set;
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':'))
    for (const char* name : {"chromium", "chromium-browser"}) {
      const std::string candidate = folder + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  return "";
}

struct PageShot {
  bool ran = false;
  std::string log;  // the browser's stderr, console messages included
  MoxRenderImage image;
};

// Opens iUrl, waits for the page to settle and takes a screenshot.
PageShot Shoot(const std::string& iChromium, const std::string& iUrl, const std::string& iFolder, const std::string& iName) {
  const std::string png = iFolder + "/" + iName + ".png", log = iFolder + "/" + iName + ".log";
  std::string command = "timeout 120 '" + iChromium +
                        "' --headless --disable-gpu --enable-unsafe-swiftshader --disable-quic --no-first-run"
                        " --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars"
                        " --enable-logging=stderr --v=0 --virtual-time-budget=20000 --user-data-dir='" +
                        iFolder + "/profile-" + iName + "' --window-size=" + std::to_string(kWidth) + "," +
                        std::to_string(kHeight);
  // Chromium refuses to start as root with its sandbox on.
  if (geteuid() == 0) command += " --no-sandbox";
  command += " --screenshot='" + png + "' '" + iUrl + "' > '" + log + "' 2>&1";
  PageShot shot;
  shot.ran = std::system(command.c_str()) == 0;
  shot.log = MoxReadTextFile(log);
  if (shot.ran) shot.ran = MoxReadPng(png, shot.image);
  return shot;
}

// The console lines that report errors (uncaught ones, console.error).
std::string ConsoleErrors(const std::string& iLog) {
  std::stringstream lines(iLog);
  std::string line, errors;
  while (std::getline(lines, line))
    if (line.find(":CONSOLE") != std::string::npos &&
        (line.find("Uncaught") != std::string::npos || line.find("mox-console-error") != std::string::npos))
      errors += line + "\n";
  return errors;
}

// The view's part of the screenshot.
MoxRenderImage ViewPart(const MoxRenderImage& iImage) {
  MoxRenderImage part;
  part.width = iImage.width - kViewLeft;
  part.height = iImage.height;
  for (int y = 0; y < iImage.height; ++y)
    part.rgb.insert(part.rgb.end(), iImage.At(kViewLeft, y), iImage.At(kViewLeft, y) + 3 * part.width);
  return part;
}

class MoxToolBrowserTest : public MoxToolFileTest {
 protected:
  void SetUp() override {
    chromium = FindChromium();
    if (chromium.empty())
      GTEST_SKIP() << "Chromium not found on PATH (Debian package chromium, or set MOX_CHROMIUM): browser test skipped";
    MoxToolFileTest::SetUp();
  }

  // Loads iPage as it is and with layer switch 0 flipped; checks both.
  void CheckPage(const std::string& iPage) {
    const std::string url = "file://" + iPage;
    const PageShot shown = Shoot(chromium, url, folder, "shown");
    const PageShot switched = Shoot(chromium, url + "#toggle=0", folder, "switched");
    ASSERT_TRUE(shown.ran) << shown.log;
    ASSERT_TRUE(switched.ran) << switched.log;
    for (const PageShot* shot : {&shown, &switched}) {
      EXPECT_NE(shot->log.find("mox-status: ready"), std::string::npos) << "the page did not finish:\n" << shot->log;
      EXPECT_EQ(ConsoleErrors(shot->log), "");
    }
    const uint8_t white[3] = {255, 255, 255};
    const MoxRenderImage a = ViewPart(shown.image), b = ViewPart(switched.image);
    const long pixels = static_cast<long>(a.width) * a.height;
    EXPECT_GT(MoxCountPixelsOtherThan(a, white, 8), pixels / 50) << "the view is blank";
    EXPECT_GT(MoxCountDifferentPixels(a, b, 8), pixels / 100) << "switching a layer changed nothing";
  }

  std::string chromium;
};

TEST_F(MoxToolBrowserTest, TheDemoPageLoadsDrawsAndSwitchesLayers) {
  const std::string out = folder + "/demo";
  const MoxToolResult r = MoxRunTool("demo --size 40 --out '" + out + "'", true);
  if (r.status != 0 && r.out.find("three.js is missing") != std::string::npos) GTEST_SKIP() << "no index.html: three.js is missing";
  ASSERT_EQ(r.status, 0) << r.out;
  CheckPage(out + "/index.html");
}

TEST_F(MoxToolBrowserTest, TheViewOfARealScanLoadsDrawsAndSwitchesLayers) {
  MOX_REQUIRE_TEST_FILE(scan, "cgal/data/meshes/elephant-with-holes.off");
  const std::string page = folder + "/elephant.html";
  const MoxToolResult r = MoxRunTool("view '" + scan + "' --holes --color mean --output '" + page + "'", true);
  if (r.status != 0 && r.out.find("three.js is missing") != std::string::npos) GTEST_SKIP() << r.out;
  ASSERT_EQ(r.status, 0) << r.out;
  CheckPage(page);
}
}  // namespace
