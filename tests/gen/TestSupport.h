// Helpers for tests that touch real files, real faults and other users.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "Errors.h"

// A fresh directory, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Runs action in a child process and returns what it reports: "ok", or
// "<error class>: <message>" when it raised one of ours. asUnprivileged
// drops root to an ordinary user first, so that permission checks are real.
std::string InChildProcess(const std::function<void()>& action, bool asUnprivileged = false);

// "<class>: <message>" of the error the statement raised, or "no error".
template <typename Statement>
std::string ErrorOf(Statement&& statement) {
  try {
    statement();
  } catch (const Exception& error) {
    return std::string(error.ClassName()) + ": " + error.Message();
  }
  return "no error";
}

// Checks the error's exact class and exact text in one assertion.
#define EXPECT_ERROR(statement, ErrorClass, text)                                     \
  EXPECT_EQ(ErrorOf([&] { statement; }), std::string(#ErrorClass) + ": " + (text))
