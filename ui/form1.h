// The program's window.
#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

#include "form/commands.h"
#include "form/language.h"
#include "model/tick_cycle.h"
#include "views/polarization_view.h"
#include "views/wave_view.h"

class QLineEdit;
class QSlider;
class QTimer;

namespace ui {

class PictureSurface;

// The program's only window: sliders, readout boxes, three drawing surfaces
// and the buttons, laid out by form::FORM1_CONTROLS. It reads the sliders,
// writes the readouts and forwards clicks to the form's commands; the tick
// cycle does everything else.
class Form1 : public QWidget, private form::CommandTarget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // What the buttons act on, for tools beside them.
    form::CommandTarget& commandTarget() { return *this; }
    form::Language language() const { return language_; }
    // The sliders as they stand.
    model::Settings readSettings() const;
    // The session's language, which the window follows: every text in it,
    // no number changed; the font stays the one chosen for the Italian
    // captions, which the others fit too. showInLanguage for this run only,
    // setLanguage remembers the choice for the next start.
    void showInLanguage(form::Language language);
    void setLanguage(form::Language language);
    // A held readout box is left to the exercise: the tick does not write it.
    void holdReadout(std::size_t readout, bool held);

signals:
    // After every text has changed to the language.
    void languageChanged(form::Language language);
    // After each tick, with what it handed to the window's views.
    void ticked(const model::TickData& tick);

public slots:
    void Timer1_Timer();
    // A frame of smooth motion: the moment `position` ticks after the start,
    // drawn as a tick draws it.
    void drawMoment(double position);
    // To the next language, remembered: what Ctrl+L does.
    void switchLanguage();

    void Command1_Click();   // CE-CM
    void Command2_Click();   // End
    void Command3_Click();   // Start
    void Command4_Click();   // CE
    void Command5_Click();   // POL. CIR. levogira
    void Command6_Click();   // POL.CIR. destrogira
    void Command7_Click();   // POL.LIN. elev.gener.
    void Command8_Click();   // Info...
    void Command9_Click();   // Conduttore
    void Command10_Click();  // Dielettrico Perf.
    void Command11_Click();  // POL. LIN. elev. nulla

private:
    void buildControls();
    void bindSlidersAndReadouts();
    void connectButtons();
    void tieCaptions();
    void applyTabOrder();
    // The control of that name; the program stops with the name when there
    // is none, since the window's tables and its controls then disagree.
    template <typename Control>
    Control* control(std::string_view name) const;
    void showReadouts(const model::Readouts& readouts);
    void describePictures();

    // What the commands act on.
    void setSliderPosition(std::string_view slider, int position) override;
    model::TickCycle& tickCycle() override { return *cycle_; }
    void showInformation() override;
    void endProgram() override;

    views::WaveView waveView_;
    views::PolarizationView polarizationView_;
    // In the order of model::SLIDERS and form::READOUT_BOXES, looked up once.
    std::vector<QSlider*> sliders_;
    std::vector<QLineEdit*> readoutBoxes_;
    std::vector<bool> heldReadouts_;
    PictureSurface* wavePicture_ = nullptr;
    PictureSurface* polarizationPicture_ = nullptr;
    std::unique_ptr<model::Surface> timeReadout_;
    std::unique_ptr<model::TickCycle> cycle_;
    QTimer* timer_ = nullptr;
    void showTexts(form::Language language);

    form::Language language_ = form::Language::Italian;
};

}  // namespace ui
