// Files whose data a reader could lose or change without a word: faces in
// triangle strips or in elements it does not know, binary bytes taken for
// line ends, byte-order marks, numbers at the edge of the double range,
// large concave polygons and inflation that never ends.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MoxMeshFormatsTestUtil.h"
#include "MoxMeshReader.h"

namespace {

// Twice the signed area of triangle t in the z = 0 plane.
double TwiceAreaZ(const MoxMeshArrays& iArrays, int iTriangle) {
  const double* p[3];
  for (int k = 0; k < 3; ++k) p[k] = &iArrays.xyz[3 * (iArrays.corners[3 * iTriangle + k] - 1)];
  return (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0]);
}

template <typename T>
void Put(std::string& ioBytes, T iValue) {
  ioBytes.append(reinterpret_cast<const char*>(&iValue), sizeof(T));
}

const char kPlyVertices[] =
    "element vertex 5\nproperty float x\nproperty float y\nproperty float z\n";
// A unit square and a point above it: (0,0) (1,0) (1,1) (0,1) (0,2).
const float kStripPoints[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 2, 0};

}  // namespace

TEST(MoxMeshReaderLoss, TriangleStripsBecomeTrianglesOfOneOrientation) {
  // Strip 0 1 3 2 gives (0,1,3) and, turned over, (3,1,2); -1 starts the
  // strip 3 2 4; the join 2 2 of a degenerate stitch adds nothing.
  const std::string ascii = std::string("ply\nformat ascii 1.0\n") + kPlyVertices +
                            "element tristrips 1\nproperty list int int vertex_indices\nend_header\n"
                            "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 2 0\n"
                            "9 0 1 3 2 -1 3 2 4 4\n";
  std::string binary = std::string("ply\nformat binary_little_endian 1.0\n") + kPlyVertices +
                       "element tristrips 1\nproperty list int int vertex_indices\nend_header\n";
  for (float c : kStripPoints) Put(binary, c);
  Put<int32_t>(binary, 9);
  for (int v : {0, 1, 3, 2, -1, 3, 2, 4, 4}) Put<int32_t>(binary, v);
  for (const std::string& file : {ascii, binary}) {
    const MoxMeshArrays a = MoxMustParse("strips.ply", file);
    EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 4, 4, 2, 3, 4, 3, 5}));
    for (int t = 0; t < a.GetNbTriangles(); ++t) EXPECT_GT(TwiceAreaZ(a, t), 0.0) << "triangle " << t;
  }
}

TEST(MoxMeshReaderLoss, UnknownElementsWithoutIndicesAreReadPastAndNamed) {
  const MoxMeshArrays a = MoxMustParse("notes.ply",
                                    "ply\nformat ascii 1.0\nCreated by an exporter that forgot 'comment'\n"
                                    "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                                    "element material 2\nproperty uchar ambient\n"
                                    "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
                                    "0 0 0\n1 0 0\n0 1 0\n7\n8\n3 0 1 2\n");
  EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.skippedElements, (std::vector<std::string>{"material (2 records)"}));
}

TEST(MoxMeshReaderLoss, BinaryStlBytesAreNeverTakenForLineEnds) {
  // Coordinates whose bytes hold 0x0d and no 0x0a anywhere in the file: the
  // text clean-up of old Mac line ends must not touch them.
  std::string stl(80, 'x');
  Put<uint32_t>(stl, 1);
  for (int k = 0; k < 3; ++k) Put<float>(stl, 0);
  const unsigned char crFloat[4] = {0x0d, 0x0d, 0x80, 0x3f};
  float c;
  std::memcpy(&c, crFloat, 4);
  for (int k = 0; k < 9; ++k) Put<float>(stl, k % 4 == 0 ? c : static_cast<float>(k));
  stl.append(2, '\0');
  ASSERT_EQ(stl.find('\n'), std::string::npos);
  MoxScratchDir dir;
  MoxWriteBytes(dir.File("scan"), stl);
  const std::vector<double> expected = {c, 1, 2, 3, c, 5, 6, 7, c};
  MoxMeshArrays fromFile, fromStream;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::ReadArrays(dir.File("scan").c_str(), fromFile, error)) << error.ToString();
  EXPECT_EQ(fromFile.xyz, expected);
  ASSERT_TRUE(MoxMeshReader::ReadArraysFromMemory(stl.data(), stl.size(), eMoxMeshUnknown, "/dev/stdin", fromStream,
                                                  error))
      << error.ToString();
  EXPECT_EQ(fromStream.xyz, expected);
}

TEST(MoxMeshReaderLoss, Utf8ByteOrderMarkIsAcceptedBeforeEveryTextFormat) {
  const std::string bom = "\xef\xbb\xbf";
  const std::string files[] = {
      "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
      "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
      "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
      "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid\n",
      "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
  };
  const char* extensions[] = {".ply", ".off", ".stl", ".obj"};
  for (int f = 0; f < 4; ++f)
    for (const std::string& name : {std::string("bom") + extensions[f], std::string("bom-no-extension")}) {
      SCOPED_TRACE(name + " " + files[f].substr(0, 5));
      const MoxMeshArrays a = MoxMustParse(name, bom + files[f]);
      EXPECT_EQ(a.xyz, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
      EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 3}));
    }
}

