#pragma once
// Helpers shared by the format tests: a scratch folder removed afterwards,
// whole-file reads and writes, gzip, and parsing text held in the test.

#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "MoxMeshReader.h"

// A fresh folder under the test temp dir, removed with everything in it.
class MoxScratchDir {
 public:
  MoxScratchDir() {
    std::string pattern = ::testing::TempDir() + "moxmesh-formats-XXXXXX";
    _path = mkdtemp(&pattern[0]) ? pattern : std::string();
  }
  ~MoxScratchDir() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  std::string File(const std::string& iName) const { return _path + "/" + iName; }
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

inline void MoxWriteBytes(const std::string& iPath, const std::string& iBytes) {
  std::ofstream out(iPath, std::ios::binary);
  out.write(iBytes.data(), static_cast<std::streamsize>(iBytes.size()));
}

inline std::string MoxReadBytes(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// iBytes as a gzip stream.
inline std::string MoxGzip(const std::string& iBytes) {
  z_stream stream{};
  deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(iBytes.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(iBytes.data()));
  stream.avail_in = static_cast<uInt>(iBytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Parses iText as the format of iName's extension (or from the content when
// it has none of ours).
inline bool MoxParse(const std::string& iName, const std::string& iText, MoxMeshArrays& oArrays,
                     MoxMeshIOError& oError) {
  bool gzip = false;
  const MoxMeshFileFormat format = MoxMeshFileFormatOfPath(iName.c_str(), gzip);
  return MoxMeshReader::ReadArraysFromMemory(iText.data(), iText.size(), format, iName.c_str(), oArrays, oError);
}

// The arrays of iText, read as MoxParse does; a failure fails the test.
inline MoxMeshArrays MoxMustParse(const std::string& iName, const std::string& iText) {
  MoxMeshArrays arrays;
  MoxMeshIOError error;
  EXPECT_TRUE(MoxParse(iName, iText, arrays, error)) << error.ToString();
  return arrays;
}
