// The window's font choice.
#pragma once

#include <vector>

#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

namespace ui {

// A caption of the window and the room its control leaves for it, in pixels.
struct Caption {
    QString text;
    QSize room;
    bool wraps;  // may take several lines; otherwise it must fit on one
};

// The captions of every label and button inside the window.
std::vector<Caption> captionsOf(const QWidget& window);

// Whether every caption fits its room in the font.
bool captionsFit(const QFont& font, const std::vector<Caption>& captions);

// The platform's font when every caption fits in it; otherwise a narrow face
// metric-compatible with the classic dialog fonts, at the largest pixel size
// up to 8 pt at dpiY where every caption fits, or at 6 pixels when none does.
QFont chooseFont(const QFont& platform, std::vector<Caption> captions, int dpiY);

// chooseFont for the window's captions, its platform's font and screen.
QFont windowFont(const QWidget& window);

}  // namespace ui
