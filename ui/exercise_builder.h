// The teacher's dialog that makes an exercise link.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "form/exercise.h"
#include "form/setup.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ui {

// Readouts to hide and controls to lock ticked, the accepted error and
// whether values may be revealed; it shows the warning where a shown value
// gives a hidden one away, and makes the link, the snippet that embeds the
// page and the questions, to copy or save. The window's setting is the
// exercise's, as it stands when the builder is opened or changed.
class ExerciseBuilder : public QDialog {
    Q_OBJECT
public:
    ExerciseBuilder(QWidget& window, std::function<form::Setup()> currentSetup);

    form::Exercise exercise() const;
    form::Setup setup() const;
    QString link() const;
    QString embed() const;
    QString gift() const;
    QString xml() const;
    QString warning() const;

public slots:
    // Everything it makes, again from the ticks and the window's setting.
    void update();

private:
    void nameTexts();
    bool saveText(const QString& text, const QString& extension);

    std::function<form::Setup()> currentSetup_;
    std::array<QCheckBox*, form::READOUT_COUNT> hide_{};
    std::array<QCheckBox*, form::LOCKABLE_CONTROLS.size()> lock_{};
    QDoubleSpinBox* tolerance_ = nullptr;
    QCheckBox* reveal_ = nullptr;
    QLabel* warning_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* link_ = nullptr;
    QPlainTextEdit* embed_ = nullptr;
    QPlainTextEdit* gift_ = nullptr;
    QPlainTextEdit* xml_ = nullptr;
};

}  // namespace ui
