// Switching the window's language changes every text and no number.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "form/command_line.h"
#include "form/accessibility.h"
#include "form/commands.h"
#include "form/layout.h"
#include "ui/form1.h"
#include "ui/language.h"
#include "ui/text.h"
#include "tests/ui/next_start.h"
#include "tests/ui/shown_window.h"

namespace {

using form::Language;

using ui::qstr;

// Every text of the window as a screen reader and a reader see it, by
// control: caption or box text, accessible name, description and value.
struct Seen {
    QString text, name, description, value;
    bool operator==(const Seen&) const = default;
};

class LanguageTest : public ShownWindow {
protected:
    void SetUp() override {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Varnelo", "Varnelo").clear();
        ShownWindow::SetUp();
    }

    std::map<std::string, Seen> seen() const {
        std::map<std::string, Seen> all;
        for (const form::ControlSpec& entry : form::FORM1_CONTROLS) {
            QWidget* widget = form->findChild<QWidget*>(qstr(entry.name));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            QString text;
            if (auto* button = qobject_cast<QPushButton*>(widget)) text = button->text();
            if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
            if (auto* box = qobject_cast<QLineEdit*>(widget)) text = box->text();
            all[std::string(entry.name)] = {text, iface->text(QAccessible::Name), iface->text(QAccessible::Description),
                                            iface->text(QAccessible::Value)};
        }
        return all;
    }
};

bool isReadout(std::string_view name) {
    return form::findRow(form::READOUT_BOXES, name, &form::ReadoutBox::box) != form::READOUT_BOXES.end();
}

// Settings away from the start, so that every picture and readout has
// something of its own to say.
void moveAwayFromTheStart(QWidget& window) {
    window.findChild<QSlider*>("Slider2")->setValue(55);
    window.findChild<QSlider*>("Slider6")->setValue(3);
    window.findChild<QSlider*>("Slider8")->setValue(90);
    QTest::mouseClick(window.findChild<QPushButton*>("Command4"), Qt::LeftButton);
}

// Italian to English and back, after ticks and before the first: each text
// is the table's in the language shown, and every number stays.
TEST_F(LanguageTest, SwitchingChangesEveryTextAndNoNumber) {
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "after ticks" : "before the first tick");
        if (ticked) {
            moveAwayFromTheStart(*form);
            tick();
            tick();
        }
        const auto italian = seen();
        for (const Language language : {Language::English, Language::Italian}) {
            SCOPED_TRACE(std::string(form::codeOf(language)));
            form->showInLanguage(language);
            EXPECT_EQ(form->language(), language);
            const auto shown = seen();
            for (const form::ControlSpec& entry : form::FORM1_CONTROLS) {
                SCOPED_TRACE(std::string(entry.name));
                const Seen& now = shown.at(std::string(entry.name));
                const Seen& before = italian.at(std::string(entry.name));
                const form::SpokenText spoken = form::accessibleTextOf(entry.name, language);
                if (ticked && isReadout(entry.name)) {
                    EXPECT_EQ(now.text, before.text);
                } else {
                    EXPECT_EQ(now.text, qstr(form::in(language, entry.text)));
                }
                // Captions and buttons are named by their text.
                EXPECT_EQ(now.name, spoken.name.empty() ? now.text : qstr(spoken.name));
                if (!spoken.description.empty()) {
                    EXPECT_EQ(now.description, qstr(spoken.description));
                }
                if (entry.kind == form::ControlKind::Slider) {
                    EXPECT_EQ(now.value, qstr(form::sliderValueText(
                                             entry.name, form->findChild<QSlider*>(qstr(entry.name))->value(), ",",
                                             language)));
                } else if (entry.kind == form::ControlKind::TextBox) {
                    EXPECT_EQ(now.value, now.text);
                } else {
                    EXPECT_EQ(now.value, before.value);
                }
            }
            EXPECT_EQ(shown.at("Picture1").description,
                      ticked ? qstr(form::waveDescription(model::FieldMode::ElectricOnly, language))
                             : qstr(form::waveDescription(model::FieldMode::ElectricAndMagnetic, language)));
        }
        // Read the table right: the English window differs from the Italian
        // one where the table says it does, and says the digits it did.
        form->showInLanguage(Language::English);
        const auto english = seen();
        EXPECT_EQ(english.at("Label29").text, "Skin depth");
        EXPECT_EQ(english.at("Command9").text, "Conductor");
        EXPECT_EQ(english.at("Text15").text, "E");
        EXPECT_EQ(english.at("Text3").name, "Wavelength");
        if (ticked) {
            EXPECT_EQ(english.at("Slider2").value, "5,5 times 10 to the 8 hertz");
            EXPECT_EQ(english.at("Picture3").description, "Right-handed elliptical polarization");
            EXPECT_EQ(english.at("Picture2").value, "0,02");
            // A tick in English writes the digits the Italian window showed.
            tick();
            const auto after = seen();
            for (const form::ReadoutBox& readout : form::READOUT_BOXES)
                EXPECT_EQ(after.at(std::string(readout.box)).text, italian.at(std::string(readout.box)).text)
                    << readout.box;
        }
        form->showInLanguage(Language::Italian);
    }
}

