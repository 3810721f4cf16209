// The interface texts of the chosen language: string resources and command
// names by number, as id-based translations "kvt-<number>". A number that
// the loaded translations lack falls back to the built-in English text.
#pragma once

#include <QString>

namespace kvt::gui {

QString uiText(int number);
// uiText() with "%1", "%2" replaced.
QString uiText(int number, const QString& a1, const QString& a2 = QString());

// Installs the translations of the language (English, or French) into the
// application: ours and Qt's own (dialog buttons, file dialogs).
void installTranslations(bool french);

// A Windows-1252 byte string as text.
QString fromWindows1252(const std::string& bytes);

}  // namespace kvt::gui
