// What the readers make of valid files of every format and layout.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshFormatsTestUtil.h"
#include "MoxMeshReader.h"

namespace {

// Feeds small meshes to the readers and compares the resulting arrays with exact expected values.
// Most tests hand a file name and its bytes to MoxMustParse; the last two write into a
// MoxScratchDir and pass real paths to MoxMeshReader. Binary input, for PLY and STL alike, is
// built field by field with PlyBytes. The arrays hold three doubles per point in xyz and three
// vertex numbers per triangle in corners. Those numbers count from 1, as in OBJ, while PLY and OFF
// files count from 0, so a face written 0 1 2 is expected back as 1, 2, 3.
const std::vector<double> kSquareXYZ = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};

// Binary PLY bytes, in either byte order.
class PlyBytes {
 public:
  explicit PlyBytes(bool iBigEndian) : _big(iBigEndian) {}
  // The type of the argument fixes how many bytes are written, so it must match the type the
  // header declares. A plain integer literal would go out as an int, which is why callers spell
  // out Put<int16_t>(-2) to get two bytes.
  template <typename T>
  PlyBytes& Put(T iValue) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &iValue, sizeof(T));
    // The copy above has the byte order of the host and is reversed only for big-endian output, so
    // the result matches the flag on a little-endian host. One-byte values swap nothing.
    if (_big)
      for (size_t k = 0; k < sizeof(T) / 2; ++k) std::swap(b[k], b[sizeof(T) - 1 - k]);
    bytes.append(reinterpret_cast<char*>(b), sizeof(T));
    // Returning the object lets a whole record be written as one chain, in field order.
    return *this;
  }
  std::string bytes;

 private:
  bool _big;
};

// Area of triangle t, signed by the direction of its normal along +z.
double SignedAreaZ(const MoxMeshArrays& iArrays, int iTriangle) {
  const double* p[3];
  // Corner numbers start at 1 and each point takes three doubles, so vertex 4 begins at xyz[9].
  for (int k = 0; k < 3; ++k) p[k] = &iArrays.xyz[3 * (iArrays.corners[3 * iTriangle + k] - 1)];
  // Half the z component of the cross product of two edges; z itself is ignored. It is positive
  // when the corners run counter-clockwise seen from +z: (0,0), (1,0), (0,1) gives 0.5 * (1 * 1 -
  // 0 * 0) = 0.5.
  return 0.5 * ((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0]));
}

}  // namespace

// The extras list has 2, 0, 1 and 0 entries in the four vertex records, so y, blue and quality sit
// in a different column each time and must be found by walking the fields. In the first record, 7
// is id, 255 red, 0.5 z, 0 x, 0 green, "2 1 2" the list, 0 y, 10 blue and 0.25 quality. The blank
// line between the two faces must not count as a record.
TEST(MoxMeshReaderPly, AsciiKeepsPropertiesColoursAndEdgesWhateverTheLayout) {
  const MoxMeshArrays a = MoxMustParse("t.ply",
                                    "ply\n"
                                    "format ascii 1.0\n"
                                    "comment properties in an unusual order, an element the reader skips\n"
                                    "element vertex 4\n"
                                    "property int id\n"
                                    "property uchar red\n"
                                    "property double z\n"
                                    "property float x\n"
                                    "property uchar green\n"
                                    "property list uchar int extras\n"
                                    "property float y\n"
                                    "property uchar blue\n"
                                    "property float quality\n"
                                    "element material 1\n"
                                    "property list uchar float values\n"
                                    "element face 2\n"
                                    "property uchar flags\n"
                                    "property list uint8 uint32 vertex_indices\n"
                                    "property float area\n"
                                    "element edge 2\n"
                                    "property int vertex1\n"
                                    "property int vertex2\n"
                                    "end_header\n"
                                    "7 255 0.5 0 0 2 1 2 0 10 0.25\n"
                                    "8 0 0.5 1 255 0 0 0 1.5\n"
                                    "9 1 0.5 1 2 1 9 1 2 -1\n"
                                    "10 3 0.5 0 4 0 1 5 1e3\n"
                                    "3 1.0 2.0 3.0\n"
                                    "0 3 0 1 2 0.5\n"
                                    "\n"
                                    "1 3 0 2 3 0.5\n"
                                    "0 1\n"
                                    "1 2\n");
  ASSERT_EQ(a.GetNbPoints(), 4);
  EXPECT_EQ(a.xyz, (std::vector<double>{0, 0, 0.5, 1, 0, 0.5, 1, 1, 0.5, 0, 1, 0.5}));
  EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 3, 1, 3, 4}));
  EXPECT_EQ(a.rgb, (std::vector<uint8_t>{255, 0, 10, 0, 255, 0, 1, 2, 2, 3, 4, 5}));
  // Only the scalar vertex properties that are neither position nor colour come back, in header
  // order. The extras list and the flags and area of the faces leave nothing here. The assertion
  // stops the test before the entries are indexed.
  ASSERT_EQ(a.properties.size(), 2u);
  EXPECT_EQ(a.properties[0].name, "id");
  EXPECT_EQ(a.properties[0].values, (std::vector<float>{7, 8, 9, 10}));
  EXPECT_EQ(a.properties[1].name, "quality");
  EXPECT_EQ(a.properties[1].values, (std::vector<float>{0.25f, 1.5f, -1.0f, 1000.0f}));
  // Edges that chain make one polyline.
  EXPECT_EQ(a.polylines, (std::vector<std::vector<int>>{{1, 2, 3}}));
}

