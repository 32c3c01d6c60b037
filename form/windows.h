// Both windows as values of one table type: the main window and the analysis
// window, each with its size, controls, Tab order, tied captions and
// accessible texts, checked alike while compiling (layout_checks.cpp).
#pragma once

#include <span>
#include <string_view>

#include "form/accessibility.h"
#include "form/analysis_layout.h"
#include "form/language.h"
#include "form/layout.h"

namespace form {

struct WindowSpec {
    std::string_view name;  // the window's object name, and its element's id on the page
    Phrase caption;
    int width, height;      // client area, twips
    std::span<const ControlSpec> controls;
    std::span<const std::string_view> tabOrder;
    std::span<const Caption> captions;
    std::span<const AccessibleText> accessibleTexts;
};

inline constexpr WindowSpec FORM1{"Form1", {WINDOW_CAPTION, WINDOW_CAPTION}, WINDOW_WIDTH, WINDOW_HEIGHT,
                                  FORM1_CONTROLS, FORM1_TAB_ORDER, CAPTIONS, ACCESSIBLE_TEXTS};
inline constexpr WindowSpec FORM2{"Form2", FORM2_CAPTION, FORM2_WIDTH, FORM2_HEIGHT,
                                  FORM2_CONTROLS, FORM2_TAB_ORDER, FORM2_CAPTIONS, FORM2_ACCESSIBLE_TEXTS};
inline constexpr WindowSpec WINDOWS[] = {FORM1, FORM2};

// The window's control of that name, or nullptr.
constexpr const ControlSpec* controlOf(const WindowSpec& window, std::string_view name) {
    for (const ControlSpec& control : window.controls)
        if (control.name == name) return &control;
    return nullptr;
}

// The control a caption of the window names; empty for a label that names none.
constexpr std::string_view namedBy(const WindowSpec& window, std::string_view label) {
    for (const Caption& caption : window.captions)
        if (caption.label == label) return caption.control;
    return {};
}

// The caption of the window that names the control; empty when none does.
constexpr std::string_view captionOf(const WindowSpec& window, std::string_view control) {
    for (const Caption& caption : window.captions)
        if (caption.control == control) return caption.label;
    return {};
}

// A control's accessible name in the window's table; empty when it has none.
constexpr Phrase accessibleNameOf(const WindowSpec& window, std::string_view control) {
    for (const AccessibleText& text : window.accessibleTexts)
        if (text.control == control) return text.name;
    return {"", ""};
}

}  // namespace form
