// What a run finds when something is planted at a picture's name between two
// pictures: it writes only regular files in the folder it made. A link (to a
// file of the user's, to nowhere, to a device, to a folder) or a FIFO, read
// or not, ends the run with the creation error and stays as it was, and so
// does what it names; a regular file is replaced as ever; the folder's own
// name moved away and taken by a link redirects nothing.
#include <filesystem>
#include <memory>

#include "GenerationRun.h"
#include "GenerationRunSupport.h"
#include "OperatingSystem.h"
#include "PictureFile.h"
#include "Random.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The folder RandSeed 12345678h gives.
constexpr char kFolder[] = "794365902output";

enum class Plant { LinkToUsersFile, DanglingLink, LinkToDevice, LinkToFolder, Fifo, FifoWithReader, RegularFile };

struct PlantCase {
  const char* name;
  Plant plant;
};

std::ostream& operator<<(std::ostream& out, const PlantCase& c) { return out << c.name; }

class GenRunPlanted : public GenRun, public ::testing::WithParamInterface<PlantCase> {
 protected:
  // What the planted things point to: a file of the user's and a folder,
  // which must stay as they are, and a name that must stay free.
  const std::string victimFile = dir / "victim.txt";
  const std::string victimFolder = dir / "victim";
  const std::string nowhere = dir / "nowhere.bmp";
  std::unique_ptr<FifoReader> reader;

  void SetUp() override {
    WriteBytes(victimFile, "precious");
    fs::permissions(PathOf(victimFile), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(PathOf(victimFolder));
  }

  // Plants the case's thing at the name; "" or why it can't be made here.
  std::string PlantAt(Plant plant, const std::string& name) {
    switch (plant) {
      case Plant::LinkToUsersFile:
        return PlantFileLink(name, victimFile);
      case Plant::DanglingLink:
        return PlantFileLink(name, nowhere);
      case Plant::LinkToDevice:
        return NullDevice().empty() ? "no device here for a link to point to" : PlantFileLink(name, NullDevice());
      case Plant::LinkToFolder:
        return PlantFolderLink(name, victimFolder);
      case Plant::Fifo:
        return PlantFifo(name);
      case Plant::FifoWithReader:
        if (std::string whyNot = PlantFifo(name); !whyNot.empty()) return whyNot;
        reader = ReadFifo(name);
        return {};
      case Plant::RegularFile:
        WriteBytes(name, std::string(kPictureFileSize + 100, 'x'));  // longer than a picture
        return {};
    }
    return "unknown case";
  }

  // The creation error of the name, or "no error".
  static std::string Expected(Plant plant, const std::string& name) {
    int code = kCodes.linkAtName;
    if (plant == Plant::LinkToFolder) code = kCodes.folderLinkAtName;
    if (plant == Plant::Fifo || plant == Plant::FifoWithReader) code = platform::kNotARegularFile;
    if (plant == Plant::RegularFile) return "no error";
    return "EFCreateError: Cannot create file \"" + name + "\". " + CreationErrorText(code);
  }
};

TEST_P(GenRunPlanted, WritesOnlyARegularFileOfItsOwnFolder) {
  const PlantCase c = GetParam();
  RandSeed = 0x12345678;
  const std::string folder = dir / kFolder;
  const std::string name = NarrowPath(PathOf(folder) / "1.bmp");
  std::string whyNot;
  FakeHost host("3");
  host.onEvents = [&](int call) {
    if (call == 1) whyNot = PlantAt(c.plant, name);  // after picture 0, before picture 1
  };
  const std::string error = ErrorOf([&] { GenerateBitmaps(host, exe); });
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;

  EXPECT_EQ(error, Expected(c.plant, name));
  const auto victim = ReadBytes(victimFile);
  EXPECT_EQ(std::string(victim.begin(), victim.end()), "precious");
  EXPECT_TRUE(fs::is_empty(PathOf(victimFolder)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf(nowhere))));
  if (reader) {
    EXPECT_EQ(reader->BytesArrived(), 0u);
  }

  // The run stopped at the planted name, which it left as it was, or wrote
  // all four pictures where a regular file stood.
  const bool replaced = c.plant == Plant::RegularFile;
  EXPECT_EQ(fs::file_size(PathOf(folder) / "0.bmp"), kPictureFileSize);
  EXPECT_EQ(fs::exists(PathOf(folder) / "2.bmp"), replaced);
  if (replaced) {
    ExpectPictures(PathOf(folder), 3);
  } else {
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(PathOf(name))));
  }
  EXPECT_EQ(host.eventCalls, replaced ? 4 : 1);  // returned at once, nothing left waiting
}

INSTANTIATE_TEST_SUITE_P(
    Planted, GenRunPlanted,
    ::testing::Values(PlantCase{"LinkToUsersFile", Plant::LinkToUsersFile},
                      PlantCase{"DanglingLink", Plant::DanglingLink}, PlantCase{"LinkToDevice", Plant::LinkToDevice},
                      PlantCase{"LinkToFolder", Plant::LinkToFolder}, PlantCase{"Fifo", Plant::Fifo},
                      PlantCase{"FifoWithReader", Plant::FifoWithReader}, PlantCase{"RegularFile", Plant::RegularFile}),
    [](const auto& info) { return std::string(info.param.name); });

// Moved away mid-run, the folder takes the rest of the run's pictures with it
// and a link at its old name leads nowhere the run writes; on Windows the
// folder held open can't be moved at all.
TEST_F(GenRun, TheFolderSwappedForALinkMidRunRedirectsNothing) {
  RandSeed = 0x12345678;
  const std::string folder = dir / kFolder, moved = dir / "moved", victimFolder = dir / "victim";
  fs::create_directory(PathOf(victimFolder));
  std::string renameRefusal, whyNoLink;
  FakeHost host("3");
  host.onEvents = [&](int call) {
    if (call != 1) return;
    renameRefusal = RenameFolder(folder, moved);
    if (renameRefusal.empty()) whyNoLink = PlantFolderLink(folder, victimFolder);
  };
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, exe); }), "no error");
  if (!whyNoLink.empty()) GTEST_SKIP() << whyNoLink;

  EXPECT_TRUE(fs::is_empty(PathOf(victimFolder)));
  if (kHeldFolderCanBeMoved) {
    EXPECT_EQ(renameRefusal, "");
    ExpectPictures(PathOf(moved), 3);
  } else {
    EXPECT_NE(renameRefusal, "");
    ExpectPictures(PathOf(folder), 3);
  }
}

}  // namespace
