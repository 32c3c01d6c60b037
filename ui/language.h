// The window's language across starts.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

#include "form/language.h"

namespace ui {

// The user's settings of the program, where its choices are kept.
QSettings programSettings();

// A choice kept in the settings under `key`, read by `read` (a text to an
// optional value). Nothing when none is kept; nothing also when what is kept
// is no value, and that is named once a run on the standard error, bounded
// and printable, so that the caller's default stands.
std::optional<QString> rememberedText(const char* key);
void sayBadSavedChoice(const char* key, const QString& text);
template <typename Read>
auto rememberedChoice(const char* key, Read read) -> decltype(read(std::string())) {
    const std::optional<QString> text = rememberedText(key);
    if (!text) return {};
    auto value = read(text->toStdString());
    if (!value) sayBadSavedChoice(key, *text);
    return value;
}
// What was said of the settings this run.
const QStringList& saidOfSettings();

// The language last chosen in the window, kept in the user's settings;
// Italian when none was chosen, whatever the system's language.
form::Language rememberedLanguage();
void rememberLanguage(form::Language language);

// The language a start asks for (form::readCommandLine), else the remembered one.
form::Language startingLanguage(std::optional<form::Language> asked);

}  // namespace ui
