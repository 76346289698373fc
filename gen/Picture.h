// The picture a generation run makes: a TBitmap of 300 x 300 pixels, 24 bits
// each, filled whole with one colour.
#pragma once

#include <functional>
#include <string>

#include "Bitmap.h"
#include "ByteSink.h"

// Makes the picture, fills it with the colour that `colour` gives once the
// picture is sized (the run draws it there), saves it to the file, replacing
// one of that name, and frees it. Raises what TBitmap raises.
void SaveOneColourPicture(const std::string& path, const std::function<TColor()>& colour);
void SaveOneColourPicture(const std::string& path, TColor colour);
// The same for a name in a folder held open.
void SaveOneColourPicture(const platform::FolderHandle& folder, const std::string& name,
                          const std::function<TColor()>& colour);

// The same picture written to a sink instead of a file.
void WriteOneColourPicture(ByteSink& sink, TColor colour);
