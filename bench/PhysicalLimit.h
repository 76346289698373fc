// The physical limit a picture writer is measured against, and small
// measuring helpers shared by the benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The bytes of one picture file, made once.
std::vector<std::uint8_t> PictureFileBytes();

// Writes count + 1 copies of file into a fresh folder below workDir the least
// costly way (open, three writes, close), removes the folder again and
// returns microseconds per file.
double TimeLimit(const std::filesystem::path& workDir, int count, const std::vector<std::uint8_t>& file);

// Removes everything below dir.
void EmptyFolder(const std::filesystem::path& dir);

double Median(std::vector<double> values);
long PeakResidentKiB();
