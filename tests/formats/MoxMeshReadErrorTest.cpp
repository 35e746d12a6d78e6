// Bad input: every reader answers FALSE with a message that names the file,
// the line or byte where the problem is, and the problem; never a crash and
// never a partly filled result.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "MoxMeshFormatsTestUtil.h"
#include "MoxMeshReader.h"

namespace {

// Drives the mesh readers with broken input and checks both the error and the state left behind. A
// table pairs file contents with the expected position and part of the message; small builders
// make its binary and gzip entries, so that sizes and offsets can be worked out by hand. One test
// writes each entry to disk and reads it in two ways, others check how an error is printed and how
// paths that cannot be read are named, and the last cuts valid files at each length. An expected
// position is a line, a byte offset or neither.
struct BadInput {
  // The extension matters, as the reader is given only the path: mesh.xyz tests an unknown format
  // and the .gz names the compressed route.
  const char* name;
  // A std::string, because binary entries hold zero bytes that would end a C string early.
  std::string content;
  int line;             // 0: no line expected
  int64_t byteOffset;   // -1: no byte offset expected
  const char* message;  // part of the message
};

const std::string kPlyHead =
    "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
    "element face 1\nproperty list uchar int vertex_indices\nend_header\n";
// Differs from the text header in the format line alone. The records it declares take 36 bytes for
// three vertices (3 x 3 x 4) and 13 for a triangle (one count byte, three 4-byte indices), 49 in
// all; table offsets are this header's size plus a distance into those bytes.
const std::string kBinaryPlyHead =
    "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
    "element face 1\nproperty list uchar int vertex_indices\nend_header\n";

// Copies each float's 4 bytes in the host's order, which matches the little-endian PLY and STL
// data when the host is little-endian too.
std::string Floats(std::initializer_list<float> iValues) {
  std::string bytes;
  for (float f : iValues) bytes.append(reinterpret_cast<const char*>(&f), 4);
  return bytes;
}

// Declared and written counts are separate so that they can disagree. The file has 80 header
// bytes, a 4-byte count and 50 bytes per triangle: BinaryStl(3, 2) is 184 bytes long where 234 are
// needed, and BinaryStl(1, 2) has 50 bytes beyond the 134 declared.
std::string BinaryStl(uint32_t iDeclared, int iWritten, float iFirstCoordinate = 0) {
  std::string bytes(80, 'x');
  bytes.append(reinterpret_cast<const char*>(&iDeclared), 4);
  for (int t = 0; t < iWritten; ++t) {
    // Normal, then three corners. iFirstCoordinate is the fourth float, at byte 84 + 12 = 96 for
    // the first triangle, which is where the NaN entry expects its error.
    bytes += Floats({0, 0, 1, iFirstCoordinate, 0, 0, 1, 0, 0, 0, 1, 0});
    bytes.append(2, '\0');
  }
  return bytes;
}

// A gzip stream whose checksum no longer matches its data.
std::string Corrupted(std::string iGzip) {
  // A gzip stream ends with a 4-byte CRC and a 4-byte length, so the sixth byte from the end lies
  // in the CRC. XOR with a nonzero value is sure to change it, while the compressed data and the
  // length stay intact. The stream must have at least 6 bytes.
  iGzip[iGzip.size() - 6] ^= 0x55;
  return iGzip;
}

// The header strings must stay defined above this table, since initialisation runs in order within
// the file. Binary offsets can name the record and not the field: nan-bin.ply has its infinity 16
// bytes past the header but expects 12, where the second vertex starts. Index bytes carry an
// explicit length of 12 because the literal contains zeros. In the last entry the literal is split
// after \x9b, as the 2 that follows would be read as another hex digit.
const BadInput kBadInputs[] = {
    // Empty, unknown, unreadable.
    {"empty.ply", "", 0, -1, "empty file"},
    {"empty.obj", "", 0, -1, "empty file"},
    {"blank.off", "  \n\n", 0, -1, "no OFF header"},
    {"mesh.xyz", "1 2 3\n4 5 6\n", 0, -1, "unknown format"},
    {"comments.obj", "# nothing but a comment\n", 1, -1, "no vertices"},
    // Truncated.
    {"short.ply", kPlyHead + "0 0 0\n1 0 0\n", 11, -1, "truncated: 2 of 3 'vertex' records"},
    {"header.ply", "ply\nformat ascii 1.0\nelement vertex 3\n", 3, -1, "no 'end_header'"},
    {"short-bin.ply", kBinaryPlyHead + Floats({0, 0, 0, 1, 0, 0, 0, 1}), 0, static_cast<int64_t>(kBinaryPlyHead.size()) + 32,
     "truncated: 3 'vertex' records need at least 36 bytes"},
    {"short-face.ply", kBinaryPlyHead + Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}) + "\3" + std::string(8, '\0'), 0,
     static_cast<int64_t>(kBinaryPlyHead.size()) + 45, "truncated inside a 'face' record"},
    {"short.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n", 5, -1, "truncated: 0 of 1 faces"},
    {"short.stl", BinaryStl(3, 2), 0, 184, "truncated: 3 triangles need 234 bytes"},
    {"header.stl", std::string(50, 'x'), 0, 50, "truncated binary STL header"},
    {"open.stl", "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n", 4, -1, "truncated: no 'endsolid'"},
    {"short.ply.gz", MoxGzip(kPlyHead + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n").substr(0, 40), 0, -1, "truncated gzip data"},
    {"corrupt.ply.gz", Corrupted(MoxGzip(kPlyHead + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n")), 0, -1, "corrupt gzip data"},
    // Indices out of range.
    {"range.ply", kPlyHead + "0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n", 13, -1, "vertex index 3 out of range (3 vertices)"},
    {"negative.ply", kPlyHead + "0 0 0\n1 0 0\n0 1 0\n3 0 -1 2\n", 13, -1, "vertex index -1 out of range"},
    {"range-bin.ply", kBinaryPlyHead + Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}) + "\3" + std::string("\0\0\0\0\1\0\0\0\7\0\0\0", 12), 0,
     static_cast<int64_t>(kBinaryPlyHead.size()) + 36, "vertex index 7 out of range"},
    {"range.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 5\n", 6, -1, "vertex index 5 out of range (3 vertices)"},
    {"range.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 9\n", 5, -1, "vertex index 9 out of range (3 vertices)"},
    {"zero.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", 4, -1, "vertex index 0 out of range"},
    {"relative.obj", "v 0 0 0\nv 1 0 0\nf -1 -2 -3\n", 3, -1, "vertex index -3 out of range"},
    {"edge.ply",
     "ply\nformat ascii 1.0\nelement vertex 2\nproperty float x\nproperty float y\nproperty float z\n"
     "element edge 1\nproperty int vertex1\nproperty int vertex2\nend_header\n0 0 0\n1 0 0\n0 2\n",
     13, -1, "vertex index 2 out of range"},
    // Non-numeric fields.
    {"word.ply", kPlyHead + "0 0 0\n1 abc 0\n0 1 0\n3 0 1 2\n", 11, -1, "non-numeric field 'abc'"},
    {"suffix.obj", "v 0 0 0\nv 1 0 3.1+e2\n", 2, -1, "non-numeric field '3.1+e2'"},
    {"index.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 x 3\n", 4, -1, "non-numeric vertex index 'x'"},
    {"float-index.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1.5 2\n", 6, -1, "non-numeric vertex index '1.5'"},
    {"count.off", "OFF\nthree 1 0\n", 2, -1, "count 'three' is not a non-negative integer"},
    {"ascii.stl", "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 zero 0\n", 4, -1, "non-numeric field 'zero'"},
    {"list.ply", kPlyHead + "0 0 0\n1 0 0\n0 1 0\nthree 0 1 2\n", 13, -1, "list count 'three'"},
    // NaN and infinite coordinates.
    {"nan.ply", kPlyHead + "0 0 0\n1 nan 0\n0 1 0\n3 0 1 2\n", 11, -1, "NaN or infinite coordinate 'nan'"},
    {"inf.obj", "v 0 0 0\nv 1e999 0 0\n", 2, -1, "NaN or infinite coordinate '1e999'"},
    {"inf.off", "OFF\n3 1 0\n0 0 0\n-inf 0 0\n", 4, -1, "NaN or infinite coordinate '-inf'"},
    {"nan.stl", BinaryStl(1, 1, std::nanf("")), 0, 96, "NaN or infinite coordinate"},
    {"nan-bin.ply", kBinaryPlyHead + Floats({0, 0, 0, 1, INFINITY, 0, 0, 1, 0}), 0,
     static_cast<int64_t>(kBinaryPlyHead.size()) + 12, "NaN or infinite coordinate"},
    // Structure.
    {"not.ply", "plx\n", 1, -1, "missing 'ply' header line"},
    {"format.ply", "ply\nformat ebcdic 1.0\n", 2, -1, "unknown PLY format 'ebcdic'"},
    {"type.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty real x\n", 4, -1, "unknown property type 'real'"},
    {"noz.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nend_header\n0 0\n", 3, -1,
     "vertex element has no 'z' property"},
    {"noface.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
                   "element face 0\nproperty int a\nend_header\n0 0 0\n", 7, -1, "face element has no 'vertex_indices' list"},
    {"extra.ply", kPlyHead + "0 0 0 7\n", 10, -1, "extra field '7' in a 'vertex' record"},
    {"few.ply", kPlyHead + "0 0\n", 10, -1, "too few fields in a 'vertex' record"},
    {"huge.ply", "ply\nformat ascii 1.0\nelement vertex 99999999999\n", 3, -1, "element count 99999999999 is too large"},
    {"huge.off", "OFF\n353535235358 6 0\n", 2, -1, "count '353535235358' is too large"},
    {"face2.obj", "v 0 0 0\nv 1 0 0\nf 1 2\n", 3, -1, "face with 2 vertices (at least 3 needed)"},
    {"face0.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n0\n", 6, -1, "face with 0 vertices"},
    {"v2.obj", "v 0 0\n", 1, -1, "vertex with 2 coordinates (3 needed)"},
    {"quad.stl", "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nvertex 0 1 0\n", 7, -1,
     "facet with more than 3 vertices"},
    {"word.stl", "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nendlop\n", 7, -1,
     "unexpected 'endlop'"},
    {"none.stl", "solid s\nendsolid s\n", 2, -1, "no triangles"},
    {"4d.off", "4OFF\n", 1, -1, "'4OFF' (not 3D) is not supported"},
    {"binary.off", "OFF BINARY\n", 1, -1, "binary OFF is not supported"},
    {"keyword.off", "3 1 0\n", 1, -1, "missing 'OFF' header"},
    // Data that reading past would lose: faces under another element name,
    // records beyond the declared counts, values beyond their type.
    {"faces.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                  "element faces 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
     7, -1, "element 'faces' holds vertex indices ('vertex_indices')"},
    {"half-edge.ply", "ply\nformat ascii 1.0\nelement vertex 2\nproperty float x\nproperty float y\nproperty float z\n"
                      "element edge 1\nproperty int vertex1\nproperty int v2\nend_header\n0 0 0\n1 0 0\n0 1\n",
     7, -1, "edge element needs both 'vertex1' and 'vertex2'"},
    {"nowhere-edge.ply", "ply\nformat ascii 1.0\nelement vertex 2\nproperty float x\nproperty float y\nproperty float z\n"
                         "element edge 1\nproperty int vertex1\nproperty int vertex2\nend_header\n0 0 0\n1 0 0\n-1 -1\n",
     13, -1, "vertex index -1 out of range"},
    {"more.ply", kPlyHead + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n3 2 1 0\n", 14, -1, "extra data after the last declared record"},
    {"more-bin.ply", kBinaryPlyHead + Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}) + "\3" + std::string("\0\0\0\0\1\0\0\0\2\0\0\0", 12) + "\3",
     0, static_cast<int64_t>(kBinaryPlyHead.size()) + 49, "1 bytes of extra data after the last declared record"},
    {"more.stl", BinaryStl(1, 2), 0, 134, "50 bytes after the 1 declared triangles"},
    {"uchar.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
                  "property uchar red\nproperty uchar green\nproperty uchar blue\nend_header\n0 0 0 255 256 0\n",
     11, -1, "field '256' is out of range for its type"},
    {"count.ply", kPlyHead + "0 0 0\n1 0 0\n0 1 0\n259 0 1 2\n", 13, -1, "list count '259' is not a non-negative integer"},
    {"short-index.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                        "element face 1\nproperty list uchar uchar vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 258\n",
     13, -1, "vertex index '258' is not an integer of its type"},
    // Headers that would cost time or shift fields.
    {"junk.ply", "ply\nformat ascii 1.0\nelement junk 715827882\nelement vertex 1\n", 3, -1,
     "element 'junk' has 715827882 records but no properties"},
    {"junk-last.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
                      "element junk 5\nend_header\n0 0 0\n", 7, -1, "element 'junk' has 5 records but no properties"},
    {"typo.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperti float y\n", 5, -1,
     "unknown header keyword 'properti'"},
    // Bytes that could drive a terminal (8-bit CSI, DEL) are shown escaped.
    {"escape.ply", kPlyHead + "0 0 0\n1 \x9b" "2J\x7f 0\n", 11, -1, "non-numeric field '\\x9b" "2J\\x7f'"},
};

}  // namespace

