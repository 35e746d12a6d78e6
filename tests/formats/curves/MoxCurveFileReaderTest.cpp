// Reading polylines: the three forms, a round trip through the curve
// writer, and errors that name the file and line with nothing returned.

#include "MoxCurveFileReader.h"

#include <gtest/gtest.h>

#include "MoxMeshCurveWriter.h"
#include "../MoxMeshFormatsTestUtil.h"

namespace {
// The list order is the order of the points along the curve.
MoxMathSetOfPoints Points(std::initializer_list<MoxMathPoint> iPoints) {
  MoxMathSetOfPoints points;
  for (const MoxMathPoint& p : iPoints) points.Append(p);
  return points;
}

// Sizes are asserted before anything is indexed. A failed ASSERT leaves only this helper, so the
// calling test continues after it. Coordinates are compared exactly.
void ExpectSameCurves(const std::vector<MoxMathSetOfPoints>& iRead, const std::vector<MoxMathSetOfPoints>& iExpected) {
  ASSERT_EQ(iRead.size(), iExpected.size());
  for (size_t c = 0; c < iRead.size(); ++c) {
    ASSERT_EQ(iRead[c].GetNumberOfPoints(), iExpected[c].GetNumberOfPoints()) << c;
    for (int i = 0; i < iRead[c].GetNumberOfPoints(); ++i) EXPECT_EQ(iRead[c][i], iExpected[c][i]) << c << " " << i;
  }
}

TEST(MoxCurveFileReaderTest, PlainTextPolylinesEndAtBlankLines) {
  // Covers what the text form tolerates: comment lines, comments after a point, commas or tabs as
  // separators and CRLF line ends. Several blank lines in a row make one break and no empty curve,
  // and the last polyline ends with the text.
  const std::string text =
      "# two polylines\n"
      "0 0 0\n1 0.5 -2  # a comment after a point\n"
      "2,1,3\n"
      "\n\n"
      "\t5 5 5\r\n6 6 6\n";
  std::vector<MoxMathSetOfPoints> curves;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxCurveFileReader::ReadText(text, "c.txt", curves, error)) << error.ToString();
  ExpectSameCurves(curves, {Points({{0, 0, 0}, {1, 0.5, -2}, {2, 1, 3}}), Points({{5, 5, 5}, {6, 6, 6}})});
}

TEST(MoxCurveFileReaderTest, ObjAndPlyRoundTripThroughTheCurveWriter) {
  MoxScratchDir dir;
  // 0.1, 0.2 and 0.3 have no exact binary form, so they compare equal only if the writer keeps
  // full double precision.
  const std::vector<MoxMathSetOfPoints> written = {Points({{0, 0, 0}, {1, 2, 3}, {4, 5, 6.25}}),
                                                   Points({{-1, -1, -1}, {0.1, 0.2, 0.3}})};
  for (const char* name : {"c.obj", "c.ply", "c.ply.gz"}) {
    const std::string path = dir.File(name);
    MoxMeshIOError error;
    ASSERT_TRUE(MoxMeshCurveWriter::Write(path.c_str(), written, error)) << error.ToString();
    std::vector<MoxMathSetOfPoints> curves;
    ASSERT_TRUE(MoxCurveFileReader::Read(path.c_str(), curves, error)) << name << ": " << error.ToString();
    ExpectSameCurves(curves, written);
  }
}

TEST(MoxCurveFileReaderTest, ErrorsNameTheFileAndLineAndReturnNothing) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {{"0 0 0\n1 1\n", 2, "expected three numbers x y z, found 2"},
                        {"0 0 0\n1 1 1 1\n", 2, "more than three numbers"},
                        {"0 0 0\n1 x 1\n", 2, "non-numeric field 'x'"},
                        {"0 0 0\n1 nan 1\n", 2, "coordinate 'nan' is not finite"},
                        {"0 0 0\n1 1 1\n\n4 4 4\n", 4, "polyline of a single point"},
                        {"# nothing\n\n", 0, "holds no polyline (lines of x y z)"}};
  for (const Case& c : cases) {
    // Starts with a curve in it, so the check for empty below proves that a failed read clears the
    // caller's vector.
    std::vector<MoxMathSetOfPoints> curves = {Points({{9, 9, 9}})};
    MoxMeshIOError error;
    EXPECT_FALSE(MoxCurveFileReader::ReadText(c.text, "bad.txt", curves, error)) << c.text;
    EXPECT_TRUE(curves.empty());
    EXPECT_EQ(error.GetFile(), "bad.txt");
    EXPECT_EQ(error.GetLine(), c.line) << c.text;
    // The whole message is compared, not a part of it, so any change of wording in the reader has
    // to be repeated in the table.
    EXPECT_EQ(error.GetMessage(), c.message);
  }
}

TEST(MoxCurveFileReaderTest, MeshFilesWithoutPolylinesAndMissingFilesFail) {
  MoxScratchDir dir;
  const std::string obj = dir.File("tri.obj");
  // A valid mesh with a face but no "l" record: it is the lack of polylines that must make the
  // read fail.
  MoxWriteBytes(obj, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  std::vector<MoxMathSetOfPoints> curves;
  MoxMeshIOError error;
  EXPECT_FALSE(MoxCurveFileReader::Read(obj.c_str(), curves, error));
  EXPECT_NE(error.ToString().find("holds no polyline"), std::string::npos) << error.ToString();
  const std::string stl = dir.File("x.stl");
  // No x.stl was written, yet the error is about the format, so STL is refused by its name before
  // the file is opened.
  EXPECT_FALSE(MoxCurveFileReader::Read(stl.c_str(), curves, error));
  EXPECT_NE(error.ToString().find("STL holds no polylines"), std::string::npos);
  const std::string missing = dir.File("none.txt");
  EXPECT_FALSE(MoxCurveFileReader::Read(missing.c_str(), curves, error));
  // The same error object has served the calls above, so finding this name also shows that the new
  // failure replaced the old one.
  EXPECT_NE(error.ToString().find("none.txt"), std::string::npos);
}
}  // namespace
