// The analysis window on the desktop: opening, closing, following the ticks and the language.
#include <QAccessible>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "form/analysis_layout.h"
#include "form/windows.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/language.h"
#include "ui/picture_surface.h"
#include "form/presentation.h"
#include "ui/presentation.h"
#include "ui/presentation_tools.h"
#include "ui/text.h"
#include "tests/ui/next_start.h"
#include "tests/ui/shown_window.h"

namespace {

using form::Language;
using ui::qstr;

// Fixture on the shown main window; `form`, `tick()` and `nextStart()` come from the included test
// helpers. Each test starts with the program's user settings cleared and a fresh AnalysisTools
// built from `*form`, so an analysis choice kept by one test cannot open the window in the next.
class Form2Test : public ShownWindow {
protected:
    void SetUp() override {
        // Cleared before the base SetUp opens the window, so the window starts with no kept
        // analysis setting.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Varnelo", "Varnelo").clear();
        ShownWindow::SetUp();
        tools = std::make_unique<ui::AnalysisTools>(*form);
    }
    void TearDown() override {
        // Reset before the base TearDown, so the tools built from `*form` are gone before that
        // window goes.
        tools.reset();
        ShownWindow::TearDown();
    }

    // Found by object name under the main form, so this is null until the analysis window is first
    // opened; TheKeyOpensItAndAgainClosesIt checks that null first.
    ui::Form2* analysis() const { return form->findChild<ui::Form2*>("Form2"); }
    // Dereferences without a check: the analysis window must be open and hold a picture of that
    // name. Tests compare these texts rather than pixels, with the decimal comma they carry.
    QString description(const char* picture) const {
        return analysis()->findChild<ui::PictureSurface*>(picture)->accessibleDescription();
    }
    // Only moves the slider; the tests then call tick() before they read the analysis texts.
    void setSlider(const char* name, int value) { form->findChild<QSlider*>(name)->setValue(value); }

