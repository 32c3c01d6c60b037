// What assistive technology reads from the real window.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "form/accessibility.h"
#include "form/layout.h"
#include "ui/form1.h"
#include "ui/text.h"
#include "tests/ui/shown_window.h"

namespace {

using ui::qstr;

// The tests reach the window through `form` and run ticks through `tick()`, both taken from
// ShownWindow; these helpers look controls up by their object name.
class AccessibilityTest : public ShownWindow {
protected:
    // EXPECT_NE rather than ASSERT_NE, because gtest's fatal assertions only compile in functions
    // returning void; a missing name is recorded as a failure naming it, and the null pointer is
    // still returned to the caller.
    QWidget* widget(std::string_view name) const {
        auto* found = form->findChild<QWidget*>(qstr(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAccessibleInterface* accessible(std::string_view name) const {
        return QAccessible::queryAccessibleInterface(widget(name));
    }
};

TEST_F(AccessibilityTest, EveryControlIsNamedAndDescribedFromTheTableInEachLanguage) {
    // Before any language switch the window reads in Italian, checked against fixed strings so the
    // table cannot agree with itself by mistake.
    EXPECT_EQ(accessible("Text3")->text(QAccessible::Name), "Lungh. d'onda");
    EXPECT_EQ(accessible("Text3")->text(QAccessible::Description), "Lunghezza d'onda, in metri");
    // English comes first, so switching back to Italian is exercised too; every entry of the table
    // is compared in each language.
    for (const form::Language language : {form::Language::English, form::Language::Italian}) {
        form->showInLanguage(language);
        SCOPED_TRACE(std::string(form::codeOf(language)));
        for (const form::AccessibleText& text : form::ACCESSIBLE_TEXTS) {
            QAccessibleInterface* iface = accessible(text.control);
            ASSERT_NE(iface, nullptr) << text.control;
            EXPECT_EQ(iface->text(QAccessible::Name), qstr(form::in(language, text.name))) << text.control;
            // A description left empty for a language leaves that control's description unchecked.
            if (!form::in(language, text.description).empty()) {
                EXPECT_EQ(iface->text(QAccessible::Description), qstr(form::in(language, text.description)))
                    << text.control;
            }
        }
    }
}

TEST_F(AccessibilityTest, ReadoutBoxesAndLegendsAreReadOnlyAndKeepTheirText) {
    // A tick first, so the boxes hold readouts; the focused typing of "42" then shows read-only in
    // behaviour, not only in the accessible state.
    tick();
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        EXPECT_TRUE(iface->state().readOnly) << box->objectName().toStdString();
        const QString before = box->text();
        box->setFocus();
        QTest::keyClicks(box, "42");
        EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
    }
}

TEST_F(AccessibilityTest, CaptionsLabelTheControlTheyName) {
    for (const form::Caption& caption : form::CAPTIONS) {
        auto* label = form->findChild<QLabel*>(qstr(caption.label));
        // The buddy link and the accessible Label relation are checked apart, since a screen
        // reader follows the relation.
        EXPECT_EQ(label->buddy(), widget(caption.control)) << caption.label;
        bool labelled = false;
        for (const auto& [other, relation] : accessible(caption.control)->relations(QAccessible::Label))
            labelled = labelled || other->object() == label;
        EXPECT_TRUE(labelled) << caption.control << " is not labelled by " << caption.label;
        // In a label with a buddy, '&' marks a mnemonic, which would change the text read out.
        EXPECT_FALSE(label->text().contains('&')) << caption.label;
    }
}

// The offscreen platform has no accessibility bridge, so Qt raises no events
// here; these tests read what a screen reader would ask for.
TEST_F(AccessibilityTest, SlidersSayTheirPhysicalValueWithItsUnit) {
    // The spoken value is the slider value over ten with a comma: at 35 it reads "3,5 per 10 alla
    // 8 hertz".
    EXPECT_EQ(accessible("Slider2")->text(QAccessible::Value), "3 per 10 alla 8 hertz");
    EXPECT_EQ(accessible("Slider1")->text(QAccessible::Value), "10 alla -1");
    auto* frequency = form->findChild<QSlider*>("Slider2");
    frequency->setFocus();
    QTest::keyClick(frequency, Qt::Key_PageUp);
    EXPECT_EQ(accessible("Slider2")->text(QAccessible::Value), "3,5 per 10 alla 8 hertz");
    auto* value = accessible("Slider2")->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 35);
    EXPECT_EQ(value->maximumValue().toInt(), 100);

    // The box shows the same number the slider says.
    tick();
    // After a tick the spoken value must begin with Text1's text and a space, so the slider and
    // the readout box format the number alike.
    EXPECT_TRUE(accessible("Slider2")->text(QAccessible::Value).startsWith(
        form->findChild<QLineEdit*>("Text1")->text() + " "));
}

struct PresetShape {
    const char* button;
    const char* description;
};

TEST_F(AccessibilityTest, PolarizationPictureDescribesEachPresetOnceItShows) {
    const PresetShape presets[] = {
        {"Command6", "Polarizzazione circolare destrogira"},
        {"Command5", "Polarizzazione circolare levogira"},
        {"Command7", "Polarizzazione lineare, elevazione 63 gradi dall'asse x"},
        {"Command11", "Polarizzazione lineare, elevazione 0 gradi dall'asse x"},
    };
    // Each click is followed by a tick before the description is read, because the picture changes
    // only when a tick draws it.
    tick();
    for (const PresetShape& preset : presets) {
        SCOPED_TRACE(preset.button);
        QTest::mouseClick(form->findChild<QPushButton*>(preset.button), Qt::LeftButton);
        tick();
        EXPECT_EQ(accessible("Picture3")->text(QAccessible::Description), preset.description);
    }
    EXPECT_EQ(accessible("Picture3")->role(), QAccessible::Graphic);
}

// The description read in the starting mode is compared with the one after Command4; matching
// form::waveDescription for ElectricOnly ties Command4 to that mode.
TEST_F(AccessibilityTest, WavePictureSaysWhenTheMagneticFieldIsHidden) {
    tick();
    const QString both = accessible("Picture1")->text(QAccessible::Description);
    QTest::mouseClick(form->findChild<QPushButton*>("Command4"), Qt::LeftButton);
    tick();
    const QString electric = accessible("Picture1")->text(QAccessible::Description);
    EXPECT_NE(both, electric);
    EXPECT_EQ(electric, qstr(form::waveDescription(model::FieldMode::ElectricOnly)));
    EXPECT_EQ(both, qstr(form::waveDescription(model::FieldMode::ElectricAndMagnetic)));
}

TEST_F(AccessibilityTest, TimePictureHoldsTheElapsedTimeAsItsValue) {
    tick();
    // Successive ticks read 0,01 and then 0,02, so each tick advances the elapsed time by 0,01,
    // written with a comma.
    EXPECT_EQ(accessible("Picture2")->text(QAccessible::Value), "0,01");
    tick();
    EXPECT_EQ(accessible("Picture2")->text(QAccessible::Value), "0,02");
    EXPECT_EQ(accessible("Picture2")->text(QAccessible::Name), "t");
}

TEST_F(AccessibilityTest, ReturnAndEnterPressTheFocusedButtonWithoutMakingItDefault) {
    // The mantissa slider shows which button ran: 0 after Command10, 1 after Command9.
    auto* mantissa = form->findChild<QSlider*>("Slider3");
    auto* dielectric = form->findChild<QPushButton*>("Command10");
    auto* conductor = form->findChild<QPushButton*>("Command9");
    dielectric->setFocus();
    QTest::keyClick(dielectric, Qt::Key_Return);
    EXPECT_EQ(mantissa->value(), 0);
    conductor->setFocus();
    // The keypad's Enter arrives with KeypadModifier, as a real keyboard sends it.
    QTest::keyClick(conductor, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(mantissa->value(), 1);
    dielectric->setFocus();
    QTest::keyClick(dielectric, Qt::Key_Space);
    EXPECT_EQ(mantissa->value(), 0);
    // No button may be default or autoDefault, so Return presses only the button that has focus.
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    }
}

}  // namespace
