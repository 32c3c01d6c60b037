// The exercise builder's dialog.
#include "ui/exercise_builder.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <cmath>
#include <utility>
#include <vector>

#include "form/accessibility.h"
#include "form/exercise_builder.h"
#include "form/layout.h"
#include "form/quiz.h"
#include "ui/session.h"
#include "ui/text.h"

namespace ui {

namespace {

// The language is read from the session on each call, so texts built later follow a change of
// language.
form::Language language() { return session().state().language; }

QString said(form::BuilderText id) { return qstr(form::builderText(id, language())); }

// Language-independent codes used as object names. nameTexts finds widgets by these names, so the
// names set in the constructor must match the ones it looks up.
QString code(form::BuilderText id) { return qstr(form::builderCode(id)); }

// What the teacher ticks: the box's caption and its unit.
QString readoutCaption(const form::ExerciseReadout& row) {
    QString caption = qstr(form::accessibleTextOf(row.box, language()).name);
    const std::string_view unit = form::unitText(row.readout, language());
    if (!unit.empty()) caption += " (" + qstr(unit).trimmed() + ")";
    return caption + " \u2013 " + qstr(row.box);
}

// When a control has no spoken name, the form's own text for it is used as the caption instead.
QString controlCaption(std::string_view control) {
    const form::SpokenText spoken = form::accessibleTextOf(control, language());
    const std::string_view caption = spoken.name.empty() ? form::textOf(language(), control) : spoken.name;
    return qstr(caption) + " \u2013 " + qstr(control);
}

// Gives a read-only text area that wraps at its own width and carries the given object name.
QPlainTextEdit* readOnlyText(QWidget* parent, const QString& name) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(name);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return text;
}

}  // namespace

