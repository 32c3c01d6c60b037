// The remembered language and the one a start asks for.
#include "ui/language.h"

#include <QSettings>
#include <QTextStream>

#include "form/command_line.h"
#include "form/setup.h"
#include "ui/text.h"

namespace ui {

namespace {

constexpr char KEY[] = "language";

QStringList& said() {
    static QStringList messages;
    return messages;
}

}  // namespace

// Named in full, so that the choice lands in the program's own file whatever
// names the application was given.
QSettings programSettings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Varnelo", "Varnelo"); }

std::optional<QString> rememberedText(const char* key) {
    const QVariant value = programSettings().value(key);
    if (!value.isValid()) return std::nullopt;
    // "2, 3" in the file reads as a list: named as written, not as nothing.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(", ");
    return value.toString();
}

const QStringList& saidOfSettings() { return said(); }

namespace {

void sayBadSavedChoice(const char* key, const QString& text, form::Language language) {
    const QString message =
        qstr(form::in(language, form::BAD_SAVED_CHOICE)) + key + '=' + qstr(form::printable(text.toStdString()));
    if (said().contains(message)) return;
    said().append(message);
    QTextStream(stderr) << "varnelo: " << message << '\n';
}

}  // namespace

void sayBadSavedChoice(const char* key, const QString& text) { sayBadSavedChoice(key, text, rememberedLanguage()); }

form::Language rememberedLanguage() {
    const std::optional<QString> code = rememberedText(KEY);
    if (!code) return form::Language::Italian;
    if (const auto language = form::languageOfCode(code->toStdString())) return *language;
    // Said in the default language, the only one known then.
    sayBadSavedChoice(KEY, *code, form::Language::Italian);
    return form::Language::Italian;
}

void rememberLanguage(form::Language language) { programSettings().setValue(KEY, qstr(form::codeOf(language))); }

form::Language startingLanguage(std::optional<form::Language> asked) { return asked ? *asked : rememberedLanguage(); }

}  // namespace ui
