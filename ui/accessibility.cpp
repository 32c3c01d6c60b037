// Accessible interfaces for the sliders and pictures of the window.
#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QSlider>

#include "form/accessibility.h"
#include "ui/picture_surface.h"

namespace ui {

namespace {

// Gives a SpokenSlider to screen readers as a slider whose spoken value is the physical quantity,
// while the value interface still hands out the QSlider's raw integer position, range and step.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(SpokenSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    // Only the Value text is replaced; name, description and the rest come from QAccessibleWidget.
    // The object name picks which quantity is spoken, and the decimal point follows the current
    // QLocale, so the same position can read with a comma or a point.
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Value) return QAccessibleWidget::text(t);
        const auto* spoken = static_cast<SpokenSlider*>(widget());
        const std::string value =
            form::sliderValueText(spoken->objectName().toStdString(), spoken->value(),
                                  QLocale().decimalPoint().toStdString(), spoken->language());
        return QString::fromStdString(value);
    }

    // Answering ValueInterface with this object is what lets assistive tools read and set the
    // position through currentValue and setCurrentValue; every other interface type is left to the
    // base class.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return slider()->value(); }
    // A variant that is not a number becomes 0 through toInt before it reaches setValue.
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QSlider* slider() const { return static_cast<QSlider*>(widget()); }
};

// A picture is an image to a screen reader; the time readout's value is the
// time it shows.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(QWidget* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        // The value is read from the ACCESSIBLE_VALUE dynamic property, so a picture that never
        // set it has an empty value.
        if (t == QAccessible::Value) return widget()->property(ACCESSIBLE_VALUE).toString();
        return QAccessibleWidget::text(t);
    }
};

// Qt calls this for each object it needs an interface for. The class name is ignored and
// qobject_cast decides; nullptr lets Qt fall back to its own interfaces.
QAccessibleInterface* varneloAccessible(const QString&, QObject* object) {
    if (auto* slider = qobject_cast<SpokenSlider*>(object)) return new SliderAccessible(slider);
    if (auto* picture = qobject_cast<PictureSurface*>(object)) return new PictureAccessible(picture);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    // The function-local static runs the lambda only once, so calling installAccessibility again
    // never installs the factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(varneloAccessible);
        return true;
    }();
    (void)installed;
}

// Takes only key presses of Return or Enter on a QPushButton; every other event goes to
// QObject::eventFilter unchanged. An auto-repeated press is still consumed but does not click, so
// holding the key down clicks once.
bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
        return QObject::eventFilter(watched, event);
    if (!key->isAutoRepeat()) button->click();
    return true;
}

}  // namespace ui