// Each entry goes through a real file and two entry points: ReadArrays, with the full check of the
// error, and Read, where only the refusal and the null mesh are checked. The trace names the entry
// in a failure, and the EXPECT macros let the remaining entries run.
TEST(MoxMeshReadErrors, EveryBadInputGetsAClearErrorAndNoResult) {
  MoxScratchDir dir;
  for (const BadInput& bad : kBadInputs) {
    SCOPED_TRACE(bad.name);
    const std::string path = dir.File(bad.name);
    MoxWriteBytes(path, bad.content);
    MoxMeshArrays arrays;
    arrays.xyz = {1, 2, 3};  // must be emptied on failure
    MoxMeshIOError error;
    EXPECT_FALSE(MoxMeshReader::ReadArrays(path.c_str(), arrays, error));
    EXPECT_EQ(error.GetFile(), path);
    EXPECT_EQ(error.GetLine(), bad.line) << error.ToString();
    // A line number excludes a byte offset, so -1 is expected whenever the entry has a line.
    EXPECT_EQ(error.GetByteOffset(), bad.line > 0 ? -1 : bad.byteOffset) << error.ToString();
    EXPECT_NE(error.GetMessage().find(bad.message), std::string::npos) << error.ToString();
    EXPECT_TRUE(arrays.xyz.empty() && arrays.corners.empty() && arrays.properties.empty());

    // The address of arrays is just a non-null starting value, not dereferenced here; if Read left
    // it alone, the comparison with nullptr would fail.
    MoxCldPolygon* mesh = reinterpret_cast<MoxCldPolygon*>(&arrays);  // must be reset to null
    EXPECT_FALSE(MoxMeshReader::Read(path.c_str(), mesh, error));
    EXPECT_EQ(mesh, nullptr);
  }
}