    std::unique_ptr<ui::AnalysisTools> tools;
};

// The window 800 x 600 at (100, 50); the panel 400 x 500.
TEST(PlaceBeside, RightOfTheWindowElseLeftElseAtTheScreensRightEdge) {
    const QRect window(100, 50, 800, 600);
    const QSize panel(400, 500);
    // The window's right edge is 100 + 800 = 900. Right needs 900 + 400 = 1300 within the screen,
    // so a 1300 wide screen takes x = 900 and a 1299 wide one does not. Left needs 100 − 400 =
    // −300 inside the screen, which holds only for the screen starting at −1000. With no room
    // either side, x = 1299 − 400 = 899. Vertically, 50 + 500 = 550 > 520 lifts y to 20, and a 499
    // high screen puts the top at 0.
    const struct {
        QRect screen;
        QPoint place;
    } cases[] = {
        {QRect(0, 0, 1920, 1080), QPoint(900, 50)},     // room on the right
        {QRect(0, 0, 1300, 1080), QPoint(900, 50)},     // just room on the right
        {QRect(0, 0, 1299, 1080), QPoint(899, 50)},     // no side has room
        {QRect(-1000, 0, 2200, 1080), QPoint(-300, 50)},  // only on the left
        {QRect(0, 0, 1920, 520), QPoint(900, 20)},      // raised to stay on the screen
        {QRect(0, 0, 1920, 499), QPoint(900, 0)},       // taller than the screen: its top on it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::placeBeside(window, panel, c.screen), c.place)
            << c.screen.width() << " x " << c.screen.height() << " at " << c.screen.left();
    }
}

TEST_F(Form2Test, TheKeyOpensItAndAgainClosesIt) {
    EXPECT_EQ(analysis(), nullptr);
    // The key goes to the main form, which creates the analysis window on first use.
    QTest::keyClick(form.get(), Qt::Key_A);
    ASSERT_NE(analysis(), nullptr);
    EXPECT_TRUE(analysis()->isVisible());
    EXPECT_EQ(analysis()->windowTitle(), "Analisi");
    EXPECT_TRUE(analysis()->isWindow());
    // The menu entry's check mark and the kept setting both follow the window.
    EXPECT_TRUE(tools->entry()->isChecked());
    EXPECT_TRUE(form->actions().contains(tools->entry()));
    EXPECT_TRUE(nextStart().analysisShown);
    // Waited for before the second key, so the key reaches the analysis window itself, where the
    // same key closes it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analysis()));
    QTest::keyClick(analysis(), Qt::Key_A);
    EXPECT_FALSE(analysis()->isVisible());
    EXPECT_FALSE(nextStart().analysisShown);
}

TEST_F(Form2Test, ClosingItKeepsTheProgramAndIsRemembered) {
    tools->toggle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analysis()));
    // The main form is still shown, so closing the analysis window must not count as the last
    // window closed.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    EXPECT_TRUE(analysis()->close());
    EXPECT_EQ(lastClosed.count(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(tools->entry()->isChecked());
    EXPECT_FALSE(nextStart().analysisShown);
    // Open when the program last closed, open at the next start; --analysis
    // opens it whatever was kept.
    tools->toggle();
    EXPECT_TRUE(nextStart().analysisShown);
    tools->toggle();
    EXPECT_FALSE(nextStart().analysisShown);
    EXPECT_TRUE(nextStart({"--analysis"}).analysisShown);
    // A start opens the window as the session shows it.
    ui::session().showAnalysis(true, form::Hold::ThisRun);
    ui::AnalysisTools atStart(*form);
    atStart.openAtStart();
    EXPECT_TRUE(atStart.isOpen());
    EXPECT_FALSE(nextStart().analysisShown) << "asked for this run only";
}

// Restarted at a zoom kept from a larger screen, as no window manager places
// them: both windows at the largest zoom that fits, the analysis beside the
// window. Run on a laptop's and a projector's screen too.
TEST_F(Form2Test, OpensBesideTheWindowAtAZoomKeptFromALargerScreen) {
    // The form sits at the top-left corner of the available area at the largest zoom. The checks
    // need both windows inside that area, not overlapping, the analysis just right of the form.
    const QRect room = form->screen()->availableGeometry();
    form->move(room.topLeft());
    ui::presentation().showZoom(form::MAX_ZOOM);
    ui::PresentationTools presentationTools(*form);
    tools->setOpen(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analysis()));
    // Gives pending moves and resizes time to land before the frames are measured.
    QTest::qWait(300);
    EXPECT_TRUE(room.contains(form->frameGeometry()));
    EXPECT_TRUE(room.contains(analysis()->frameGeometry()));
    EXPECT_FALSE(form->frameGeometry().intersects(analysis()->frameGeometry()))
        << form->frameGeometry().width() << " + " << analysis()->frameGeometry().width();
    // QRect::right() is left + width − 1, so + 1 means the frames touch with no gap.
    EXPECT_EQ(analysis()->frameGeometry().left(), form->frameGeometry().right() + 1);
}

// End closes the main window, and quitting then closes the analysis window:
// that is no choice of the reader's, and the next start opens it again.
TEST_F(Form2Test, EndKeepsItRememberedOpen) {
    tools->toggle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analysis()));
    // End is clicked first; the close that follows is the one quitting makes, and it must not
    // clear the kept choice.
    form->findChild<QAbstractButton*>("Command2")->click();  // End
    analysis()->close();
    EXPECT_TRUE(nextStart().analysisShown);
}

// Junk in the settings is no choice: the window stays closed.
TEST_F(Form2Test, JunkInTheSettingsDoesNotOpenIt) {
    // None of these reads as a choice, neither "2" nor an empty string nor a list; the list is
    // reported joined as "1, 0".
    for (const QVariant& junk : {QVariant("junk"), QVariant("2"), QVariant(""), QVariant(QStringList{"1", "0"})}) {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Varnelo", "Varnelo").setValue("analysis", junk);
        EXPECT_FALSE(nextStart().analysisShown) << junk.toString().toStdString();
    }
    // The settings port reports each refused value, so junk is noted rather than passed over.
    const QString said = ui::settingsPort().saidMessages().join('\n');
    EXPECT_TRUE(said.contains(": analysis=junk") && said.contains(": analysis=1, 0")) << said.toStdString();
}

