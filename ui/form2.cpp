// The analysis window: its pictures from the form's table, drawn at each of Form1's ticks.
#include "ui/form2.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QSize>

#include <algorithm>

#include "form/layout.h"
#include "form/windows.h"
#include "ui/form1.h"
#include "ui/language.h"
#include "ui/picture_surface.h"
#include "ui/presentation.h"
#include "ui/session.h"
#include "ui/text.h"
#include "ui/window_font.h"

namespace ui {

namespace {

using form::TWIPS_PER_PIXEL;

// How long the second placement waits for a window manager to report the frame's decorations; the
// first placement runs as soon as the event loop turns.
constexpr int WINDOW_MANAGER_ANSWER_MS = 250;

QColor qcolour(model::Rgb colour) { return {colour.red, colour.green, colour.blue}; }

// The user's locale separator, such as "," in an Italian locale, handed to the analysis window for
// the figures it writes.
std::string decimalSeparator() { return QLocale().decimalPoint().toStdString(); }

}  // namespace

Form2::Form2(Form1& form1)
    : QWidget(&form1, Qt::Window), analysis_(form1.language(), decimalSeparator()) {
    setObjectName("Form2");
    // Closing this window never counts toward quitting the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The form table measures in twips; dividing by TWIPS_PER_PIXEL gives the window's size in
    // pixels.
    resize(form::FORM2.width / TWIPS_PER_PIXEL, form::FORM2.height / TWIPS_PER_PIXEL);
    QPalette classic = palette();
    classic.setColor(QPalette::Window, qcolour(form::CLASSIC_GREY));
    classic.setColor(QPalette::Button, qcolour(form::CLASSIC_GREY));
    setPalette(classic);
    setAutoFillBackground(true);

    // Each table entry becomes a picture surface, recorded in pictures_ with an empty description
    // so its first description is always set, or a top-left aligned label.
    for (const form::ControlSpec& entry : form::FORM2.controls) {
        QWidget* made = nullptr;
        if (entry.kind == form::ControlKind::Surface) {
            auto* surface = new PictureSurface(qcolour(form::colourOf(entry.background)), this);
            // Lines on these pictures are drawn by the band method even at ratio 1, instead of by
            // Qt's one-pixel pen.
            surface->drawBandsAtEveryRatio();
            pictures_.push_back({entry.name, surface, {}});
            made = surface;
        } else {
            auto* label = new QLabel(this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            made = label;
        }
        made->setObjectName(qstr(entry.name));
        made->setGeometry(entry.left / TWIPS_PER_PIXEL, entry.top / TWIPS_PER_PIXEL, entry.width / TWIPS_PER_PIXEL,
                          entry.height / TWIPS_PER_PIXEL);
    }
    // A caption's label takes the picture as buddy, so the label's mnemonic moves focus to that
    // picture.
    for (const form::Caption& caption : form::FORM2.captions)
        findChild<QLabel*>(qstr(caption.label))->setBuddy(&picture(caption.control));
    // Tab order is chained pairwise, each entry after the one before; a table of one or no entries
    // sets nothing.
    for (std::size_t i = 1; i < form::FORM2.tabOrder.size(); ++i)
        QWidget::setTabOrder(&picture(form::FORM2.tabOrder[i - 1]), &picture(form::FORM2.tabOrder[i]));
    analysis_.setExercise(session().state().exercise);
    // The draw this ends with does nothing yet: no tick is held and the window is hidden.
    showInLanguage(analysis_.language());
    setFont(windowFont(*this));

    connect(&form1, &Form1::ticked, this, &Form2::showTick);
    // The exercise is reapplied when its part changed; texts are redrawn only when redrawAfter
    // asks for them.
    followSession(*this, [this](const form::SessionState& state, unsigned parts) {
        if (parts & form::EXERCISE_PART) analysis_.setExercise(state.exercise);
        if (form::redrawAfter(parts).texts) showInLanguage(state.language);
    });
    presented_ = new PresentedWindow(*this);
    connect(presented_, &PresentedWindow::applied, this, [this] { draw(true); });
    // Takes Form1's last tick so that a window opened mid-run draws at its first show instead of
    // waiting for the next tick.
    if (form1.commandTarget().tickCycle().lastTick()) tick_ = *form1.commandTarget().tickCycle().lastTick();
}

Form2::~Form2() = default;

PictureSurface& Form2::picture(std::string_view name) const {
    // Linear search in table order; the first surface of that name is returned.
    return *std::find_if(pictures_.begin(), pictures_.end(), [&](const Shown& shown) { return shown.name == name; })
                ->surface;
}

void Form2::showInLanguage(form::Language language) {
    analysis_.setLanguage(language);
    setWindowTitle(qstr(form::in(language, form::FORM2.caption)));
    for (const form::ControlSpec& entry : form::FORM2.controls) {
        if (entry.kind == form::ControlKind::Label)
            findChild<QLabel*>(qstr(entry.name))->setText(qstr(form::in(language, entry.text)));
    }
    for (const form::AccessibleText& text : form::FORM2.accessibleTexts)
        picture(text.control).setAccessibleName(qstr(form::in(language, text.name)));
    // A full draw, since every text in the pictures changed language.
    draw(true);
}

void Form2::showTick(const model::TickData& tick) {
    // Kept even while hidden, so that showEvent can draw it later.
    tick_ = tick;
    draw(false);
}

void Form2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Everything is drawn, since ticks that came while the window was hidden drew nothing.
    draw(true);
}

void Form2::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Qt's default close only hides this window; the signal lets AnalysisTools record the choice.
    emit closedByReader();
}

