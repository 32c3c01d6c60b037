// The window zoomed and in the projector profile, its title while paused,
// where a saved file went, and a paused start.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QSettings>

#include "form/command_line.h"
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "form/layout.h"
#include "form/presentation.h"
#include "form/profile.h"
#include "form/profile_look.h"
#include "form/windows.h"
#include "ui/form1.h"
#include "ui/language.h"
#include "ui/picture_surface.h"
#include "ui/form2.h"
#include "ui/presentation.h"
#include "ui/presentation_tools.h"
#include "ui/teacher_tools.h"
#include "ui/text.h"
#include "tests/ui/next_start.h"
#include "tests/ui/tool_window.h"

namespace {

using form::TWIPS_PER_PIXEL;
using ui::qstr;

QRect tableRect(const form::ControlSpec& entry, int factor) {
    const int border = entry.container.empty() ? 0 : ui::PictureSurface::BORDER;
    return {entry.left / TWIPS_PER_PIXEL * factor + border, entry.top / TWIPS_PER_PIXEL * factor + border,
            entry.width / TWIPS_PER_PIXEL * factor, entry.height / TWIPS_PER_PIXEL * factor};
}

// Each edge at the zoom, rounded, so that neighbours stay neighbours.
QRect zoomedTableRect(const form::ControlSpec& entry, double zoom) {
    const QRect one = tableRect(entry, 1);
    const int border = entry.container.empty() ? 0 : ui::PictureSurface::BORDER;
    auto at = [zoom](int pixels) { return static_cast<int>(std::lround(pixels * zoom)); };
    const int left = at(one.left() - border), top = at(one.top() - border);
    return {left + border, top + border, at(one.right() + 1 - border) - left, at(one.bottom() + 1 - border) - top};
}

QColor qcolour(model::Rgb colour) { return {colour.red, colour.green, colour.blue}; }

// The window with every tool.
struct Window : ToolWindow {
    QImage drawing(const char* name) const { return form.findChild<ui::PictureSurface*>(name)->image(); }
    void press(const char* entry) { form.findChild<QAction*>(entry)->trigger(); }

    ui::PresentationTools presentationTools{form};
};

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        ui::programSettings().clear();
        ui::presentation().showZoom(1);
        ui::presentation().showProfile(form::Profile::Classic);
    }
    void TearDown() override {
        ui::presentation().showZoom(1);
        ui::presentation().showProfile(form::Profile::Classic);
        ui::programSettings().clear();
        QLocale::setDefault(QLocale::c());
    }
};

TEST_F(PresentationTest, AtZoomTwoEveryControlIsAtTwiceItsTableGeometry) {
    Window window;
    const int fontAtOne = QFontInfo(window.form.font()).pixelSize();
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS)
        ASSERT_EQ(window.form.findChild<QWidget*>(qstr(entry.name))->geometry(), tableRect(entry, 1)) << entry.name;

    ui::presentation().setZoom(2);
    EXPECT_EQ(window.form.size(), QSize(form::WINDOW_WIDTH / TWIPS_PER_PIXEL * 2, form::WINDOW_HEIGHT / TWIPS_PER_PIXEL * 2));
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS)
        EXPECT_EQ(window.form.findChild<QWidget*>(qstr(entry.name))->geometry(), tableRect(entry, 2)) << entry.name;
    EXPECT_NEAR(QFontInfo(window.form.findChild<QLabel*>("Label1")->font()).pixelSize(), 2 * fontAtOne, 1);
    EXPECT_NEAR(QFontInfo(window.form.findChild<QLineEdit*>("Text3")->font()).pixelSize(), 2 * fontAtOne, 1);
    EXPECT_EQ(nextStart().zoom, 2);

    // A window opened now starts at the zoom chosen.
    Window second;
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS)
        EXPECT_EQ(second.form.findChild<QWidget*>(qstr(entry.name))->geometry(), tableRect(entry, 2)) << entry.name;
}

struct KeyCase {
    const char* entry;
    double from, to;
};

