// The launcher's system check on real systems' files: this machine's loader
// cache and libraries, caches in every format that this machine's ldconfig
// writes, and, where it has been built, the Debian 11 root of the archive's
// tests, whose C and C++ libraries are too old for the archive.
#include "SystemCheck.h"

#include <gnu/libc-version.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using launch::CacheEntry;

std::string CommandOutput(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string output;
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, read);
  return output;
}

// ldconfig's own listing of a cache's x86-64 entries ("\tlibz.so.1 (libc6,x86-64) => /lib/.../libz.so.1").
std::vector<CacheEntry> ListedByLdconfig(const std::string& cache) {
  std::vector<CacheEntry> entries;
  std::istringstream lines(CommandOutput("ldconfig -p -C '" + cache + "'"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t arrow = line.find(" => ");
    if (arrow == std::string::npos || line.find("x86-64") == std::string::npos) continue;
    const std::size_t start = line.find_first_not_of(" \t");
    entries.push_back({line.substr(start, line.find(' ', start) - start), line.substr(arrow + 4)});
  }
  return entries;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tintarama-check-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Every format of the cache reads as ldconfig itself lists it, entry for
// entry in its order, from a cache of this machine's libraries that this
// machine's ldconfig writes in that format.
class LoaderCacheFormat : public testing::TestWithParam<const char*> {};

TEST_P(LoaderCacheFormat, ReadsAsLdconfigListsIt) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string cache = folder.path() + "/ld.so.cache", configuration = folder.path() + "/ld.so.conf";
  std::ofstream(configuration) << "/usr/lib/x86_64-linux-gnu\n";
  // -X: no links made in the folders it reads.
  ASSERT_EQ(std::system(("ldconfig -X -c " + std::string(GetParam()) + " -C '" + cache + "' -f '" + configuration +
                         "' 2>/dev/null")
                            .c_str()),
            0);
  const std::optional<std::string> bytes = launch::ReadFile(cache);
  ASSERT_TRUE(bytes);
  const std::vector<CacheEntry> expected = ListedByLdconfig(cache);
  ASSERT_GT(expected.size(), 20u) << "ldconfig listed too little";
  EXPECT_EQ(launch::ReadLoaderCache(*bytes), expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, LoaderCacheFormat, testing::Values("new", "old", "compat"));

TEST(LoaderCache, ThisMachinesCacheReadsAsLdconfigListsIt) {
  const std::optional<std::string> bytes = launch::ReadFile("/etc/ld.so.cache");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(launch::ReadLoaderCache(*bytes), ListedByLdconfig("/etc/ld.so.cache"));
}

TEST(LoaderCache, WhatIsNoCacheOrCutShortGivesWhatItHolds) {
  const std::optional<std::string> bytes = launch::ReadFile("/etc/ld.so.cache");
  ASSERT_TRUE(bytes);
  const std::vector<CacheEntry> whole = launch::ReadLoaderCache(*bytes);
  EXPECT_TRUE(launch::ReadLoaderCache("").empty());
  EXPECT_TRUE(launch::ReadLoaderCache("not a cache at all").empty());
  // Cut anywhere, it reads without a fault, and no more than it holds.
  for (std::size_t length : {std::size_t{11}, std::size_t{20}, std::size_t{47}, std::size_t{100}, bytes->size() / 2})
    EXPECT_LE(launch::ReadLoaderCache(std::string_view(*bytes).substr(0, length)).size(), whole.size());
}

// This machine's C and C++ libraries, as the loader finds them.
struct ThisSystem {
  launch::LibraryFinder finder{"", ""};
  std::optional<std::string> libc = finder.Find("libc.so.6");
  std::optional<std::string> libstdcxx = finder.Find("libstdc++.so.6");
};

TEST(ElfVersions, ThisMachinesLibrariesDefineWhatTheyProvide) {
  ThisSystem system;
  ASSERT_TRUE(system.libc && system.libstdcxx);
  const auto libcVersions = launch::DefinedVersions(*launch::ReadFile(*system.libc));
  ASSERT_TRUE(libcVersions);
  const std::string running = "GLIBC_" + std::string(gnu_get_libc_version());
  for (const std::string& name : {std::string("GLIBC_2.2.5"), std::string("GLIBC_2.34"), running})
    EXPECT_NE(std::find(libcVersions->begin(), libcVersions->end(), name), libcVersions->end()) << name;
  const auto cxxVersions = launch::DefinedVersions(*launch::ReadFile(*system.libstdcxx));
  ASSERT_TRUE(cxxVersions);
  for (const char* name : {"GLIBCXX_3.4", "GLIBCXX_3.4.30", "CXXABI_1.3"})
    EXPECT_NE(std::find(cxxVersions->begin(), cxxVersions->end(), name), cxxVersions->end()) << name;
  // The file's own name is no version.
  EXPECT_EQ(std::find(libcVersions->begin(), libcVersions->end(), "libc.so.6"), libcVersions->end());
}

TEST(ElfVersions, WhatIsNoX86_64ElfHasNone) {
  EXPECT_FALSE(launch::DefinedVersions(""));
  EXPECT_FALSE(launch::DefinedVersions("#!/bin/sh\necho not ELF\n"));
  ThisSystem system;
  std::string libc = *launch::ReadFile(*system.libc);
  libc[18] = 3;  // e_machine: i386
  EXPECT_FALSE(launch::DefinedVersions(libc));
  // Cut short, it yields what it can read, without a fault.
  EXPECT_TRUE(launch::DefinedVersions(std::string_view(*launch::ReadFile(*system.libc)).substr(0, 64)));
}

TEST(GlibcRelease, ThisMachinesLibcAnnouncesTheRunningRelease) {
  ThisSystem system;
  EXPECT_EQ(launch::GlibcRelease(*launch::ReadFile(*system.libc)), gnu_get_libc_version());
  EXPECT_EQ(launch::GlibcRelease("GNU C Library (GNU libc) stable release version 2.38.\n"), "2.38");
  EXPECT_EQ(launch::GlibcRelease("no banner"), "");
}

TEST(VersionOrder, ComparesPartByPartAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    bool before;
  };
  for (const Case& c : {Case{"2.9", "2.31", true}, Case{"2.31", "2.35", true}, Case{"2.35", "2.35", false},
                        Case{"3.4.30", "3.4.4", false}, Case{"3.4", "3.4.1", true}, Case{"2.36", "2.35", false}})
    EXPECT_EQ(launch::VersionBefore(c.a, c.b), c.before) << c.a << " < " << c.b;
}

TEST(Requirements, ReadsEveryFormAndRefusesOthers) {
  const auto read = launch::ParseRequirements(
      "# what the system must have\n"
      "c-library 2.35\n"
      "\n"
      "c++-library 3.4.30\n"
      "library libX11.so.6 libx11-6\n"
      "library libxkbcommon.so.0 libxkbcommon0 0.5.0  # the version is the package's\n"
      "library libgcc_s.so.1\n");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->cLibrary, "2.35");
  EXPECT_EQ(read->cxxLibrary, "3.4.30");
  ASSERT_EQ(read->libraries.size(), 3u);
  EXPECT_EQ(read->libraries[0].soname, "libX11.so.6");
  EXPECT_EQ(read->libraries[0].package, "libx11-6");
  EXPECT_EQ(read->libraries[0].version, "");
  EXPECT_EQ(read->libraries[1].version, "0.5.0");
  EXPECT_EQ(read->libraries[2].package, "");
  for (const char* wrong : {"c-library\n", "c-library 2.35 2.36\n", "library\n", "library a b c d\n", "gtk 3\n"})
    EXPECT_FALSE(launch::ParseRequirements(wrong)) << wrong;
}

