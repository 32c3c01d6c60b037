// The remembered language and the one a start asks for.
#include "ui/language.h"

#include <QSettings>
#include <QTextStream>

#include "form/setup.h"
#include "ui/text.h"

namespace ui {

namespace {

constexpr char KEY[] = "language";

}  // namespace

// Named in full, so that the choice lands in the program's own file whatever
// names the application was given.
QSettings programSettings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Varnelo", "Varnelo"); }

form::Language rememberedLanguage() {
    const QString code = programSettings().value(KEY).toString();
    return form::languageOfCode(code.toStdString()).value_or(form::Language::Italian);
}

void rememberLanguage(form::Language language) { programSettings().setValue(KEY, qstr(form::codeOf(language))); }

form::Language startingLanguage(const QString& code) {
    const form::Language remembered = rememberedLanguage();
    if (code.isEmpty()) return remembered;
    if (const auto language = form::languageOfCode(code.toStdString())) return *language;
    QTextStream(stderr) << qstr(form::in(remembered, form::UNKNOWN_LANGUAGE)) << qstr(form::printable(code.toStdString()))
                        << '\n';
    return remembered;
}

QString languageOptionHelp() {
    return QString::fromStdString(form::bothLanguages(form::LANGUAGE_CONTROL)) + ": it, en";
}

}  // namespace ui
