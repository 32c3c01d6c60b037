// The real window: controls, layout, readouts, commands and ticks.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form/layout.h"
#include "model/settings.h"
#include "ui/form1.h"
#include "ui/picture_surface.h"
#include "ui/text.h"

namespace {

using ui::qstr;

// Converts a model colour to a QColor so that palettes can be compared with the layout's colours.
QColor qcolour(model::Rgb colour) { return {colour.red, colour.green, colour.blue}; }

// Each test gets a freshly built and shown Form1 whose timer is stopped, so a readout changes only
// when the test calls tick().
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override { open(QLocale(QLocale::Italian, QLocale::Italy)); }
    void TearDown() override {
        // The window is destroyed before the default locale is reset, so no later test finds it
        // among the top-level widgets.
        form.reset();
        QLocale::setDefault(QLocale::c());
    }

    // The timer is stopped so that only the test decides when a tick runs.
    void open(const QLocale& locale) {
        // Any previous window is destroyed before the new default locale is set; the new form is
        // then built under that locale, which decides whether readouts use a decimal comma or a
        // point.
        form.reset();
        QLocale::setDefault(locale);
        form = std::make_unique<ui::Form1>();
        // The timer is stopped before the window is shown, so no tick can run while the test waits
        // for exposure.
        timer()->stop();
        form->show();
        // Grabs, focus and key clicks need a window that is really on screen; ASSERT here only
        // returns from open, and gtest still marks the test as failed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QTimer* timer() const { return form->findChild<QTimer*>("Timer1"); }
    // Calls the timer's slot by name through the meta-object, synchronously, exactly when the test
    // asks; invokeMethod returns false if no such slot exists.
    void tick() { ASSERT_TRUE(QMetaObject::invokeMethod(form.get(), "Timer1_Timer")); }
    void click(const char* button) {
        auto* widget = form->findChild<QPushButton*>(button);
        ASSERT_NE(widget, nullptr) << button;
        // A null lookup fails here with the button's name, instead of crashing in mouseClick.
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    QWidget* control(std::string_view name) const { return form->findChild<QWidget*>(qstr(name)); }
    QSlider* slider(const char* name) const { return form->findChild<QSlider*>(name); }
    QString text(const char* box) const { return form->findChild<QLineEdit*>(box)->text(); }
    QImage grab(const char* surface) const {
        return form->findChild<QWidget*>(surface)->grab().toImage();
    }

    std::unique_ptr<ui::Form1> form;
};

// Counts only pixels that exactly equal the colour, so anti-aliased edges in a nearby shade are
// not counted.
int pixelsOf(QImage image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
}

struct BoxText {
    const char* box;
    const char* text;
};

// The first tick fills each readout with the given text in Italian digits; the cursor is left at
// 0, so long numbers show from their first digit.
TEST_F(Form1Test, FirstTickWritesEveryReadoutWithItalianDigits) {
    const BoxText expected[] = {
        {"Text1", "3"},      {"Text2", "3"},     {"Text7", "36"},
        {"Text25", "0"},     {"Text4", "18,84954"},
        {"Text5", "0,333333333333333"},          {"Text12", "2,88281043718847"},
        {"Text9", "-1"},     {"Text16", "0,1"},  {"Text18", "0,01"},
        {"Text10", "1"},     {"Text11", "1"},    {"Text8", "1"},
        {"Text3", "0,960936812396158"},          {"Text20", "6,53859849986648"},
        {"Text14", "1,80967384632045"},          {"Text13", "0,270009022629353"},
        {"Text19", "0,552585761259283"},         {"Text21", "5"},
        {"Text22", "0"},     {"Text23", "0"},    {"Text24", "0,0143205962350182"},
        {"Text15", "C.E."},  {"Text17", "C.M."},
    };
    tick();
    for (const auto& [box, value] : expected) {
        EXPECT_EQ(text(box).toStdString(), value) << box;
        EXPECT_EQ(form->findChild<QLineEdit*>(box)->cursorPosition(), 0) << box;
    }
}

TEST_F(Form1Test, EnglishLocaleWritesAPoint) {
    // Reopening under a US English locale makes the same readouts use a decimal point.
    open(QLocale(QLocale::English, QLocale::UnitedStates));
    tick();
    EXPECT_EQ(text("Text4"), "18.84954");
    EXPECT_EQ(text("Text24"), "0.0143205962350182");
}

// Moving a slider changes no readout until the next tick. That tick overwrites the text typed into
// Text3 with a number but leaves the text typed into Text15 alone.
TEST_F(Form1Test, SliderAndTypedTextChangeNothingUntilTheNextTick) {
    tick();
    slider("Slider2")->setValue(50);
    form->findChild<QLineEdit*>("Text3")->setText("typed");
    form->findChild<QLineEdit*>("Text15")->setText("legend");
    EXPECT_EQ(text("Text1"), "3");
    tick();
    EXPECT_EQ(text("Text1"), "5");
    EXPECT_EQ(text("Text3").left(2), "0,");
    EXPECT_EQ(text("Text15"), "legend");
}

// The interval is 300 ms. Before any tick, Text1 still shows its own name, and with the timer
// running it must read "3" within two seconds.
TEST_F(Form1Test, TimerTicksEvery300Milliseconds) {
    EXPECT_EQ(timer()->interval(), 300);
    EXPECT_EQ(text("Text1"), "Text1");
    timer()->start();
    // QTest's own QTRY_ macros would report a failure to QTest, not here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("Text1") == "3"; }, 2000)) << text("Text1").toStdString();
}

// Maps each layout kind to the Qt class that must implement it; the final false handles any value
// outside the switch.
bool isOfItsKind(const QWidget* widget, form::ControlKind kind) {
    switch (kind) {
    case form::ControlKind::Button: return qobject_cast<const QPushButton*>(widget) != nullptr;
    case form::ControlKind::Slider: return qobject_cast<const QSlider*>(widget) != nullptr;
    case form::ControlKind::TextBox: return qobject_cast<const QLineEdit*>(widget) != nullptr;
    case form::ControlKind::Surface: return qobject_cast<const ui::PictureSurface*>(widget) != nullptr;
    case form::ControlKind::Label: return qobject_cast<const QLabel*>(widget) != nullptr;
    }
    return false;
}

// A caption is the button text, line-edit text or label text; surfaces and sliders have none and
// give an empty string.
QString captionOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
    if (auto* box = qobject_cast<const QLineEdit*>(widget)) return box->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    return {};
}

// Every entry of FORM1_CONTROLS must exist with its class, its parent and its geometry in twips
// divided by TWIPS_PER_PIXEL, and must show its Italian caption.
TEST_F(Form1Test, EveryControlStandsWhereTheLayoutPutsIt) {
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->windowTitle(), "Ondivex_1.10_ARVEDO_TRUSSEL");
    EXPECT_EQ(form->size(), QSize(792, 573));
    EXPECT_EQ(form->palette().color(QPalette::Window), qcolour(form::CLASSIC_GREY));