// The keys step the zoom and back to 1, remembered; the entries are on the
// window's keys and in its menu.
// A zoom that is no zoom, given or kept, leaves the remembered one, else 1.
TEST_F(PresentationTest, ABadZoomKeepsTheRememberedOne) {
    const std::vector<std::string_view> junk{"--zoom", "junk"};
    ui::programSettings().setValue("zoom", "2");
    EXPECT_EQ(nextStart(junk).zoom, 2);
    ui::programSettings().setValue("zoom", "junk\x1b[2J");
    EXPECT_EQ(nextStart().zoom, 1);
    EXPECT_EQ(nextStart(junk).zoom, 1);
    EXPECT_TRUE(ui::settingsPort().saidMessages().contains("Scelta salvata non valida, resta quella predefinita: zoom=junk?[2J"))
        << ui::settingsPort().saidMessages().join('\n').toStdString();
}

TEST_F(PresentationTest, TheZoomKeysStepTheWholeWindow) {
    Window window;
    window.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form));
    const KeyCase cases[] = {
        {"zoomIn", 1, 1.25}, {"zoomIn", 2.75, 3}, {"zoomIn", 3, 3}, {"zoomOut", 2, 1.75},
        {"zoomOut", 1, 1},   {"zoomReset", 2.5, 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " from " + std::to_string(c.from));
        ui::presentation().showZoom(c.from);
        QAction* entry = window.form.findChild<QAction*>(c.entry);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(window.form.actions().contains(entry));
        QTest::keySequence(&window.form, entry->shortcut());
        EXPECT_EQ(ui::presentation().zoom(), c.to);
        EXPECT_EQ(nextStart().zoom, c.to);
        EXPECT_EQ(window.presentationTools.presented().shownZoom(), c.to);
        EXPECT_EQ(window.form.width(), std::lround(form::WINDOW_WIDTH / TWIPS_PER_PIXEL * c.to));
        for (const form::ControlSpec& entry : form::FORM1_CONTROLS)
            EXPECT_EQ(window.form.findChild<QWidget*>(qstr(entry.name))->geometry(), zoomedTableRect(entry, c.to))
                << entry.name;
    }
    // Ctrl+= as well as Ctrl++, for keyboards where plus needs Shift.
    ui::presentation().showZoom(1);
    QTest::keyClick(&window.form, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(ui::presentation().zoom(), 1.25);
}

// The pictures at zoom 2 draw the lines of zoom 1 at twice the size: every
// stroke of zoom 1 has its ink within the same place at zoom 2 and the
// other way round, drawn afresh and not a stretched picture of zoom 1.
TEST_F(PresentationTest, AtZoomTwoThePicturesDrawTheLinesOfZoomOneScaled) {
    Window window;
    for (int i = 0; i < 40; ++i) window.tick();
    const QImage one = window.drawing("Picture1").convertToFormat(QImage::Format_RGB32);
    const std::int64_t counter = window.form.commandTarget().tickCycle().tickCounter();
    window.press("zoomIn");
    window.press("zoomIn");
    window.press("zoomIn");
    window.press("zoomIn");
    ASSERT_EQ(ui::presentation().zoom(), 2);
    // Drawn again at once, at the same instant.
    EXPECT_EQ(window.form.commandTarget().tickCycle().tickCounter(), counter);
    const QImage two = window.drawing("Picture1").convertToFormat(QImage::Format_RGB32);
    const double ratio = window.form.devicePixelRatioF();
    ASSERT_GE(two.width(), 2 * one.width() - 4 * ratio);
    const QRgb grey = qcolour(form::CLASSIC_GREY).rgb();

    auto inkNear = [](const QImage& image, int x, int y, int reach, QRgb colour) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && image.pixel(px, py) == colour)
                    return true;
            }
        return false;
    };
    int inkOne = 0, missingInTwo = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb colour = one.pixel(x, y);
            if (colour == grey) continue;
            ++inkOne;
            missingInTwo += !inkNear(two, 2 * x, 2 * y, static_cast<int>(2 * ratio), colour);
        }
    int inkTwo = 0, missingInOne = 0;
    for (int y = 0; y < two.height() && y / 2 < one.height(); ++y)
        for (int x = 0; x < two.width() && x / 2 < one.width(); ++x) {
            const QRgb colour = two.pixel(x, y);
            if (colour == grey) continue;
            ++inkTwo;
            missingInOne += !inkNear(one, x / 2, y / 2, static_cast<int>(ratio), colour);
        }
    EXPECT_GT(inkOne, 1000);
    EXPECT_LE(missingInTwo, inkOne / 200) << "of " << inkOne;
    EXPECT_LE(missingInOne, inkTwo / 200) << "of " << inkTwo;
    // Twice as long and twice as wide: about four times the ink.
    EXPECT_NEAR(static_cast<double>(inkTwo) / inkOne, 4.0, 0.8);
    EXPECT_NE(two, one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));

    // The time readout's text is written at twice the size.
    auto textHeight = [&](const QImage& image) {
        const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    const int timeAtTwo = textHeight(window.drawing("Picture2").convertToFormat(QImage::Format_RGB32));
    window.press("zoomReset");
    const int timeAtOne = textHeight(window.drawing("Picture2").convertToFormat(QImage::Format_RGB32));
    EXPECT_GT(timeAtOne, 3);
    // Glyphs round to whole pixels at each size.
    EXPECT_NEAR(timeAtTwo, 2 * timeAtOne, 4 * ratio);
    EXPECT_EQ(window.drawing("Picture1").convertToFormat(QImage::Format_RGB32), one);
}

