// A surface that records lines and text for the page to paint.
#include "web/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace web {

// One pixel beyond the inside on each side, as on the desktop, so that the
// pixels at the edges follow from the line itself and not from where it was cut.
DrawList::DrawList(double width, double height)
    : clipArea_{-TWIPS_PER_PIXEL, -TWIPS_PER_PIXEL, width + TWIPS_PER_PIXEL, height + TWIPS_PER_PIXEL} {}

void DrawList::clear() {
    lines_.resize(keptLines_);
    text_.resize(keptText_);
    placed_.resize(keptPlaced_);
}

bool DrawList::keepBackground() {
    keptLines_ = lines_.size();
    keptText_ = text_.size();
    keptPlaced_ = placed_.size();
    return true;
}

void DrawList::forgetBackground() { keptLines_ = keptText_ = keptPlaced_ = 0; }

void DrawList::line(double x0, double y0, double x1, double y1, model::Rgb colour) {
    const std::optional<form::Segment> part = form::clipSegment({{x0, y0}, {x1, y1}}, clipArea_);
    if (!part) return;
    lines_.insert(lines_.end(), {part->from.x, part->from.y, part->to.x, part->to.y, packedColour(colour)});
}

void DrawList::print(std::string_view text) {
    text_ += text;
    text_ += '\n';
}

// Words placed nowhere, or breaking the page's lines, are left out.
void DrawList::text(double x, double y, std::string_view text, model::Rgb colour, model::TextAnchor anchor) {
    if (!std::isfinite(x) || !std::isfinite(y) || text.find_first_of("\t\n") != std::string_view::npos) return;
    placed_.push_back({x, y, packedColour(colour), anchor, std::string(text)});
}

std::string placedTextLines(const std::vector<PlacedText>& placed) {
    std::string lines;
    for (const PlacedText& words : placed) {
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, "%.17g\t%.17g\t%.0f\t%d\t", words.x, words.y, words.colour,
                      static_cast<int>(words.anchor));
        lines += numbers;
        lines += words.text;
        lines += '\n';
    }
    return lines;
}

DrawList insideOf(const form::ControlSpec& surface) {
    return DrawList(form::insideOf(surface.width), form::insideOf(surface.height));
}

double packedColour(model::Rgb colour) {
    const auto channel = [](int value) { return std::clamp(value, 0, 255); };
    return channel(colour.red) * 65536.0 + channel(colour.green) * 256.0 + channel(colour.blue);
}

}  // namespace web