    for (const form::ControlSpec& entry : form::FORM1_CONTROLS) {
        SCOPED_TRACE(std::string(entry.name));
        const QWidget* widget = control(entry.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(isOfItsKind(widget, entry.kind));
        // A control with an empty container belongs to the form itself; any other control belongs
        // to the named drawing surface.
        EXPECT_EQ(widget->parentWidget(), entry.container.empty() ? form.get() : control(entry.container));
        // A control inside a surface sits BORDER pixels further right and down, so its geometry is
        // shifted back before the comparison.
        const int border = entry.container.empty() ? 0 : ui::PictureSurface::BORDER;
        EXPECT_EQ(widget->geometry().translated(-border, -border),
                  QRect(entry.left / form::TWIPS_PER_PIXEL, entry.top / form::TWIPS_PER_PIXEL,
                                            entry.width / form::TWIPS_PER_PIXEL,
                                            entry.height / form::TWIPS_PER_PIXEL));
        EXPECT_EQ(captionOf(widget), qstr(entry.text.italian));
    }
    // Worked out by hand from the twips: a window control, one inside a
    // drawing surface (behind its border of two pixels), and the far corner
    // of the layout.
    EXPECT_EQ(control("Picture1")->geometry(), QRect(232, 8, 385, 337));
    EXPECT_EQ(control("Command2")->geometry(), QRect(8, 64, 49, 25));
    EXPECT_EQ(control("Label49")->geometry(), QRect(194, 306, 185, 25));
    EXPECT_EQ(control("Label44")->geometry(), QRect(744, 392, 41, 17));

    // And no control the layout does not list.
    const auto all = form->findChildren<QWidget*>();
    const auto counted = std::count_if(all.begin(), all.end(), [](QWidget* w) {
        return qobject_cast<QPushButton*>(w) || qobject_cast<QSlider*>(w)
               || qobject_cast<QLabel*>(w) || qobject_cast<ui::PictureSurface*>(w)
               || (qobject_cast<QLineEdit*>(w) && w->objectName().startsWith("Text"));
    });
    EXPECT_EQ(counted, static_cast<long>(std::size(form::FORM1_CONTROLS)));
    EXPECT_EQ(counted, 98);
}

// The usual frame: a plain window the platform decorates with minimize,
// maximize and close buttons, and that the user may resize.
TEST_F(Form1Test, TheWindowHasTheUsualResizableFrame) {
    // The flags are read from the platform window, which exists after show().
    const Qt::WindowFlags flags = form->windowHandle()->flags();
    // The type bits, masked out, must be a plain Window rather than a dialog or tool window.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags & hint) << hint;
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    form->resize(1200, 900);
    // The platform applies a resize asynchronously, so the test waits up to a second for the
    // native window to reach the new size.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->windowHandle()->size() == QSize(1200, 900); }, 1000));
}

// Controls keep fixed positions: after the form grows to 1200×900, Label44's geometry and
// Picture1's size are unchanged.
TEST_F(Form1Test, ResizingTheWindowMovesNoControl) {
    const QRect before = form->findChild<QWidget*>("Label44")->geometry();
    form->resize(1200, 900);
    QApplication::processEvents();
    ASSERT_EQ(form->size(), QSize(1200, 900));
    EXPECT_EQ(form->findChild<QWidget*>("Label44")->geometry(), before);
    EXPECT_EQ(form->findChild<QWidget*>("Picture1")->size(), QSize(385, 337));
}

TEST_F(Form1Test, TextBoxesCoverTheCaptionsTheyOverlap) {
    // "gamma" reaches 9 pixels into its readout box.
    const QRect box = form->findChild<QWidget*>("Text13")->geometry().adjusted(3, 3, -3, -3);
    ASSERT_TRUE(box.intersects(form->findChild<QWidget*>("Label26")->geometry()));
    EXPECT_EQ(pixelsOf(form->grab(box).toImage(), qcolour(form::CLASSIC_GREY)), 0);
}

TEST_F(Form1Test, SlidersHaveTheirRangesStartsAndSteps) {
    // Every slider in SLIDERS is horizontal, starts at 0, has its table maximum, start value and
    // tick spacing, and moves 1 per single step and 5 per page step.
    for (const model::SliderSpec& entry : model::SLIDERS) {
        SCOPED_TRACE(std::string(entry.name));
        const auto* s = qobject_cast<const QSlider*>(control(entry.name));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->orientation(), Qt::Horizontal);
        EXPECT_EQ(s->minimum(), 0);
        EXPECT_EQ(s->maximum(), entry.maximum);
        EXPECT_EQ(s->value(), entry.start);
        EXPECT_EQ(s->tickInterval(), entry.tickSpacing);
        EXPECT_EQ(s->tickPosition(), QSlider::TicksBelow);
        EXPECT_EQ(s->singleStep(), 1);
        EXPECT_EQ(s->pageStep(), 5);
    }
    // The first-tick readouts pin the starting positions; the ranges here.
    EXPECT_EQ(slider("Slider8")->maximum(), 360);
    EXPECT_EQ(slider("Slider8")->tickInterval(), 26);
    EXPECT_EQ(slider("Slider1")->maximum(), 32);
}

