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

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/form1.h"
#include "ui/picture_surface.h"

namespace {

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override { open(QLocale(QLocale::Italian, QLocale::Italy)); }
    void TearDown() override {
        form.reset();
        QLocale::setDefault(QLocale::c());
    }

    // The timer is stopped so that only the test decides when a tick runs.
    void open(const QLocale& locale) {
        form.reset();
        QLocale::setDefault(locale);
        form = std::make_unique<ui::Form1>();
        timer()->stop();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QTimer* timer() const { return form->findChild<QTimer*>("Timer1"); }
    void tick() { ASSERT_TRUE(QMetaObject::invokeMethod(form.get(), "Timer1_Timer")); }
    void click(const char* button) {
        auto* widget = form->findChild<QPushButton*>(button);
        ASSERT_NE(widget, nullptr) << button;
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    QSlider* slider(const char* name) const { return form->findChild<QSlider*>(name); }
    QString text(const char* box) const { return form->findChild<QLineEdit*>(box)->text(); }
    QImage grab(const char* surface) const {
        return form->findChild<QWidget*>(surface)->grab().toImage();
    }

    std::unique_ptr<ui::Form1> form;
};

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
    open(QLocale(QLocale::English, QLocale::UnitedStates));
    tick();
    EXPECT_EQ(text("Text4"), "18.84954");
    EXPECT_EQ(text("Text24"), "0.0143205962350182");
}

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

TEST_F(Form1Test, TimerTicksEvery300Milliseconds) {
    EXPECT_EQ(timer()->interval(), 300);
    EXPECT_EQ(text("Text1"), "Text1");
    timer()->start();
    QTRY_COMPARE_WITH_TIMEOUT(text("Text1"), QString("3"), 2000);
}

// Positions and sizes in twips, container, caption or design-time text.
struct Placed {
    const char* name;
    const char* container;
    const char* text;
    int left, top, width, height;
};

const Placed EXPECTED_LAYOUT[] = {
    {"Command3", "Form1", "Start", 120, 360, 735, 375},
    {"Command1", "Form1", "CE-CM", 1080, 360, 735, 375},
    {"Command8", "Form1", "Info...", 2160, 360, 735, 375},
    {"Command2", "Form1", "End", 120, 960, 735, 375},
    {"Command4", "Form1", "CE", 1080, 960, 735, 375},
    {"Command10", "Form1", "Dielettrico Perf.", 2400, 8040, 1335, 255},
    {"Command9", "Form1", "Conduttore", 3960, 8040, 1335, 255},
    {"Command5", "Form1", "POL. CIR. levogira", 9480, 2880, 1815, 255},
    {"Command6", "Form1", "POL.CIR. destrogira", 9480, 3240, 1815, 255},
    {"Command7", "Form1", "POL.LIN. elev.gener.", 9480, 3600, 1815, 255},
    {"Command11", "Form1", "POL. LIN. elev. nulla", 9480, 3960, 1815, 255},
    {"Slider2", "Form1", "", 480, 2040, 1335, 255},
    {"Slider7", "Form1", "", 360, 3840, 1215, 255},
    {"Slider1", "Form1", "", 960, 6120, 1455, 255},
    {"Slider3", "Form1", "", 2400, 6120, 1455, 255},
    {"Slider9", "Form1", "", 120, 6960, 1335, 255},
    {"Slider10", "Form1", "", 120, 7920, 1335, 255},
    {"Slider5", "Form1", "", 10200, 480, 1455, 255},
    {"Slider6", "Form1", "", 10200, 840, 1455, 255},
    {"Slider8", "Form1", "", 10080, 1920, 1455, 255},
    {"Text1", "Form1", "Text1", 1560, 1680, 615, 285},
    {"Text2", "Form1", "Text2", 1560, 3000, 615, 285},
    {"Text7", "Form1", "Text7", 1560, 3480, 615, 285},
    {"Text3", "Form1", "Text3", 1200, 4320, 975, 285},
    {"Text4", "Form1", "Text4", 1200, 4680, 975, 285},
    {"Text5", "Form1", "Text5", 1200, 5040, 975, 285},
    {"Text9", "Form1", "Text9", 1560, 5760, 615, 285},
    {"Text16", "Form1", "Text16", 2400, 5760, 615, 285},
    {"Text18", "Form1", "Text18", 3360, 5760, 1935, 285},
    {"Text10", "Form1", "Text10", 1560, 6600, 615, 285},
    {"Text19", "Form1", "Text19", 3360, 6600, 1935, 285},
    {"Text8", "Form1", "Text8", 4680, 7080, 615, 285},
    {"Text11", "Form1", "Text11", 1560, 7560, 615, 285},
    {"Text12", "Form1", "Text12", 4680, 7560, 615, 285},
    {"Text15", "Form1", "C.E.", 3600, 5280, 495, 285},
    {"Text17", "Form1", "C.M.", 4320, 5280, 495, 285},
    {"Text14", "Form1", "Text14", 6960, 5760, 1935, 285},
    {"Text20", "Form1", "Text20", 6960, 6600, 1935, 285},
    {"Text13", "Form1", "Text13", 6960, 7560, 1935, 285},
    {"Text25", "Form1", "0", 10200, 1440, 615, 285},
    {"Text21", "Form1", "Text21", 9960, 4440, 735, 285},
    {"Text22", "Form1", "Text22", 9960, 4800, 735, 285},
    {"Text23", "Form1", "Text23", 9960, 5160, 1815, 285},
    {"Text24", "Form1", "Text24", 9960, 5520, 1815, 285},
    {"Picture1", "Form1", "", 3480, 120, 5775, 5055},
    {"Picture2", "Form1", "", 1560, 2520, 615, 255},
    {"Picture3", "Form1", "", 9600, 6240, 2055, 2055},
    {"Label6", "Picture1", "x", 2640, 480, 495, 255},
    {"Label45", "Picture1", "y", 4320, 2280, 615, 255},
    {"Label12", "Picture1", "z", 720, 4440, 495, 255},
    {"Label49", "Picture1", "] => 1 V/m         __ => 5 *10 ^ -3 A/m    ", 2880, 4560, 2775, 375},
    {"Label50", "Picture3", "x", 1080, 0, 255, 255},
    {"Label42", "Picture3", "y", 1800, 720, 255, 255},
    {"Label1", "Form1", "Frequenza ", 120, 1680, 975, 255},
    {"Label13", "Form1", "*10^8 Hz", 2280, 1680, 855, 255},
    {"Label17", "Form1", "t ", 960, 2520, 375, 255},
    {"Label18", "Form1", "*10^ - 8 sec", 2280, 2520, 1095, 255},
    {"Label2", "Form1", "c ", 960, 3000, 375, 255},
    {"Label14", "Form1", "*10^8 m/s", 2280, 3000, 975, 255},
    {"Label11", "Form1", "n° vett. ce-cm", 240, 3480, 1095, 255},
    {"Label3", "Form1", "Lungh. d'onda", 120, 4320, 1095, 255},
    {"Label7", "Form1", "m", 2760, 4320, 375, 255},
    {"Label4", "Form1", "Pulsazione", 120, 4680, 855, 255},
    {"Label15", "Form1", "*10^8 rad/sec", 2280, 4680, 1215, 255},
    {"Label5", "Form1", "Periodo", 120, 5040, 735, 255},
    {"Label16", "Form1", "*10^ - 8 sec", 2280, 5040, 1095, 255},
    {"Label19", "Form1", "Conducibilità  10 ^", 120, 5760, 1335, 255},
    {"Label28", "Form1", "*", 2280, 5760, 135, 255},
    {"Label34", "Form1", "=", 3120, 5760, 255, 255},
    {"Label23", "Form1", "S/m", 5400, 5760, 495, 255},
    {"Label20", "Form1", "Permeabilità elettrica relativa", 120, 6480, 1335, 495},
    {"Label29", "Form1", "Prof. pen.", 2520, 6600, 735, 255},
    {"Label35", "Form1", "m", 5520, 6600, 375, 255},
    {"Label22", "Form1", "Indice di rifrazione", 3120, 7080, 1335, 255},
    {"Label21", "Form1", "Permeabilità magnetica relativa", 120, 7440, 1335, 495},
    {"Label24", "Form1", "Velocità di fase", 3360, 7560, 1215, 255},
    {"Label25", "Form1", "* 10^8 m/s", 5400, 7560, 855, 255},
    {"Label41", "Form1", " C.E : C.M. = 1: 200", 5160, 5280, 1695, 255},
    {"Label27", "Form1", "alfa", 6360, 5760, 375, 255},
    {"Label30", "Form1", "m^ -1", 9000, 5760, 495, 255},
    {"Label46", "Form1", "Coefficiente di attenuazione", 6840, 6120, 2295, 255},
    {"Label31", "Form1", "beta", 6360, 6600, 495, 255},
    {"Label32", "Form1", "rad/m", 9000, 6600, 495, 255},
    {"Label47", "Form1", "Costante di propagazione reale", 6840, 6960, 2415, 255},
    {"Label26", "Form1", "gamma", 6360, 7560, 735, 255},
    {"Label33", "Form1", "rad", 9000, 7560, 495, 255},
    {"Label48", "Form1", "Sfasamento tra C.E. e C.M.", 6840, 7920, 2175, 255},
    {"Label36", "Form1", "POLARIZZAZIONE:", 9480, 120, 1575, 255},
    {"Label9", "Form1", "Eox", 9600, 480, 495, 255},
    {"Label10", "Form1", "Eoy", 9600, 840, 495, 255},
    {"Label52", "Form1", "delta", 9600, 1440, 615, 255},
    {"Label51", "Form1", "gradi", 11160, 1440, 615, 255},
    {"Label39", "Form1", "Eox", 9480, 4440, 375, 255},
    {"Label43", "Form1", "V/m", 10920, 4680, 615, 255},
    {"Label40", "Form1", "Eoy", 9480, 4800, 375, 255},
    {"Label37", "Form1", "Hox", 9480, 5160, 495, 255},
    {"Label38", "Form1", "Hoy", 9480, 5520, 375, 255},
    {"Label44", "Form1", "A/m", 11160, 5880, 615, 255},
};

QString captionOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
    if (auto* box = qobject_cast<const QLineEdit*>(widget)) return box->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    return {};
}

