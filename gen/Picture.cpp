#include "Picture.h"

#include <memory>

namespace {

std::unique_ptr<TBitmap> MakePicture(const std::function<TColor()>& colour) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(TPixelFormat::pf24bit);
  bmp->SetWidth(300);
  bmp->SetHeight(300);
  bmp->Canvas().Brush.Color = colour();
  bmp->Canvas().FillRect(TRect{0, 0, 300, 300});
  return bmp;
}

}  // namespace

void SaveOneColourPicture(const std::string& path, const std::function<TColor()>& colour) {
  MakePicture(colour)->SaveToFile(path);
}

void SaveOneColourPicture(const platform::FolderHandle& folder, const std::string& name,
                          const std::function<TColor()>& colour) {
  MakePicture(colour)->SaveToFile(folder, name);
}

void SaveOneColourPicture(const std::string& path, TColor colour) {
  SaveOneColourPicture(path, [colour] { return colour; });
}

void WriteOneColourPicture(ByteSink& sink, TColor colour) {
  MakePicture([colour] { return colour; })->SaveToSink(sink);
}
