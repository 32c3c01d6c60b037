// Smooth motion and speed on the real window: which clock runs, what a frame
// draws, and that neither a change of speed nor of motion restarts the wave.
#include <QAction>
#include <QLocale>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "form/layout.h"
#include "form/playback.h"
#include "ui/accessibility.h"
#include "ui/form1.h"
#include "ui/session.h"
#include "ui/teacher_tools.h"
#include "tests/ui/tool_window.h"

namespace {

using form::Motion;
using form::Speed;

class MotionTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    // The session outlives a window; the next test starts from the window's own motion.
    void TearDown() override {
        ui::session().setMotion(Motion::Stepped);
        ui::session().setSpeed(Speed::One);
        ui::session().setPaused(false);
        QLocale::setDefault(QLocale::c());
    }
};

QString timeShown(ToolWindow& window) {
    return window.form.findChild<QWidget*>("Picture2")->property(ui::ACCESSIBLE_VALUE).toString();
}

// M switches to frames at the display's pace, which draw the moments between
// ticks and go on from the tick the window stood at; M again gives the
// window's own timer back, and the wave goes on from there.
TEST_F(MotionTest, SmoothFramesDrawBetweenTheTicksAndTheStepsComeBack) {
    ToolWindow window;
    for (int i = 0; i < 20; ++i) window.tick();
    std::vector<double> drawn;
    QObject::connect(&window.form, &ui::Form1::ticked, [&](const model::TickData& tick) { drawn.push_back(tick.elapsed); });

    QTest::keyClick(&window.form, Qt::Key_M);
    EXPECT_EQ(ui::session().state().motion, Motion::Smooth);
    EXPECT_TRUE(window.tools.action(form::TeacherText::Smooth)->isChecked());
    EXPECT_FALSE(window.timer()->isActive());
    ASSERT_TRUE(window.tools.frameTimer()->isActive());
    EXPECT_LE(window.tools.frameTimer()->interval(), 1000 / 50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn.size() >= 8; }, 5000));
    ASSERT_FALSE(drawn.empty());
    EXPECT_GE(drawn.front(), 0.2);
    EXPECT_LT(drawn.front(), 0.21) << "goes on from the tick it stood at";
    bool between = false;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(drawn[i], drawn[i - 1]);
        }
        between = between || std::floor(drawn[i] * 100) != drawn[i] * 100;
    }
    EXPECT_TRUE(between) << "frames between the ticks";

    QTest::keyClick(&window.form, Qt::Key_M);
    EXPECT_EQ(ui::session().state().motion, Motion::Stepped);
    EXPECT_FALSE(window.tools.frameTimer()->isActive());
    EXPECT_TRUE(window.timer()->isActive());
    EXPECT_EQ(window.timer()->interval(), 300);
    const std::int64_t counter = window.counter();
    EXPECT_EQ(counter, static_cast<std::int64_t>(std::floor(drawn.back() * 100)));
    window.tick();
    EXPECT_EQ(window.counter(), counter + 1);
}

// A smooth frame at a whole tick is that tick: readouts and pictures.
TEST_F(MotionTest, AFrameAtAWholeTickIsTheTick) {
    ToolWindow stepped, smooth;
    for (ToolWindow* window : {&stepped, &smooth}) window->slider("Slider8")->setValue(60);
    for (int i = 0; i < 7; ++i) stepped.tick();
    smooth.form.drawMoment(6.5);
    EXPECT_NE(smooth.picture("Picture1"), stepped.picture("Picture1"));
    smooth.form.drawMoment(7);
    EXPECT_EQ(smooth.counter(), 7);
    for (const form::ReadoutBox& box : form::READOUT_BOXES) EXPECT_EQ(smooth.box(box.box), stepped.box(box.box));
    for (const char* surface : {"Picture1", "Picture2", "Picture3"})
        EXPECT_EQ(smooth.picture(surface), stepped.picture(surface)) << surface;
}