TEST_F(Form1Test, EveryControlStandsWhereTheLayoutPutsIt) {
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->windowTitle(), "Ondivex_1.10_ARVEDO_TRUSSEL");
    EXPECT_EQ(form->size(), QSize(792, 573));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(192, 192, 192));

    int controls = 0;
    for (const Placed& expected : EXPECTED_LAYOUT) {
        SCOPED_TRACE(expected.name);
        auto* widget = form->findChild<QWidget*>(expected.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), expected.container);
        EXPECT_EQ(widget->geometry(), QRect(expected.left / 15, expected.top / 15,
                                            expected.width / 15, expected.height / 15));
        EXPECT_EQ(captionOf(widget), QString::fromUtf8(expected.text));
        ++controls;
    }
    const auto all = form->findChildren<QWidget*>();
    const auto counted = std::count_if(all.begin(), all.end(), [](QWidget* w) {
        return qobject_cast<QPushButton*>(w) || qobject_cast<QSlider*>(w)
               || qobject_cast<QLabel*>(w) || qobject_cast<ui::PictureSurface*>(w)
               || (qobject_cast<QLineEdit*>(w) && w->objectName().startsWith("Text"));
    });
    EXPECT_EQ(counted, controls);
    EXPECT_EQ(controls, 98);
}

