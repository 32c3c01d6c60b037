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


constexpr std::ptrdiff_t indexOf(std::string_view name) {
    for (std::size_t i = 0; i < std::size(FORM1_CONTROLS); ++i)
        if (FORM1_CONTROLS[i].name == name) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

constexpr bool isA(std::string_view name, ControlKind kind) {
    const std::ptrdiff_t index = indexOf(name);
    return index >= 0 && FORM1_CONTROLS[index].kind == kind;
}

constexpr bool takesFocus(std::string_view name) {
    const std::ptrdiff_t index = indexOf(name);
    return index >= 0 && FORM1_CONTROLS[index].kind != ControlKind::Label;
}

// The first name some table gives that is not a control of the kind it needs.
constexpr std::string_view firstMisnamed() {
    for (const ReadoutBox& readout : READOUT_BOXES)
        if (!isA(readout.box, ControlKind::TextBox)) return readout.box;
    for (std::string_view name : FORM1_TAB_ORDER)
        if (!takesFocus(name)) return name;
    for (std::string_view name : TWO_LINE_LABELS)
        if (!isA(name, ControlKind::Label)) return name;
    for (const model::SliderSpec& slider : model::SLIDERS)
        if (!isA(slider.name, ControlKind::Slider)) return slider.name;
    for (const ButtonCommand& command : BUTTON_COMMANDS)
        if (!isA(command.button, ControlKind::Button)) return command.button;
    for (const AccessibleText& text : ACCESSIBLE_TEXTS)
        if (!takesFocus(text.control)) return text.control;
    for (const Caption& caption : CAPTIONS) {
        if (!isA(caption.label, ControlKind::Label)) return caption.label;
        if (!takesFocus(caption.control)) return caption.control;
    }
    return {};
}

constexpr std::string_view firstMadeTwice() {
    for (std::size_t i = 0; i < std::size(FORM1_CONTROLS); ++i)
        if (indexOf(FORM1_CONTROLS[i].name) != static_cast<std::ptrdiff_t>(i)) return FORM1_CONTROLS[i].name;
    for (std::size_t i = 0; i < FORM1_TAB_ORDER.size(); ++i)
        if (std::find(FORM1_TAB_ORDER.begin(), FORM1_TAB_ORDER.begin() + i, FORM1_TAB_ORDER[i])
            != FORM1_TAB_ORDER.begin() + i)
            return FORM1_TAB_ORDER[i];
    for (std::size_t i = 0; i < std::size(CAPTIONS); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (CAPTIONS[j].label == CAPTIONS[i].label || CAPTIONS[j].control == CAPTIONS[i].control)
                return CAPTIONS[i].label;
    return {};
}

constexpr std::string_view firstBeforeItsContainer() {
    for (std::size_t i = 0; i < std::size(FORM1_CONTROLS); ++i) {
        const ControlSpec& control = FORM1_CONTROLS[i];
        if (control.container.empty()) continue;
        const std::ptrdiff_t container = indexOf(control.container);
        if (container < 0 || container >= static_cast<std::ptrdiff_t>(i)
            || FORM1_CONTROLS[container].kind != ControlKind::Surface)
            return control.name;
    }
    return {};
}

// A slider the window makes but cannot read, a button that does nothing, or a
// control a screen reader could only call by its kind.
constexpr std::string_view firstWithoutItsRow() {
    for (const ControlSpec& control : FORM1_CONTROLS) {
        if (control.kind != ControlKind::Label && control.kind != ControlKind::Button
            && findRow(ACCESSIBLE_TEXTS, control.name, &AccessibleText::control)
                   == std::end(ACCESSIBLE_TEXTS))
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

// A caption, button text or box text missing in some language, or a text on
// a slider or a picture, which show none.
constexpr std::string_view firstWithoutItsTexts() {
    for (const ControlSpec& control : FORM1_CONTROLS) {
        const bool shown = control.kind == ControlKind::Label || control.kind == ControlKind::Button
                           || control.kind == ControlKind::TextBox;
        for (Language language : LANGUAGES)
            if (in(language, control.text).empty() == shown) return control.name;
    }
    return {};
}

constexpr std::string_view MISNAMED = firstMisnamed();
constexpr std::string_view MADE_TWICE = firstMadeTwice();
constexpr std::string_view BEFORE_CONTAINER = firstBeforeItsContainer();
constexpr std::string_view WITHOUT_ROW = firstWithoutItsRow();
constexpr std::string_view WITHOUT_TEXTS = firstWithoutItsTexts();

static_assert(none<Name<MISNAMED.size() + 1>(MISNAMED), NotInTheLayoutAsItsKind>(),
              "every control a table names is in the layout, of the kind the table needs");
static_assert(none<Name<MADE_TWICE.size() + 1>(MADE_TWICE), MadeTwiceInTheLayout>(),
              "control names are unique, in the layout, the Tab order and the captions");
static_assert(none<Name<BEFORE_CONTAINER.size() + 1>(BEFORE_CONTAINER), PlacedInAContainerMadeAfterIt>(),
              "a container is a drawing surface made before the controls inside it");
static_assert(none<Name<WITHOUT_ROW.size() + 1>(WITHOUT_ROW), LeftOutOfItsTable>(),
              "every slider has its range and every button its command");
static_assert(none<Name<WITHOUT_TEXTS.size() + 1>(WITHOUT_TEXTS), TextMissingInALanguage>(),
              "every caption, button and box has its text in every language");

}  // namespace

}  // namespace form