// The projector profile: pictures on paper, captions on them in ink, E and
// H in their dark tones, no pale colour left; the classic colours return.
TEST_F(PresentationTest, TheProjectorProfileRecoloursThePicturesAndIsRemembered) {
    Window window;
    for (int i = 0; i < 40; ++i) window.tick();
    const QImage classic = window.drawing("Picture1").convertToFormat(QImage::Format_RGB32);
    window.press("projector");
    EXPECT_EQ(ui::presentation().profile(), form::Profile::Projector);
    EXPECT_EQ(nextStart().profile, form::Profile::Projector);
    EXPECT_TRUE(window.form.findChild<QAction*>("projector")->isChecked());
    const QImage projected = window.drawing("Picture1").convertToFormat(QImage::Format_RGB32);
    int darkRed = 0, darkBlue = 0;
    for (int y = 0; y < projected.height(); ++y)
        for (int x = 0; x < projected.width(); ++x) {
            const QColor colour = projected.pixelColor(x, y);
            ASSERT_NE(colour, QColor(255, 0, 0)) << x << "," << y;
            ASSERT_NE(colour, QColor(0, 0, 255)) << x << "," << y;
            ASSERT_NE(colour, qcolour(form::CLASSIC_GREY)) << x << "," << y;
            darkRed += colour == qcolour(form::projector::DARK_RED);
            darkBlue += colour == qcolour(form::projector::DARK_BLUE);
        }
    EXPECT_GT(darkRed, 100);
    EXPECT_GT(darkBlue, 100);
    EXPECT_EQ(projected.pixelColor(1, 1), qcolour(form::projector::PAPER));
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS) {
        if (entry.kind != form::ControlKind::Label || entry.container.empty()) continue;
        const QPalette palette = window.form.findChild<QLabel*>(qstr(entry.name))->palette();
        EXPECT_EQ(palette.color(QPalette::WindowText), qcolour(form::projector::INK)) << entry.name;
        EXPECT_EQ(palette.color(QPalette::Window), qcolour(form::projector::PAPER)) << entry.name;
    }
    // The window's own controls keep their colours.
    EXPECT_EQ(window.form.palette().color(QPalette::Window), qcolour(form::CLASSIC_GREY));

    window.press("projector");
    EXPECT_EQ(nextStart().profile, form::Profile::Classic);
    EXPECT_EQ(window.drawing("Picture1").convertToFormat(QImage::Format_RGB32), classic);
    EXPECT_EQ(window.form.findChild<QLabel*>("Label6")->palette().color(QPalette::WindowText), QColor(Qt::white));
}

