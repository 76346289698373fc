// What a user would otherwise reach for to make the same pictures
// (ImageMagick, GraphicsMagick, Pillow), each as one command that writes
// 0.bmp to LAST.bmp, single-colour 24-bit BMP files of 300 x 300 pixels,
// into a folder; and running a command quietly. Nothing is installed here:
// a missing tool says why.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct TColour {
  int Red, Green, Blue;
};

// The colours a run would draw for 0.bmp to last.bmp, from a fixed seed, so
// that every tool gets the same.
std::vector<TColour> PictureColours(int last);

struct TPeer {
  std::string Name;
  std::string Missing;  // why it can't run; empty when it can
  // The command that writes every picture into the given folder.
  std::function<std::vector<std::string>(const std::filesystem::path& folder)> Command;
};

// The peers, each writing the pictures of colours (0.bmp to the last),
// with what they need beside them in workDir. colours must outlive them.
std::vector<TPeer> Peers(const std::vector<TColour>& colours, const std::filesystem::path& workDir);

std::string PicturePath(const std::filesystem::path& folder, int i);

// Runs argv with its output and errors thrown away; its exit status, -1 when
// it did not start or did not exit. peakKiB, when given, gets its peak
// resident memory.
int RunQuietly(const std::vector<std::string>& argv, long* peakKiB = nullptr);