// Sets the same error object three times, so each call must also replace the position of the one
// before. A line is printed right after the file name, a byte offset is spelled out, and 0 with -1
// leaves just the name before the message.
TEST(MoxMeshReadErrors, MessageShowsFileAndPosition) {
  MoxMeshIOError error;
  error.Set("scan.ply", 12, -1, "non-numeric field 'abc'");
  EXPECT_EQ(error.ToString(), "scan.ply:12: non-numeric field 'abc'");
  error.Set("scan.stl", 0, 84, "NaN or infinite coordinate");
  EXPECT_EQ(error.ToString(), "scan.stl: byte 84: NaN or infinite coordinate");
  error.Set("scan.obj", 0, -1, "empty file");
  EXPECT_EQ(error.ToString(), "scan.obj: empty file");
}

// 'No such file' is the start of the system's own text for a missing file, so the check relies on
// that wording.
TEST(MoxMeshReadErrors, MissingFilesAndFoldersAreNamed) {
  MoxScratchDir dir;
  MoxMeshArrays arrays;
  MoxMeshIOError error;
  EXPECT_FALSE(MoxMeshReader::ReadArrays(dir.File("absent.ply").c_str(), arrays, error));
  EXPECT_NE(error.ToString().find("absent.ply: cannot open: No such file"), std::string::npos) << error.ToString();
  EXPECT_FALSE(MoxMeshReader::ReadArrays(dir.Path().c_str(), arrays, error));
  EXPECT_NE(error.ToString().find("is a directory"), std::string::npos) << error.ToString();
}