// Every text box and caption of both windows shows the colours form::shownLook
// gives it, the page's own, in both profiles and both languages: the legend
// boxes of E and H in their dark tones with paper-coloured text under the
// projector, as on the page.
TEST_F(PresentationTest, EveryControlShowsThePagesLookInBothProfiles) {
    Window window;
    ui::AnalysisTools analysisTools{window.form};
    analysisTools.setOpen(true);
    window.tick();
    QWidget* const windows[] = {&window.form, window.form.findChild<QWidget*>("Form2")};
    ASSERT_NE(windows[1], nullptr);
    for (const form::Profile profile : {form::Profile::Projector, form::Profile::Classic}) {
        ui::presentation().showProfile(profile);
        for (const form::Language language : {form::Language::English, form::Language::Italian}) {
            window.form.showInLanguage(language);
            for (std::size_t w = 0; w < std::size(form::WINDOWS); ++w)
            for (const form::ControlSpec& entry : form::WINDOWS[w].controls) {
                const bool box = entry.kind == form::ControlKind::TextBox;
                if (!box && entry.kind != form::ControlKind::Label) continue;
                const QPalette palette = windows[w]->findChild<QWidget*>(qstr(entry.name))->palette();
                const form::Look look = form::shownLook(profile, entry);
                const std::string where = entry.name.data() + std::string(" in ") + std::string(form::codeOf(profile));
                EXPECT_EQ(palette.color(box ? QPalette::Base : QPalette::Window), qcolour(look.background)) << where;
                EXPECT_EQ(palette.color(box ? QPalette::Text : QPalette::WindowText), qcolour(look.text)) << where;
            }
        }
    }
    EXPECT_EQ(form::shownLook(form::Profile::Projector, *form::findRow(form::FORM1_CONTROLS, "Text15", &form::ControlSpec::name)).background,
              form::projector::DARK_RED);
}

struct TitleCase {
    form::Language language;
    bool paused;
    const char* suffix;
};

TEST_F(PresentationTest, PausingShowsInTheTitleInTheWindowsLanguage) {
    Window window;
    const TitleCase cases[] = {
        {form::Language::Italian, true, " \u2014 in pausa"}, {form::Language::Italian, false, ""},
        {form::Language::English, true, " \u2014 paused"},   {form::Language::English, false, ""},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(std::string(form::codeOf(c.language)) + (c.paused ? " paused" : " running"));
        window.form.showInLanguage(c.language);
        window.tools.setPaused(c.paused);
        EXPECT_EQ(window.form.windowTitle(), qstr(form::WINDOW_CAPTION) + QString::fromUtf8(c.suffix));
    }
    // The key P too, and the language switched while paused.
    window.form.showInLanguage(form::Language::Italian);
    window.tools.togglePause();
    EXPECT_TRUE(window.form.windowTitle().endsWith(QString::fromUtf8(" \u2014 in pausa")));
    window.form.showInLanguage(form::Language::English);
    EXPECT_TRUE(window.form.windowTitle().endsWith(" \u2014 paused"));
}

// Saving through the dialog says where the file went, on standard error and
// over the window; and says so too when it could not save.
TEST_F(PresentationTest, SavingSaysWhereTheFileWent) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Window window;
    window.tick();
    QTemporaryDir folder;
    struct SaveCase {
        const char* entry;
        QString path;
        bool saved;
    };
    const SaveCase cases[] = {
        {"savePicture", folder.filePath("window.png"), true},
        {"saveCsv", folder.filePath("values.csv"), true},
        {"savePicture", folder.filePath("no/such/folder/window.png"), false},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.entry);
        QTimer::singleShot(100, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(c.path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        window.press(c.entry);
        EXPECT_EQ(QFileInfo::exists(c.path), c.saved);
        const QString where = QDir::toNativeSeparators(QFileInfo(c.path).absoluteFilePath());
        EXPECT_EQ(window.tools.lastMessage(), (c.saved ? QString("Salvato in: ") : QString("Non è stato possibile salvare: ")) + where);
    }
}

