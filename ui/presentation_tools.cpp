// The zoom, full screen and projector profile on the window's keys and menu.
#include "ui/presentation_tools.h"

#include <QAction>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "form/arrangement.h"
#include "form/presentation.h"
#include "form/windows.h"
#include "form/profile.h"
#include "form/setup.h"
#include "form/teacher_texts.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/presentation.h"
#include "ui/session.h"
#include "ui/text.h"

namespace ui {

namespace {

constexpr int FULL_SCREEN_ANSWER_MS = 250;

}  // namespace

PresentationTools::PresentationTools(Form1& form) : QObject(&form), form_(form) {
    form_.setContextMenuPolicy(Qt::ActionsContextMenu);
    addEntry("zoomIn", {QKeySequence::ZoomIn, Qt::CTRL | Qt::Key_Equal}, &PresentationTools::zoomIn);
    addEntry("zoomOut", {QKeySequence::ZoomOut}, &PresentationTools::zoomOut);
    addEntry("zoomReset", {Qt::CTRL | Qt::Key_0}, &PresentationTools::zoomReset);
    addEntry("fullScreen", {Qt::Key_F11}, &PresentationTools::toggleFullScreen)->setCheckable(true);
    addEntry("projector", {}, &PresentationTools::toggleProjector)->setCheckable(true);
    presented_ = new PresentedWindow(form_);
    connect(presented_, &PresentedWindow::applied, this, &PresentationTools::drawAgain);
    connect(&presentation(), &Presentation::changed, this, [this] {
        action("projector")->setChecked(presentation().profile() == form::Profile::Projector);
    });
    action("projector")->setChecked(presentation().profile() == form::Profile::Projector);
    setLanguage(form_.language());
    connect(&form_, &Form1::languageChanged, this, &PresentationTools::setLanguage);
    // The analysis window opened or closed on a full screen: arranged again
    // once it has been shown or hidden.
    followSession(*this, [this](const form::SessionState&, unsigned parts) {
        if (parts & form::ANALYSIS_PART) QTimer::singleShot(0, this, &PresentationTools::arrange);
    });
}

QAction* PresentationTools::addEntry(const char* name, const QList<QKeySequence>& keys,
                                     void (PresentationTools::*slot)()) {
    auto* entry = new QAction(&form_);
    entry->setObjectName(name);
    entry->setShortcuts(keys);
    entry->setShortcutContext(Qt::WindowShortcut);
    connect(entry, &QAction::triggered, this, slot);
    form_.addAction(entry);
    return entry;
}

QAction* PresentationTools::action(const char* name) const { return form_.findChild<QAction*>(name); }

void PresentationTools::setLanguage(form::Language language) {
    const std::pair<const char*, const form::Phrase*> entries[] = {
        {"zoomIn", &form::ZOOM_IN},         {"zoomOut", &form::ZOOM_OUT},         {"zoomReset", &form::ZOOM_RESET},
        {"fullScreen", &form::TEACHER_TEXTS[static_cast<std::size_t>(form::TeacherText::FullScreen)].text},
        {"projector", &form::PROFILE_CONTROL},
    };
    for (const auto& [name, phrase] : entries) {
        QAction* entry = action(name);
        entry->setText(qstr(form::in(language, *phrase)));
        const QString keys = entry->shortcut().toString(QKeySequence::NativeText);
        entry->setToolTip(keys.isEmpty() ? entry->text() : entry->text() + " (" + keys + ")");
    }
}

// From the zoom the window shows when not filling its screen, up to the
// largest that fits the screen.
void PresentationTools::zoomIn() {
    presentation().setZoom(std::min(form::zoomedIn(presented_->windowedZoom()), presented_->largestZoom()));
}

void PresentationTools::zoomOut() { presentation().setZoom(form::zoomedOut(presented_->windowedZoom())); }

void PresentationTools::zoomReset() { presentation().setZoom(form::MIN_ZOOM); }

void PresentationTools::toggleFullScreen() {
    QAction* entry = action("fullScreen");
    if (!entry->isChecked()) {
        presented_->setFilling(false);
        form_.showNormal();
        arrange();
    } else {
        presented_->setFilling(true);
        form_.showFullScreen();
        // Where no window manager answers the request, the window takes the
        // screen itself.
        QTimer::singleShot(FULL_SCREEN_ANSWER_MS, &form_, [this] {
            QScreen* screen = form_.screen();
            if (action("fullScreen")->isChecked() && screen != nullptr && form_.geometry() != screen->geometry())
                form_.setGeometry(screen->geometry());
            arrange();
        });
        arrange();
    }
}

// On a full screen with the analysis window open, the two side by side at the
// one zoom the page's arrangement gives them (form::fitToRoom), together
// centred across the screen; otherwise each at the presentation's zoom.
void PresentationTools::arrange() {
    Form2* analysis = form_.findChild<Form2*>("Form2");
    const QScreen* screen = form_.screen();
    const bool together = action("fullScreen")->isChecked() && analysis && analysis->isVisible() && screen;
    if (!together) {
        presented_->setArranged(std::nullopt);
        if (analysis) analysis->presented().setArranged(std::nullopt);
        return;
    }
    const QRect room = screen->geometry();
    const form::Fit fit = form::fitToRoom({static_cast<double>(room.width()), static_cast<double>(room.height())},
                                          form::READABLE_TEXT, form::ArrangementChoice::Window, true);
    const int windowWidth = static_cast<int>(std::lround(form::FORM1.width / form::TWIPS_PER_PIXEL * fit.windowScale));
    analysis->presented().setArranged(PresentedWindow::Arranged{fit.panelScale, QPoint()});
    const int left = std::max(0, (room.width() - windowWidth - analysis->frameGeometry().width()) / 2);
    presented_->setArranged(PresentedWindow::Arranged{fit.windowScale, QPoint(left, 0)});
    analysis->move(room.left() + left + windowWidth, room.top());
    analysis->raise();
}

void PresentationTools::toggleProjector() {
    presentation().setProfile(presentation().profile() == form::Profile::Projector ? form::Profile::Classic
                                                                                   : form::Profile::Projector);
}

// The same instant at the new size, whether the animation runs or stands
// still, a paused start at counter 0 included.
void PresentationTools::drawAgain() {
    form::drawAgainAtSameCounter(form_.commandTarget().tickCycle(), [this] { form_.Timer1_Timer(); });
}

}  // namespace ui
