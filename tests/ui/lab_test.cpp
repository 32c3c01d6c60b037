// The window at the edges a long-running lab program meets.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

#include "form/layout.h"
#include "ui/form1.h"
#include "ui/picture_surface.h"

// What a program left running for weeks in a lab meets at its edges: being
// closed at awkward moments, shrunk to nothing, moved to another screen.
namespace {

// The polarization view's starting figure: a vertical red segment at
// x = 1000 twips, from y = 266 to 1750 twips.
void expectStartingPolarization(const QImage& image) {
    const double ratio = image.devicePixelRatio();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(255, 0, 0)) {
                ++red;
                EXPECT_NEAR(x / ratio, 1000.0 / form::TWIPS_PER_PIXEL, 1) << x << "," << y;
            }
    EXPECT_GT(red, 95 * ratio);
}

// A window as the program opens it, timer running. Held by a QPointer since
// some tests let it delete itself.
class LabTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new ui::Form1;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    }
    void TearDown() override {
        twin.reset();
        delete form.data();
    }

    // A second window that is never shrunk or moved, to compare pictures
    // with; both timers stop, so that only the test ticks.
    void openTwin() {
        form->findChild<QTimer*>("Timer1")->stop();
        twin = std::make_unique<ui::Form1>();
        twin->findChild<QTimer*>("Timer1")->stop();
        twin->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(twin.get()));
    }
    void tickBoth() {
        form->Timer1_Timer();
        twin->Timer1_Timer();
        QApplication::processEvents();
    }
    QImage twinImage(const char* name) const { return twin->findChild<ui::PictureSurface*>(name)->image(); }

    void click(const char* button) { QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton); }
    ui::PictureSurface* surface(const char* name) const { return form->findChild<ui::PictureSurface*>(name); }
    static QWidget* visibleWindow() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) return window;
        return nullptr;
    }

    QPointer<ui::Form1> form;
    std::unique_ptr<ui::Form1> twin;
};

// What holds whatever the screen's pixel ratio; ctest runs these a second
// time with QT_SCALE_FACTOR=2.
using LabAtAnyRatio = LabTest;

// In the program's own loop, as the end of a session would close it: the
// message's loop ends with the program's.
TEST_F(LabTest, ClosingTheWindowUnderTheInformationMessageEndsTheProgram) {
    QObject scope;
    QTimer::singleShot(100, &scope, [&] { click("Command8"); });
    bool messageWasUp = false;
    QTimer::singleShot(400, &scope, [&] {
        messageWasUp = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        form->close();
    });
    QTimer::singleShot(5000, &scope, [] { QApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(messageWasUp);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(visibleWindow(), nullptr);
}

TEST_F(LabTest, EndWithTheTimerRunningEndsTheEventLoopAtOnce) {
    QObject scope;
    QTimer::singleShot(450, &scope, [&] { click("Command2"); });
    QTimer::singleShot(5000, &scope, [] { QApplication::exit(1); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(visibleWindow(), nullptr);

    // As the program does after its loop: the window goes with expiries of
    // its timer still due, which must not reach it.
    delete form.data();
    QTest::qWait(700);
}

TEST_F(LabTest, EndOnAWindowThatDeletesItselfLeavesNoTickBehind) {
    form->setAttribute(Qt::WA_DeleteOnClose);
    QTest::qWait(350);  // a tick has run and the next one is due
    click("Command2");
    QTest::qWait(700);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(visibleWindow(), nullptr);
}

TEST_F(LabAtAnyRatio, AfterShrinkingToOnePixelAndBackTicksDrawAsBefore) {
    openTwin();
    const char* const names[] = {"Picture1", "Picture2", "Picture3"};

    tickBoth();
    const QSize full = form->size();
    form->resize(1, 1);
    tickBoth();
    // The surfaces keep their size in a shrunk window; shrink them too, to
    // nothing to draw on.
    QRect placed[3];
    for (int i = 0; i < 3; ++i) {
        placed[i] = surface(names[i])->geometry();
        surface(names[i])->resize(1, 1);
    }
    tickBoth();
    for (const char* name : names) EXPECT_TRUE(surface(name)->image().isNull()) << name;

    for (int i = 0; i < 3; ++i) surface(names[i])->setGeometry(placed[i]);
    form->resize(full);
    tickBoth();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QImage drawn = surface(name)->image();
        EXPECT_EQ(drawn.size(), twinImage(name).size());
        EXPECT_EQ(drawn, twinImage(name));
    }
    expectStartingPolarization(surface("Picture3")->image());
}

// Moving between screens of one and two device pixels per pixel; ctest runs
// this on an offscreen platform with two such screens.
TEST_F(LabTest, MovingToAScreenOfAnotherPixelRatioRedrawsAtThatRatio) {
    QScreen* single = nullptr;
    QScreen* twice = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == 1) single = screen;
        if (screen->devicePixelRatio() == 2) twice = screen;
    }
    if (!single || !twice) GTEST_SKIP() << "needs screens of pixel ratio 1 and 2";

    openTwin();
    twin->windowHandle()->setScreen(single);
    form->windowHandle()->setScreen(single);
    const char* const names[] = {"Picture1", "Picture2", "Picture3"};

    tickBoth();
    form->windowHandle()->setScreen(twice);
    QApplication::processEvents();
    ASSERT_EQ(form->devicePixelRatioF(), 2);
    // What was drawn is kept, scaled, until the next tick redraws it sharp.
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QImage& image = surface(name)->image();
        EXPECT_EQ(image.devicePixelRatio(), 2);
        EXPECT_EQ(image.size(), (surface(name)->size() - QSize(4, 4)) * 2);
        EXPECT_FALSE(surface(name)->grab().isNull());
    }
    tickBoth();
    expectStartingPolarization(surface("Picture3")->image());
    EXPECT_EQ(surface("Picture3")->image().devicePixelRatio(), 2);

    form->windowHandle()->setScreen(single);
    QApplication::processEvents();
    ASSERT_EQ(form->devicePixelRatioF(), 1);
    tickBoth();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(surface(name)->image(), twinImage(name));
    }
}

}  // namespace
