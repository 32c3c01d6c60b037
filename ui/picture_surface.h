// A picture of the window as a drawing surface.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "form/clip.h"
#include "form/layout.h"
#include "form/profile.h"
#include "model/surface.h"

class QPainter;

namespace ui {

// A drawing surface of the window: a sunken box two pixels wide whose inside
// is the model's twips area (15 twips a logical pixel at zoom 1, origin
// inside the border). Drawing goes to a backing image at the screen's pixel
// ratio during the tick; paintEvent only copies it to the screen. Where a
// pixel of zoom 1 covers more than one device pixel (the screen's ratio times
// the zoom), or the profile asks for thicker strokes, a line is a solid band
// that many device pixels wide, written straight into the backing image's
// pixels: the same lines as at zoom 1, drawn at the size shown.
class PictureSurface : public QWidget, public model::Surface {
    Q_OBJECT
public:
    explicit PictureSurface(QColor background, QWidget* parent = nullptr);
    ~PictureSurface() override;

    void clear() override;
    void line(double x0, double y0, double x1, double y1, model::Rgb colour) override;
    void polyline(std::span<const model::Point> points, model::Rgb colour) override;
    void print(std::string_view text) override;
    void text(double x, double y, std::string_view text, model::Rgb colour, model::TextAnchor anchor) override;
    bool keepBackground() override;
    void forgetBackground() override;

    // What has been drawn so far, at device pixels.
    const QImage& image() const;

    // Lines and texts `zoom` times their size at zoom 1, in the profile's
    // colours; what was drawn is cleared.
    void setPresentation(double zoom, form::Profile profile);

    // Lines drawn by the band at every ratio, ratio 1 included, instead of by
    // Qt's one-pixel pen there: for pictures that have no earlier pictures
    // to match pixel for pixel, and redraw hundreds of lines at every tick.
    void drawBandsAtEveryRatio() { bandsAtEveryRatio_ = true; }

    static constexpr int BORDER = form::PICTURE_BORDER;  // logical pixels on each side

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Pen;
    struct Reach;
    std::optional<Pen> penFor(model::Rgb colour);
    void drawSegment(const Pen& pen, form::Segment segment, Reach& reach);
    void touch(const Pen& pen, const Reach& reach);
    void forgetLit();
    QSize drawableSize() const;
    void matchBackingToScreen() const;
    QPainter& painter();
    void finishPainting() const;
    void repaintLater();

    QColor classicBackground_;
    QColor background_;
    double zoom_ = 1;
    form::Profile profile_ = form::Profile::Classic;
    // Follows the widget's size and pixel ratio whenever it is used, which
    // may be before any resize event reaches a hidden widget.
    mutable QImage backing_;
    // What a clear leaves, when a background is kept: at the backing's size and ratio.
    mutable QImage kept_;
    // The backing's device pixels drawn on since it last equalled kept_, so
    // that a clear copies back only those; all of them after any text.
    QRect touched_;
    bool touchedAll_ = true;
    // Each device pixel a band lit since then (a row times the stride plus
    // the column), while a background is kept and they are not too many;
    // whether Qt's pen drew too, which lit_ does not note.
    std::vector<qsizetype> lit_;
    bool litTooMany_ = false;
    bool painted_ = false;
    mutable QSize backingSize_;  // logical pixels the backing was made for
    mutable double backingRatio_ = 0;
    double textTop_ = 0;  // logical pixels from the inner top edge
    // Kept open between calls: a tick draws hundreds of lines, and opening a
    // painter for each would cost more than drawing them.
    mutable std::unique_ptr<QPainter> painter_;
    std::optional<QRgb> penColour_;  // the painter's pen, if it is a line's
    bool repaintAsked_ = false;
    bool bandsAtEveryRatio_ = false;
};

}  // namespace ui