// The colour most of the image is painted in.
QColor commonest(const QImage& image) {
    // The histogram is keyed by the raw pixel value, and max_element returns the first largest
    // count, so a tie goes to the smaller QRgb key.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    return QColor(std::ranges::max_element(counts, {}, &std::pair<const QRgb, int>::second)->first);
}

// After one tick, each control's palette must match its layout entry; a surface is judged by the
// colour most of its pixels have, since drawing covers part of it.
TEST_F(Form1Test, ColoursOfButtonsBoxesLabelsAndSurfaces) {
    tick();
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS) {
        SCOPED_TRACE(std::string(entry.name));
        const QWidget* widget = control(entry.name);
        const QPalette& palette = widget->palette();
        switch (entry.kind) {
        case form::ControlKind::Button:
            EXPECT_EQ(palette.color(QPalette::Button), qcolour(form::CLASSIC_GREY));
            break;
        case form::ControlKind::TextBox:
            // A box whose background is Default keeps the application's Base colour; any other box
            // uses its layout colour.
            EXPECT_EQ(palette.color(QPalette::Base), entry.background == form::Background::Default
                                                         ? QApplication::palette().color(QPalette::Base)
                                                         : qcolour(form::colourOf(entry.background)));
            break;
        case form::ControlKind::Label:
            EXPECT_EQ(palette.color(QPalette::Window), qcolour(form::colourOf(entry.background)));
            EXPECT_EQ(palette.color(QPalette::WindowText), qcolour(form::captionColour(entry)));
            // Labels must fill their background, or their Window colour would never be painted.
            EXPECT_TRUE(widget->autoFillBackground());
            break;
        case form::ControlKind::Surface:
            EXPECT_EQ(commonest(grab(std::string(entry.name).c_str())), qcolour(form::colourOf(entry.background)));
            break;
        case form::ControlKind::Slider:
            break;
        }
    }
    // The coloured boxes and a white caption on a drawing surface.
    auto base = [&](const char* box) {
        return form->findChild<QLineEdit*>(box)->palette().color(QPalette::Base);
    };
    EXPECT_EQ(base("Text15"), QColor(255, 0, 0));
    EXPECT_EQ(base("Text17"), QColor(128, 128, 255));
    EXPECT_EQ(base("Text2"), qcolour(form::CLASSIC_GREY));
    EXPECT_EQ(control("Label6")->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // Label19's caption takes the application's ButtonText colour rather than a layout colour.
    EXPECT_EQ(control("Label19")->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::ButtonText));
}

