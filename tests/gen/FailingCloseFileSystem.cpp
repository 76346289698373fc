// A user-space file system for the tests whose every close fails with EIO, as
// the flush of delayed writes does on a network or quota-limited one. Files
// live in memory as their sizes alone, so a test can tell that every write
// arrived. Run in the foreground: "<program> -f -s <mount point>"; SIGTERM
// unmounts it.
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, off_t> sizes;  // by path; single-threaded (-s)

int GetAttributes(const char* path, struct stat* status, fuse_file_info*) {
  std::memset(status, 0, sizeof *status);
  if (std::strcmp(path, "/") == 0) {
    status->st_mode = S_IFDIR | 0777;
    status->st_nlink = 2;
    return 0;
  }
  const auto file = sizes.find(path);
  if (file == sizes.end()) return -ENOENT;
  status->st_mode = S_IFREG | 0666;
  status->st_nlink = 1;
  status->st_size = file->second;
  return 0;
}

int Create(const char* path, mode_t, fuse_file_info*) {
  sizes[path] = 0;
  return 0;
}

int Open(const char* path, fuse_file_info*) { return sizes.count(path) != 0 ? 0 : -ENOENT; }

int Truncate(const char* path, off_t size, fuse_file_info*) {
  sizes[path] = size;
  return 0;
}

int Write(const char* path, const char*, size_t size, off_t offset, fuse_file_info*) {
  off_t& end = sizes[path];
  end = std::max(end, offset + static_cast<off_t>(size));
  return static_cast<int>(size);
}

int Flush(const char*, fuse_file_info*) { return -EIO; }

}  // namespace

int main(int argc, char* argv[]) {
  fuse_operations operations{};
  operations.getattr = GetAttributes;
  operations.create = Create;
  operations.open = Open;
  operations.truncate = Truncate;
  operations.write = Write;
  operations.flush = Flush;
  return fuse_main(argc, argv, &operations, nullptr);
}
