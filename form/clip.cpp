// Segment clipping against a rectangle, exact for any finite coordinates.
#include "form/clip.h"

#include <algorithm>
#include <cmath>

namespace form {

namespace {

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

enum class Edge { None, Vertical, Horizontal };

// The point at parameter t, reached from the nearer end so that its error
// stays at the rounding of that end. Half the difference is used because
// x1 - x0 can overflow; from + a + a stays between the two ends.
double along(double x0, double x1, double half, double t) {
    if (t <= 0.5) {
        const double a = t * half;
        return x0 + a + a;
    }
    const double a = (1 - t) * half;
    return x1 - a - a;
}

}  // namespace

std::optional<Segment> clipSegment(Segment segment, Rect rect) {
    const Point p0 = segment.from;
    const Point p1 = segment.to;
    if (!finite(p0) || !finite(p1)) return std::nullopt;
    // Most segments of a picture lie inside it, and come out as they went in.
    const auto inside = [&](Point p) {
        return p.x >= rect.left && p.x <= rect.right && p.y >= rect.top && p.y <= rect.bottom;
    };
    if (inside(p0) && inside(p1)) return segment;

    // Liang-Barsky on half differences: every ratio below is the same as
    // with whole differences, and none of the terms can overflow.
    const double hx = p1.x * 0.5 - p0.x * 0.5;
    const double hy = p1.y * 0.5 - p0.y * 0.5;
    const struct {
        double p, q;
        double edge;
        Edge kind;
    } sides[] = {
        {-hx, p0.x * 0.5 - rect.left * 0.5, rect.left, Edge::Vertical},
        {hx, rect.right * 0.5 - p0.x * 0.5, rect.right, Edge::Vertical},
        {-hy, p0.y * 0.5 - rect.top * 0.5, rect.top, Edge::Horizontal},
        {hy, rect.bottom * 0.5 - p0.y * 0.5, rect.bottom, Edge::Horizontal},
    };

    double t0 = 0, t1 = 1;
    Edge enter = Edge::None, leave = Edge::None;
    double enterAt = 0, leaveAt = 0;
    for (const auto& side : sides) {
        if (side.p == 0) {
            if (side.q < 0) return std::nullopt;  // parallel to this edge and outside it
            continue;
        }
        const double r = side.q / side.p;
        if (side.p < 0) {
            if (r > t1) return std::nullopt;
            if (r > t0) {
                t0 = r;
                enter = side.kind;
                enterAt = side.edge;
            }
        } else {
            if (r < t0) return std::nullopt;
            if (r < t1) {
                t1 = r;
                leave = side.kind;
                leaveAt = side.edge;
            }
        }
    }
    if (t0 > t1) return std::nullopt;

    auto pointAt = [&](double t, Edge edge, double edgeAt, Point end) {
        Point p = end;
        if (edge != Edge::None) {
            p = {along(p0.x, p1.x, hx, t), along(p0.y, p1.y, hy, t)};
            if (edge == Edge::Vertical) p.x = edgeAt;
            else p.y = edgeAt;
        }
        // Rounding may leave the other coordinate a hair outside.
        p.x = std::clamp(p.x, rect.left, rect.right);
        p.y = std::clamp(p.y, rect.top, rect.bottom);
        return p;
    };
    return Segment{pointAt(t0, enter, enterAt, p0), pointAt(t1, leave, leaveAt, p1)};
}

}  // namespace form
