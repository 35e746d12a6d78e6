// The C++ example of the README is the consumer program that the test
// command builds against the installed package, word for word.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {
std::string ReadText(const std::string& iPath) {
  std::ifstream in(iPath);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

TEST(MoxMeshReadmeExample, IsTheConsumerProgramWhole) {
  const std::string readme = ReadText(std::string(MOX_SOURCE_DIR) + "/README.md");
  const std::string program = ReadText(std::string(MOX_SOURCE_DIR) + "/tests/consumer/main.cpp");
  ASSERT_FALSE(program.empty());
  const std::string marker = "<!-- tests/consumer/main.cpp -->\n```cpp\n";
  const size_t start = readme.find(marker);
  ASSERT_NE(start, std::string::npos) << "the README has no copy of the consumer program";
  const size_t begin = start + marker.size();
  const size_t end = readme.find("```\n", begin);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(readme.substr(begin, end - begin), program) << "README.md and tests/consumer/main.cpp differ";
}