// A start paused at counter 0, asked for or clamped to it, shows that
// instant's readouts and pictures instead of the boxes' names.
TEST_F(PresentationTest, APausedStartAtZeroShowsItsInstant) {
    for (const char* setup : {"pause=0", "f=5&pause=-3", "pause=0.4&field=ce"}) {
        SCOPED_TRACE(setup);
        Window window;
        const QImage blank = window.drawing("Picture1").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(window.tools.applySetup(setup).isEmpty(), std::string(setup) == "pause=0");
        EXPECT_TRUE(window.tools.paused());
        for (const form::ReadoutBox& readout : form::READOUT_BOXES) {
            const QString text = window.form.findChild<QLineEdit*>(qstr(readout.box))->text();
            EXPECT_NE(text, qstr(readout.box)) << readout.box;
            EXPECT_FALSE(text.isEmpty()) << readout.box;
        }
        EXPECT_EQ(window.form.findChild<QLineEdit*>("Text1")->text(), std::string(setup).starts_with("f=5") ? "5" : "3");
        EXPECT_NE(window.drawing("Picture1").convertToFormat(QImage::Format_RGB32), blank);
        EXPECT_EQ(window.form.findChild<ui::PictureSurface*>("Picture2")->property("accessibleValue").toString(), "0");
        EXPECT_TRUE(window.tools.setupText().endsWith("&pause=0"));
    }
}

}  // namespace

namespace {

// F11 shows the window full screen at the largest zoom at which all of it
// fits, centred, filling the screen's tighter side within a few pixels; F11
// again brings back the window at the zoom chosen. Run on a virtual X server
// and offscreen, on a 1920 x 1080 screen.
TEST_F(PresentationTest, FullScreenF11FillsTheScreensShorterSide) {
    ui::presentation().showZoom(1.5);
    Window window;
    window.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form));
    const QSize screen = window.form.screen()->geometry().size();
    QTest::keyClick(&window.form, Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.form.size() == screen; }, 5000))
        << window.form.width() << "x" << window.form.height() << " on " << screen.width() << "x" << screen.height();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.presentationTools.presented().shownZoom() != 1.5; }, 5000));
    EXPECT_TRUE(window.form.findChild<QAction*>("fullScreen")->isChecked());

    const double zoom = window.presentationTools.presented().shownZoom();
    const QSize atOne(form::WINDOW_WIDTH / TWIPS_PER_PIXEL, form::WINDOW_HEIGHT / TWIPS_PER_PIXEL);
    const double spareWidth = screen.width() - atOne.width() * zoom;
    const double spareHeight = screen.height() - atOne.height() * zoom;
    EXPECT_GE(spareWidth, -0.5);
    EXPECT_GE(spareHeight, -0.5);
    EXPECT_LE(std::min(spareWidth, spareHeight), 3) << "zoom " << zoom << " on " << screen.width() << "x"
                                                    << screen.height();
    // Centred: the same room on either side of the window's own area.
    const QPoint offset(static_cast<int>(spareWidth) / 2, static_cast<int>(spareHeight) / 2);
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS) {
        if (!entry.container.empty()) continue;
        EXPECT_EQ(window.form.findChild<QWidget*>(qstr(entry.name))->geometry(),
                  zoomedTableRect(entry, zoom).translated(offset))
            << entry.name;
    }
    // The zoom chosen is left as it was.
    EXPECT_EQ(ui::presentation().zoom(), 1.5);

    QTest::keyClick(&window.form, Qt::Key_F11);
    EXPECT_FALSE(window.form.findChild<QAction*>("fullScreen")->isChecked());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.presentationTools.presented().shownZoom() == 1.5; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.form.size() == atOne * 1.5; }, 5000))
        << window.form.width() << "x" << window.form.height();
    EXPECT_EQ(window.form.findChild<QWidget*>("Command3")->geometry(),
              zoomedTableRect(*form::findRow(form::FORM1_CONTROLS, "Command3", &form::ControlSpec::name), 1.5));
}

