#include "FormReader.h"

#include <QCoreApplication>
#include <QSet>
#include <QUiLoader>

namespace {

class TFormReader : public QUiLoader {
 public:
  TFormReader(TForm& form, const std::vector<TForm::TPublishedField>& fields) : form_(form), fields_(fields) {
    setLanguageChangeEnabled(false);
  }

  QString Read(QIODevice& description) {
    if (!load(&description)) return problem_.isEmpty() ? errorString() : problem_;
    if (!problem_.isEmpty()) return problem_;
    for (const TForm::TPublishedField& field : fields_)
      if (!created_.contains(field.Name)) return QStringLiteral("The description has no control %1").arg(field.Name);
    return {};
  }

 protected:
  // Called by the loader for each widget of the description: the top one is
  // the form being built, published controls are made as their fields'
  // classes, anything else as the loader knows it. Must not throw: the loader
  // is Qt code.
  QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
    if (!parent) {
      const QString formClass = QString::fromLatin1(form_.metaObject()->className());
      if (className != formClass)
        Report(QStringLiteral("The description is of %1, not of %2").arg(className, formClass));
      return &form_;
    }
    for (const TForm::TPublishedField& field : fields_) {
      if (field.Name != name) continue;
      if (field.ClassName != className) {
        Report(QStringLiteral("%1 is a %2, not a %3").arg(name, className, field.ClassName));
        break;
      }
      QWidget* control = field.Create(parent);
      control->setObjectName(name);
      created_.insert(name);
      return control;
    }
    return QUiLoader::createWidget(className, parent, name);
  }

 private:
  void Report(const QString& problem) {
    if (problem_.isEmpty()) problem_ = problem;
  }

  TForm& form_;
  const std::vector<TForm::TPublishedField>& fields_;
  QSet<QString> created_;
  QString problem_;
};

}  // namespace

QString ReadFormDescription(TForm& form, const std::vector<TForm::TPublishedField>& fields, QIODevice& description) {
  // A loader loads every designer plugin on the library path as it is made;
  // descriptions use none, and some (Qt Quick's) are heavy.
  const QStringList libraryPaths = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  TFormReader reader(form, fields);
  QCoreApplication::setLibraryPaths(libraryPaths);
  return reader.Read(description);
}
