// How the window's sliders and pictures speak to screen readers.
#pragma once

#include <QObject>
#include <QSlider>

#include "form/language.h"

namespace ui {

// Lets screen readers hear the window as it is meant: sliders say their
// physical value with its unit, the pictures say what they show and the time
// readout its time. Install before the window makes its controls.
void installAccessibility();

// A slider whose accessible value is the physical value it sets, with its
// unit. Its own class lets it have its own accessible interface: Qt asks for
// the most derived class first.
class SpokenSlider : public QSlider {
    Q_OBJECT
public:
    using QSlider::QSlider;
    // The language its value is said in.
    form::Language language() const { return language_; }
    void setLanguage(form::Language language) { language_ = language; }

private:
    form::Language language_ = form::Language::Italian;
};

// The property a picture's accessible value is read from.
inline constexpr char ACCESSIBLE_VALUE[] = "accessibleValue";

// Return and Enter press the focused button, as Space does, without making
// it a default button.
class EnterPressesButton : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
