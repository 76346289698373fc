/*
 * Builds a test form from the program's own stored description, edited as text. The constructor
 * renames the class, applies the replacements in order and passes the result to
 * InitInheritedComponent through a lookup. A text that is not found throws, so a changed
 * description cannot leave a test running on an unedited form.
 */
#include "TestForms.h"

#include <QFile>
#include <optional>
#include <stdexcept>

namespace {

// The window's own description, as the program stores it.
std::string WindowDescription() {
  QFile stored(QStringLiteral(":/forms/TFORM1"));
  if (!stored.open(QIODevice::ReadOnly)) throw std::logic_error("test form: no window description :/forms/TFORM1");
  return stored.readAll().toStdString();
}

void ReplaceEvery(std::string& text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("test form: no " + from + " in res/Unit1.ui");
  // Searching on behind the inserted text keeps a replacement that contains its own From from
  // looping forever.
  for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

}  // namespace

TTestForm::TTestForm(TObject* AOwner, const TTestDescription& description) : TForm(AOwner) {
  std::optional<std::string> stored;
  if (description.Stored) {
    stored = WindowDescription();
    ReplaceEvery(*stored, "TForm1", description.FormClass);
    // The class is already renamed here, so kMismatchForm must search for TMismatchForm, not
    // TForm1.
    for (const TTextReplacement& replacement : description.Replacements)
      ReplaceEvery(*stored, replacement.From, replacement.To);
  }
  const std::string resourceName = UpperCase(description.FormClass);
  const auto findResource = [&](const std::string& name) -> std::optional<std::string> {
    if (name != resourceName) return std::nullopt;
    return stored;
  };
  InitInheritedComponent(description.FormClass, findResource,
                         {Published("Label1", Label1), Published("Edit1", Edit1), Published("Button1", Button1),
                          Published("ProgressBar1", ProgressBar1)},
                         {{"Button1Click", [this](TObject*) { ++Clicks; }}});
}
