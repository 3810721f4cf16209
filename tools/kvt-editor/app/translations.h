// The editor's English and French texts, id-based and compiled into the
// program.
#pragma once

#include <QString>

namespace kvt::sectioneditor {

// Installs the texts of `language` ("en" or "fr"; anything else is English)
// for the application. False when they could not be loaded.
bool installTranslations(const QString& language);

// True when the installed texts are the French ones.
bool uiFrench();

}  // namespace kvt::sectioneditor