// Each file is tried from memory at lengths 0 to size - 1. An accepted cut must be no shorter than
// shortestAccepted; setting that to the full size means that no cut may succeed.
TEST(MoxMeshReadErrors, EveryTruncationOfAValidFileFailsCleanly) {
  // Cutting a file anywhere must give an error, never a crash or a smaller
  // mesh reported as success (except where the cut leaves a whole file).
  struct Whole {
    const char* name;
    std::string content;
    size_t shortestAccepted;  // text formats need not end in a newline, nor STL name its solid at the end
  };
  const std::string ply = kPlyHead + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
  const std::string off = "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
  const std::string stl = "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"
                          "endfacet\nendsolid s\n";
  const std::string binaryPly =
      kBinaryPlyHead + Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}) + "\3" + std::string("\0\0\0\0\1\0\0\0\2\0\0\0", 12);
  // The text PLY and OFF may lose just their last newline; the text STL may lose three characters,
  // leaving a bare 'endsolid'. The binary STL shows why the declared count matters: cut at 134
  // bytes it holds one whole triangle but still declares two, so it must fail.
  const Whole files[] = {
      {"t.ply", ply, ply.size() - 1},
      {"t.ply", binaryPly, binaryPly.size()},
      {"t.off", off, off.size() - 1},
      {"t.stl", BinaryStl(2, 2), BinaryStl(2, 2).size()},
      {"t.stl", stl, stl.size() - 3},
      {"t.ply.gz", MoxGzip(ply), MoxGzip(ply).size()},
  };
  for (const Whole& f : files) {
    for (size_t cut = 0; cut < f.content.size(); ++cut) {
      MoxMeshArrays arrays;
      MoxMeshIOError error;
      bool gzip = false;
      // The buffer keeps its full content and only the length passed is shorter. The gzip flag is
      // filled by the format lookup and not handed on.
      const bool ok = MoxMeshReader::ReadArraysFromMemory(f.content.data(), cut, MoxMeshFileFormatOfPath(f.name, gzip),
                                                          f.name, arrays, error);
      if (ok) {
        EXPECT_GE(cut, f.shortestAccepted) << f.name << " cut at " << cut << " of " << f.content.size() << " was accepted";
      } else {
        // A refused cut must set the error and leave no points, not even vertices that came whole
        // before the cut.
        EXPECT_TRUE(error.IsSet());
        EXPECT_TRUE(arrays.xyz.empty());
      }
    }
  }
}
