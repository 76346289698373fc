// What the portable Linux archive needs of the system it is unpacked on, and
// whether this system has it, found as the loader would find it: the C
// library's version, the C++ library's symbol versions, and the libraries
// the archive leaves to the system. The launcher asks before it starts the
// window program, so that a system too old hears one clear line instead of
// the loader's. No toolkit and no library but the C and C++ ones: the
// launcher is linked statically and runs on any system.
#ifndef TINTARAMA_SYSTEM_CHECK_H
#define TINTARAMA_SYSTEM_CHECK_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launch {

// What the packaging wrote into the archive's lib/requirements, one a line:
//   c-library 2.35                        the least GNU C library release
//   c++-library 3.4.30                    the GLIBCXX_ version asked of libstdc++.so.6
//   library SONAME [PACKAGE [VERSION]]    a library left to the system, with the
//                                         Debian package and least version that give it
// Blank lines and lines from # on are left out.
struct SystemLibrary {
  std::string soname;
  std::string package;  // may be empty
  std::string version;  // may be empty
};
struct Requirements {
  std::string cLibrary;
  std::string cxxLibrary;
  std::vector<SystemLibrary> libraries;
};
// nullopt for a line that none of the forms above matches.
std::optional<Requirements> ParseRequirements(std::string_view text);

// The loader's cache, /etc/ld.so.cache, in either of its formats (the old
// "ld.so-1.7.0" one, alone or with the new one after it, or the new
// "glibc-ld.so.cache" one alone): the x86-64 entries, soname and file, in the
// cache's order, which is the loader's order of preference.
struct CacheEntry {
  std::string soname;
  std::string path;
  bool operator==(const CacheEntry&) const = default;
};
std::vector<CacheEntry> ReadLoaderCache(std::string_view bytes);

// The version names that a 64-bit x86 ELF file defines (GLIBC_2.35,
// GLIBCXX_3.4.30, ...), in its own order; nullopt for any other file.
std::optional<std::vector<std::string>> DefinedVersions(std::string_view bytes);

// The GNU C library's release ("2.31") that libc.so.6 announces of itself;
// empty where it announces none.
std::string GlibcRelease(std::string_view libcBytes);

// a < b for dotted version numbers compared part by part as numbers ("2.9" < "2.31").
bool VersionBefore(std::string_view a, std::string_view b);

// Finds libraries as the loader does for the window program's needs: the
// folders of LD_LIBRARY_PATH, then the cache, then the default folders. Every
// path is read below root ("" for this system; a folder holding another
// system's files, for tests).
class LibraryFinder {
 public:
  LibraryFinder(std::string root, std::string libraryPath);
  // The file that the loader would take for soname; nullopt if none.
  std::optional<std::string> Find(const std::string& soname) const;

 private:
  std::string root_;
  std::vector<std::string> folders_;  // LD_LIBRARY_PATH's
  std::vector<CacheEntry> cache_;
};

// One short line for each requirement the system does not meet, naming what
// the archive needs and what the system has; empty when it meets them all.
std::vector<std::string> Shortcomings(const Requirements& requirements, const LibraryFinder& finder);

// A whole file's bytes; nullopt where it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace launch

#endif
