// Answer boxes, locks and the builder's entry on the desktop window.
#include "ui/exercise_tools.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QToolTip>

#include <cstdio>

#include "form/accessibility.h"
#include "form/exercise_builder.h"
#include "form/layout.h"
#include "ui/exercise_builder.h"
#include "ui/form1.h"
#include "ui/session.h"
#include "ui/text.h"

namespace ui {

namespace {

// The language is read from the session on every call, so texts built afterwards follow a language
// switch without being told of it.
form::Language language() { return session().state().language; }

QString exerciseText(form::ExerciseText id) { return qstr(form::exerciseText(id, language())); }

QColor qcolour(model::Rgb colour) { return {colour.red, colour.green, colour.blue}; }

const QKeySequence REVEAL_KEYS(Qt::CTRL | Qt::Key_R);

// Maps a box's object name to its row in READOUT_BOXES, the same index used by hidden, answers_,
// ownText_ and the window's readout lists; check and reveal reject any result not below
// READOUT_COUNT.
std::size_t indexOf(std::string_view box) {
    const auto row = form::findRow(form::READOUT_BOXES, box, &form::ReadoutBox::box);
    return static_cast<std::size_t>(row - form::READOUT_BOXES.begin());
}

}  // namespace

// Each readout box gets its two actions as children, so showBox and nameTexts can find them on the
// box by object name; they are only added to the box's menu while it asks.
ExerciseTools::ExerciseTools(Form1& form) : QObject(&form), form_(form) {
    for (std::size_t i = 0; i < form::READOUT_COUNT; ++i) {
        QLineEdit* answer = box(i);
        // The actions live on the box; they are offered while it asks.
        auto* check = new QAction(answer);
        check->setObjectName(qstr(form::EXERCISE_TEXTS[std::size_t(form::ExerciseText::Check)].code));
        connect(check, &QAction::triggered, this, [this, i] { this->check(form::READOUT_BOXES[i].box); });
        auto* show = new QAction(answer);
        show->setObjectName(qstr(form::EXERCISE_TEXTS[std::size_t(form::ExerciseText::Reveal)].code));
        show->setShortcut(REVEAL_KEYS);
        // WidgetShortcut keeps Ctrl+R tied to the focused box, so each box's reveal action answers
        // only for itself and the boxes' shortcuts never clash.
        show->setShortcutContext(Qt::WidgetShortcut);
        connect(show, &QAction::triggered, this, [this, i] { reveal(form::READOUT_BOXES[i].box); });
        // Enter checks only a hidden box; for a box that is not hidden check would return
        // NotANumber anyway, but this way nothing is said.
        connect(answer, &QLineEdit::returnPressed, this, [this, i] {
            if (exercise_.hidden[i]) this->check(form::READOUT_BOXES[i].box);
        });
    }
    // The builder entry is added to the window with WindowShortcut context, so Ctrl+Shift+E opens
    // the builder wherever the focus is in the window.
    builderEntry_ = new QAction(&form_);
    builderEntry_->setObjectName(qstr(form::builderCode(form::BuilderText::Entry)));
    builderEntry_->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
    builderEntry_->setShortcutContext(Qt::WindowShortcut);
    connect(builderEntry_, &QAction::triggered, this, [this] { openBuilder(); });
    form_.addAction(builderEntry_);

    // A change to the session's exercise replaces the whole exercise and clears every answer
    // through apply; other session changes are ignored here.
    followSession(*this, [this](const form::SessionState& state, unsigned parts) {
        if (parts & form::EXERCISE_PART) apply(state.exercise);
    });
    // After the window has written its own texts in the new language.
    connect(&form_, &Form1::languageChanged, this, [this] { nameTexts(); });
    // The session's exercise is applied once at start, since followSession reports only later
    // changes.
    apply(session().state().exercise);
}

QLineEdit* ExerciseTools::box(std::size_t readout) const {
    return form_.findChild<QLineEdit*>(qstr(form::READOUT_BOXES[readout].box));
}

// at() throws std::out_of_range for a name indexOf does not map into the table.
const form::AnswerBox& ExerciseTools::answer(std::string_view box) const { return answers_.at(indexOf(box)); }

// A new exercise starts every box over: answers_ is reset to unanswered before the boxes are
// redrawn, so a box answered under the old exercise asks again if it is still hidden.
void ExerciseTools::apply(const form::Exercise& exercise) {
    exercise_ = exercise;
    answers_ = {};
    for (std::size_t i = 0; i < form::READOUT_COUNT; ++i) showBox(i);
    nameTexts();
}

// A box asks while hidden and unanswered; otherwise the tick writes it.
void ExerciseTools::showBox(std::size_t readout) {
    QLineEdit* answer = box(readout);
    const bool hidden = exercise_.hidden[readout];
    // The box's read-only flag still holds the previous state, so it is read before setReadOnly
    // changes it.
    const bool asking = hidden && answers_[readout].shown == form::AnswerShown::Question;
    const bool wasAsking = !answer->isReadOnly();
    auto* check = answer->findChild<QAction*>("check");
    auto* show = answer->findChild<QAction*>("reveal");
    form_.holdReadout(readout, asking);
    answer->setReadOnly(!asking);
    answer->setPlaceholderText(asking ? QStringLiteral("?") : QString());
    // A box that starts asking loses the value the tick wrote, so the "?" placeholder shows; one
    // that stops asking gets its value now, because the tick skips a box whose text is unchanged
    // and would otherwise leave the typed answer until the value moves.
    if (asking && !wasAsking) answer->clear();
    if (!asking && wasAsking) showValue(readout);
    // Both actions are removed and then added back as needed, so the menu never holds them twice
    // and holds reveal only where the exercise allows it.
    answer->removeAction(check);
    answer->removeAction(show);
    if (asking) {
        answer->addAction(check);
        if (exercise_.reveal) answer->addAction(show);
    }
    answer->setContextMenuPolicy(asking ? Qt::ActionsContextMenu : Qt::DefaultContextMenu);
    // Only an answered or revealed box takes a colour of its own; the
    // window's looks are given back as they were.
    QPalette palette = answer->palette();
    // The first time a box is coloured its colour is saved; leaving the coloured state restores it
    // and empties the slot, so a box answered correctly, then asked again by a new exercise, gets
    // back its own text colour.
    std::optional<QColor>& own = ownText_[readout];
    if (!hidden || asking) {
        if (!own) return;
        palette.setColor(QPalette::Text, *own);
        own.reset();
    } else {
        if (!own) own = palette.color(QPalette::Text);
        palette.setColor(QPalette::Text, answers_[readout].shown == form::AnswerShown::Correct
                                             ? qcolour(form::CORRECT_COLOUR)
                                             : qcolour(form::REVEALED_COLOUR));
    }
    answer->setPalette(palette);
}

// The box's value now, as the next tick will write it.
void ExerciseTools::showValue(std::size_t readout) {
    // The value is made as the tick makes it, from the current sliders and the locale's decimal
    // point, so it matches what the next tick writes.
    const model::WaveInputs inputs = model::scale(form_.readSettings());
    const model::Readouts readouts =
        model::makeReadouts(inputs, model::computeQuantities(inputs), QLocale().decimalPoint().toStdString());
    QLineEdit* answer = box(readout);
    answer->setText(QString::fromStdString(readouts.*form::READOUT_BOXES[readout].text));
    answer->setCursorPosition(0);
}

// The entries' words, the boxes' and controls' descriptions, in the session's language.
void ExerciseTools::nameTexts() {
    // The tooltip shows the entry's words followed by its shortcut in the platform's own notation,
    // such as "(Ctrl+Shift+E)".
    builderEntry_->setText(qstr(form::builderText(form::BuilderText::Entry, language())));
    builderEntry_->setToolTip(builderEntry_->text() + " (" + builderEntry_->shortcut().toString(QKeySequence::NativeText) +
                              ")");
    for (std::size_t i = 0; i < form::READOUT_COUNT; ++i) {
        QLineEdit* answer = box(i);
        const std::string_view name = form::READOUT_BOXES[i].box;
        answer->findChild<QAction*>("check")->setText(exerciseText(form::ExerciseText::Check) + " (" +
                                                      QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText) +
                                                      ")");
        auto* show = answer->findChild<QAction*>("reveal");
        show->setText(exerciseText(form::ExerciseText::Reveal) + " (" + REVEAL_KEYS.toString(QKeySequence::NativeText) +
                      ")");
        const form::AnswerShown shown = answers_[i].shown;
        QString description = qstr(form::exerciseDescription(name, exercise_, language()));
        QString tip;
        // An asking box's tooltip names it hidden and lists its actions with their keys; an
        // answered or revealed one keeps its usual description with "Correct" or "Revealed" added
        // after a semicolon.
        if (exercise_.hidden[i] && shown == form::AnswerShown::Question) {
            tip = exerciseText(form::ExerciseText::Hidden) + ": " + answer->findChild<QAction*>("check")->text();
            if (exercise_.reveal) tip += ", " + show->text();
        } else if (exercise_.hidden[i]) {
            const QString how = shown == form::AnswerShown::Correct ? exerciseText(form::ExerciseText::Correct)
                                                                    : exerciseText(form::ExerciseText::Revealed);
            description = qstr(form::accessibleTextOf(name, language()).description) + "; " + how;
            tip = how;
        }
        answer->setAccessibleDescription(description);
        answer->setToolTip(tip);
    }
    // Locked controls' descriptions are written here too, because the window rewrites every
    // control's description when the language changes.
    showLocks();
}