TEST(MoxMeshReaderPly, BinaryOfBothByteOrdersReadsLikeAscii) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    PlyBytes b(big);
    // double x, float y, short z (scaled layout), char skipped; faces with a
    // ushort count and int16 indices; a trailing element of lists.
    const double x[] = {0, 1, 1, 0};
    const float y[] = {0, 0, 1, 1};
    // Each vertex takes 8 + 4 + 2 + 1 = 15 bytes with no padding. The signed z of -2 and the odd
    // record size would both show a wrong width or byte order.
    for (int v = 0; v < 4; ++v) b.Put(x[v]).Put(y[v]).Put<int16_t>(-2).Put<int8_t>(100);
    // The count is written with the two-byte type that the header gives it, not the usual single
    // byte, followed by four two-byte indices.
    b.Put<uint16_t>(4).Put<int16_t>(0).Put<int16_t>(1).Put<int16_t>(2).Put<int16_t>(3);
    b.Put<uint8_t>(2).Put<float>(1.0f).Put<float>(2.0f);
    const std::string header = std::string("ply\nformat ") + (big ? "binary_big_endian" : "binary_little_endian") +
                               " 1.0\n"
                               "element vertex 4\nproperty double x\nproperty float y\nproperty short z\nproperty char c\n"
                               "element face 1\nproperty list ushort short vertex_index\n"
                               "element extra 1\nproperty list uchar float v\n"
                               "end_header\n";
    const MoxMeshArrays a = MoxMustParse("t.ply", header + b.bytes);
    EXPECT_EQ(a.xyz, (std::vector<double>{0, 0, -2, 1, 0, -2, 1, 1, -2, 0, 1, -2}));
    EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 3, 1, 3, 4}));  // the quad as a fan
    ASSERT_EQ(a.properties.size(), 1u);
    // The char property c is returned as floats, one value per vertex.
    EXPECT_EQ(a.properties[0].values, (std::vector<float>{100, 100, 100, 100}));
  }
}

// The quad cannot be cut when it is read, because its corners have no positions yet. The expected
// order shows that the triangles still follow the order of the faces: two from the quad, then 1 2
// 4 as 2, 3, 5.
TEST(MoxMeshReaderPly, FacesBeforeVerticesAreTriangulatedOnceThePositionsAreKnown) {
  const MoxMeshArrays a = MoxMustParse("t.ply",
                                    "ply\nformat ascii 1.0\n"
                                    "element face 2\nproperty list uchar int vertex_indices\n"
                                    "element vertex 5\nproperty float x\nproperty float y\nproperty float z\n"
                                    "end_header\n"
                                    "4 0 1 2 3\n3 1 2 4\n"
                                    "0 0 0\n1 0 0\n1 1 0\n0 1 0\n2 2 0\n");
  EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 3, 1, 3, 4, 2, 3, 5}));
}

