// A picture file that cannot be made or written whole: the creation failures
// with the system's text, a full disk, a failed close and a file-size limit,
// and the files left as they were.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "FileSink.h"
#include "OperatingSystem.h"
#include "Picture.h"
#include "PictureFile.h"
#include "PictureHeader.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The creation message for a path and the system's code.
std::string CreateFailure(const std::string& path, int code) {
  return "Cannot create file \"" + path + "\". " + CreationErrorText(code);
}

TEST(GenPictureFileErrors, CreationFailuresNameTheAbsolutePathAndTheSystemText) {
  TempDir dir;
  fs::create_directory(PathOf(dir / "taken.bmp"));
  EXPECT_ERROR(SaveOneColourPicture(dir / "missing/0.bmp", 0), EFCreateError,
               CreateFailure(dir / "missing/0.bmp", kCodes.pathNotFound));
  EXPECT_ERROR(SaveOneColourPicture(dir / "taken.bmp", 0), EFCreateError,
               CreateFailure(dir / "taken.bmp", kCodes.nameIsFolder));
  EXPECT_FALSE(fs::exists(PathOf(dir / "missing")));

  // A relative name is reported as the absolute path it stands for.
  const auto previous = fs::current_path();
  fs::current_path(dir.path());
  EXPECT_ERROR(SaveOneColourPicture((fs::path("missing") / "1.bmp").make_preferred().string(), 0), EFCreateError,
               CreateFailure(dir / "missing/1.bmp", kCodes.pathNotFound));
  fs::current_path(previous);
}

TEST(GenPictureFileErrors, ANameNoFileMayHaveIsRefused) {
  if (kCodes.invalidName == 0) GTEST_SKIP() << "any character but '/' and NUL may stand in a Linux file name";
  TempDir dir;
  EXPECT_ERROR(SaveOneColourPicture(dir / "a?b.bmp", 0), EFCreateError,
               CreateFailure(dir / "a?b.bmp", kCodes.invalidName));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(GenPictureFileErrors, AFileHeldOpenByAnotherWriterIsLeftUntouched) {
  TempDir dir;
  const std::string path = dir / "0.bmp";
  WriteBytes(path, "precious");
  {
    const auto holder = HoldExclusively(path);
    EXPECT_ERROR(SaveOneColourPicture(path, 0), EFCreateError, CreateFailure(path, kCodes.heldByAnother));
  }
  const auto bytes = ReadBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "precious");
}

TEST(GenPictureFileErrors, AReadOnlyFileIsLeftUntouched) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  const std::string path = dir / "0.bmp";
  const Outcome outcome = AsUnprivilegedUser([&] {
    WriteBytes(path, "old");
    fs::permissions(PathOf(path), fs::perms::owner_read);
    SaveOneColourPicture(path, 0);
  });
  if (!outcome.ran) GTEST_SKIP() << outcome.whyNot;
  EXPECT_EQ(outcome.report, "EFCreateError: " + CreateFailure(path, kCodes.accessDenied));
  const auto bytes = ReadBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
  fs::permissions(PathOf(path), fs::perms::owner_all);  // so that the folder can go
}

// The program writes only regular files: the device stands in for a full
// disk through a sink that takes over the device opened here.
TEST(GenPictureFileErrors, AFullDiskRaisesWriteError) {
  const std::string device = FullDevice();
  if (device.empty()) GTEST_SKIP() << "no device here on which every write fails for lack of space";
  FileSink sink(OpenDevice(device));
  EXPECT_ERROR(WriteOneColourPicture(sink, 0), EWriteError, "Stream write error");
}

// Named directly, a device is no file to create or replace, and the link in
// a file's place is refused, not followed, even where the caller named it.
TEST(GenPictureFileErrors, OnlyARegularFileIsCreatedOrReplaced) {
  const std::string device = FullDevice();
  if (device.empty()) GTEST_SKIP() << "no device here to name";
  EXPECT_ERROR(SaveOneColourPicture(device, 0), EFCreateError, CreateFailure(device, kCodes.deviceNamed));
  TempDir dir;
  const std::string link = dir / "0.bmp";
  if (const std::string whyNot = PlantFileLink(link, device); !whyNot.empty()) GTEST_SKIP() << whyNot;
  EXPECT_ERROR(SaveOneColourPicture(link, 0), EFCreateError, CreateFailure(link, kCodes.linkAtName));
}