TEST_F(Form2Test, FollowsEveryTickAndSlider) {
    tools->setOpen(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analysis()));
    tick();
    EXPECT_EQ(description("Picture6"), "mezzo dissipativo, σ/ωε = 0,5995, n_eff = 1,041");
    EXPECT_TRUE(description("Picture4").startsWith("Il campo scende a 1/e a δ = 0,553 m"));
    // copy() keeps a separate image, so the next tick's drawing cannot change what is compared.
    const QImage depthBefore = analysis()->findChild<ui::PictureSurface*>("Picture4")->image().copy();
    tick();
    EXPECT_NE(analysis()->findChild<ui::PictureSurface*>("Picture4")->image(), depthBefore) << "the components move";

    // Slider3 at 0 gives a lossless medium: ratio 0, no attenuation, depth infinite.
    setSlider("Slider3", 0);  // "Dielettrico Perf."
    tick();
    EXPECT_EQ(description("Picture6"), "buon dielettrico, σ/ωε = 0, n_eff = 1");
    EXPECT_TRUE(description("Picture4").startsWith("Nessuna attenuazione (δ = ∞)"));
    setSlider("Slider1", 17);
    setSlider("Slider3", 10);
    tick();
    EXPECT_EQ(description("Picture6"), "buon conduttore, σ/ωε = 599,5, n_eff = 17,33");
    // Picture5 must say what form::frequencyDescription says for the last tick, in Italian with a
    // comma.
    EXPECT_EQ(description("Picture5").toStdString(),
              form::frequencyDescription(*form->commandTarget().tickCycle().lastTick(), Language::Italian, ","));
}

TEST_F(Form2Test, AHiddenWindowDrawsNothingAndCatchesUpWhenShown) {
    tools->setOpen(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analysis()));
    tick();
    // Hidden, not deleted, so its pictures keep the last text while a tick runs.
    tools->setOpen(false);
    setSlider("Slider3", 0);
    tick();
    EXPECT_EQ(description("Picture6"), "mezzo dissipativo, σ/ωε = 0,5995, n_eff = 1,041");
    tools->setOpen(true);
    // Showing the window again redraws from the latest state with no tick in between.
    EXPECT_EQ(description("Picture6"), "buon dielettrico, σ/ωε = 0, n_eff = 1");
}

TEST_F(Form2Test, SpeaksFormOnesLanguage) {
    tools->setOpen(true);
    tick();
    // The title, the menu entry and every control's text follow the main form's language.
    form->setLanguage(Language::English);
    EXPECT_EQ(analysis()->windowTitle(), "Analysis");
    EXPECT_EQ(tools->entry()->text(), qstr(form::in(Language::English, form::ANALYSIS_ENTRY)));
    for (const form::ControlSpec& entry : form::FORM2.controls) {
        QWidget* widget = analysis()->findChild<QWidget*>(qstr(entry.name));
        ASSERT_NE(widget, nullptr) << entry.name;
        // Each control sits where its spec puts it, the spec's numbers divided by 15 with integer
        // division.
        EXPECT_EQ(widget->geometry(), QRect(entry.left / 15, entry.top / 15, entry.width / 15, entry.height / 15)) << entry.name;
        if (entry.kind == form::ControlKind::Label) {
            EXPECT_EQ(static_cast<QLabel*>(widget)->text(), qstr(entry.text.english));
            // A label's buddy is the control whose name the spec gives for it, so its mnemonic
            // moves the focus there.
            EXPECT_EQ(static_cast<QLabel*>(widget)->buddy(), analysis()->findChild<QWidget*>(qstr(form::namedBy(form::FORM2, entry.name))));
        } else {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            EXPECT_EQ(iface->text(QAccessible::Name), qstr(form::accessibleNameOf(form::FORM2, entry.name).english));
            EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty()) << entry.name;
        }
    }
    // In English the numbers keep the decimal comma; only the words change.
    EXPECT_EQ(description("Picture6"), "lossy medium, σ/ωε = 0,5995, n_eff = 1,041");
    form->setLanguage(Language::Italian);
    EXPECT_EQ(analysis()->windowTitle(), "Analisi");
    EXPECT_EQ(description("Picture6"), "mezzo dissipativo, σ/ωε = 0,5995, n_eff = 1,041");
}

TEST_F(Form2Test, FollowsTheZoom) {
    tools->setOpen(true);
    tick();
    const QSize atOne = analysis()->size();
    ui::presentation().showZoom(2);
    // Zoom multiplies the size exactly and returns to it exactly at 1.
    EXPECT_EQ(analysis()->size(), atOne * 2);
    // The control's width is divided by 15 first and then doubled, so rounding comes before the
    // zoom.
    EXPECT_EQ(analysis()->findChild<QWidget*>("Picture5")->width(), form::controlOf(form::FORM2, "Picture5")->width / 15 * 2);
    ui::presentation().showZoom(1);
    EXPECT_EQ(analysis()->size(), atOne);
}

}  // namespace
