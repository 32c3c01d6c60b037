// Segment clipping: inside, outside, through corners and with huge coordinates.
#include "form/clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace form {

// Lets gtest print a Segment as its two end points in failure messages and in PrintToString. It
// lies in namespace form so argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Segment& s) {
    return out << "(" << s.from.x << ", " << s.from.y << ") - (" << s.to.x << ", " << s.to.y << ")";
}

namespace {

// The cases show x running from 0 to 100 and y from 0 to 50, edges included.
constexpr Rect AREA{0, 0, 100, 50};
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double MAX = std::numeric_limits<double>::max();

struct Case {
    std::string name;
    Segment segment;
    std::optional<Segment> expected;
    double tolerance = 0;  // twips; 0 means exactly
};

// From (-20, 0) to (80, 100) the line is y = x + 20, entering at (0, 20) and leaving at (30, 50).
// From (-30, 30) to (30, 90) it is y = x + 60, already 60 at x = 0, so it misses. "1e13 steep" has
// x = 60 + y/100, giving (60, 0) to (60.5, 50). "1e13 from inside" rises 0.3 per unit, reaching y
// = 20 + 0.3 × 60 = 38 at x = 100.
std::vector<Case> cases() {
    return {
        {"inside", {{10, 10}, {90, 40}}, Segment{{10, 10}, {90, 40}}},
        {"crosses left", {{-50, 20}, {50, 20}}, Segment{{0, 20}, {50, 20}}},
        {"crosses right", {{50, 20}, {150, 20}}, Segment{{50, 20}, {100, 20}}},
        {"crosses top", {{30, -10}, {30, 40}}, Segment{{30, 0}, {30, 40}}},
        {"crosses bottom", {{30, 10}, {30, 90}}, Segment{{30, 10}, {30, 50}}},
        {"crosses left and bottom", {{-20, 0}, {80, 100}}, Segment{{0, 20}, {30, 50}}, 1e-9},
        {"keeps its direction", {{80, 100}, {-20, 0}}, Segment{{30, 50}, {0, 20}}, 1e-9},
        {"through two corners", {{-10, -5}, {110, 55}}, Segment{{0, 0}, {100, 50}}, 1e-9},
        {"far outside", {{200, 200}, {300, 300}}, std::nullopt},
        {"passes by a corner", {{-30, 30}, {30, 90}}, std::nullopt},
        {"vertical outside", {{150, -10}, {150, 60}}, std::nullopt},
        {"vertical across", {{70, -1e4}, {70, 1e4}}, Segment{{70, 0}, {70, 50}}},
        {"horizontal along the edge", {{-10, 0}, {110, 0}}, Segment{{0, 0}, {100, 0}}},
        {"horizontal outside", {{-10, 50.5}, {110, 50.5}}, std::nullopt},
        {"point inside", {{5, 5}, {5, 5}}, Segment{{5, 5}, {5, 5}}},
        {"point on a corner", {{100, 50}, {100, 50}}, Segment{{100, 50}, {100, 50}}},
        {"point outside", {{-5, 5}, {-5, 5}}, std::nullopt},
        {"1e13 horizontal", {{-1e13, 25}, {1e13, 25}}, Segment{{0, 25}, {100, 25}}},
        {"1e13 diagonal", {{-1e13, -1e13}, {1e13, 1e13}}, Segment{{0, 0}, {50, 50}}, 0.01},
        {"1e13 from inside", {{40, 20}, {40 + 1e13, 20 + 3e12}}, Segment{{40, 20}, {100, 38}}, 0.01},
        {"1e13 steep", {{60 - 1e11, -1e13}, {60 + 1e11, 1e13}}, Segment{{60, 0}, {60.5, 50}}, 0.01},
        {"1e13 missing", {{-1e13, 1e13}, {1e13, 1e13 + 1}}, std::nullopt},
        {"1e300 horizontal", {{1e300, 12.5}, {-1e300, 12.5}}, Segment{{100, 12.5}, {0, 12.5}}},
        {"1e300 vertical", {{0.25, -1e300}, {0.25, 1e300}}, Segment{{0.25, 0}, {0.25, 50}}},
        {"largest doubles horizontal", {{-MAX, 7}, {MAX, 7}}, Segment{{0, 7}, {100, 7}}},
        {"infinite x", {{-INF, 25}, {50, 25}}, std::nullopt},
        {"infinite y", {{10, 10}, {20, INF}}, std::nullopt},
        {"NaN x", {{NaN, 10}, {20, 20}}, std::nullopt},
        {"NaN y", {{10, 10}, {20, NaN}}, std::nullopt},
        {"NaN end", {{10, 10}, {NaN, NaN}}, std::nullopt},
    };
}

TEST(ClipSegment, Table) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::optional<Segment> got = clipSegment(c.segment, AREA);
        // Presence is checked first so the dereferences below run only on a present result; an
        // unexpected part is printed to show what came back.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << (got ? ::testing::PrintToString(*got) : "");
        if (!got) continue;
        // Cases without a tolerance must match exactly, including the horizontal and vertical ones
        // at 1e300 and at the largest double.
        if (c.tolerance == 0) {
            EXPECT_EQ(*got, *c.expected);
        } else {
            EXPECT_NEAR(got->from.x, c.expected->from.x, c.tolerance);
            EXPECT_NEAR(got->from.y, c.expected->from.y, c.tolerance);
            EXPECT_NEAR(got->to.x, c.expected->to.x, c.tolerance);
            EXPECT_NEAR(got->to.y, c.expected->to.y, c.tolerance);
        }
    }
}

// Where no exact answer is computable in doubles, the part must still be a
// finite segment inside the area: that is all the drawing code relies on.
TEST(ClipSegment, HugeSlantedSegmentsStayInsideTheArea) {
    // Here MAX − (−MAX) overflows to infinity, and spans of 1e300 swamp coordinates near 1e-300.
    // So these cases check only that a part exists and lies inside.
    const Segment huge[] = {
        {{-1e300, -3e299}, {1e300, 3e299}},
        {{-MAX, -MAX}, {MAX, MAX}},
        {{MAX, -MAX}, {-MAX, MAX}},
        {{-MAX, 25}, {MAX, 26}},
        {{-1e300, 1e-300}, {1e300, 50}},
    };
    for (const Segment& s : huge) {
        SCOPED_TRACE(::testing::PrintToString(s));
        const std::optional<Segment> got = clipSegment(s, AREA);
        ASSERT_TRUE(got.has_value());
        // Both ends must lie in the closed area, edges included.
        for (const Point p : {got->from, got->to}) {
            EXPECT_GE(p.x, AREA.left);
            EXPECT_LE(p.x, AREA.right);
            EXPECT_GE(p.y, AREA.top);
            EXPECT_LE(p.y, AREA.bottom);
        }
    }
}

}  // namespace
}  // namespace form
