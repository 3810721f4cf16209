#include "gui/texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/commands.h"
#include "app/resource_text.h"
#include "app/user_interface.h"

namespace kvt::gui {

QString uiText(int number) {
  const QByteArray id = "kvt-" + QByteArray::number(number);
  const QString translated = qtTrId(id.constData());
  if (translated != QLatin1String(id)) return translated;
  std::string english = app::resourceText(number);
  if (english.empty()) {
    if (const app::CommandInfo* c = app::commandInfo(number)) english = std::string(c->text);
  }
  return QString::fromStdString(english);
}

QString uiText(int number, const QString& a1, const QString& a2) {
  QString t = uiText(number);
  t.replace(QLatin1String("%1"), a1);
  if (!a2.isNull()) t.replace(QLatin1String("%2"), a2);
  return t;
}

void installTranslations(bool french) {
  static QTranslator* ours = nullptr;
  static QTranslator* qt = nullptr;
  for (QTranslator** t : {&ours, &qt}) {
    if (*t != nullptr) {
      QCoreApplication::removeTranslator(*t);
      delete *t;
      *t = nullptr;
    }
  }
  ours = new QTranslator;
  if (ours->load(french ? QStringLiteral(":/i18n/kvtpro_fr.qm") : QStringLiteral(":/i18n/kvtpro_en.qm"))) {
    QCoreApplication::installTranslator(ours);
  }
  if (french) {
    qt = new QTranslator;
    if (qt->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(qt);
    }
  }
}

QString fromWindows1252(const std::string& bytes) {
  // The bytes 0x80..0x9F differ from Latin-1; the common ones are mapped,
  // the rest are shown as Latin-1 would.
  static const char16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    out.append(b >= 0x80 && b < 0xA0 ? QChar(k80[b - 0x80]) : QChar(b));
  }
  return out;
}

}  // namespace kvt::gui