TEST(MoxMeshReaderPolygons, ConcavePolygonsAreCutInsideWithTheirOrientation) {
  // An L-shape (area 3) listed from its reflex corner, where a fan would
  // leave the polygon.
  const MoxMeshArrays a = MoxMustParse("l.obj",
                                    "v 1 1 0\nv 1 2 0\nv 0 2 0\nv 0 0 0\nv 2 0 0\nv 2 1 0\n"
                                    "f 1 2 3 4 5 6\n");
  // A polygon of n corners is cut into n - 2 triangles, here 6 - 2 = 4. The loop below relies on
  // that count.
  ASSERT_EQ(a.GetNbTriangles(), 4);
  double area = 0;
  for (int t = 0; t < 4; ++t) {
    // The sum of signed areas cannot show a triangle that is turned over, so each sign is checked.
    // A fan from (0,2), for instance, would give 2, 1, -0.5 and 0.5, which also add up to 3.
    EXPECT_GT(SignedAreaZ(a, t), 0.0) << "triangle " << t;
    area += SignedAreaZ(a, t);
  }
  EXPECT_DOUBLE_EQ(area, 3.0);
}

// Here the exact corners matter, not just the area: each of the 5 - 2 = 3 triangles starts at the
// first corner of the face and keeps its direction.
TEST(MoxMeshReaderPolygons, ConvexPolygonsBecomeTheFanOfTheirFirstCorner) {
  const MoxMeshArrays a = MoxMustParse("p.off", "OFF\n5 1 0\n0 0 0\n2 0 0\n3 1 0\n1 2 0\n-1 1 0\n5 0 1 2 3 4\n");
  EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 3, 1, 3, 4, 1, 4, 5}));
}

// Negative references count back from the vertices read so far. At the second face there are five,
// so -3 is vertex 3 and -2 is vertex 4; resolved at the end of the file, with six, they would name
// 4 and 5. The forward reference to 6, in contrast, can only be checked once the later vertex is
// known.
TEST(MoxMeshReaderObj, ReadsEveryReferenceFormAndKeepsNumbering) {
  const MoxMeshArrays a = MoxMustParse("t.obj",
                                    "# comment\n"
                                    "mtllib x.mtl\no thing\ng group\ns off\n"
                                    "v 0 0 0\nv 1 0 0\nvt 0 0\nvn 0 0 1\n"
                                    "v 1 1 0 \\\n"
                                    "  # continued statement, ends here\n"
                                    "v 0 1 0 1.0\n"
                                    "v 5 5 5\n"  // unreferenced, still vertex 5
                                    "usemtl m\n"
                                    "f 1/1/1 2/1/1 3/1/1\n"
                                    "f 1//1 -3//1 -2\n"
                                    "f 2 6 3\n"  // forward reference to a later vertex
                                    "v 2 0 0\n"
                                    "l 1 2 6\n"
                                    "p 1\n");
  EXPECT_EQ(a.GetNbPoints(), 6);
  // Index 3 * 4 is the x of vertex 5, which no face uses. Dropping it would shift the number of
  // every later vertex.
  EXPECT_EQ(a.xyz[3 * 4], 5.0);
  EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 3, 1, 3, 4, 2, 6, 3}));
  // Only the l statement gives a polyline; the p statement adds none.
  EXPECT_EQ(a.polylines, (std::vector<std::vector<int>>{{1, 2, 6}}));
  // The fourth number of "v 0 1 0 1.0" is a weight and must not be taken for a colour.
  EXPECT_TRUE(a.rgb.empty());
}