TEST_F(Form1Test, ResizingTheWindowMovesNoControl) {
    const QRect before = form->findChild<QWidget*>("Label44")->geometry();
    form->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_EQ(form->findChild<QWidget*>("Label44")->geometry(), before);
    EXPECT_EQ(form->findChild<QWidget*>("Picture1")->size(), QSize(385, 337));
}

struct SliderRange {
    const char* name;
    int maximum, start, tickSpacing;
};

TEST_F(Form1Test, TextBoxesCoverTheCaptionsTheyOverlap) {
    // "gamma" reaches 9 pixels into its readout box.
    const QRect box = form->findChild<QWidget*>("Text13")->geometry().adjusted(3, 3, -3, -3);
    ASSERT_TRUE(box.intersects(form->findChild<QWidget*>("Label26")->geometry()));
    EXPECT_EQ(pixelsOf(form->grab(box).toImage(), QColor(192, 192, 192)), 0);
}

TEST_F(Form1Test, SlidersHaveTheirRangesStartsAndSteps) {
    const SliderRange expected[] = {
        {"Slider2", 100, 30, 10}, {"Slider7", 10, 3, 1},   {"Slider5", 10, 5, 1},
        {"Slider6", 10, 0, 1},    {"Slider8", 360, 0, 26}, {"Slider1", 32, 15, 3},
        {"Slider3", 100, 1, 10},  {"Slider9", 10, 1, 1},   {"Slider10", 10, 5, 1},
    };
    for (const auto& [name, maximum, start, tickSpacing] : expected) {
        SCOPED_TRACE(name);
        QSlider* s = slider(name);
        EXPECT_EQ(s->orientation(), Qt::Horizontal);
        EXPECT_EQ(s->minimum(), 0);
        EXPECT_EQ(s->maximum(), maximum);
        EXPECT_EQ(s->value(), start);
        EXPECT_EQ(s->tickInterval(), tickSpacing);
        EXPECT_EQ(s->tickPosition(), QSlider::TicksBelow);
        EXPECT_EQ(s->singleStep(), 1);
        EXPECT_EQ(s->pageStep(), 5);
    }
}

