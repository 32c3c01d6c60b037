// The analysis window beside the program's window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "form/analysis_window.h"
#include "form/language.h"
#include "model/tick_cycle.h"

class QAction;
class QPoint;
class QRect;
class QSize;

namespace ui {

// Where the analysis window goes when it first opens: right of the window's
// frame, else left of it, top edges level, kept inside the screen's free
// area; where neither side has room, at the screen's right edge rather than
// wherever a window manager, or none, would put it.
QPoint placeBeside(const QRect& windowFrame, const QSize& panelFrame, const QRect& screenArea);

class Form1;
class PictureSurface;
class PresentedWindow;

// "Analisi": the field against depth, alpha and beta against frequency, the
// medium's regime and the boundary, laid out by form::FORM2_CONTROLS and
// drawn by form::AnalysisWindow. It draws what each tick
// of Form1 hands to Form1's views, in Form1's language, zoom and colours; its
// pictures say their figures to a screen reader. A window of its own, owned by
// Form1: closing it only hides it, and it goes when Form1 goes.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(Form1& form1);
    ~Form2() override;

    void showInLanguage(form::Language language);
    PresentedWindow& presented() const { return *presented_; }
    // Draws the tick now when shown, otherwise keeps it for when it is shown.
    void showTick(const model::TickData& tick);

signals:
    // Its own close button, or the system's close, was used.
    void closedByReader();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void draw(bool everything);
    PictureSurface& picture(std::string_view name) const;

    form::AnalysisWindow analysis_;
    // The pictures by name, and the description each was last given, so
    // that a tick neither searches the children nor converts unchanged text.
    struct Shown {
        std::string_view name;
        PictureSurface* surface;
        std::string description;
    };
    std::vector<Shown> pictures_;
    std::optional<model::TickData> tick_;
    PresentedWindow* presented_ = nullptr;
};

// The key A and a menu entry of Form1 that open and close the analysis window,
// which follows the session's choice, remembered for the next start like the
// language.
class AnalysisTools : public QObject {
    Q_OBJECT
public:
    explicit AnalysisTools(Form1& form1);

    // Opens the window at a start when the session shows it: asked on the
    // command line, or open when the program last closed it.
    void openAtStart();
    bool isOpen() const;
    Form2* window() const { return form2_; }
    QAction* entry() const { return entry_; }

public slots:
    // For this run; toggle keeps the choice for the next start.
    void setOpen(bool open);
    void toggle();

private:
    void show(bool open);
    void choose(bool open);
    void placeBesideWindow();
    void name(form::Language language);
    Form1& form1_;
    QPointer<Form2> form2_;
    QAction* entry_ = nullptr;
};

}  // namespace ui
