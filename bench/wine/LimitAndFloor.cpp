#include "LimitAndFloor.h"

namespace wine_bench {

double TimeLimit(const std::wstring& dir, int count, const std::vector<unsigned char>& file) {
  const std::wstring folder = dir + L"\\limit";
  const double start = Seconds();
  CreateDirectoryW(folder.c_str(), nullptr);
  for (int i = 0; i <= count; ++i) WritePicture(folder + L"\\" + std::to_wstring(i) + L".bmp", file);
  const double seconds = Seconds() - start;
  RemoveFolder(folder);
  return seconds / (count + 1);
}

}  // namespace wine_bench
