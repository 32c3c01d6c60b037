#include "ui/language.h"

namespace ui {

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

}  // namespace ui