void ExerciseTools::showLocks() {
    const auto lock = [this](QWidget* control, std::string_view name) {
        // A control that is not locked is enabled again and gets back its usual description, so
        // lifting a lock undoes it.
        const bool locked = form::lockedInExercise(exercise_, name);
        control->setEnabled(!locked);
        control->setAccessibleDescription(locked ? qstr(form::exerciseDescription(name, exercise_, language()))
                                                 : qstr(form::accessibleTextOf(name, language()).description));
    };
    for (const model::SliderSpec& slider : model::SLIDERS)
        lock(form_.findChild<QSlider*>(qstr(slider.name)), slider.name);
    for (const form::ButtonCommand& button : form::BUTTON_COMMANDS)
        lock(form_.findChild<QPushButton*>(qstr(button.button)), button.button);
}

// The answer box's state in answers_ is updated by checkAnswerBox; the order after it matters,
// because say appends the message to the description nameTexts has just written.
form::Verdict ExerciseTools::check(std::string_view name) {
    const std::size_t readout = indexOf(name);
    if (readout >= form::READOUT_COUNT || !exercise_.hidden[readout]) return form::Verdict::NotANumber;
    const form::AnswerStep step =
        form::checkAnswerBox(answers_[readout], box(readout)->text().toStdString(),
                             static_cast<form::Readout>(readout), form_.readSettings(), exercise_, language());
    showBox(readout);
    nameTexts();
    say(readout, qstr(step.said));
    return step.verdict;
}

