// The form's texts, UTF-8 string views, as Qt strings.
#pragma once

#include <QString>

#include <string_view>

namespace ui {

inline QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ui
