// The draw lists the page paints on its canvases.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/clip.h"
#include "form/layout.h"
#include "model/surface.h"

namespace web {

// Words placed on a surface: the anchor's x and the words' top edge, twips.
struct PlacedText {
    double x, y;
    double colour;  // 0xRRGGBB
    model::TextAnchor anchor;
    std::string text;
};

// A drawing surface of the page. It keeps what has been drawn since the last
// clear, already clipped, for the page's script to paint on its canvas: the
// lines as five doubles each (x0, y0, x1, y1 in twips, and the colour as
// 0xRRGGBB), the printed lines of text and the placed words.
class DrawList : public model::Surface {
public:
    // The inside of the surface, in twips, with its origin at the top-left corner.
    DrawList(double width, double height);

    void clear() override;
    void line(double x0, double y0, double x1, double y1, model::Rgb colour) override;
    void print(std::string_view text) override;
    void text(double x, double y, std::string_view text, model::Rgb colour, model::TextAnchor anchor) override;
    bool keepBackground() override;
    void forgetBackground() override;

    const std::vector<double>& lines() const { return lines_; }
    std::size_t lineCount() const { return lines_.size() / 5; }
    // The printed lines, each ended by a newline.
    const std::string& text() const { return text_; }
    const std::vector<PlacedText>& placedTexts() const { return placed_; }
    // The inside, twips.
    double width() const { return clipArea_.right - TWIPS_PER_PIXEL; }
    double height() const { return clipArea_.bottom - TWIPS_PER_PIXEL; }

    static constexpr double TWIPS_PER_PIXEL = 15;

private:
    form::Rect clipArea_;
    std::vector<double> lines_;
    std::string text_;
    std::vector<PlacedText> placed_;
    // How much of each a clear keeps.
    std::size_t keptLines_ = 0, keptText_ = 0, keptPlaced_ = 0;
};

// The placed words as the page's script reads them, one a line: x, y,
// colour, anchor (0 left, 1 centre, 2 right) and the words, tab-separated.
std::string placedTextLines(const std::vector<PlacedText>& placed);

// 0xRRGGBB, each channel clamped to 0..255.
double packedColour(model::Rgb colour);

// Pixels of the sunken border inside each drawing surface's size.
inline constexpr int SURFACE_BORDER = form::PICTURE_BORDER;

// The draw list of a drawing surface of the layout table: its inside.
DrawList insideOf(const form::ControlSpec& surface);

}  // namespace web