TEST_F(Form1Test, ColoursOfBoxesLabelsAndSurfaces) {
    const QColor buttonFace(192, 192, 192);
    EXPECT_EQ(form->findChild<QPushButton*>("Command3")->palette().color(QPalette::Button), buttonFace);
    auto base = [&](const char* box) {
        return form->findChild<QLineEdit*>(box)->palette().color(QPalette::Base);
    };
    EXPECT_EQ(base("Text15"), QColor(255, 0, 0));
    EXPECT_EQ(base("Text17"), QColor(128, 128, 255));
    EXPECT_EQ(base("Text2"), QColor(192, 192, 192));
    EXPECT_EQ(base("Text1"), QApplication::palette().color(QPalette::Base));

    for (const char* name : {"Label6", "Label49", "Label42"}) {
        auto* label = form->findChild<QLabel*>(name);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 255)) << name;
        EXPECT_EQ(label->palette().color(QPalette::Window), buttonFace) << name;
        EXPECT_TRUE(label->autoFillBackground()) << name;
    }
    auto* label = form->findChild<QLabel*>("Label19");
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::ButtonText));
    EXPECT_TRUE(label->autoFillBackground());

    tick();
    EXPECT_EQ(grab("Picture1").pixelColor(100, 8), QColor(192, 192, 192));
    EXPECT_EQ(grab("Picture2").pixelColor(38, 14), buttonFace);
    EXPECT_EQ(grab("Picture3").pixelColor(20, 120), buttonFace);
}

