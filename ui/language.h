// The window's language across starts.
#pragma once

#include <QSettings>
#include <QString>

#include "form/language.h"

namespace ui {

// The user's settings of the program, where its choices are kept.
QSettings programSettings();

// The language last chosen in the window, kept in the user's settings;
// Italian when none was chosen, whatever the system's language.
form::Language rememberedLanguage();
void rememberLanguage(form::Language language);

// The language a start asks for with a code ("it", "en"): the remembered one
// when the code is empty, and also when it names no language, after a
// message on the standard error.
form::Language startingLanguage(const QString& code);

// What --help says of the option.
QString languageOptionHelp();

}  // namespace ui
