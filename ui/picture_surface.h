#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "model/surface.h"

namespace ui {

// A drawing surface of the window: a sunken box two pixels wide whose inside
// is the model's twips area (15 twips a logical pixel, origin inside the
// border). Drawing goes to a backing image at the screen's pixel ratio during
// the tick; paintEvent only copies it to the screen.
class PictureSurface : public QWidget, public model::Surface {
    Q_OBJECT
public:
    explicit PictureSurface(QColor background, QWidget* parent = nullptr);

    void clear() override;
    void line(double x0, double y0, double x1, double y1, model::Rgb colour) override;
    void print(std::string_view text) override;

    // What has been drawn so far, at device pixels.
    const QImage& image() const;
};

}  // namespace ui