// The lines for a system that lacks what is asked, word for word, with what
// this machine has.
TEST(Shortcomings, ThisMachineMeetsTheArchivesNeedsAndNotMore) {
  ThisSystem system;
  const launch::Requirements met{"2.35", "3.4.30", {{"libz.so.1", "zlib1g", "1:1.2.0"}, {"libgcc_s.so.1", "", ""}}};
  EXPECT_EQ(launch::Shortcomings(met, system.finder), std::vector<std::string>{});
  // A release the C library defines no name for (there is no GLIBC_2.20) is
  // met by any newer one, as the loader would take it.
  const launch::Requirements unnamed{"2.20", "3.4.30", {}};
  EXPECT_EQ(launch::Shortcomings(unnamed, system.finder), std::vector<std::string>{});

  const auto cxxVersions = launch::DefinedVersions(*launch::ReadFile(*system.libstdcxx));
  std::string newestCxx = "GLIBCXX_3.4";
  for (const std::string& name : *cxxVersions)
    if (name.starts_with("GLIBCXX_") && launch::VersionBefore(newestCxx.substr(8), name.substr(8))) newestCxx = name;
  const launch::Requirements unmet{"9.1", "9.9.9", {{"libtintarama-none.so.7", "libtintarama7", "2:7.1-1"}}};
  EXPECT_EQ(launch::Shortcomings(unmet, system.finder),
            (std::vector<std::string>{
                "Tintarama needs the GNU C library 9.1 or newer; this system has " +
                    std::string(gnu_get_libc_version()) + ".",
                "Tintarama needs the GNU C++ library with GLIBCXX_9.9.9 or newer; this system has " + newestCxx + ".",
                "Tintarama needs the library libtintarama-none.so.7 (Debian package libtintarama7, 2:7.1-1 or newer); "
                "this system has none."}));

  const launch::Requirements twoMissing{"", "", {{"liba-none.so.1", "", ""}, {"libb-none.so.2", "libb2", ""}}};
  EXPECT_EQ(launch::Shortcomings(twoMissing, system.finder),
            std::vector<std::string>{"Tintarama needs the libraries liba-none.so.1, libb-none.so.2 (Debian package "
                                     "libb2); this system has none of them."});
}