bool ExerciseTools::reveal(std::string_view name) {
    const std::size_t readout = indexOf(name);
    if (readout >= form::READOUT_COUNT || !exercise_.hidden[readout]) return false;
    // revealAnswerBox decides, from the box's state and the exercise, whether a reveal is allowed;
    // when it refuses nothing is redrawn or said.
    if (!form::revealAnswerBox(answers_[readout], exercise_)) return false;
    showBox(readout);
    nameTexts();
    say(readout, exerciseText(form::ExerciseText::Revealed));
    return true;
}

// On standard error, in a tooltip under the box, and in its description for a screen reader.
void ExerciseTools::say(std::size_t readout, const QString& message) {
    lastMessage_ = message;
    std::fprintf(stderr, "varnelo: %s\n", message.toUtf8().constData());
    QLineEdit* answer = box(readout);
    // The message is appended to the box's current description, so a screen reader hears it after
    // the description nameTexts wrote.
    answer->setAccessibleDescription(answer->accessibleDescription() + ". " + message);
    // The tooltip is placed at the box's lower left corner, in global coordinates, and only while
    // the box is visible.
    if (answer->isVisible()) QToolTip::showText(answer->mapToGlobal(QPoint(0, answer->height())), message, answer);
}

ExerciseBuilder& ExerciseTools::openBuilder() {
    // The link is made of the window's setting as it stands.
    if (builder_ == nullptr)
        builder_ = new ExerciseBuilder(form_, [this] {
            const form::SessionState& state = session().state();
            return form::currentSetup(form_.readSettings(), form_.commandTarget().tickCycle(), state.paused, state.speed,
                                      state.exercise);
        });
    builder_->show();
    builder_->raise();
    builder_->activateWindow();
    return *builder_;
}

}  // namespace ui
