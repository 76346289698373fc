// The Qt front end as app/ calls it (FrontEnd.h).
#include "QtFrontEnd.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <cstdio>

#include "ApplicationToolkit.h"
#include "FormToolkit.h"
#include "FrontEnd.h"
#include "StdCtrlsToolkit.h"

namespace {

// Holds no state: a method converts its arguments and asks Qt, or makes the Qt part that an
// application, form or control then works through.
class TQtFrontEnd final : public TFrontEnd {
 public:
  // The QApplication lives as long as a copy of this pointer is held; void keeps Qt's types out of
  // the interface.
  std::shared_ptr<void> StartToolkit(int& argc, char** argv) override { return StartQt(argc, argv); }

  void EchoStartupFailure(const std::u16string& text) override {
    std::fputs(QString::fromStdU16String(text).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
  }
  // A widget can't be made without the application object, so until StartToolkit has made it a
  // failure can only be echoed to stderr.
  bool StartupFailureBoxCanShow() override { return QCoreApplication::instance() != nullptr; }

  // QString lowers by Unicode's rules whatever the user's locale is.
  std::u16string LowerCase(std::u16string_view text) override {
    return QString::fromStdU16String(std::u16string(text)).toLower().toStdU16String();
  }
  // The size is passed along because a string_view need not end in a NUL.
  std::u16string TextFromUtf8(std::string_view text) override {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
  }
  // File names go through Qt's own file-name decoding, not TextFromUtf8, so they read as Qt's file
  // classes read them.
  std::u16string PathText(std::string_view path) override {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))).toStdU16String();
  }

  // Leaves out what panels reserve: a 40-pixel panel along the top of a 1920 by 1080 screen gives
  // {0, 40, 1920, 1040}. Without a screen there is no area.
  std::optional<TBounds> PrimaryWorkArea() override {
    const QScreen* const primary = QGuiApplication::primaryScreen();
    if (!primary) return std::nullopt;
    const QRect work = primary->availableGeometry();
    return TBounds{work.x(), work.y(), work.width(), work.height()};
  }
  // The corner of all screens joined, not of the primary one; it can be negative, as x = -1280
  // with a 1280-pixel-wide screen to the left of a primary at 0.
  TPoint DesktopTopLeft() override {
    const QScreen* const primary = QGuiApplication::primaryScreen();
    return primary ? TPoint{primary->virtualGeometry().x(), primary->virtualGeometry().y()} : TPoint{};
  }

  int ExecMessageBox(const TMessageBoxRequest& request) override { return ExecQtMessageBox(request); }
  // Looks among the resources under :/forms/; an empty resource gives an empty string, a missing
  // one nullopt.
  std::optional<std::string> StoredResource(const std::string& name) override {
    QFile stored(QStringLiteral(":/forms/") + QString::fromStdString(name));
    if (!stored.open(QIODevice::ReadOnly)) return std::nullopt;
    return stored.readAll().toStdString();
  }

  std::unique_ptr<TApplicationToolkit> MakeApplicationToolkit(TApplication& /*application*/) override {
    return std::make_unique<TApplicationPart>();
  }
  std::unique_ptr<TFormToolkit> MakeFormToolkit(TForm& form) override { return std::make_unique<TFormPart>(form); }
  // Each control's widget on its form's window.
  std::unique_ptr<TControlToolkit> MakeLabelToolkit(TControl& label) override {
    // The form's part must already exist, since WidgetOf reads the window from it. The window owns
    // the new widget as its parent, and the part deletes it if the control goes first.
    return std::make_unique<TControlPart>(label, new QtLabelWidget(WidgetOf(label.Parent())));
  }
  // One object serves as both the control's part and the field's, so both reach the same widget.
  TPartWith<TFieldToolkit> MakeEditToolkit(TControl& edit) override {
    return std::make_unique<TQtFieldPart>(edit, new QtEditWidget(WidgetOf(edit.Parent())));
  }
  std::unique_ptr<TControlToolkit> MakeButtonToolkit(TControl& button) override {
    return std::make_unique<TControlPart>(button, new QtButtonWidget(WidgetOf(button.Parent())));
  }
  TPartWith<TBarToolkit> MakeProgressBarToolkit(TControl& bar) override {
    return std::make_unique<TQtBarPart>(bar, new QtProgressBarWidget(WidgetOf(bar.Parent())));
  }
};

}  // namespace

// Made at the first call; every later call returns the same object.
TFrontEnd& ToolkitFrontEnd() {
  static TQtFrontEnd frontEnd;
  return frontEnd;
}