TEST_F(Form1Test, TabVisitsTheControlsInOrderFromPicture1) {
    // The first control is appended again, so the final Tab must wrap around to Picture1.
    std::vector<std::string> expected(form::FORM1_TAB_ORDER.begin(), form::FORM1_TAB_ORDER.end());
    expected.push_back(expected.front());  // and round again

    form->activateWindow();
    // The window must be active before focusWidget is read, or it could return null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    std::vector<std::string> visited{QApplication::focusWidget()->objectName().toStdString()};
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(visited.front(), "Picture1");
    // The 47th stop is Text25, which pins a point in the middle of the order as well as its start.
    EXPECT_EQ(visited.at(46), "Text25");
}

// The layout test checks every name against the table; these say what a
// screen reader must announce.
TEST_F(Form1Test, SlidersAndReadoutsHaveItalianAccessibleNames) {
    // Spot checks of exact Italian names; the loop after them only requires that no slider or line
    // edit is left unnamed.
    const BoxText expected[] = {
        {"Slider2", "Frequenza"},
        {"Text25", "delta"},
        {"Text8", "Indice di rifrazione"},
        {"Slider1", "Conducibilità, esponente di 10"},
    };
    for (const auto& [name, accessible] : expected) {
        EXPECT_EQ(form->findChild<QWidget*>(name)->accessibleName(), QString::fromUtf8(accessible))
            << name;
    }
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (qobject_cast<QSlider*>(control) || qobject_cast<QLineEdit*>(control)) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
        }
    }
}

struct Preset {
    const char* button;
    int eox, eoy, delta;
};

TEST_F(Form1Test, PolarizationPresetsSetAmplitudesAndPhase) {
    // Before each preset, the four sliders are moved away so the preset has to set Slider5,
    // Slider6 and Slider8 itself; Slider2 must stay at 70.
    const Preset presets[] = {
        {"Command11", 5, 0, 0},
        {"Command7", 2, 4, 0},
        {"Command6", 5, 5, 90},
        {"Command5", 5, 5, 270},
    };
    for (const auto& [button, eox, eoy, delta] : presets) {
        SCOPED_TRACE(button);
        slider("Slider5")->setValue(1);
        slider("Slider6")->setValue(9);
        slider("Slider8")->setValue(45);
        slider("Slider2")->setValue(70);
        click(button);
        EXPECT_EQ(slider("Slider5")->value(), eox);
        EXPECT_EQ(slider("Slider6")->value(), eoy);
        EXPECT_EQ(slider("Slider8")->value(), delta);
        EXPECT_EQ(slider("Slider2")->value(), 70);
        // After a tick, Text21, Text22 and Text25 show the preset's values as plain integers.
        tick();
        EXPECT_EQ(text("Text21"), QString::number(eox));
        EXPECT_EQ(text("Text22"), QString::number(eoy));
        EXPECT_EQ(text("Text25"), QString::number(delta));
    }
}