TEST(MoxMeshReaderObj, VertexColoursOnEveryVertexAreKept) {
  // Colours between 0 and 1 are scaled to bytes and rounded: 0.5 * 255 = 127.5 becomes 128.
  EXPECT_EQ(MoxMustParse("c.obj", "v 0 0 0 1 0 0.5\nv 1 0 0 0 1 0\nv 0 1 0 0 0 1\nf 1 2 3\n").rgb,
            (std::vector<uint8_t>{255, 0, 128, 0, 255, 0, 0, 0, 255}));
  // Values above 1 mean the colours are bytes already, so 10 stays 10.
  EXPECT_EQ(MoxMustParse("c.obj", "v 0 0 0 255 0 10\nv 1 0 0 0 255 0\nv 0 1 0 0 0 255\nf 1 2 3\n").rgb,
            (std::vector<uint8_t>{255, 0, 10, 0, 255, 0, 0, 0, 255}));
  // One vertex without a colour drops the colours of all, so that rgb is either empty or has three
  // entries per point.
  EXPECT_TRUE(MoxMustParse("c.obj", "v 0 0 0 1 0 0\nv 1 0 0\nv 0 1 0 0 0 1\nf 1 2 3\n").rgb.empty());
}

TEST(MoxMeshReaderOff, ReadsCommentsColoursAndHeaderVariants) {
  const MoxMeshArrays a = MoxMustParse("c.off",
                                    "# leading comment\n"
                                    "COFF\n"
                                    "\n"
                                    "4 2 0   # counts\n"
                                    "0 0 0 1 0 0 1\n"
                                    "1 0 0 0 1 0 1  # comment\n"
                                    "1 1 0 0 0 1 1\n"
                                    "0 1 0 1 1 1 1\n"
                                    "3 0 1 2 0.9 0 0\n"
                                    "3 0 2 3\n");
  EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 3, 1, 3, 4}));
  // Vertex colours are scaled from 0 to 1 and their fourth component is dropped. The colour 0.9 0
  // 0 on the first face is not used.
  EXPECT_EQ(a.rgb, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));

  // The counts share the line of the keyword, and the three numbers after each position are
  // normals, which must not end up in rgb.
  const MoxMeshArrays n = MoxMustParse("n.off", "NOFF 3 1 0\n0 0 0 0 0 1\n1 0 0 0 0 1\n0 1 0 0 0 1\n3 0 1 2\n");
  EXPECT_EQ(n.xyz, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
  EXPECT_TRUE(n.rgb.empty());
}