TEST(MoxMeshReaderLoss, NumbersBeyondTheDoubleRangeReadAsTheNearestDouble) {
  // Long and short spellings of an underflow, and a long subnormal.
  const std::string longZero = "0." + std::string(400, '0') + "1";
  const std::string longSubnormal = "0." + std::string(319, '0') + "5";
  const MoxMeshArrays a = MoxMustParse("tiny.obj", "v " + longZero + " 1e-400 " + longSubnormal + "\nv -" + longZero +
                                                    " 1 0\nv 0 1 0\nf 1 2 3\n");
  EXPECT_EQ(a.xyz[0], 0.0);
  EXPECT_EQ(a.xyz[1], 0.0);
  EXPECT_EQ(a.xyz[2], std::strtod("5e-320", nullptr));
  EXPECT_EQ(a.xyz[3], 0.0);
  EXPECT_TRUE(std::signbit(a.xyz[3]));
  // Overflow stays an error, however it is spelt.
  MoxMeshArrays b;
  MoxMeshIOError error;
  EXPECT_FALSE(MoxParse("huge.obj", "v 1" + std::string(400, '0') + " 0 0\n", b, error));
  EXPECT_NE(error.GetMessage().find("NaN or infinite coordinate"), std::string::npos) << error.ToString();
}

TEST(MoxMeshReaderLoss, LargeConcavePolygonsAreCutInsideAtAnySize) {
  // Stars of 258 and 4000 corners (every other one reflex): a fan from the
  // first corner would turn some triangles over.
  for (int nbCorners : {258, 4000}) {
    SCOPED_TRACE(nbCorners);
    std::string obj;
    double twiceArea = 0;
    std::vector<double> u(nbCorners), v(nbCorners);
    for (int k = 0; k < nbCorners; ++k) {
      const double angle = 2 * M_PI * k / nbCorners, radius = k % 2 ? 0.5 : 1.0;
      u[k] = radius * std::cos(angle);
      v[k] = radius * std::sin(angle);
      obj += "v " + std::to_string(u[k]) + " " + std::to_string(v[k]) + " 0\n";
    }
    obj += "f";
    for (int k = 0; k < nbCorners; ++k) obj += " " + std::to_string((k + 1) % nbCorners + 1);  // starts at a reflex corner
    obj += "\n";
    const MoxMeshArrays a = MoxMustParse("star.obj", obj);
    ASSERT_EQ(a.GetNbTriangles(), nbCorners - 2);
    for (int k = 0; k < nbCorners; ++k) {
      const int j = (k + 1) % nbCorners;
      twiceArea += std::stod(std::to_string(u[k])) * std::stod(std::to_string(v[j])) -
                   std::stod(std::to_string(u[j])) * std::stod(std::to_string(v[k]));
    }
    double sum = 0;
    int nbInverted = 0;
    for (int t = 0; t < a.GetNbTriangles(); ++t) {
      const double area = TwiceAreaZ(a, t);
      nbInverted += area <= 0.0;
      sum += area;
    }
    EXPECT_EQ(nbInverted, 0);
    EXPECT_NEAR(sum, twiceArea, 1e-9);
  }
}

TEST(MoxMeshReaderLoss, GzipThatInflatesFarBeyondAnyMeshIsRefused) {
  // 70 gzip members of 1 MiB of blanks each: 70 MiB from a file of 70 kB.
  const std::string member = MoxGzip(std::string(1 << 20, ' '));
  std::string bomb = MoxGzip("OFF\n");
  for (int k = 0; k < 70; ++k) bomb += member;
  MoxMeshArrays a;
  MoxMeshIOError error;
  EXPECT_FALSE(MoxParse("bomb.off.gz", bomb, a, error));
  EXPECT_NE(error.GetMessage().find("inflates to more than"), std::string::npos) << error.ToString();
  MoxScratchDir dir;
  MoxWriteBytes(dir.File("bomb.off.gz"), bomb);
  EXPECT_FALSE(MoxMeshReader::ReadArrays(dir.File("bomb.off.gz").c_str(), a, error));
  EXPECT_NE(error.GetMessage().find("inflates to more than"), std::string::npos) << error.ToString();
}

TEST(MoxMeshReaderLoss, ACallerCanSetTheInflationLimit) {
  MoxScratchDir dir;
  const std::string off = "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
  MoxWriteBytes(dir.File("small.off.gz"), MoxGzip(off));
  MoxMeshReadOptions tight;
  tight.maxInflatedBytes = off.size() - 1;
  MoxMeshArrays a;
  MoxMeshIOError error;
  EXPECT_FALSE(MoxMeshReader::ReadArrays(dir.File("small.off.gz").c_str(), tight, a, error));
  EXPECT_NE(error.GetMessage().find("inflates to more than " + std::to_string(off.size() - 1) + " bytes"),
            std::string::npos)
      << error.ToString();
  tight.maxInflatedBytes = off.size();
  EXPECT_TRUE(MoxMeshReader::ReadArrays(dir.File("small.off.gz").c_str(), tight, a, error)) << error.ToString();
}