// - and + step the speed down and up, to the ends and no further: the
// window's timer follows, the time readout says the speed, the counter stays,
// the choice is kept and a copied setup carries it.
TEST_F(MotionTest, TheSpeedKeysChangeThePaceAndKeepTheWave) {
    ToolWindow window;
    window.timer()->start();
    for (int i = 0; i < 5; ++i) window.tick();
    struct Step {
        Qt::Key key;
        Speed speed;
        int interval;
        const char* mark;
    };
    const Step steps[] = {
        {Qt::Key_Minus, Speed::Half, 600, "\u00d7\u00bd "},   {Qt::Key_Minus, Speed::Quarter, 1200, "\u00d7\u00bc "},
        {Qt::Key_Minus, Speed::Quarter, 1200, "\u00d7\u00bc "}, {Qt::Key_Plus, Speed::Half, 600, "\u00d7\u00bd "},
        {Qt::Key_Plus, Speed::One, 300, ""},                   {Qt::Key_Equal, Speed::Double, 150, "\u00d72 "},
        {Qt::Key_Plus, Speed::Double, 150, "\u00d72 "},
    };
    for (const Step& step : steps) {
        const std::int64_t counter = window.counter();
        QTest::keyClick(&window.form, step.key);
        EXPECT_EQ(ui::session().state().speed, step.speed);
        EXPECT_EQ(window.timer()->interval(), step.interval);
        EXPECT_TRUE(window.timer()->isActive());
        EXPECT_EQ(window.counter(), counter) << "no restart";
        window.tick();
        EXPECT_EQ(timeShown(window), QString::fromUtf8(step.mark) + QLocale().toString(window.counter() / 100.0));
        EXPECT_EQ(window.tools.action(form::TeacherText::Slower)->isEnabled(), step.speed != Speed::Quarter);
        EXPECT_EQ(window.tools.action(form::TeacherText::Faster)->isEnabled(), step.speed != Speed::Double);
    }
    EXPECT_EQ(ui::settingsPort().recalled(form::SPEED_KEY), "2");
    EXPECT_TRUE(window.tools.setupText().endsWith("&speed=2")) << window.tools.setupText().toStdString();
    EXPECT_EQ(window.tools.applySetup("speed=0.5"), "");
    EXPECT_EQ(window.timer()->interval(), 600);
    EXPECT_EQ(ui::settingsPort().recalled(form::SPEED_KEY), "2") << "a setup's speed holds for this run";
}

// Paused, neither clock runs; a step is one tick, and resuming goes on from it.
TEST_F(MotionTest, PausedNeitherClockRunsAndAStepIsOneTick) {
    ToolWindow window;
    for (int i = 0; i < 3; ++i) window.tick();
    ui::session().setMotion(Motion::Smooth);
    ASSERT_TRUE(window.tools.frameTimer()->isActive());
    QTest::keyClick(&window.form, Qt::Key_P);
    EXPECT_FALSE(window.tools.frameTimer()->isActive());
    EXPECT_FALSE(window.timer()->isActive());
    const std::int64_t counter = window.counter();
    QTest::keyClick(&window.form, Qt::Key_N);
    EXPECT_EQ(window.counter(), counter + 1);
    EXPECT_EQ(timeShown(window), QLocale().toString((counter + 1) / 100.0));
    std::vector<double> drawn;
    QObject::connect(&window.form, &ui::Form1::ticked, [&](const model::TickData& tick) { drawn.push_back(tick.elapsed); });
    QTest::keyClick(&window.form, Qt::Key_P);
    EXPECT_TRUE(window.tools.frameTimer()->isActive());
    EXPECT_FALSE(window.timer()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drawn.empty(); }, 5000));
    ASSERT_FALSE(drawn.empty());
    EXPECT_GE(drawn.front(), (counter + 1) / 100.0);
    EXPECT_LT(drawn.front(), (counter + 2) / 100.0);
}

}  // namespace
