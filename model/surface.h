// What the tick and the views draw on: lines and text in twips.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace model {

struct Rgb {
    int red, green, blue;  // 0 to 255
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A point in twips.
struct Point {
    double x, y;
};

// Where a placed text stands on its x: its left end, its centre or its right end.
enum class TextAnchor { Left, Centre, Right };

// A rectangular drawing area in twips (1/1440 inch), origin at its inner
// top-left corner, x to the right and y downwards.
class Surface {
public:
    virtual ~Surface() = default;
    // Fills with the background colour; text goes back to the top-left corner.
    virtual void clear() = 0;
    // A solid one-pixel line; any finite coordinates, clipped to the area.
    virtual void line(double x0, double y0, double x1, double y1, Rgb colour) = 0;
    // Lines from each point to the next: a curve, the very lines line() would
    // draw one by one, which a surface may draw faster as one batch.
    virtual void polyline(std::span<const Point> points, Rgb colour) {
        for (std::size_t j = 1; j < points.size(); ++j)
            line(points[j - 1].x, points[j - 1].y, points[j].x, points[j].y, colour);
    }
    // One line of text at the text position, which moves to the next line.
    virtual void print(std::string_view text) = 0;
    // One line of text in the colour, its top edge at y, its anchor at x. A
    // surface that cannot place text prints it as its next line instead.
    virtual void text(double /*x*/, double /*y*/, std::string_view text, Rgb /*colour*/, TextAnchor /*anchor*/) {
        print(text);
    }
    // What has been drawn since the last clear becomes what a clear leaves,
    // until forgetBackground(): a picture whose axes and curves stand still
    // then draws only what moves. False where the surface cannot keep it, so
    // the caller draws everything after each clear.
    virtual bool keepBackground() { return false; }
    // A clear empties the surface again.
    virtual void forgetBackground() {}
};

}  // namespace model