// Command10 sets Slider3 to 0 without touching Slider1. After the tick, Text18 reads 0 and Text19
// reads 1E+16.
TEST_F(Form1Test, ConduttoreAfterDielettricoRestoresTheStartingConductivity) {
    slider("Slider1")->setValue(20);
    slider("Slider9")->setValue(4);
    click("Command10");
    EXPECT_EQ(slider("Slider3")->value(), 0);
    EXPECT_EQ(slider("Slider1")->value(), 20);
    tick();
    EXPECT_EQ(text("Text18"), "0");
    EXPECT_EQ(text("Text19"), "1E+16");

    // Command9 brings Text18, Text9 and Text16 back to the first-tick values (0,01, -1 and 0,1)
    // even though Slider1 was left at 20; Slider9 stays at 4.
    click("Command9");
    tick();
    EXPECT_EQ(text("Text18"), "0,01");
    EXPECT_EQ(text("Text9"), "-1");
    EXPECT_EQ(text("Text16"), "0,1");
    EXPECT_EQ(slider("Slider9")->value(), 4);
}

TEST_F(Form1Test, StartTwiceIsTheSameAsOnce) {
    tick();
    const QImage firstTime = grab("Picture2");
    tick();
    tick();
    // This proves that ticks change Picture2, so the equality at the end shows a real restart
    // rather than a picture that never moves.
    ASSERT_NE(grab("Picture2"), firstTime);
    // Clicking Command3 twice must have the same effect as once: a single tick afterwards draws
    // exactly the first tick's picture.
    click("Command3");
    click("Command3");
    tick();
    EXPECT_EQ(grab("Picture2"), firstTime);
}

TEST_F(Form1Test, MagneticVectorsFollowTheFieldMode) {
    // H lags E by gamma: the first magnetic vector enters after a few ticks.
    const QColor blue(0, 0, 255);
    // Five ticks give the magnetic vectors time to appear; pure blue pixels on Picture1 count as
    // those vectors.
    auto blueAfterFiveTicks = [&] {
        for (int i = 0; i < 5; ++i) tick();
        return pixelsOf(grab("Picture1"), blue);
    };
    EXPECT_GT(blueAfterFiveTicks(), 0);
    // After Command4, no blue appears within five ticks, and Text24 keeps its first-tick value.
    click("Command4");
    EXPECT_EQ(blueAfterFiveTicks(), 0);
    EXPECT_EQ(text("Text24"), "0,0143205962350182");
    click("Command4");
    // Command1, clicked after a second Command4, brings the magnetic vectors back.
    click("Command1");
    EXPECT_GT(blueAfterFiveTicks(), 0);
}

TEST_F(Form1Test, PolarizationViewStartsAsAVerticalRedSegmentAt1000Twips) {
    tick();
    const QImage picture = grab("Picture3");
    const QColor red(255, 0, 0);
    const int border = ui::PictureSurface::BORDER;
    // The twips value is divided by TWIPS_PER_PIXEL and shifted by the surface border; each red
    // pixel may be one pixel off that column.
    const int column = border + 1000 / form::TWIPS_PER_PIXEL;
    int top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) != red) continue;
            EXPECT_NEAR(x, column, 1) << "red at " << x << "," << y;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Y from 266.39 to 1750 twips.
    EXPECT_NEAR(top, border + 266 / form::TWIPS_PER_PIXEL, 1);
    EXPECT_NEAR(bottom, border + 1750 / form::TWIPS_PER_PIXEL, 1);
}

// A push button keeps the style options it paints with to itself and its
// subclasses; this one only lends them out.
struct PaintedButton : QPushButton {
    using QPushButton::initStyleOption;
};