TEST_F(Form1Test, TabVisitsTheControlsInOrderFromPicture1) {
    const std::vector<std::string> expected{
        "Picture1", "Command2", "Text1",    "Text2",     "Text3",     "Text4",    "Command8",
        "Text5",    "Slider1",  "Slider2",  "Command3",  "Picture2",  "Slider5",  "Slider6",
        "Command1", "Command4", "Slider3",  "Slider7",   "Text7",     "Slider9",  "Slider10",
        "Text8",    "Text9",    "Text10",   "Text11",    "Text12",    "Text13",   "Text14",
        "Text16",   "Text18",   "Text19",   "Text20",    "Command5",  "Command6", "Command7",
        "Command9", "Command10", "Command11", "Text21",  "Text22",    "Text23",   "Text24",
        "Text15",   "Text17",   "Picture3", "Slider8",   "Text25",    "Picture1",
    };
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    std::vector<std::string> visited{QApplication::focusWidget()->objectName().toStdString()};
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(Form1Test, SlidersAndReadoutsHaveItalianAccessibleNames) {
    const BoxText expected[] = {
        {"Slider2", "Frequenza"}, {"Text1", "Frequenza"}, {"Text3", "Lungh. d'onda"},
        {"Text4", "Pulsazione"},  {"Text5", "Periodo"},   {"Slider5", "Eox"},
        {"Text21", "Eox"},        {"Slider8", "delta"},   {"Text25", "delta"},
        {"Text8", "Indice di rifrazione"},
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
        tick();
        EXPECT_EQ(text("Text21"), QString::number(eox));
        EXPECT_EQ(text("Text22"), QString::number(eoy));
        EXPECT_EQ(text("Text25"), QString::number(delta));
    }
}

TEST_F(Form1Test, ConduttoreAfterDielettricoRestoresTheStartingConductivity) {
    slider("Slider1")->setValue(20);
    slider("Slider9")->setValue(4);
    click("Command10");
    EXPECT_EQ(slider("Slider3")->value(), 0);
    EXPECT_EQ(slider("Slider1")->value(), 20);
    tick();
    EXPECT_EQ(text("Text18"), "0");
    EXPECT_EQ(text("Text19"), "1E+16");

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
    ASSERT_NE(grab("Picture2"), firstTime);
    click("Command3");
    click("Command3");
    tick();
    EXPECT_EQ(grab("Picture2"), firstTime);
}

TEST_F(Form1Test, MagneticVectorsFollowTheFieldMode) {
    // H lags E by gamma: the first magnetic vector enters after a few ticks.
    const QColor blue(0, 0, 255);
    auto blueAfterFiveTicks = [&] {
        for (int i = 0; i < 5; ++i) tick();
        return pixelsOf(grab("Picture1"), blue);
    };
    EXPECT_GT(blueAfterFiveTicks(), 0);
    click("Command4");
    EXPECT_EQ(blueAfterFiveTicks(), 0);
    EXPECT_EQ(text("Text24"), "0,0143205962350182");
    click("Command4");
    click("Command1");
    EXPECT_GT(blueAfterFiveTicks(), 0);
}

TEST_F(Form1Test, PolarizationViewStartsAsAVerticalRedSegmentAt1000Twips) {
    tick();
    const QImage picture = grab("Picture3");
    const QColor red(255, 0, 0);
    const int border = 2;
    const int column = border + 1000 / 15;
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
    EXPECT_NEAR(top, border + 266 / 15, 1);
    EXPECT_NEAR(bottom, border + 1750 / 15, 1);
}

TEST_F(Form1Test, EveryCaptionFitsItsBoxInTheWindowFont) {
    const QFont font = form->font();
    EXPECT_TRUE(font == QApplication::font() || font.family() == "Liberation Sans")
        << font.toString().toStdString();
    EXPECT_LE(QFontInfo(font).pixelSize(), 11);
    for (QWidget* control : form->findChildren<QWidget*>()) {
        EXPECT_EQ(control->font(), font) << control->objectName().toStdString();
    }

    const QFontMetrics metrics(font);
    for (QLabel* label : form->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QRect area = label->contentsRect();
        if (label->objectName() == "Label20" || label->objectName() == "Label21") {
            const QRect wrapped =
                metrics.boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
            EXPECT_LE(wrapped.height(), area.height());
            EXPECT_GT(wrapped.height(), metrics.height());
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), area.width());
            EXPECT_LE(metrics.height(), area.height());
        }
    }
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        const QRect area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(metrics.horizontalAdvance(button->text()), area.width());
        EXPECT_LE(metrics.height(), area.height());
    }
}

TEST_F(Form1Test, InfoShowsTheAuthorWhileTicksGoOn) {
    timer()->start();
    QString title, message, firstReadout;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;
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
    EXPECT_EQ(firstReadout, "3");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Form1Test, EndClosesTheWindow) {
    click("Command2");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
    // With no visible window left, Qt ends the event loop.
    for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

}  // namespace