// A hidden window draws nothing: the tick's budget is the main window's.
void Form2::draw(bool everything) {
    if (!tick_ || !isVisible()) return;
    const model::TickData& tick = *tick_;
    // Plain ticks pass false; a show, a language change or an applied presentation passes true.
    analysis_.draw(tick, [this](std::string_view name) -> model::Surface& { return picture(name); }, everything);
    // Only a description that changed is set again: each change is announced once.
    for (Shown& shown : pictures_) {
        const std::string& description = analysis_.description(shown.name, tick);
        if (description == shown.description) continue;
        shown.description = description;
        shown.surface->setAccessibleDescription(QString::fromStdString(description));
    }
}

AnalysisTools::AnalysisTools(Form1& form1) : QObject(&form1), form1_(form1) {
    // Form1's right-click menu lists its actions, this entry among them.
    form1_.setContextMenuPolicy(Qt::ActionsContextMenu);
    entry_ = new QAction(&form1_);
    entry_->setObjectName("analysis");
    entry_->setCheckable(true);
    entry_->setShortcut(Qt::Key_A);
    // The key works only while a window holding the action is active; show() later adds it to
    // Form2 too.
    entry_->setShortcutContext(Qt::WindowShortcut);
    connect(entry_, &QAction::triggered, this, &AnalysisTools::choose);
    form1_.addAction(entry_);
    name(form1_.language());
    connect(&form1_, &Form1::languageChanged, this, &AnalysisTools::name);
    followSession(*this, [this](const form::SessionState& state, unsigned parts) {
        if (parts & form::ANALYSIS_PART) show(state.analysisShown);
    });
}

void AnalysisTools::name(form::Language language) {
    entry_->setText(qstr(form::in(language, form::ANALYSIS_ENTRY)));
    // The tooltip is the entry's text followed by its shortcut, in the platform's spelling, in
    // brackets.
    entry_->setToolTip(entry_->text() + " (" + entry_->shortcut().toString(QKeySequence::NativeText) + ")");
}

void AnalysisTools::openAtStart() { show(session().state().analysisShown); }

bool AnalysisTools::isOpen() const { return form2_ && form2_->isVisible(); }

QPoint placeBeside(const QRect& windowFrame, const QSize& panelFrame, const QRect& screenArea) {
    // Top stays level with the window's frame, lowered no further than the screen's bottom allows,
    // and never above the screen's top; right()+1 is the first column past a QRect.
    const int top = std::max(screenArea.top(),
                             std::min(windowFrame.top(), screenArea.bottom() + 1 - panelFrame.height()));
    // Example: screen 1920x1080, window frame at x 100..899 and top 50, panel 400x300: top is 50,
    // and since 900+400 <= 1920 the panel goes to (900, 50).
    if (windowFrame.right() + 1 + panelFrame.width() <= screenArea.right() + 1)
        return QPoint(windowFrame.right() + 1, top);
    if (windowFrame.left() - panelFrame.width() >= screenArea.left())
        return QPoint(windowFrame.left() - panelFrame.width(), top);
    // With a window spanning 1000..1899 neither side fits a 400-wide panel, so it goes to x 1520.
    return QPoint(screenArea.right() + 1 - panelFrame.width(), top);
}

// The frame's decorations are not known before the first show: the inner
// size stands for it.
void AnalysisTools::placeBesideWindow() {
    if (const QScreen* screen = form1_.screen(); screen && form2_) {
        const QSize frame = form2_->isVisible() ? form2_->frameGeometry().size() : form2_->size();
        const QPoint place = placeBeside(form1_.frameGeometry(), frame, screen->availableGeometry());
        // Moves only when the place differs.
        if (form2_->frameGeometry().topLeft() != place) form2_->move(place);
    }
}

void AnalysisTools::setOpen(bool open) {
    // Held for this run only, unlike choose.
    session().showAnalysis(open, form::Hold::ThisRun);
    show(open);
}

void AnalysisTools::show(bool open) {
    // The window is made on its first opening, not before.
    if (open && !form2_) {
        form2_ = new Form2(form1_);
        placeBesideWindow();
        // Once shown, where a window manager placed it by its own rule, and
        // again once it has answered: its frame is known then.
        for (const int after : {0, WINDOW_MANAGER_ANSWER_MS})
            QTimer::singleShot(after, form2_, [this] { placeBesideWindow(); });
        // The window's A closes it again; its own close button is remembered too.
        form2_->addAction(entry_);
        connect(form2_, &Form2::closedByReader, this, [this] {
            // Quitting closes this window after the main one: no choice of the reader's.
            if (!form1_.isVisible()) return;
            session().showAnalysis(false);
            entry_->setChecked(false);
        });
    }
    // The entry's check follows the request even when no window exists yet.
    entry_->setChecked(open);
    // Closing never creates the window.
    if (!form2_) return;
    if (open) {
        form2_->show();
        form2_->raise();
    } else {
        form2_->hide();
    }
}

// Toggles against whether the window is visible, not against the entry's check.
void AnalysisTools::toggle() { choose(!isOpen()); }

// The reader's choice, kept; shown even where the session already held it,
// as after the window was closed by quitting.
void AnalysisTools::choose(bool open) {
    session().showAnalysis(open);
    show(open);
}

}  // namespace ui