// Where the button's style puts the caption when the button paints itself.
QRect captionArea(const QPushButton& button) {
    // The option is filled as the button fills it when painting, so the rect is the room the
    // caption really gets.
    QStyleOptionButton option;
    (button.*&PaintedButton::initStyleOption)(&option);
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

// Each caption in its widget's own font and its widget's own room for text:
// one line, as wide and as tall as the font draws it; the two-line labels
// wrapped by the label itself; in every language.
TEST_F(Form1Test, EveryCaptionFitsItsBoxInTheWindowFont) {
    // The window's font must be the application font or Liberation Sans, at most 11 pixels high,
    // and every child must use that same font.
    const QFont font = form->font();
    EXPECT_TRUE(font == QApplication::font() || font.family() == "Liberation Sans")
        << font.toString().toStdString();
    EXPECT_LE(QFontInfo(font).pixelSize(), 11);
    for (QWidget* control : form->findChildren<QWidget*>()) {
        EXPECT_EQ(control->font(), font) << control->objectName().toStdString();
    }

    // A one-line caption fits when its advance width and the font's line height both fit the given
    // area.
    const auto fitsOnOneLine = [](const QWidget& widget, const QString& caption, const QRect& area) {
        const QFontMetrics metrics = widget.fontMetrics();
        EXPECT_LE(metrics.horizontalAdvance(caption), area.width());
        EXPECT_LE(metrics.height(), area.height());
    };
    for (const form::Language language : form::LANGUAGES) {
        // Each language is applied in turn to the same window; every label and button is checked
        // again afterwards.
        form->showInLanguage(language);
        SCOPED_TRACE(std::string(form::codeOf(language)));
        int twoLines = 0;
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->objectName().toStdString());
            if (std::ranges::find(form::TWO_LINE_LABELS, label->objectName().toStdString())
                == form::TWO_LINE_LABELS.end()) {
                fitsOnOneLine(*label, label->text(), label->contentsRect());
            } else {
                ++twoLines;
                EXPECT_TRUE(label->wordWrap());
                // A wrapped label fits when the height it needs at its own width is no more than
                // its height.
                const int needed = label->heightForWidth(label->width());
                EXPECT_LE(needed, label->height());
                // The Italian captions take both lines; a shorter translation may need one.
                if (language == form::Language::Italian) {
                    EXPECT_GT(needed, label->fontMetrics().height());
                }
            }
        }
        // Exactly two labels are wrapped in every language, matching TWO_LINE_LABELS.
        EXPECT_EQ(twoLines, 2);
        for (const QPushButton* button : form->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            fitsOnOneLine(*button, button->text(), captionArea(*button));
        }
    }
}

TEST_F(Form1Test, InfoShowsTheAuthorWhileTicksGoOn) {
    // The timer runs, so ticks keep going while the message box's modal loop blocks click().
    timer()->start();
    QString title, message, firstReadout;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;
    // Fires inside the modal loop after 800 ms, records the box's contents and Text1, then presses
    // OK so click() can return; an ASSERT here only leaves the lambda.
    QTimer::singleShot(800, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        message = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        firstReadout = text("Text1");
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    click("Command8");
    EXPECT_EQ(title, "Varnelo");
    EXPECT_EQ(message, QString::fromUtf8(
                           "Il programma è stato sviluppato da ARVEDO TRUSSEL - arvedo.trussel@example.org"
                           " - per il corso di Campi Elettromagnetici a.a. 2002-2003, Prof. Dravenzi."));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Text1 already reads "3" while the box is open, so ticks ran during the modal loop.
    EXPECT_EQ(firstReadout, "3");
    // No modal widget remains once OK is pressed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Counts the close events a widget is sent; a window merely hidden gets none.
class CloseEvents : public QObject {
public:
    // The filter is installed on the watched widget in the constructor, so counting starts at
    // once.
    explicit CloseEvents(QWidget& watched) { watched.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Counts close events and returns false, so every event still reaches the widget.
        count += event->type() == QEvent::Close;
        return false;
    }
};

TEST_F(Form1Test, EndClosesTheWindow) {
    // Command2 must send exactly one close event, not merely hide the window, and must leave it
    // not visible.
    const CloseEvents closes(*form);
    click("Command2");
    EXPECT_EQ(closes.count, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->testAttribute(Qt::WA_WState_ExplicitShowHide));
    // Since quitOnLastWindowClosed holds and no top-level window stays visible, Qt would end a
    // running event loop.
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
    // With no visible window left, Qt ends the event loop.
    for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

}  // namespace
