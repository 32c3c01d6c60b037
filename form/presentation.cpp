// Reading a zoom and stepping it.
#include "form/presentation.h"

#include <algorithm>
#include <cmath>

namespace form {

// Takes digits with at most one '.' anywhere, so "2.75" reads as 2 + 75/100. A second '.' or any
// other character fails, "." alone has no digits, and "0.5" falls below MIN_ZOOM.
std::optional<double> zoomOfText(std::string_view text) {
    // Longer than "2.75" by far is not a zoom anyone wrote.
    if (text.empty() || text.size() > 8) return std::nullopt;
    long whole = 0;
    long fraction = 0;
    long scale = 1;
    bool point = false;
    int digits = 0;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++digits;
        if (point) {
            fraction = fraction * 10 + (c - '0');
            scale *= 10;
        } else {
            whole = whole * 10 + (c - '0');
        }
    }
    if (digits == 0) return std::nullopt;
    const double zoom = static_cast<double>(whole) + static_cast<double>(fraction) / static_cast<double>(scale);
    if (zoom < MIN_ZOOM || zoom > MAX_ZOOM) return std::nullopt;
    return zoom;
}

double zoomedIn(double zoom) {
    // Floors to a step and adds one, so 1.1 goes to 1.25 and 1.5 to 1.75; at MAX_ZOOM the clamp
    // keeps 3.
    return std::clamp(std::floor(zoom / ZOOM_STEP) * ZOOM_STEP + ZOOM_STEP, MIN_ZOOM, MAX_ZOOM);
}

double zoomedOut(double zoom) {
    // Ceils to a step and takes one off, so 1.1 goes to 1.0 and 1.5 to 1.25.
    return std::clamp(std::ceil(zoom / ZOOM_STEP) * ZOOM_STEP - ZOOM_STEP, MIN_ZOOM, MAX_ZOOM);
}

double fittingZoom(double roomWidth, double roomHeight, double width, double height) {
    // The result is not clamped; any size not above zero gives MIN_ZOOM.
    if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) return MIN_ZOOM;
    return std::min(roomWidth / width, roomHeight / height);
}

double largestFittingZoom(double roomWidth, double roomHeight, double width, double height, double frameWidth,
                          double frameHeight) {
    double zoom = MIN_ZOOM;
    // Stops once a step no longer grows (at MAX_ZOOM) or once it overflows the room. Width 400 in
    // a room of 1000 fits 2.5 exactly, but 2.75 needs 1100, so 2.5 stands.
    for (double next = zoomedIn(zoom); next > zoom; zoom = next, next = zoomedIn(next)) {
        if (next * width + frameWidth > roomWidth || next * height + frameHeight > roomHeight) break;
    }
    return zoom;
}

}  // namespace form