// A file system that reports the failure of delayed writes only when the file
// is closed: every write arrives, the close fails, and the picture is not
// reported as saved.
TEST(GenPictureFileErrors, AFailedCloseRaisesWriteError) {
  TempDir dir;
  std::string whyNot;
  const auto folder = MountFolderWhoseCloseFails(dir, whyNot);
  if (!folder) GTEST_SKIP() << whyNot;
  const std::string path = folder->path() + "/0.bmp";
  EXPECT_ERROR(SaveOneColourPicture(path, 0x010203), EWriteError, "Stream write error");
  EXPECT_EQ(fs::file_size(PathOf(path)), kPictureFileSize);  // only the close failed
}

// The same fault on any system: the handle closed before the sink closes it
// makes the sink's close fail for real. The failed close has closed the
// handle all the same: neither it nor the sink's end closes the handle again,
// which may by then belong to the next file.
TEST(GenPictureFileErrors, AFailedCloseIsAWriteErrorAndNeverClosesTwice) {
  TempDir dir;
  platform::FileHandle file;
  ASSERT_EQ(platform::CreateFileExclusive(dir / "0.bmp", file), 0);
  std::optional<FileSink> sink(std::in_place, file);
  platform::FileHandle sameFile = file;
  ASSERT_TRUE(platform::CloseFile(sameFile));
  EXPECT_ERROR(sink->Close(), EWriteError, "Stream write error");

  platform::FileHandle next;
  ASSERT_EQ(platform::CreateFileExclusive(dir / "1.bmp", next), 0);
  sink->Close();  // already closed: nothing happens
  sink.reset();
  const std::uint8_t byte = 7;
  const TBytes piece(&byte, 1);
  EXPECT_EQ(platform::WriteToFile(next, std::span<const TBytes>(&piece, 1)), 1u);
  EXPECT_TRUE(platform::CloseFile(next));
  EXPECT_EQ(ReadBytes(dir / "1.bmp"), std::vector<unsigned char>{7});
}

// Under wine, links of the Linux below it, which wine follows: a pass that
// plants them names their folder (gen.linux_links, tests/gen/CMakeLists.txt),
// and checks that the file one leads to is unchanged.
TEST(GenPictureFileErrors, LinksTheSystemBelowMadeAreRefused) {
  const std::string folder = EnvironmentVariable("TINTARAMA_TEST_LINUX_LINKS");
  if (folder.empty()) GTEST_SKIP() << "needs links made below wine (a run marked TINTARAMA_TEST_LINUX_LINKS=<folder>)";
  const std::string link = folder + "\\to-victim", dangling = folder + "\\to-nowhere";
  EXPECT_ERROR(SaveOneColourPicture(link, 0), EFCreateError, CreateFailure(link, platform::kNotARegularFile));
  constexpr int kFileNotFound = 2;  // ERROR_FILE_NOT_FOUND: where the link leads, nothing is
  EXPECT_ERROR(SaveOneColourPicture(dangling, 0), EFCreateError, CreateFailure(dangling, kFileNotFound));
}

TEST(GenPictureFileErrors, AFileSizeLimitLeavesAClosedShorterFile) {
  TempDir dir;
  const std::string path = dir / "0.bmp";
  constexpr std::size_t kLimit = 102400;  // 100 blocks of 1 KiB, as a shell's ulimit -f sets it
  const Outcome outcome = UnderFileSizeLimit(kLimit, [&] { SaveOneColourPicture(path, 0x010203); });
  if (!outcome.ran) GTEST_SKIP() << outcome.whyNot;
  EXPECT_EQ(outcome.report, "EWriteError: Stream write error");
  const auto bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), kLimit);
  EXPECT_TRUE(std::equal(kHeader.begin(), kHeader.end(), bytes.begin()));
  std::size_t wrongBytes = 0;
  for (std::size_t at = 54; at < bytes.size(); ++at) wrongBytes += bytes[at] != (at - 54) % 3 + 1;
  EXPECT_EQ(wrongBytes, 0u);       // the pixels as far as the limit let them go
  EXPECT_TRUE(NobodyHolds(path));  // closed
}

}  // namespace
