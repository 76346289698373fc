/*
 * Works out what a Linux system lacks for the window program by reading files itself, without
 * loading any library. The requirement text is parsed into a Requirements, and a LibraryFinder
 * built from the search path and the loader's cache turns each soname into a file. For the C and
 * C++ libraries that file is mapped and its ELF version definitions are compared by number with
 * the version wanted; for the others it is enough that a usable file exists. The binary readers go
 * through Field and StringAt, which check bounds, so a damaged cache or library yields missing
 * entries rather than a read outside the bytes.
 */
#include "SystemCheck.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace launch {

namespace {

// The parts of text between separators, empty ones left out or kept.
// (No streams: the launcher, linked statically, would carry their locales.)
std::vector<std::string> Split(std::string_view text, std::string_view separators, bool keepEmpty) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= text.size();) {
    // With no separator left, find_first_of gives npos, which min turns into the text's length;
    // start then passes the end and the loop stops. The loop condition admits start == size, so
    // with keepEmpty "2." gives "2" and "", and an empty text gives one empty part.
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    if (keepEmpty || end > start) parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Little-endian fields of a file read into memory; zero beyond its end, so a
// truncated file reads as one that holds nothing of use.
template <typename Number>
Number Field(std::string_view bytes, std::uint64_t offset) {
  Number value{};
  // Subtracting on the right instead of adding to offset matters: an offset near the top of 64
  // bits, taken from a damaged file, would wrap around in a sum and pass the test. The memcpy
  // allows fields at unaligned addresses.
  if (offset <= bytes.size() && sizeof value <= bytes.size() - offset)
    std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// The text from offset up to its terminating zero; empty where none ends it inside the bytes.
std::string_view StringAt(std::string_view bytes, std::uint64_t offset) {
  // The result points into bytes and copies nothing, so callers make a std::string of whatever
  // must outlive the file's memory.
  if (offset >= bytes.size()) return {};
  const std::string_view rest = bytes.substr(offset);
  const std::size_t end = rest.find('\0');
  return end == std::string_view::npos ? std::string_view{} : rest.substr(0, end);
}

bool IsX86_64Elf(std::string_view head) {
  constexpr std::uint8_t elfClass64 = 2, littleEndian = 1;
  constexpr std::uint16_t machineX86_64 = 62;
  // The machine field occupies bytes 18 and 19, so 20 bytes are enough to decide.
  // LibraryFinder::Find relies on this and reads no more of each candidate.
  return head.size() >= 20 && head.starts_with("\177ELF") && Field<std::uint8_t>(head, 4) == elfClass64 &&
         Field<std::uint8_t>(head, 5) == littleEndian && Field<std::uint16_t>(head, 18) == machineX86_64;
}

// The loader's cache formats (glibc's dl-cache.h).
constexpr std::string_view oldCacheMagic = "ld.so-1.7.0";
constexpr std::string_view newCacheMagic = "glibc-ld.so.cache1.";
constexpr std::uint64_t oldHeaderSize = 16, oldEntrySize = 12;
constexpr std::uint64_t newHeaderSize = 48, newEntrySize = 24;
// An ELF library of glibc (type 3) built for x86-64 (0x0300).
bool IsX86_64CacheEntry(std::int32_t flags) { return (flags & 0xff) == 0x03 && (flags & 0xff00) == 0x0300; }

// The new format's entries; their names are offsets from the start of its header.
std::vector<CacheEntry> ReadNewCache(std::string_view cache) {
  std::vector<CacheEntry> entries;
  const auto count = Field<std::uint32_t>(cache, 20);
  for (std::uint64_t index = 0; index < count; ++index) {
    const std::uint64_t entry = newHeaderSize + index * newEntrySize;
    // Entries lie one after another, so once one crosses the end all later ones do too. Breaking
    // here also keeps a damaged count from running the loop up to four billion times.
    if (entry + newEntrySize > cache.size()) break;
    if (!IsX86_64CacheEntry(Field<std::int32_t>(cache, entry))) continue;
    // An entry holds its flags at 0, the soname's offset at 4 and the path's offset at 8. An
    // offset outside the cache gives an empty string, and the entry is dropped below.
    const std::string_view soname = StringAt(cache, Field<std::uint32_t>(cache, entry + 4));
    const std::string_view path = StringAt(cache, Field<std::uint32_t>(cache, entry + 8));
    if (!soname.empty() && !path.empty()) entries.push_back({std::string(soname), std::string(path)});
  }
  return entries;
}

std::string NewestVersion(const std::vector<std::string>& versions, std::string_view prefix) {
  std::string newest;
  for (const std::string& name : versions) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view number = std::string_view(name).substr(prefix.size());
    // Names are compared without the prefix, but the whole name is kept and returned. Among
    // GLIBC_2.9, GLIBC_2.31 and GLIBC_PRIVATE the result is GLIBC_2.31: "PRIVATE" has no leading
    // digits and counts as 0, so any numbered release above 0 replaces it.
    if (newest.empty() || VersionBefore(std::string_view(newest).substr(prefix.size()), number)) newest = name;
  }
  return newest;
}

// Whether the library defines the version wanted or a newer one. A library
// need not define a name for every release (libc has no GLIBC_2.20), so the
// newest it defines is compared by number rather than the name looked up.
bool DefinesAtLeast(const std::optional<std::vector<std::string>>& versions, std::string_view prefix,
                    std::string_view wanted) {
  // No list means the file was absent or no x86-64 ELF file, which counts as not meeting the
  // requirement.
  if (!versions) return false;
  const std::string newest = NewestVersion(*versions, prefix);
  // With 2.31 the newest and 2.20 wanted, 2.31 is not before 2.20, so the requirement is met; an
  // equal version meets it as well.
  return !newest.empty() && !VersionBefore(std::string_view(newest).substr(prefix.size()), wanted);
}

// A library's bytes, mapped rather than read: only the pages the check looks
// at are touched, which keeps the launcher's time before the window small.
class MappedFile {
 public:
  // Any failure, an empty path included, leaves bytes_ empty instead of reporting an error; the
  // readers then find nothing in it. The mapping stays valid after the descriptor is closed.
  explicit MappedFile(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return;
    struct stat status {};
    if (::fstat(file, &status) == 0 && status.st_size > 0) {
      void* mapped = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
      if (mapped != MAP_FAILED) bytes_ = std::string_view(static_cast<const char*>(mapped), status.st_size);
    }
    ::close(file);
  }
  ~MappedFile() {
    // An empty view means nothing was mapped, since files of size zero are never mapped.
    if (!bytes_.empty()) ::munmap(const_cast<char*>(bytes_.data()), bytes_.size());
  }
  // A copy would unmap the same pages a second time when destroyed.
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  std::string_view bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

std::string Described(const SystemLibrary& library) {
  // A version is only shown together with its package, matching the order of words in a
  // requirements line.
  if (library.package.empty()) return library.soname;
  if (library.version.empty()) return library.soname + " (Debian package " + library.package + ")";
  return library.soname + " (Debian package " + library.package + ", " + library.version + " or newer)";
}

}  // namespace

std::optional<Requirements> ParseRequirements(std::string_view text) {
  Requirements requirements;
  for (const std::string& line : Split(text, "\n", false)) {
    // Everything from # on is cut first; without a # the find gives npos and the whole line stays.
    // Counting \r as a separator lets lines ending in CR LF parse too.
    const std::vector<std::string> words = Split(line.substr(0, line.find('#')), " \t\r", false);
    if (words.empty()) continue;
    if (words[0] == "c-library" && words.size() == 2)
      requirements.cLibrary = words[1];
    else if (words[0] == "c++-library" && words.size() == 2)
      requirements.cxxLibrary = words[1];
    else if (words[0] == "library" && words.size() >= 2 && words.size() <= 4)
      requirements.libraries.push_back(
          {words[1], words.size() > 2 ? words[2] : std::string(), words.size() > 3 ? words[3] : std::string()});
    else
      return std::nullopt;
  }
  return requirements;
}

std::vector<CacheEntry> ReadLoaderCache(std::string_view bytes) {
  if (bytes.starts_with(newCacheMagic)) return ReadNewCache(bytes);
  if (!bytes.starts_with(oldCacheMagic)) return {};
  const auto count = Field<std::uint32_t>(bytes, 12);
  const std::uint64_t entriesEnd = oldHeaderSize + std::uint64_t{count} * oldEntrySize;
  // The compatible format puts a whole new-format cache after the old entries, 8-byte aligned.
  const std::uint64_t newStart = (entriesEnd + 7) & ~std::uint64_t{7};
  // With 3 old entries they end at 16 + 3 * 12 = 52, and the new cache is looked for at (52 + 7)
  // rounded down to a multiple of 8, which is 56. The size test comes first because substr throws
  // for a start beyond the end. ReadNewCache gets the bytes from there on, since its name offsets
  // count from its own header.
  if (newStart < bytes.size() && bytes.substr(newStart).starts_with(newCacheMagic))
    return ReadNewCache(bytes.substr(newStart));
  // The old format alone: names are offsets from the end of its entries.
  std::vector<CacheEntry> entries;
  // A table cut short gives no entries at all, and the substr below needs a start within the
  // bytes.
  if (entriesEnd > bytes.size()) return entries;
  const std::string_view strings = bytes.substr(entriesEnd);
  for (std::uint64_t index = 0; index < count; ++index) {
    const std::uint64_t entry = oldHeaderSize + index * oldEntrySize;
    if (!IsX86_64CacheEntry(Field<std::int32_t>(bytes, entry))) continue;
    const std::string_view soname = StringAt(strings, Field<std::uint32_t>(bytes, entry + 4));
    const std::string_view path = StringAt(strings, Field<std::uint32_t>(bytes, entry + 8));
    if (!soname.empty() && !path.empty()) entries.push_back({std::string(soname), std::string(path)});
  }
  return entries;
}

std::optional<std::vector<std::string>> DefinedVersions(std::string_view bytes) {
  // The two empty outcomes differ: nullopt says this is no x86-64 ELF file, an empty list says it
  // is one but no version definitions were found.
  if (!IsX86_64Elf(bytes)) return std::nullopt;
  constexpr std::uint32_t versionDefinitions = 0x6ffffffd;  // SHT_GNU_verdef
  constexpr std::uint16_t baseDefinition = 1;               // VER_FLG_BASE: the file's own name
  constexpr std::uint64_t sectionHeaderSize = 64;
  const auto sectionHeaders = Field<std::uint64_t>(bytes, 40);
  const auto sectionCount = Field<std::uint16_t>(bytes, 60);
  std::vector<std::string> versions;
  for (std::uint64_t section = 0; section < sectionCount; ++section) {
    const std::uint64_t header = sectionHeaders + section * sectionHeaderSize;
    // The fields read from a section header are its type at 4, file offset at 24, size at 32, the
    // index of the linked string table at 40, and at 44 the number of definitions.
    if (Field<std::uint32_t>(bytes, header + 4) != versionDefinitions) continue;
    const auto offset = Field<std::uint64_t>(bytes, header + 24);
    const auto size = Field<std::uint64_t>(bytes, header + 32);
    const auto count = Field<std::uint32_t>(bytes, header + 44);
    // The names lie in another section: the link gives its index, and its own header gives where
    // its strings start in the file.
    const std::uint64_t stringsHeader = sectionHeaders + Field<std::uint32_t>(bytes, header + 40) * sectionHeaderSize;
    const auto strings = Field<std::uint64_t>(bytes, stringsHeader + 24);
    if (offset > bytes.size() || size > bytes.size() - offset) return versions;
    const std::string_view table = bytes.substr(offset, size);
    std::uint64_t definition = 0;
    // Each definition record takes 20 bytes and must fit in the table whole, so the walk ends at
    // the table's edge even if count is too high.
    for (std::uint32_t index = 0; index < count && definition + 20 <= table.size(); ++index) {
      const auto flags = Field<std::uint16_t>(table, definition + 2);
      const std::uint64_t auxiliary = definition + Field<std::uint32_t>(table, definition + 12);
      if (!(flags & baseDefinition)) {
        // The first auxiliary record begins with the offset of the version's name in the string
        // table. Any further auxiliary records of a definition are not read.
        const std::string_view name = StringAt(bytes, strings + Field<std::uint32_t>(table, auxiliary));
        if (!name.empty()) versions.emplace_back(name);
      }
      // The distance to the next record is in bytes from the start of this one, and zero marks the
      // last. Without the break, a zero would read the same record again until count ran out.
      const auto next = Field<std::uint32_t>(table, definition + 16);
      if (next == 0) break;
      definition += next;
    }
  }
  return versions;
}

std::string GlibcRelease(std::string_view libcBytes) {
  // Its banner: "GNU C Library (Debian GLIBC 2.31-13+deb11u11) stable release version 2.31."
  constexpr std::string_view marker = "release version ";
  const std::size_t found = libcBytes.find(marker);
  if (found == std::string_view::npos) return {};
  std::string release;
  // Takes digits and dots after the marker, so the banner's closing full stop comes along: "2.31."
  // is collected and the trailing dot then removed, leaving "2.31".
  for (std::size_t at = found + marker.size(); at < libcBytes.size(); ++at) {
    const char character = libcBytes[at];
    if (!(character >= '0' && character <= '9') && character != '.') break;
    release += character;
  }
  while (!release.empty() && release.back() == '.') release.pop_back();
  return release;
}

bool VersionBefore(std::string_view a, std::string_view b) {
  auto parts = [](std::string_view text) {
    std::vector<unsigned long> numbers;
    // Empty parts are kept so that later numbers hold their place: "2..1" becomes 2, 0, 1. A part
    // that starts with no digit counts as 0.
    for (const std::string& part : Split(text, ".", true)) numbers.push_back(std::strtoul(part.c_str(), nullptr, 10));
    return numbers;
  };
  const std::vector<unsigned long> first = parts(a), second = parts(b);
  // Where one version begins with the whole of the other, the shorter comes first: "2.31" is
  // before "2.31.1" and also before "2.31.0". Equal versions are not before each other.
  return std::lexicographical_compare(first.begin(), first.end(), second.begin(), second.end());
}

LibraryFinder::LibraryFinder(std::string root, std::string libraryPath) : root_(std::move(root)) {
  // The loader splits LD_LIBRARY_PATH at colons and semicolons; an empty part is the current folder.
  std::string folder;
  // The colon added at the end closes the last folder, which would otherwise never be stored.
  // "/a:;/b" gives "/a", "." and "/b".
  for (const char character : libraryPath + ':') {
    if (character != ':' && character != ';') {
      folder += character;
      continue;
    }
    folders_.push_back(folder.empty() ? "." : folder);
    folder.clear();
  }
  // For an empty path the added colon alone has just stored ".", which would make the current
  // folder a place to search; an unset variable must add no folder.
  if (libraryPath.empty()) folders_.clear();
  if (const std::optional<std::string> cache = ReadFile(root_ + "/etc/ld.so.cache")) cache_ = ReadLoaderCache(*cache);
}

std::optional<std::string> LibraryFinder::Find(const std::string& soname) const {
  // A file counts only if it opens and its first 20 bytes show an x86-64 ELF library, so one for
  // another architecture is passed over and the search goes on.
  auto usable = [&](const std::string& path) {
    const int file = ::open((root_ + path).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    char head[20] = {};
    const ssize_t got = ::read(file, head, sizeof head);
    ::close(file);
    return got == sizeof head && IsX86_64Elf(std::string_view(head, sizeof head));
  };
  for (const std::string& folder : folders_)
    if (usable(folder + '/' + soname)) return root_ + folder + '/' + soname;
  // The first usable entry wins, so the cache's order has to be kept as it was read. The returned
  // path includes root_ and can be opened as it is.
  for (const CacheEntry& entry : cache_)
    if (entry.soname == soname && usable(entry.path)) return root_ + entry.path;
  // The default folders: Debian's and its derivatives', then those of the other distributions.
  for (const char* folder :
       {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib64", "/lib", "/usr/lib"})
    if (usable(std::string(folder) + '/' + soname)) return root_ + folder + '/' + soname;
  return std::nullopt;
}

std::vector<std::string> Shortcomings(const Requirements& requirements, const LibraryFinder& finder) {
  std::vector<std::string> lines;
  const std::string none = "none";
  if (!requirements.cLibrary.empty()) {
    const std::optional<std::string> path = finder.Find("libc.so.6");
    // A library that was not found becomes an empty path, hence no bytes, no versions and an unmet
    // requirement, reported as "none".
    const MappedFile libc(path.value_or(""));
    const auto versions = DefinedVersions(libc.bytes());
    if (!DefinesAtLeast(versions, "GLIBC_", requirements.cLibrary)) {
      // The release is only searched for once the check has failed, and only for the message; the
      // decision itself rests on the defined versions.
      std::string has = GlibcRelease(libc.bytes());
      if (has.empty() && versions) has = NewestVersion(*versions, "GLIBC_").substr(std::strlen("GLIBC_"));
      lines.push_back("Tintarama needs the GNU C library " + requirements.cLibrary + " or newer; this system has " +
                      (has.empty() ? none : has) + ".");
    }
  }
  if (!requirements.cxxLibrary.empty()) {
    const std::optional<std::string> path = finder.Find("libstdc++.so.6");
    const MappedFile libstdcxx(path.value_or(""));
    const auto versions = DefinedVersions(libstdcxx.bytes());
    if (!DefinesAtLeast(versions, "GLIBCXX_", requirements.cxxLibrary)) {
      const std::string has = versions ? NewestVersion(*versions, "GLIBCXX_") : std::string();
      lines.push_back("Tintarama needs the GNU C++ library with GLIBCXX_" + requirements.cxxLibrary +
                      " or newer; this system has " + (has.empty() ? none : has) + ".");
    }
  }
  std::vector<std::string> missing;
  // Only the presence of a usable file is tested here. The package and its version serve the
  // message and are not compared with anything.
  for (const SystemLibrary& library : requirements.libraries)
    if (!finder.Find(library.soname)) missing.push_back(Described(library));
  if (missing.size() == 1) {
    lines.push_back("Tintarama needs the library " + missing[0] + "; this system has none.");
  } else if (!missing.empty()) {
    std::string named;
    // All missing libraries share one line, separated by commas, however many there are.
    for (const std::string& library : missing) named += (named.empty() ? "" : ", ") + library;
    lines.push_back("Tintarama needs the libraries " + named + "; this system has none of them.");
  }
  return lines;
}

std::optional<std::string> ReadFile(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  std::string bytes;
  char chunk[16384];
  for (;;) {
    const ssize_t got = ::read(file, chunk, sizeof chunk);
    // A read interrupted by a signal is repeated; any other error discards what was read so far,
    // so a caller never gets part of a file. An empty file gives an empty string, not nullopt.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ::close(file);
      if (got < 0) return std::nullopt;
      return bytes;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace launch
