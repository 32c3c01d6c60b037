// The window's tables name their controls by string. These checks run while
// compiling: a name that is misspelt, of the wrong kind, made twice or placed
// in a container made after it stops the build, and the error shows the name
// inside the type it could not complete, for example
//   incomplete type 'form::NotInTheLayoutAsItsKind<form::checks::Name<7>{"Text33"}>'.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "form/accessibility.h"
#include "form/commands.h"
#include "form/layout.h"
#include "form/name_checks.h"
#include "form/windows.h"
#include "model/settings.h"

namespace form {

namespace {

using checks::Name;
using checks::none;

// Defined nowhere: naming one of them with a control's name shows that name.
template <auto name> struct NotInTheLayoutAsItsKind;
template <auto name> struct MadeTwiceInTheLayout;
template <auto name> struct PlacedInAContainerMadeAfterIt;
template <auto name> struct LeftOutOfItsTable;
template <auto name> struct TextMissingInALanguage;
template <auto name> struct OutsideItsWindow;


constexpr std::ptrdiff_t indexOf(const WindowSpec& window, std::string_view name) {
    for (std::size_t i = 0; i < window.controls.size(); ++i)
        if (window.controls[i].name == name) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

constexpr bool isA(const WindowSpec& window, std::string_view name, ControlKind kind) {
    const std::ptrdiff_t index = indexOf(window, name);
    return index >= 0 && window.controls[index].kind == kind;
}

constexpr bool takesFocus(const WindowSpec& window, std::string_view name) {
    const std::ptrdiff_t index = indexOf(window, name);
    return index >= 0 && window.controls[index].kind != ControlKind::Label;
}

// The first name a table of the window gives that is not a control of the kind it needs.
constexpr std::string_view firstMisnamed(const WindowSpec& window) {
    for (std::string_view name : window.tabOrder)
        if (!takesFocus(window, name)) return name;
    for (const AccessibleText& text : window.accessibleTexts)
        if (!takesFocus(window, text.control)) return text.control;
    for (const Caption& caption : window.captions) {
        if (!isA(window, caption.label, ControlKind::Label)) return caption.label;
        if (!takesFocus(window, caption.control)) return caption.control;
    }
    return {};
}

// The same for the tables that only the main window has.
constexpr std::string_view firstMisnamedInTheMainWindowsTables() {
    for (const ReadoutBox& readout : READOUT_BOXES)
        if (!isA(FORM1, readout.box, ControlKind::TextBox)) return readout.box;
    for (std::string_view name : TWO_LINE_LABELS)
        if (!isA(FORM1, name, ControlKind::Label)) return name;
    for (const model::SliderSpec& slider : model::SLIDERS)
        if (!isA(FORM1, slider.name, ControlKind::Slider)) return slider.name;
    for (const ButtonCommand& command : BUTTON_COMMANDS)
        if (!isA(FORM1, command.button, ControlKind::Button)) return command.button;
    return {};
}

// A name made twice in the window, in its Tab order or its captions, or
// already taken by a window listed before it.
constexpr std::string_view firstMadeTwice(const WindowSpec& window) {
    for (std::size_t i = 0; i < window.controls.size(); ++i)
        if (indexOf(window, window.controls[i].name) != static_cast<std::ptrdiff_t>(i)) return window.controls[i].name;
    for (std::size_t i = 0; i < window.tabOrder.size(); ++i)
        if (std::find(window.tabOrder.begin(), window.tabOrder.begin() + i, window.tabOrder[i])
            != window.tabOrder.begin() + i)
            return window.tabOrder[i];
    for (std::size_t i = 0; i < window.captions.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (window.captions[j].label == window.captions[i].label
                || window.captions[j].control == window.captions[i].control)
                return window.captions[i].label;
    for (std::size_t i = 0; i < window.accessibleTexts.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (window.accessibleTexts[j].control == window.accessibleTexts[i].control)
                return window.accessibleTexts[i].control;
    for (const WindowSpec& earlier : WINDOWS) {
        if (earlier.name == window.name) break;
        for (const ControlSpec& control : window.controls)
            if (indexOf(earlier, control.name) >= 0) return control.name;
    }
    return {};
}

constexpr std::string_view firstBeforeItsContainer(const WindowSpec& window) {
    for (std::size_t i = 0; i < window.controls.size(); ++i) {
        const ControlSpec& control = window.controls[i];
        if (control.container.empty()) continue;
        const std::ptrdiff_t container = indexOf(window, control.container);
        if (container < 0 || container >= static_cast<std::ptrdiff_t>(i)
            || window.controls[container].kind != ControlKind::Surface)
            return control.name;
    }
    return {};
}

// A control of the window that reaches past its client area.
constexpr std::string_view firstOutsideTheWindow(const WindowSpec& window) {
    for (const ControlSpec& control : window.controls)
        if (control.container.empty()
            && (control.left < 0 || control.top < 0 || control.left + control.width > window.width
                || control.top + control.height > window.height))
            return control.name;
    return {};
}

// A slider the window makes but cannot read, a button that does nothing, or a
// control a screen reader could only call by its kind.
constexpr std::string_view firstWithoutItsRow(const WindowSpec& window) {
    for (const ControlSpec& control : window.controls) {
        if (control.kind != ControlKind::Label && control.kind != ControlKind::Button
            && findRow(window.accessibleTexts, control.name, &AccessibleText::control)
                   == std::end(window.accessibleTexts))
            return control.name;
        if (control.kind == ControlKind::Slider
            && findRow(model::SLIDERS, control.name, &model::SliderSpec::name) == model::SLIDERS.end())
            return control.name;
        if (control.kind == ControlKind::Button
            && findRow(BUTTON_COMMANDS, control.name, &ButtonCommand::button) == BUTTON_COMMANDS.end())
            return control.name;
    }
    return {};
}

// A caption, button text or box text missing in some language, a text on a
// slider or a picture, which show none, or an accessible text given in one
// language only.
constexpr std::string_view firstWithoutItsTexts(const WindowSpec& window) {
    for (const ControlSpec& control : window.controls) {
        const bool shown = control.kind == ControlKind::Label || control.kind == ControlKind::Button
                           || control.kind == ControlKind::TextBox;
        for (Language language : LANGUAGES)
            if (in(language, control.text).empty() == shown) return control.name;
    }
    for (const AccessibleText& text : window.accessibleTexts)
        if (!translated(text.name)
            || !(translated(text.description) || (text.description.italian.empty() && text.description.english.empty())))
            return text.control;
    return {};
}

// Each check on each window, so that a failure names the control.
template <const WindowSpec& window>
constexpr bool wellFormed() {
    constexpr std::string_view misnamed = firstMisnamed(window);
    constexpr std::string_view madeTwice = firstMadeTwice(window);
    constexpr std::string_view beforeContainer = firstBeforeItsContainer(window);
    constexpr std::string_view outside = firstOutsideTheWindow(window);
    constexpr std::string_view withoutRow = firstWithoutItsRow(window);
    constexpr std::string_view withoutTexts = firstWithoutItsTexts(window);
    return none<Name<misnamed.size() + 1>(misnamed), NotInTheLayoutAsItsKind>()
           && none<Name<madeTwice.size() + 1>(madeTwice), MadeTwiceInTheLayout>()
           && none<Name<beforeContainer.size() + 1>(beforeContainer), PlacedInAContainerMadeAfterIt>()
           && none<Name<outside.size() + 1>(outside), OutsideItsWindow>()
           && none<Name<withoutRow.size() + 1>(withoutRow), LeftOutOfItsTable>()
           && none<Name<withoutTexts.size() + 1>(withoutTexts), TextMissingInALanguage>();
}

static_assert(wellFormed<FORM1>(),
              "every control the main window's tables name is in it once, of the kind the table needs, inside the "
              "window, after its container, with its row in every table it needs and its texts in every language");
static_assert(wellFormed<FORM2>(), "the same of the analysis window");

constexpr std::string_view MISNAMED_IN_MAIN_TABLES = firstMisnamedInTheMainWindowsTables();
static_assert(none<Name<MISNAMED_IN_MAIN_TABLES.size() + 1>(MISNAMED_IN_MAIN_TABLES), NotInTheLayoutAsItsKind>(),
              "every readout box, slider, button and two-line caption is a control of the main window, of its kind");

}  // namespace

}  // namespace form
