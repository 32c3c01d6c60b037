// The main of the widget tests.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "ui/session.h"

namespace {

// The program's one session starts each test as a new run would find it
// with nothing kept: in Italian, classic colours, at zoom 1, running.
struct FreshSession : testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        form::Session& session = ui::session();
        session.setLanguage(form::Language::Italian, form::Hold::ThisRun);
        session.setProfile(form::Profile::Classic, form::Hold::ThisRun);
        session.setZoom(1, form::Hold::ThisRun);
        session.showAnalysis(false, form::Hold::ThisRun);
        session.setPaused(false);
    }
};

}  // namespace

// Widget tests need a QApplication for their whole run, so they bring their
// own main. Without a display they run offscreen, also when ctest lists them,
// on a screen large enough for the window at its largest zoom.
// What the window remembers goes to a folder of the run's own, never into
// the user's settings.
int main(int argc, char** argv) {
    // A screen that holds the window at every zoom.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DESK_SCREEN);
    QApplication app(argc, argv);
    const QTemporaryDir settings;
    if (!settings.isValid()) qFatal("no temporary folder for the settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSession);
    return RUN_ALL_TESTS();
}