// The setup callback is kept and called on every update, so the links and quizzes always start
// from the window's present settings, with only the exercise part replaced.
ExerciseBuilder::ExerciseBuilder(QWidget& window, std::function<form::Setup()> currentSetup)
    : QDialog(&window), currentSetup_(std::move(currentSetup)) {
    setObjectName(code(form::BuilderText::Title));
    auto* grid = new QGridLayout(this);

    auto* hidden = new QGroupBox(this);
    hidden->setObjectName(code(form::BuilderText::Hide));
    auto* hiddenGrid = new QGridLayout(hidden);
    // Readout boxes fill columns of 11 rows: index i goes to row i % 11 and column i / 11, so
    // index 23 lands in row 1 of column 2.
    for (std::size_t i = 0; i < form::READOUT_COUNT; ++i) {
        hide_[i] = new QCheckBox(hidden);
        hide_[i]->setObjectName("hide_" + qstr(form::EXERCISE_READOUTS[i].alias));
        hiddenGrid->addWidget(hide_[i], static_cast<int>(i % 11), static_cast<int>(i / 11));
        connect(hide_[i], &QCheckBox::toggled, this, &ExerciseBuilder::update);
    }
    auto* locked = new QGroupBox(this);
    locked->setObjectName(code(form::BuilderText::Lock));
    auto* lockedGrid = new QGridLayout(locked);
    // Lockable controls fill columns of 10 rows in the same way, so index 12 lands in row 2 of
    // column 1.
    for (std::size_t i = 0; i < form::LOCKABLE_CONTROLS.size(); ++i) {
        lock_[i] = new QCheckBox(locked);
        lock_[i]->setObjectName("lock_" + qstr(form::LOCKABLE_CONTROLS[i]));
        lockedGrid->addWidget(lock_[i], static_cast<int>(i % 10), static_cast<int>(i / 10));
        connect(lock_[i], &QCheckBox::toggled, this, &ExerciseBuilder::update);
    }
    grid->addWidget(hidden, 0, 0, 1, 2);
    grid->addWidget(locked, 0, 2, 1, 2);

    tolerance_ = new QDoubleSpinBox(this);
    tolerance_->setObjectName(code(form::BuilderText::Tolerance));
    tolerance_->setDecimals(2);
    // The spin box shows the tolerance bounds divided by 100. exercise() multiplies back and
    // rounds, so a shown 2.50 is stored as 250.
    tolerance_->setRange(form::SMALLEST_TOLERANCE / 100.0, form::LARGEST_TOLERANCE / 100.0);
    tolerance_->setSingleStep(0.5);
    connect(tolerance_, &QDoubleSpinBox::valueChanged, this, &ExerciseBuilder::update);
    reveal_ = new QCheckBox(this);
    reveal_->setObjectName(code(form::BuilderText::Reveal));
    connect(reveal_, &QCheckBox::toggled, this, &ExerciseBuilder::update);
    warning_ = new QLabel(this);
    warning_->setObjectName(code(form::BuilderText::NoWarning));
    warning_->setWordWrap(true);
    // Starts from the page address remembered earlier, or empty if none was. A trimmed copy is
    // stored again each time editing finishes.
    address_ = new QLineEdit(qstr(settingsPort().recalled(form::PAGE_ADDRESS_KEY).value_or(std::string())), this);
    address_->setObjectName(code(form::BuilderText::PageAddress));
    address_->setPlaceholderText(qstr(form::PAGE_ADDRESS_EXAMPLE));
    connect(address_, &QLineEdit::textChanged, this, &ExerciseBuilder::update);
    connect(address_, &QLineEdit::editingFinished, this, [this] {
        settingsPort().remember(form::PAGE_ADDRESS_KEY, address_->text().trimmed().toStdString());
    });
    link_ = new QLineEdit(this);
    link_->setObjectName(code(form::BuilderText::Link));
    link_->setReadOnly(true);
    embed_ = readOnlyText(this, code(form::BuilderText::Embed));
    gift_ = readOnlyText(this, code(form::BuilderText::Gift));
    xml_ = readOnlyText(this, code(form::BuilderText::Xml));

    // Each field under its label, with its buttons beside.
    int row = 1;
    // Puts the label in column 0 with the field as its buddy, and spreads the field over columns 1
    // and 2. Buttons go in column 3 only when there are any. Each button's object name is the
    // action's code followed by the field's code, which is how nameTexts finds it.
    const auto field = [&](form::BuilderText id, QWidget* widget, std::vector<std::pair<form::BuilderText, std::function<void()>>> buttons) {
        auto* label = new QLabel(this);
        label->setObjectName(code(id) + "Label");
        label->setBuddy(widget);
        grid->addWidget(label, row, 0);
        grid->addWidget(widget, row, 1, 1, 2);
        int column = 3;
        auto* box = new QWidget(this);
        auto* buttonsRow = new QHBoxLayout(box);
        buttonsRow->setContentsMargins(0, 0, 0, 0);
        for (const auto& [action, run] : buttons) {
            auto* button = new QPushButton(box);
            button->setObjectName(code(action) + code(id));
            connect(button, &QPushButton::clicked, this, run);
            buttonsRow->addWidget(button);
        }
        if (!buttons.empty()) grid->addWidget(box, row, column);
        ++row;
    };
    // Any widget that is not a QLineEdit is treated as a QPlainTextEdit; every field given a copy
    // button here is one of the two.
    const auto copy = [](QWidget* from) {
        return [from] {
            if (auto* line = qobject_cast<QLineEdit*>(from)) QGuiApplication::clipboard()->setText(line->text());
            else QGuiApplication::clipboard()->setText(static_cast<QPlainTextEdit*>(from)->toPlainText());
        };
    };
    field(form::BuilderText::Tolerance, tolerance_, {});
    field(form::BuilderText::Reveal, reveal_, {});
    // The warning takes a whole row of its own across all four columns, between the Reveal row and
    // the page address.
    grid->addWidget(warning_, row++, 0, 1, 4);
    field(form::BuilderText::PageAddress, address_, {});
    field(form::BuilderText::Link, link_, {{form::BuilderText::Copy, copy(link_)}});
    field(form::BuilderText::Embed, embed_, {{form::BuilderText::Copy, copy(embed_)}});
    field(form::BuilderText::Gift, gift_,
          {{form::BuilderText::Copy, copy(gift_)}, {form::BuilderText::Save, [this] { saveText(gift(), "txt"); }}});
    field(form::BuilderText::Xml, xml_,
          {{form::BuilderText::Copy, copy(xml_)}, {form::BuilderText::Save, [this] { saveText(xml(), "xml"); }}});

    // It starts from the exercise the window runs.
    const form::Exercise& running = session().state().exercise;
    // Signals are blocked while the running exercise is loaded, so no setChecked or setValue calls
    // update on a half-filled dialog. nameTexts, at the end of the constructor, runs update once
    // everything is in place.
    const QSignalBlocker blockTolerance(tolerance_);
    for (std::size_t i = 0; i < hide_.size(); ++i) {
        const QSignalBlocker block(hide_[i]);
        hide_[i]->setChecked(running.hidden[i]);
    }
    for (std::size_t i = 0; i < lock_.size(); ++i) {
        const QSignalBlocker block(lock_[i]);
        lock_[i]->setChecked(running.locked[i]);
    }
    tolerance_->setValue(form::tolerancePercent(running));
    {
        const QSignalBlocker block(reveal_);
        reveal_->setChecked(running.reveal);
    }
    // After a session change, the texts are named again only when that change needs the texts
    // redrawn.
    followSession(*this, [this](const form::SessionState&, unsigned parts) {
        if (form::redrawAfter(parts).texts) nameTexts();
    });
    nameTexts();
}