TEST(MoxMeshReaderStl, WeldsExactlyCoincidentCornersOnly) {
  const std::string ascii =
      "solid a\n"
      "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 1 1 0\n endloop\nendfacet\n"
      "endsolid a\n"
      "solid b\n"
      "  facet normal 0 0 1\n outer loop\n  vertex -0 0 0\n  vertex 1 1 0\n  vertex 0 1.0000001 0\n endloop\n"
      " endfacet\n"
      "endsolid b\n";
  const MoxMeshArrays a = MoxMustParse("t.stl", ascii);
  // Six corners in two solids become four points: welding works across solids, and -0 equals 0
  // although it is spelt differently.
  EXPECT_EQ(a.GetNbPoints(), 4);
  EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 3, 1, 3, 4}));

  // Binary, with a header that starts with "solid" as some exporters write.
  std::string binary(80, ' ');
  // Copies the 16 characters without the terminator; the rest of the 80-byte header stays blank.
  // The file must be recognised as binary despite its first word.
  std::memcpy(&binary[0], "solid but binary", 16);
  PlyBytes b(false);
  b.Put<uint32_t>(2);
  // The float -0.0f has other bits than 0, so a comparison of raw bytes would make a fifth point
  // of that corner.
  const float tri[2][9] = {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {-0.0f, 0, 0, 1, 1, 0, 0, 1, 0}};
  for (const auto& t : tri) {
    // A record is a normal of 12 bytes, three corners of 36 and a two-byte field, 50 in all. With
    // the header and the count the file has 80 + 4 + 2 * 50 = 184 bytes.
    for (int k = 0; k < 3; ++k) b.Put<float>(0);
    for (float c : t) b.Put(c);
    b.Put<uint16_t>(0);
  }
  const MoxMeshArrays c = MoxMustParse("t.stl", binary + b.bytes);
  EXPECT_EQ(c.xyz, (std::vector<double>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
  EXPECT_EQ(c.corners, (std::vector<int>{1, 2, 3, 1, 3, 4}));
}

TEST(MoxMeshReaderText, Utf16AndOldMacLineEndingsRead) {
  const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  // The mark FE FF announces big-endian UTF-16, so each ASCII character below is a zero byte
  // followed by its own byte.
  std::string utf16 = "\xfe\xff";
  for (char c : text) {
    utf16.push_back('\0');
    utf16.push_back(c);
  }
  EXPECT_EQ(MoxMustParse("u.obj", utf16).corners, (std::vector<int>{1, 2, 3}));
  std::string mac = text;
  // Leaves lone carriage returns and no line feed; without translation the whole file would be a
  // single line.
  for (char& c : mac)
    if (c == '\n') c = '\r';
  EXPECT_EQ(MoxMustParse("m.obj", mac).corners, (std::vector<int>{1, 2, 3}));
  // A UTF-8 byte-order mark together with CR LF line ends. The letter v is no hexadecimal digit,
  // so it ends the escape before it.
  EXPECT_EQ(MoxMustParse("w.obj", "\xef\xbb\xbfv 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 1 2 3\r\n").corners,
            (std::vector<int>{1, 2, 3}));
}

TEST(MoxMeshReaderFiles, FormatComesFromTheExtensionOrElseTheContent) {
  MoxScratchDir dir;
  struct Case {
    const char* name;
    std::string content;
  };
  const std::string ply = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                          "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
                          "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
  const std::string stl = "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                          "endloop\nendfacet\nendsolid s\n";
  // All of these hold the same triangle. Extensions count in either case, while a missing or
  // unknown one, such as .dat or .txt, leaves the choice to the content. Gzip data is recognised
  // even under a plain .ply name. The last file is split after its first vertex, so a reader that
  // stopped at the end of the first gzip member would miss two vertices and the face.
  const Case cases[] = {
      {"a.PLY", ply},
      {"plain", ply},
      {"obj-content.dat", "# made by hand\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
      {"off-content", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
      {"stl-content.txt", stl},
      {"A.STL", stl},
      {"gz-by-name.ply.gz", MoxGzip(ply)},
      {"gz-by-content.ply", MoxGzip(ply)},
      {"two-members.off.GZ", MoxGzip("OFF\n3 1 0\n0 0 0\n") + MoxGzip("1 0 0\n0 1 0\n3 0 1 2\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxWriteBytes(dir.File(c.name), c.content);
    MoxMeshArrays a;
    MoxMeshIOError error;
    // Stops the whole test at the first file that fails, since the arrays checked next would mean
    // nothing; the trace gives its name.
    ASSERT_TRUE(MoxMeshReader::ReadArrays(dir.File(c.name).c_str(), a, error)) << error.ToString();
    EXPECT_EQ(a.xyz, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(a.corners, (std::vector<int>{1, 2, 3}));
  }
}

TEST(MoxMeshReaderFiles, ReadGivesTheMeshWithTheFileNumbering) {
  MoxScratchDir dir;
  MoxWriteBytes(dir.File("m.off"), "OFF\n5 2 0\n0 0 0\n9 9 9\n1 0 0\n1 1 0\n0 1 0\n3 0 2 3\n3 0 3 4\n");
  MoxCldPolygon* raw = nullptr;
  MoxMeshIOError error;
  ASSERT_TRUE(MoxMeshReader::Read(dir.File("m.off").c_str(), raw, error)) << error.ToString();
  // Read hands the mesh back as a MoxCldPolygon. The cast is not checked at run time and relies on
  // the object being a MoxCldPolygonQal.
  MoxMeshPtr mesh(static_cast<MoxCldPolygonQal*>(raw));
  EXPECT_EQ(mesh->GetNbPoints(TRUE), 5);
  EXPECT_EQ(mesh->GetNbTriangles(TRUE), 2);
  EXPECT_FALSE(mesh->IsAVertex(2));  // unreferenced, but its number is kept
  MoxMathPoint p;
  // Mesh numbers start at 1, so point 2 is the second vertex line of the file, 9 9 9.
  mesh->GetPoint(2, p);
  EXPECT_EQ(p, MoxMathPoint(9, 9, 9));
  int c[3];
  // Triangle 2 is the face "3 0 3 4", whose indices become 1, 4, 5. Had the unused vertex been
  // removed, they would be 1, 3, 4.
  ASSERT_TRUE(mesh->GetTriangle(2, c));
  EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{1, 4, 5}));
}