// F11 with the analysis window open shows both side by side at one zoom, the
// page's arrangement: on a 1920 x 1080 screen the analysis column's 682
// pixels fill its height, zoom 1080 / 682. F11 again: each back at the zoom
// chosen.
TEST_F(PresentationTest, FullScreenF11WithTheAnalysisShowsBothSideBySide) {
    Window window;
    ui::AnalysisTools analysisTools(window.form);
    analysisTools.setOpen(true);
    ui::Form2* analysis = window.form.findChild<ui::Form2*>("Form2");
    ASSERT_NE(analysis, nullptr);
    window.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form));
    const QRect screen = window.form.screen()->geometry();
    const ui::PresentedWindow& presented = window.presentationTools.presented();
    QTest::keyClick(&window.form, Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return window.form.size() == screen.size() && presented.shownZoom() > 1 &&
               analysis->presented().shownZoom() == presented.shownZoom();
    }, 5000)) << presented.shownZoom() << " and " << analysis->presented().shownZoom();
    QTest::qWait(300);
    const double zoom = presented.shownZoom();
    if (screen.size() == QSize(1920, 1080)) {
        EXPECT_NEAR(zoom, 1080.0 / 682, 1e-12);
    }
    EXPECT_TRUE(analysis->isVisible());
    EXPECT_TRUE(screen.contains(analysis->frameGeometry()));
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS) {
        if (!entry.container.empty()) continue;
        const QWidget* control = window.form.findChild<QWidget*>(qstr(entry.name));
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_TRUE(screen.contains(onScreen)) << entry.name;
        EXPECT_FALSE(onScreen.intersects(analysis->frameGeometry())) << entry.name;
    }
    // The analysis right after the window's own area, the two together
    // centred across the screen.
    const form::ControlSpec& first = form::FORM1_CONTROLS[0];
    const QPoint offset = window.form.findChild<QWidget*>(qstr(first.name))->geometry().topLeft() -
                          zoomedTableRect(first, zoom).topLeft();
    const int windowRight = offset.x() + static_cast<int>(std::lround(792 * zoom));
    EXPECT_NEAR(analysis->frameGeometry().left() - screen.left(), windowRight, 1);
    EXPECT_NEAR(offset.x(), screen.right() - analysis->frameGeometry().right(), 2);
    EXPECT_EQ(offset.y(), 0);

    QTest::keyClick(&window.form, Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return presented.shownZoom() == 1 && analysis->presented().shownZoom() == 1; }, 5000))
        << presented.shownZoom() << " and " << analysis->presented().shownZoom();
}

// A paused start at counter 0 zoomed shows the same instant at the new size.
TEST_F(PresentationTest, APausedStartAtZeroIsDrawnAgainWhenZoomed) {
    Window window;
    window.tools.applySetup("pause=0");
    const QImage one = window.drawing("Picture1").convertToFormat(QImage::Format_RGB32);
    window.press("zoomIn");
    const QImage zoomed = window.drawing("Picture1").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(window.form.commandTarget().tickCycle().tickCounter(), 0);
    EXPECT_NE(zoomed, one.scaled(zoomed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    window.press("zoomReset");
    EXPECT_EQ(window.drawing("Picture1").convertToFormat(QImage::Format_RGB32), one);
}

}  // namespace

// The zoom keys never take the window past its screen, and a zoom kept from a
// larger screen shows at the largest step that fits this one. Run on the
// screens of a laptop and a projector too, where the largest step is known
// (VARNELO_LARGEST_ZOOM).
TEST_F(PresentationTest, ZoomStopsAtTheLargestStepThatFitsTheScreen) {
    Window window;
    window.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.form));
    const QRect room = window.form.screen()->availableGeometry();
    const ui::PresentedWindow& presented = window.presentationTools.presented();
    for (int i = 0; i < 12; ++i) window.press("zoomIn");
    const double largest = presented.shownZoom();
    EXPECT_TRUE(room.contains(window.form.frameGeometry()))
        << window.form.frameGeometry().width() << " x " << window.form.frameGeometry().height();
    const double next = form::zoomedIn(largest);
    if (largest < form::MAX_ZOOM) {
        EXPECT_TRUE(next * 792 > room.width() || next * 573 > room.height()) << largest;
    }
    if (qEnvironmentVariableIsSet("VARNELO_LARGEST_ZOOM")) {
        EXPECT_EQ(largest, qEnvironmentVariable("VARNELO_LARGEST_ZOOM").toDouble());
    }

    ui::presentation().showZoom(form::MAX_ZOOM);
    EXPECT_EQ(presented.shownZoom(), largest);
    if (largest > form::MIN_ZOOM) {
        window.press("zoomOut");
        EXPECT_EQ(presented.shownZoom(), form::zoomedOut(largest));
    }
}