// Found as the loader finds them: LD_LIBRARY_PATH's folders first, where
// only an x86-64 ELF file counts.
TEST(LibraryFinder, TakesLibraryPathFirstAndOnlyX86_64Elf) {
  TempFolder folder;
  ThisSystem system;
  fs::copy_file(*system.libc, folder.path() + "/libc.so.6");
  std::ofstream(folder.path() + "/libz.so.1") << "not a library";
  const launch::LibraryFinder finder("", "/nonexistent:" + folder.path());
  EXPECT_EQ(finder.Find("libc.so.6"), folder.path() + "/libc.so.6");
  EXPECT_EQ(finder.Find("libz.so.1"), system.finder.Find("libz.so.1"));
  EXPECT_EQ(finder.Find("libtintarama-none.so.7"), std::nullopt);
}

// An empty folder as the system: nothing at all.
TEST(Shortcomings, ASystemWithoutLibrariesHasNone) {
  TempFolder folder;
  const launch::Requirements needs{"2.35", "3.4.30", {{"libX11.so.6", "libx11-6", ""}}};
  EXPECT_EQ(launch::Shortcomings(needs, launch::LibraryFinder(folder.path(), "")),
            (std::vector<std::string>{
                "Tintarama needs the GNU C library 2.35 or newer; this system has none.",
                "Tintarama needs the GNU C++ library with GLIBCXX_3.4.30 or newer; this system has none.",
                "Tintarama needs the library libX11.so.6 (Debian package libx11-6); this system has none."}));
}

// Debian 11, read from its root as its own loader would: glibc 2.31, GCC 10's
// C++ library, and the X11 client libraries.
TEST(Shortcomings, Debian11IsTooOld) {
  // Where the roots are kept: as root, or for this user.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string folder = "/var/cache/tintarama/debian-bullseye";
  if (!fs::exists(folder + "/etc/debian_version"))
    folder = (cache && *cache ? std::string(cache) : std::string(home ? home : "") + "/.cache") +
             "/tintarama/debian-bullseye";
  if (!fs::exists(folder + "/etc/debian_version")) GTEST_SKIP() << "no Debian 11 root built on this machine";
  const launch::LibraryFinder finder(folder, "");
  ASSERT_TRUE(finder.Find("libX11.so.6"));
  const launch::Requirements needs{"2.35", "3.4.30", {{"libX11.so.6", "libx11-6", ""}, {"libxcb.so.1", "", ""}}};
  EXPECT_EQ(launch::Shortcomings(needs, finder),
            (std::vector<std::string>{
                "Tintarama needs the GNU C library 2.35 or newer; this system has 2.31.",
                "Tintarama needs the GNU C++ library with GLIBCXX_3.4.30 or newer; this system has GLIBCXX_3.4.28."}));
}

}  // namespace
