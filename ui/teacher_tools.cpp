// The tools for class on the window's keys and context menu.
#include "ui/teacher_tools.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProgressDialog>
#include <QScreen>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdio>

#include "form/animation.h"
#include "form/analysis_layout.h"
#include "form/layout.h"
#include "form/presentation.h"
#include "form/take_away.h"
#include "ui/animation_export.h"
#include "ui/form1.h"
#include "ui/session.h"
#include "ui/text.h"

namespace ui {

namespace {

// The CSV writes numbers with the user's locale separator, such as a comma in Italian.
std::string decimalSeparator() { return QLocale().decimalPoint().toStdString(); }

// Where the dialog proposes to save, with a name that carries the moment.
QString proposedPath(QStandardPaths::StandardLocation folder, std::string_view extension) {
    // Local time to the second goes into the name, so saves in different seconds propose different
    // files.
    const QDateTime now = QDateTime::currentDateTime();
    const form::DateTime at{now.date().year(), now.date().month(),  now.date().day(),
                            now.time().hour(), now.time().minute(), now.time().second()};
    return QDir(QStandardPaths::writableLocation(folder)).filePath(qstr(form::takeAwayFileName(at, extension)));
}

}  // namespace

// Timer1 is the window's stepped tick timer and must exist under that name; playback_ works on the
// same tick cycle the window draws.
TeacherTools::TeacherTools(Form1& form)
    : QObject(&form),
      form_(form),
      language_(form.language()),
      timer_(form.findChild<QTimer*>("Timer1")),
      frameTimer_(new QTimer(this)),
      playback_(form.commandTarget().tickCycle()) {
    using T = form::TeacherText;
    // PresentationTools sets the same policy, so every action added to the window appears in one
    // context menu.
    form_.setContextMenuPolicy(Qt::ActionsContextMenu);
    addEntry(T::Pause, Qt::Key_P, &TeacherTools::togglePause);
    addEntry(T::Step, Qt::Key_N, &TeacherTools::step);
    addEntry(T::CopySetup, Qt::CTRL | Qt::SHIFT | Qt::Key_C, &TeacherTools::copySetup);
    addEntry(T::PasteSetup, QKeySequence::Paste, &TeacherTools::pasteSetup);
    addEntry(T::SavePicture, QKeySequence::Save, &TeacherTools::savePictureAs);
    addEntry(T::SaveCsv, Qt::CTRL | Qt::SHIFT | Qt::Key_S, &TeacherTools::saveCsvAs);
    addEntry(T::CopyReadouts, Qt::CTRL | Qt::SHIFT | Qt::Key_D, &TeacherTools::copyReadouts);
    addEntry(T::ExportGif, Qt::CTRL | Qt::SHIFT | Qt::Key_G, &TeacherTools::exportGifAs);
    addEntry(T::ExportWindowGif, QKeySequence(), &TeacherTools::exportWindowGifAs);
    addEntry(T::Smooth, Qt::Key_M, &TeacherTools::toggleSmooth)->setCheckable(true);
    addEntry(T::Slower, Qt::Key_Minus, &TeacherTools::slower);
    // setShortcuts replaces the single key given to addEntry, so both plus and the unshifted
    // equals key speed up.
    addEntry(T::Faster, Qt::Key_Plus, &TeacherTools::faster)->setShortcuts({Qt::Key_Plus, Qt::Key_Equal});
    // The window's own Ctrl+L switches the language; the entry does the same.
    languageEntry_ = new QAction(&form_);
    languageEntry_->setObjectName("language");
    // Toggles between the two languages based on language_, which setLanguage keeps current.
    connect(languageEntry_, &QAction::triggered, &form_, [this] {
        form_.setLanguage(language_ == form::Language::Italian ? form::Language::English : form::Language::Italian);
    });
    form_.addAction(languageEntry_);
    setLanguage(language_);
    connect(&form_, &Form1::languageChanged, this, &TeacherTools::setLanguage);
    // Frames come at the screen's refresh; each draws the moment the steady
    // clock stands at, so a late frame is never a slow wave.
    wallClock_.start();
    frameTimer_->setObjectName("FrameTimer");
    frameTimer_->setTimerType(Qt::PreciseTimer);
    const QScreen* screen = form_.screen();
    // A missing screen or a rate under 24 Hz counts as 60 Hz. The interval is truncated and at
    // least 1 ms: 144 Hz gives 6 ms.
    const double refresh = screen && screen->refreshRate() >= 24 ? screen->refreshRate() : 60;
    frameTimer_->setInterval(std::max(1, static_cast<int>(1000 / refresh)));
    connect(frameTimer_, &QTimer::timeout, this, &TeacherTools::showFrame);
    followSession(*this, [this](const form::SessionState& state, unsigned parts) {
        if (parts & form::PAUSED_PART) showPaused(state.paused);
        if (parts & form::SPEED_PART) {
            // The speed goes to playback_ first, with the current moment, so the smooth position
            // stays continuous across the change; the frozen frame is then drawn with the new time
            // mark.
            playback_.setSpeed(state.speed, now());
            form_.commandTarget().tickCycle().setTimeMark(std::string(form::timeMark(state.speed)));
            drawAgain();
        }
        // Switching to smooth resumes playback from now before runTheClock starts the frame timer.
        if ((parts & form::MOTION_PART) && state.motion == form::Motion::Smooth) playback_.resume(now());
        if (parts & (form::MOTION_PART | form::SPEED_PART | form::ENDED_PART)) runTheClock();
        if (parts & (form::MOTION_PART | form::SPEED_PART)) showMotion();
    });
    // The follower hears only changes, so the starting state is applied here the same way.
    playback_.setSpeed(session().state().speed, now());
    form_.commandTarget().tickCycle().setTimeMark(std::string(form::timeMark(session().state().speed)));
    if (paused()) showPaused(true);
    runTheClock();
    showMotion();

    // A frozen frame follows what the sliders and buttons change.
    for (const model::SliderSpec& slider : model::SLIDERS) {
        // Each slider in model::SLIDERS must exist under its name, and a button added later is not
        // connected.
        connect(form_.findChild<QSlider*>(qstr(slider.name)), &QSlider::valueChanged, this, &TeacherTools::drawAgain);
    }
    for (QPushButton* button : form_.findChildren<QPushButton*>()) {
        connect(button, &QPushButton::clicked, this, &TeacherTools::drawAgain);
    }
}

QAction* TeacherTools::addEntry(form::TeacherText id, const QKeySequence& keys, void (TeacherTools::*slot)()) {
    auto* entry = new QAction(&form_);
    // The object name comes from the text table's code, so action(id) finds the entry by the same
    // name later.
    entry->setObjectName(qstr(form::TEACHER_TEXTS[static_cast<std::size_t>(id)].code));
    entry->setShortcut(keys);
    entry->setShortcutContext(Qt::WindowShortcut);
    nameEntry(*entry, id);
    connect(entry, &QAction::triggered, this, slot);
    form_.addAction(entry);
    return entry;
}

void TeacherTools::nameEntry(QAction& entry, form::TeacherText id) {
    entry.setText(text(id));
    entry.setToolTip(text(id) + " (" + entry.shortcut().toString(QKeySequence::NativeText) + ")");
}

// Every entry, its tooltip and the keys the window describes, in the language.
void TeacherTools::setLanguage(form::Language language) {
    using T = form::TeacherText;
    // Set first: text() and every nameEntry below read language_.
    language_ = language;
    // Pause, Slower and Faster are left out: the pause entry is named from the pause state, and
    // showMotion names the two speed entries.
    for (const T id : {T::Step, T::CopySetup, T::PasteSetup, T::SavePicture, T::SaveCsv, T::CopyReadouts,
                       T::ExportGif, T::ExportWindowGif, T::Smooth})
        nameEntry(*action(id), id);
    showMotion();
    nameEntry(*action(T::Pause), paused() ? T::Resume : T::Pause);
    const form::Language other = language == form::Language::Italian ? form::Language::English : form::Language::Italian;
    // The entry names the other language, in that language's own name.
    languageEntry_->setText(qstr(form::in(language, form::LANGUAGE_CONTROL)) + ": " + qstr(form::nativeNameOf(other)));
    languageEntry_->setToolTip(qstr(form::in(language, form::LANGUAGE_SHORTCUT)));
    form_.setAccessibleDescription(text(T::KeysDescription) + " " + qstr(form::in(language, form::LANGUAGE_SHORTCUT)) + ".");
    showPauseInTitle();
}

void TeacherTools::showPauseInTitle() {
    form_.setWindowTitle(qstr(form::WINDOW_CAPTION) + (paused() ? qstr(form::in(language_, form::PAUSED_TITLE)) : QString()));
}

QAction* TeacherTools::action(form::TeacherText id) const {
    return form_.findChild<QAction*>(qstr(form::TEACHER_TEXTS[static_cast<std::size_t>(id)].code));
}

QString TeacherTools::text(form::TeacherText id) const { return qstr(form::teacherText(id, language_)); }

// What the boxes show, which is what the last tick delivered.
model::Readouts TeacherTools::shownReadouts() const {
    // Each READOUT_BOXES entry gives a box name and a member pointer into Readouts, filled from
    // that box's text.
    model::Readouts readouts;
    for (const form::ReadoutBox& box : form::READOUT_BOXES)
        readouts.*box.text = form_.findChild<QLineEdit*>(qstr(box.box))->text().toStdString();
    return readouts;
}

bool TeacherTools::paused() const { return session().state().paused; }

void TeacherTools::setPaused(bool paused) { session().setPaused(paused); }

void TeacherTools::showPaused(bool paused) {
    nameEntry(*action(form::TeacherText::Pause), paused ? form::TeacherText::Resume : form::TeacherText::Pause);
    showPauseInTitle();
    runTheClock();
}

// Stepped motion runs on Timer1 at the speed's step interval, smooth motion on frameTimer_; while
// paused or ended, neither runs. Timer1 is started only for a visible window.
void TeacherTools::runTheClock() {
    const form::SessionState& state = session().state();
    const bool running = !state.paused && !state.ended;
    const bool smooth = state.motion == form::Motion::Smooth;
    playback_.setRunning(running, now());
    const int interval = static_cast<int>(form::stepIntervalMs(state.speed));
    // The interval is set only when it differs, so a running timer whose period already matches is
    // left alone.
    if (timer_->interval() != interval) timer_->setInterval(interval);
    if (!running || smooth) {
        timer_->stop();
    } else if (!timer_->isActive() && form_.isVisible()) {
        timer_->start();
    }
    if (!running || !smooth) {
        frameTimer_->stop();
    } else if (!frameTimer_->isActive()) {
        frameTimer_->start();
    }
}

// The position is computed from the steady clock at each frame, not counted frame by frame.
void TeacherTools::showFrame() { form_.drawMoment(playback_.framePosition(now())); }

// Nanoseconds since the clock started, in milliseconds with a fraction.
double TeacherTools::now() const { return static_cast<double>(wallClock_.nsecsElapsed()) / 1e6; }

// The entries say what they would do now: the speed they go to, none past the ends.
void TeacherTools::showMotion() {
    using T = form::TeacherText;
    const form::SessionState& state = session().state();
    action(T::Smooth)->setChecked(state.motion == form::Motion::Smooth);
    // Each entry shows the speed it leads to and is disabled when that equals the current one, at
    // either end of the range.
    const auto speedEntry = [this, &state](T id, form::Speed to) {
        QAction& entry = *action(id);
        nameEntry(entry, id);
        entry.setText(entry.text() + " (" + qstr(form::choiceOf(to).shown) + ")");
        entry.setEnabled(to != state.speed);
    };
    speedEntry(T::Slower, form::slower(state.speed));
    speedEntry(T::Faster, form::faster(state.speed));
}

void TeacherTools::toggleSmooth() {
    session().setMotion(session().state().motion == form::Motion::Smooth ? form::Motion::Stepped : form::Motion::Smooth);
}

void TeacherTools::slower() { setSpeed(form::slower(session().state().speed)); }

void TeacherTools::faster() { setSpeed(form::faster(session().state().speed)); }

void TeacherTools::setSpeed(form::Speed speed) {
    // At an end of the range the speed does not change, so nothing is set or said.
    if (speed == session().state().speed) return;
    session().setSpeed(speed);
    say(qstr(form::in(language_, form::SPEED_CONTROL)) + ": " + qstr(form::choiceOf(speed).shown));
}

void TeacherTools::togglePause() { setPaused(!paused()); }

// Exactly the timer's tick, once, and the animation stands still after it.
void TeacherTools::step() {
    // Pausing first makes the follower stop both timers, so the single tick below is the last one.
    if (!paused()) setPaused(true);
    form_.Timer1_Timer();
}

void TeacherTools::drawAgain() {
    // A running animation redraws by itself. While a setup is applied, slider changes would each
    // redraw, so applySetup draws once at the end instead.
    if (!paused() || applying_) return;
    // Redraws the current counter without moving it forward, so a frozen frame shows the new
    // settings.
    form::drawAgainAtSameCounter(form_.commandTarget().tickCycle(), [this] { form_.Timer1_Timer(); });
}

QString TeacherTools::setupText() const {
    // The setup gathers the window's settings, the tick cycle, the pause state, the speed and the
    // exercise into one text.
    return qstr(form::writeSetup(form::currentSetup(form_.readSettings(), form_.commandTarget().tickCycle(), paused(),
                                                    session().state().speed, session().state().exercise)));
}

QString TeacherTools::applySetup(std::string_view text) {
    // applying_ mutes drawAgain for each slider or button change the setup makes.
    applying_ = true;
    const form::SetupApplied applied = session().applySetup(
        text,
        form::currentSetup(form_.readSettings(), form_.commandTarget().tickCycle(), paused(), session().state().speed,
                           session().state().exercise),
        form_.commandTarget());
    applying_ = false;
    // Drawn once, and only when something was taken from the text and the session asks for it.
    if (applied.tookSomething && applied.drawNow) form_.Timer1_Timer();
    const QString message = qstr(applied.message);
    // An empty message is returned but not said.
    if (!message.isEmpty()) say(message);
    return message;
}

void TeacherTools::copySetup() {
    QGuiApplication::clipboard()->setText(setupText());
    say(text(form::TeacherText::SetupCopied));
}

void TeacherTools::pasteSetup() { applySetup(QGuiApplication::clipboard()->text().toStdString()); }

QString TeacherTools::readoutsCsv() const {
    return qstr(form::readoutsCsvOfWindow(shownReadouts(), form_.commandTarget().tickCycle(), form_.readSettings(),
                                          setupText().toStdString(), language_, decimalSeparator(),
                                          session().state().exercise));
}

QString TeacherTools::readoutsTabSeparated() const {
    return qstr(form::readoutsTabSeparated(
        form::readoutRows(form::maskedReadouts(shownReadouts(), session().state().exercise, language_), language_)));
}

void TeacherTools::copyReadouts() {
    QGuiApplication::clipboard()->setText(readoutsTabSeparated());
    say(text(form::TeacherText::ValuesCopied));
}

// grab paints the widget itself, without the window manager's frame; the result is whether the PNG
// was written.
bool TeacherTools::savePicture(const QString& path) const { return form_.grab().toImage().save(path, "PNG"); }

bool TeacherTools::saveCsv(const QString& path) const {
    QFile file(path);
    // Truncate drops any earlier content of the file; a file that cannot be opened reports false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = readoutsCsv().toUtf8();
    // Success needs every UTF-8 byte written and the flush to succeed.
    return file.write(bytes) == bytes.size() && file.flush();
}

void TeacherTools::savePictureAs() {
    const QString path = QFileDialog::getSaveFileName(&form_, text(form::TeacherText::SavePicture),
                                                      proposedPath(QStandardPaths::PicturesLocation, "png"),
                                                      "PNG (*.png)");
    // An empty path means the dialog was cancelled, so nothing is saved or said.
    if (!path.isEmpty()) sayWhereSaved(savePicture(path), path);
}

void TeacherTools::saveCsvAs() {
    const QString path = QFileDialog::getSaveFileName(&form_, text(form::TeacherText::SaveCsv),
                                                      proposedPath(QStandardPaths::DocumentsLocation, "csv"),
                                                      "CSV (*.csv)");
    if (!path.isEmpty()) sayWhereSaved(saveCsv(path), path);
}

void TeacherTools::exportGifAs() { exportPeriodGif(form::TeacherText::ExportGif, false); }

void TeacherTools::exportWindowGifAs() { exportPeriodGif(form::TeacherText::ExportWindowGif, true); }

// The clock stands still while the frames are made, so no tick comes between them.
void TeacherTools::exportPeriodGif(form::TeacherText title, bool wholeWindow) {
    const QString path = QFileDialog::getSaveFileName(&form_, text(title),
                                                      proposedPath(QStandardPaths::PicturesLocation, "gif"),
                                                      "GIF (*.gif)");
    if (path.isEmpty()) return;
    // With an empty cancel text the dialog shows no cancel button. It is window-modal, counts up
    // to ANIMATION_FRAMES, and appears only when making the frames takes over 300 ms.
    QProgressDialog progress(text(form::TeacherText::MakingGif), QString(), 0, form::ANIMATION_FRAMES, &form_);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // Which timers ran is noted first, so only those start again afterwards.
    const bool timerWasActive = timer_->isActive();
    const bool framesWereActive = frameTimer_->isActive();
    timer_->stop();
    frameTimer_->stop();
    // Reports the frames made so far; the second argument is not used.
    const auto made = [&](int frames, int) { progress.setValue(frames); };
    const bool saved = wholeWindow ? saveWindowPeriodGif(form_, path, made) : saveWavePeriodGif(form_, path, made);
    if (timerWasActive) timer_->start();
    if (framesWereActive) frameTimer_->start();
    sayWhereSaved(saved, path);
}

void TeacherTools::sayWhereSaved(bool saved, const QString& path) {
    // The full path with the platform's separators, so the message tells where the file is even
    // when a relative name was chosen.
    const QString where = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    say((saved ? qstr(form::in(language_, form::SAVED_TO)) : text(form::TeacherText::CouldNotSave)) + ": " + where);
}

// Once, briefly, and without a box to close: on standard error and in a
// tooltip over the window that goes away by itself.
void TeacherTools::say(const QString& message) {
    // lastMessage_ keeps the most recent message.
    lastMessage_ = message;
    std::fprintf(stderr, "varnelo: %s\n", message.toUtf8().constData());
    // Once the window has found its place on the screen, when it has just opened.
    QTimer::singleShot(0, &form_, [this, message] {
        // The tooltip sits near the window's top-left corner for 10 seconds; it is skipped if the
        // window is hidden by then.
        if (form_.isVisible()) QToolTip::showText(form_.mapToGlobal(QPoint(8, 8)), message, &form_, QRect(), 10000);
    });
}

}  // namespace ui
