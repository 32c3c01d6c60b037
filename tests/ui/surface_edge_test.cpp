// Lines cut by a picture's edge look as in a larger picture.
#include "ui/picture_surface.h"

#include <gtest/gtest.h>

#include <string>

#include "form/layout.h"

// Along its edges a picture shows exactly what a larger picture shows of the
// same line in the same place: where the surface cuts a line must not show.
// At two device pixels a pixel the pen is two device pixels wide, so a line
// lying a fifth of a pixel outside an edge still covers the edge's row or
// column of device pixels; ctest runs these a second time with
// QT_SCALE_FACTOR=2.
namespace ui {
namespace {

using form::TWIPS_PER_PIXEL;

const QColor BACKGROUND(form::CLASSIC_GREY.red, form::CLASSIC_GREY.green, form::CLASSIC_GREY.blue);
constexpr model::Rgb RED{255, 0, 0};
// Drawable 100 x 80 pixels, that is 1500 x 1200 twips.
constexpr int WIDTH = 100, HEIGHT = 80;
// How far the larger picture reaches beyond the small one on every side.
constexpr int AROUND = 20;

struct EdgeCase {
    std::string name;
    double x0, y0, x1, y1;  // twips, in the small picture
};

// The part of the picture where the small one lies, at device pixels.
QImage drawn(const EdgeCase& c, int around) {
    PictureSurface surface(BACKGROUND);
    surface.resize(WIDTH + 2 * (PictureSurface::BORDER + around),
                   HEIGHT + 2 * (PictureSurface::BORDER + around));
    surface.show();
    surface.clear();
    const double shift = around * TWIPS_PER_PIXEL;
    surface.line(c.x0 + shift, c.y0 + shift, c.x1 + shift, c.y1 + shift, RED);
    const QImage& image = surface.image();
    const double ratio = image.devicePixelRatio();
    return image.copy(QRectF(around * ratio, around * ratio, WIDTH * ratio, HEIGHT * ratio).toRect());
}

int redPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == Qt::red;
    return count;
}

TEST(SurfaceEdgeAtAnyRatio, LinesOnAndJustOutsideTheEdgesShowAsInALargerPicture) {
    const EdgeCase onEdges[] = {
        {"on the top edge", -300, 0, 1800, 0},
        {"on the left edge", 0, -300, 0, 1500},
    };
    for (const EdgeCase& c : onEdges) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(redPixels(drawn(c, 0)), WIDTH / 2);
        EXPECT_EQ(drawn(c, 0), drawn(c, AROUND));
    }
    const EdgeCase justOutside[] = {
        {"above the top", -300, -3, 1800, -3},
        {"below the bottom", -300, 1203, 1800, 1203},
        {"left of the left", -3, -300, -3, 1500},
        {"right of the right", 1503, -300, 1503, 1500},
    };
    for (const EdgeCase& c : justOutside) {
        SCOPED_TRACE(c.name);
        const QImage larger = drawn(c, AROUND);
        if (larger.devicePixelRatio() >= 2) {
            EXPECT_GT(redPixels(larger), 0);
        }
        EXPECT_EQ(drawn(c, 0), larger);
    }
}

}  // namespace
}  // namespace ui
