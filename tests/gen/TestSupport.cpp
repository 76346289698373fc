/*
 * Carries the parts of the test helpers that need no system calls of their own: names joined to a
 * temporary folder, whole files read and written as raw bytes, and errors put into text. Paths go
 * through PathOf and NarrowPath, whose system-specific versions decide how narrow text becomes a
 * path.
 */
#include "TestSupport.h"

#include <fstream>
#include <iterator>

std::string TempDir::operator/(const std::string& name) const {
  return NarrowPath(path_ / PathOf(name).make_preferred());
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(PathOf(path), std::ios::binary) << bytes;
}

std::string DescribeError(const Exception& error) {
  std::string name = error.ClassName();
  if (const auto* inOut = dynamic_cast<const EInOutError*>(&error))
    name += "(" + std::to_string(inOut->ErrorCode()) + ")";
  return name + ": " + error.Message();
}

std::string CreationErrorText(int code) {
  return code == platform::kNotARegularFile ? "Not a regular file" : SystemErrorText(code);
}
