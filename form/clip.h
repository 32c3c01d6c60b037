// The part of a segment that lies inside a rectangle.
#pragma once

#include <optional>

namespace form {

struct Point {
    double x, y;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Segment {
    Point from, to;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// Closed rectangle, left <= right and top <= bottom.
struct Rect {
    double left, top, right, bottom;
};

// The part of the segment inside the rectangle, or nothing when it misses it
// or has a coordinate that is infinite or NaN. Safe for any finite
// coordinates, up to the largest double; the part keeps the segment's
// direction, and a point where it crosses an edge lies exactly on that edge.
std::optional<Segment> clipSegment(Segment segment, Rect rect);

}  // namespace form