TEST_F(LanguageTest, TheInformationSpeaksTheWindowsLanguage) {
    for (const Language language : form::LANGUAGES) {
        form->showInLanguage(language);
        QString message;
        QTimer::singleShot(100, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            message = box->text();
            box->accept();
        });
        QTest::mouseClick(form->findChild<QPushButton*>("Command8"), Qt::LeftButton);
        EXPECT_EQ(message, qstr(form::in(language, form::INFO_TEXT))) << form::codeOf(language);
    }
}

// From any control, and whatever holds the focus, the key goes to the next
// language and the window remembers it.
TEST_F(LanguageTest, CtrlLSwitchesAndTheChoiceIsRemembered) {
    // A shortcut reaches the active window only.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(nextStart().language, Language::Italian);
    for (const char* focused : {"Slider2", "Text3", "Command3"}) {
        SCOPED_TRACE(focused);
        QWidget* widget = form->findChild<QWidget*>(focused);
        widget->setFocus();
        const int before = form->findChild<QSlider*>("Slider2")->value();
        QTest::keyClick(widget, Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(form->language(), Language::English);
        EXPECT_EQ(nextStart().language, Language::English);
        EXPECT_EQ(form->findChild<QPushButton*>("Command9")->text(), "Conductor");
        EXPECT_EQ(form->accessibleDescription(), "Ctrl+L switches the language");
        QTest::keyClick(widget, Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(form->language(), Language::Italian);
        EXPECT_EQ(nextStart().language, Language::Italian);
        EXPECT_EQ(form->findChild<QPushButton*>("Command9")->text(), "Conduttore");
        EXPECT_EQ(form->findChild<QSlider*>("Slider2")->value(), before);
    }
    // Shown for a run only, not remembered.
    form->showInLanguage(Language::English);
    EXPECT_EQ(nextStart().language, Language::Italian);
}

struct StartCase {
    const char* code;
    Language remembered;
    Language expected;
};

// The command line's code, or the remembered language; never the system's.
TEST_F(LanguageTest, TheStartingLanguageIsTheCodesOrTheRememberedOne) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(nextStart().language, Language::Italian);
    const StartCase cases[] = {
        {"", Language::Italian, Language::Italian}, {"", Language::English, Language::English},
        {"en", Language::Italian, Language::English}, {"it", Language::English, Language::Italian},
        {"EN", Language::Italian, Language::Italian}, {"en_GB", Language::English, Language::English},
        {"fr", Language::Italian, Language::Italian}, {" en", Language::Italian, Language::Italian},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.code + "\" after " + std::string(form::codeOf(c.remembered)));
        ui::session().setLanguage(c.remembered);
        EXPECT_EQ(nextStart({"--lang", c.code}).language, c.expected);
    }
    // Settings left by something else read as no choice at all.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Varnelo", "Varnelo").setValue("language", "klingon");
    EXPECT_EQ(nextStart().language, Language::Italian);
}

}  // namespace