// Names every caption, label, button and accessible name in the current language. It ends with
// update because the embed snippet, the quizzes and the warnings depend on the language too.
void ExerciseBuilder::nameTexts() {
    setWindowTitle(said(form::BuilderText::Title));
    findChild<QGroupBox*>(code(form::BuilderText::Hide))->setTitle(said(form::BuilderText::Hide));
    findChild<QGroupBox*>(code(form::BuilderText::Lock))->setTitle(said(form::BuilderText::Lock));
    for (std::size_t i = 0; i < hide_.size(); ++i) hide_[i]->setText(readoutCaption(form::EXERCISE_READOUTS[i]));
    for (std::size_t i = 0; i < lock_.size(); ++i) lock_[i]->setText(controlCaption(form::LOCKABLE_CONTROLS[i]));
    for (const form::BuilderText id : {form::BuilderText::Tolerance, form::BuilderText::Reveal,
                                       form::BuilderText::PageAddress, form::BuilderText::Link,
                                       form::BuilderText::Embed, form::BuilderText::Gift, form::BuilderText::Xml}) {
        findChild<QLabel*>(code(id) + "Label")->setText(said(id));
        findChild<QWidget*>(code(id))->setAccessibleName(said(id));
        for (const form::BuilderText action : {form::BuilderText::Copy, form::BuilderText::Save}) {
            // Only fields built with that action have the button; for the others findChild returns
            // nullptr and the action is skipped.
            if (auto* button = findChild<QPushButton*>(code(action) + code(id))) {
                button->setText(said(action));
                button->setAccessibleName(said(action) + ": " + said(id));
            }
        }
    }
    update();
}

// Reads the exercise straight from the check boxes and the spin box. The tolerance is scaled by
// 100 and rounded to the nearest integer.
form::Exercise ExerciseBuilder::exercise() const {
    form::Exercise exercise;
    for (std::size_t i = 0; i < hide_.size(); ++i) exercise.hidden[i] = hide_[i]->isChecked();
    for (std::size_t i = 0; i < lock_.size(); ++i) exercise.locked[i] = lock_[i]->isChecked();
    exercise.tolerance = static_cast<int>(std::lround(tolerance_->value() * 100));
    exercise.reveal = reveal_->isChecked();
    return exercise;
}

form::Setup ExerciseBuilder::setup() const {
    form::Setup setup = currentSetup_();
    setup.exercise = exercise();
    return setup;
}

QString ExerciseBuilder::link() const { return link_->text(); }
QString ExerciseBuilder::embed() const { return embed_->toPlainText(); }
QString ExerciseBuilder::gift() const { return gift_->toPlainText(); }
QString ExerciseBuilder::xml() const { return xml_->toPlainText(); }
QString ExerciseBuilder::warning() const { return warning_->text(); }

// Rebuilds every output from the current setup and the trimmed address. The link is made first
// because the embed snippet is built from it, and the quizzes write numbers with the locale's
// decimal separator.
void ExerciseBuilder::update() {
    const form::Setup made = setup();
    const std::string address = address_->text().trimmed().toStdString();
    const std::string separator = QLocale().decimalPoint().toStdString();
    const std::string link = form::quizLink(made, address);
    link_->setText(qstr(link));
    // Moving the cursor to 0 keeps the start of a long link in view.
    link_->setCursorPosition(0);
    embed_->setPlainText(qstr(form::embedSnippet(link, language())));
    gift_->setPlainText(qstr(form::giftQuiz(made, address, language(), separator)));
    xml_->setPlainText(qstr(form::xmlQuiz(made, address, language(), separator)));
    QStringList warnings;
    for (const form::GivenAway& found :
         form::givenAway(made.exercise.hidden, made.settings, form::tolerancePercent(made.exercise)))
        warnings << qstr(form::giveAwayWarning(found, language()));
    // With no give-away found it shows the NoWarning text; otherwise it shows one warning per
    // line.
    warning_->setText(warnings.isEmpty() ? said(form::BuilderText::NoWarning) : warnings.join('\n'));
}

// Offers varnelo-quiz with the given extension in the Documents folder, and returns false if the
// dialog is cancelled. It writes the text as UTF-8 over any existing file, and returns true only
// when every byte was written and flushed.
bool ExerciseBuilder::saveText(const QString& text, const QString& extension) {
    const QString path = QFileDialog::getSaveFileName(
        this, said(form::BuilderText::Save),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("varnelo-quiz." + extension),
        extension.toUpper() + " (*." + extension + ")");
    if (path.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace ui
