// Where the desktop keeps the program's choices across starts.
#pragma once

#include <QSettings>
#include <QString>

#include <optional>

namespace ui {

// The user's settings of the program, where its choices are kept.
QSettings programSettings();

// The text kept in the settings under `key`; nothing when none is kept.
std::optional<QString> rememberedText(const char* key);

}  // namespace ui
