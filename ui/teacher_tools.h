// Setups, pause and step, the PNG and the readouts, for the desktop window.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <string_view>

#include "form/language.h"
#include "form/playback.h"
#include "form/setup.h"
#include "form/teacher_texts.h"

class QAction;
class QTimer;

namespace ui {

class Form1;

// The tools for class on the window: a setup as text, pause and step, the
// window as a picture and the readouts as CSV or for the clipboard. They come
// through keys and the window's context menu; the window itself is unchanged.
// Further entries are added to the menu with Form1::addAction.
class TeacherTools : public QObject {
    Q_OBJECT
public:
    // In the window's language, and in each it switches to.
    explicit TeacherTools(Form1& form);

    bool paused() const;
    QString setupText() const;
    // Applies a setup text or page address; says what it could not take and
    // returns that, empty when it took everything.
    QString applySetup(std::string_view text);
    QString readoutsCsv() const;
    QString readoutsTabSeparated() const;
    bool savePicture(const QString& path) const;
    bool saveCsv(const QString& path) const;
    // The last thing said to the user, also written to standard error.
    QString lastMessage() const { return lastMessage_; }
    QAction* action(form::TeacherText text) const;
    // For tests and the benchmark: the frame timer of smooth motion.
    QTimer* frameTimer() const { return frameTimer_; }

public slots:
    void setLanguage(form::Language language);
    void setPaused(bool paused);
    void togglePause();
    void step();
    void copySetup();
    void pasteSetup();
    void copyReadouts();
    void savePictureAs();
    void saveCsvAs();
    // One period of the wave picture as an animated GIF, into a file the reader chooses.
    void exportGifAs();
    // The same of the whole window.
    void exportWindowGifAs();
    // Smooth motion on or off, and the speed a step down or up; each kept.
    void toggleSmooth();
    void slower();
    void faster();

private:
    // The window's own timer while stepping, a frame at the display's pace
    // while smooth, neither while paused or ended.
    void runTheClock();
    void showFrame();
    void showMotion();
    void setSpeed(form::Speed speed);
    double now() const;
    void exportPeriodGif(form::TeacherText title, bool wholeWindow);
    QAction* addEntry(form::TeacherText text, const QKeySequence& keys, void (TeacherTools::*slot)());
    void drawAgain();
    void showPauseInTitle();
    void sayWhereSaved(bool saved, const QString& path);
    model::Readouts shownReadouts() const;
    void say(const QString& message);
    void showPaused(bool paused);
    QString text(form::TeacherText id) const;
    void nameEntry(QAction& entry, form::TeacherText id);
    QAction* languageEntry_ = nullptr;

    Form1& form_;
    form::Language language_;
    QTimer* timer_ = nullptr;
    QTimer* frameTimer_ = nullptr;
    QElapsedTimer wallClock_;
    form::SmoothPlayback playback_;
    bool applying_ = false;
    QString lastMessage_;
};

}  // namespace ui
