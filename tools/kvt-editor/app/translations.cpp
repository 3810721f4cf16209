#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kvt::sectioneditor {
namespace {
bool french = false;
}  // namespace

bool uiFrench() { return french; }

bool installTranslations(const QString& language) {
  static QTranslator* translator = nullptr;
  static QTranslator* qtTexts = nullptr;
  for (QTranslator** t : {&translator, &qtTexts}) {
    if (*t) {
      QCoreApplication::removeTranslator(*t);
      delete *t;
    }
    *t = new QTranslator(QCoreApplication::instance());
  }
  const QString lang = language == QLatin1String("fr") ? QStringLiteral("fr") : QStringLiteral("en");
  // Qt's own texts (the buttons of message boxes, the print dialog), when
  // the system has them.
  if (qtTexts->load(QStringLiteral("qtbase_") + lang, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qtTexts);
  }
  french = lang == QLatin1String("fr");
  if (!translator->load(QStringLiteral(":/i18n/kvt_editor_%1.qm").arg(lang))) return false;
  return QCoreApplication::installTranslator(translator);
}

}  // namespace kvt::sectioneditor
