// The zoom, full screen and projector profile on the window's keys and menu.
#pragma once

#include <QObject>

#include "form/language.h"

class QAction;

namespace ui {

class Form1;
class PresentedWindow;

// Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the window in steps and back to its
// own size, up to the largest that fits the screen; F11 shows it full screen
// and back, beside the analysis window when that is open; a menu entry switches the
// projector profile; zoom and profile are remembered. Entries follow the
// window's language; the pictures are drawn again at once at a new size.
class PresentationTools : public QObject {
    Q_OBJECT
public:
    explicit PresentationTools(Form1& form);

    PresentedWindow& presented() const { return *presented_; }
    // The entry of that name: zoomIn, zoomOut, zoomReset, fullScreen, projector.
    QAction* action(const char* name) const;

public slots:
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void toggleFullScreen();
    void toggleProjector();
    void setLanguage(form::Language language);
    void arrange();

private:
    QAction* addEntry(const char* name, const QList<QKeySequence>& keys, void (PresentationTools::*slot)());
    void drawAgain();

    Form1& form_;
    PresentedWindow* presented_ = nullptr;
};

}  // namespace ui
