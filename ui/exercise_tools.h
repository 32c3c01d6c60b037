// An exercise on the desktop window: hidden readouts become answer boxes,
// locked controls stop answering, and the builder makes the link.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "form/exercise.h"
#include "form/setup.h"

class QAction;
class QLineEdit;

namespace ui {

class Form1;
class ExerciseBuilder;

// Follows the session's exercise over the window. A hidden box shows "?" and
// takes an answer: Enter or its "Verifica" entry checks it, "Mostra" (where
// the exercise allows) shows the value. The window's own controls keep their
// places; a locked slider, and a button that would move one, is disabled.
class ExerciseTools : public QObject {
    Q_OBJECT
public:
    explicit ExerciseTools(Form1& form);

    // Checks what the named hidden box holds, or reveals its value; what is
    // said is also lastMessage(). A box that is not hidden gives NotANumber
    // and false.
    form::Verdict check(std::string_view box);
    bool reveal(std::string_view box);
    QString lastMessage() const { return lastMessage_; }
    const form::AnswerBox& answer(std::string_view box) const;
    QAction* builderEntry() const { return builderEntry_; }
    // Opens the builder, or brings it forward; it lives with the window.
    ExerciseBuilder& openBuilder();

private:
    void apply(const form::Exercise& exercise);
    void showLocks();
    void showBox(std::size_t readout);
    void showValue(std::size_t readout);
    void nameTexts();
    QLineEdit* box(std::size_t readout) const;
    void say(std::size_t readout, const QString& message);

    Form1& form_;
    form::Exercise exercise_;
    std::array<form::AnswerBox, form::READOUT_COUNT> answers_{};
    // The text colour a box had before it showed an answer.
    std::array<std::optional<QColor>, form::READOUT_COUNT> ownText_{};
    QAction* builderEntry_ = nullptr;
    ExerciseBuilder* builder_ = nullptr;
    QString lastMessage_;
};

}  // namespace ui
