// The depth, frequency and regime pictures for a table of media, in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "form/analysis_layout.h"
#include "form/analysis_window.h"
#include "form/windows.h"
#include "model/dispersion.h"
#include "model/number_text.h"
#include "model/regime.h"
#include "tests/support/media.h"
#include "tests/support/recording_surface.h"
#include "model/boundary.h"
#include "model/constants.h"
#include "views/boundary_view.h"
#include "views/depth_view.h"
#include "views/frequency_view.h"
#include "views/regime_view.h"

namespace {

using model::Settings;
using testing_support::RecordingSurface;
using Line = RecordingSurface::Line;

// Drawing colours that pick each curve out of the recorded calls: blue for the envelope, red and
// purple for the components, and ink for marks.
constexpr model::Rgb INK{0, 0, 0};
constexpr model::Rgb RED{255, 0, 0};
constexpr model::Rgb BLUE{0, 0, 255};
constexpr model::Rgb PURPLE{128, 0, 128};
// One pixel in twips, the surface's unit, used as the tolerance for every position check.
constexpr double PIXEL = 15;

using testing_support::MEDIA;
using testing_support::Medium;
using testing_support::tickOf;

// The inside of a picture of the analysis window: its size less the sunken border.
struct Inside {
    // Both values are in twips.
    double width, height;
};
// The result of form::controlOf is dereferenced without a check, so the picture must name a
// control of FORM2.
Inside insideOf(std::string_view picture) {
    const form::ControlSpec& control = *form::controlOf(form::FORM2, picture);
    return {control.width - 60.0, control.height - 60.0};
}

// Each factory builds a view sized to its picture's inside, with texts for the language. Only
// boundaryView also lets the decimal separator vary; the others use ".".
views::DepthView depthView(form::Language language = form::Language::English) {
    const Inside inside = insideOf("Picture4");
    return views::DepthView(inside.width, inside.height, form::analysisTexts(language, "."));
}

views::BoundaryView boundaryView(form::Language language = form::Language::English, const char* separator = ".") {
    const Inside inside = insideOf("Picture7");
    return views::BoundaryView(inside.width, inside.height, form::analysisTexts(language, separator));
}

views::FrequencyView frequencyView(form::Language language = form::Language::English) {
    const Inside inside = insideOf("Picture5");
    return views::FrequencyView(inside.width, inside.height, form::analysisTexts(language, "."));
}

// Where the upper envelope crosses a height, interpolated along its segment.
std::optional<double> crossing(const std::vector<Line>& envelope, double y) {
    // Takes the first segment whose ends straddle or touch y (a product of at most zero) and skips
    // flat segments, which would divide by zero. For example, a segment from (0, 100) to (10, 200)
    // crosses y = 150 at x = 5.
    for (const Line& l : envelope) {
        if ((l.y0 - y) * (l.y1 - y) <= 0 && l.y0 != l.y1) return l.x0 + (l.x1 - l.x0) * ((y - l.y0) / (l.y1 - l.y0));
    }
    return std::nullopt;
}

TEST(DepthView, TheSkinDepthMarksStandWhereTheEnvelopeCrossesOneOverE) {
    for (const Medium& medium : MEDIA) {
        const model::TickData tick = tickOf(medium);
        const model::WaveQuantities& q = tick.quantities;
        views::DepthView view = depthView();
        RecordingSurface surface;
        view.draw(tick, surface);

        // yOf(0) is the zero axis. Screen y grows downward, so the upper envelope is the blue
        // segments with both ends at or above that axis.
        const double middle = view.yOf(0);
        std::vector<Line> upper;
        for (const Line& l : surface.linesIn(BLUE))
            if (l.y0 <= middle && l.y1 <= middle) upper.push_back(l);
        ASSERT_FALSE(upper.empty()) << medium.name;
        // The envelope starts exactly at the plot's left edge and ends within a pixel of its right
        // edge.
        EXPECT_DOUBLE_EQ(upper.front().x0, view.area().left) << medium.name;
        EXPECT_NEAR(upper.back().x1, view.area().right, PIXEL) << medium.name;

        // The depth shown across the plot, which decides whether the marks fall inside it.
        const model::DepthRange range = model::depthRange(q);
        const RecordingSurface::Call* mark = surface.textCalled("\u03b4");
        // Without attenuation there is no δ mark, a note says so, and the upper envelope stays
        // flat at 1.
        if (q.alpha == 0) {
            EXPECT_EQ(mark, nullptr) << medium.name;
            EXPECT_NE(surface.textCalled("no attenuation (\u03b4 = \u221e)"), nullptr) << medium.name;
            for (const Line& l : upper) EXPECT_DOUBLE_EQ(l.y0, view.yOf(1)) << medium.name;
            continue;
        }
        EXPECT_EQ(surface.textCalled("no attenuation (\u03b4 = \u221e)"), nullptr) << medium.name;
        // The skin depth is still stated as text, formatted by formatMetres with 3 and ".", even
        // when its mark falls beyond the plot.
        EXPECT_NE(surface.textCalled("\u03b4 = " + model::formatMetres(q.skinDepth, 3, ".")), nullptr) << medium.name;
        // A skin depth past the plotted depth leaves no mark.
        if (q.skinDepth > range.depth) {
            EXPECT_EQ(mark, nullptr) << medium.name;
            continue;
        }
        ASSERT_NE(mark, nullptr) << medium.name;
        // The mark's text stands 2 px right of its dashed line, so the line sits at the text's x
        // less 2 px.
        const double markX = mark->line.x0 - 2 * PIXEL;
        // The envelope e^(−z/δ) falls to 1/e at z = δ, so the mark must stand where the drawn
        // envelope crosses that height.
        const std::optional<double> crossesAt = crossing(upper, view.yOf(std::exp(-1.0)));
        ASSERT_TRUE(crossesAt) << medium.name;
        EXPECT_NEAR(markX, *crossesAt, PIXEL) << medium.name;
        // The dashed mark itself runs down at that place.
        const std::vector<Line> lines = surface.lines();
        // Vertical ink segments exactly at the mark's x. More than five of them shows the mark is
        // drawn dashed rather than as one line.
        const auto dashes = std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.colour == INK && l.x0 == markX && l.x1 == markX;
        });
        EXPECT_GT(dashes, 5) << medium.name;
        // And 3 delta where the envelope is down to 5 %.
        if (q.skinDepth * 3 <= range.depth) {
            const RecordingSurface::Call* third = surface.textCalled("3\u03b4");
            ASSERT_NE(third, nullptr) << medium.name;
            const std::optional<double> fivePercent = crossing(upper, view.yOf(std::exp(-3.0)));
            ASSERT_TRUE(fivePercent) << medium.name;
            EXPECT_NEAR(third->line.x0 - 2 * PIXEL, *fivePercent, PIXEL) << medium.name;
        }
    }
}

TEST(DepthView, SaysWhichDepthItShowsAndTicksItInPrefixedMetres) {
    // Each case gives a medium's index in MEDIA, the range caption it must show, and its tick
    // labels from left to right.
    const struct {
        int medium;
        const char* range;
        std::vector<std::string> ticks;
    } cases[] = {
        {0, "depth 0\u20134\u03b4", {"0", "0.5 m", "1 m", "1.5 m", "2 m"}},
        {1, "depth 0\u20133\u03bb, as the wave", {"0", "1 m", "2 m", "3 m"}},
        {2, "depth 0\u20134\u03b4", {"0", "10 mm", "20 mm", "30 mm"}},
    };
    for (const auto& c : cases) {
        RecordingSurface surface;
        depthView().draw(tickOf(MEDIA[c.medium]), surface);
        EXPECT_NE(surface.textCalled(c.range), nullptr) << c.range;
        std::vector<std::string> ticks;
        // Tick labels are the centre-anchored texts, collected in the order drawn.
        for (const auto& call : surface.texts())
            if (call.anchor == model::TextAnchor::Centre) ticks.push_back(call.text);
        EXPECT_EQ(ticks, c.ticks) << MEDIA[c.medium].name;
    }
}

// The curves' vertices are the field of the wave view's vectors at their depth, within a pixel.
TEST(DepthView, TheComponentsAreTheFieldAtTheirDepth) {
    for (const Medium& medium : MEDIA) {
        // Several instants are checked, including a large counter, so the match does not depend on
        // one moment.
        for (std::int64_t counter : {3, 37, 100000}) {
            const model::TickData tick = tickOf(medium, counter);
            views::DepthView view = depthView();
            RecordingSurface surface;
            view.draw(tick, surface);
            const double shown = model::depthRange(tick.quantities).depth;
            // Red carries the x component and purple the y component. Each vertex's depth comes
            // from inverting the linear axis, depth = (x − left) / width × shown, so a vertex
            // halfway across stands for half the shown depth.
            for (const auto& [colour, member] : {std::pair{RED, &model::FieldAtDepth::x}, std::pair{PURPLE, &model::FieldAtDepth::y}}) {
                for (const Line& l : surface.linesIn(colour)) {
                    const double depth = (l.x0 - view.area().left) / view.area().width() * shown;
                    EXPECT_NEAR(l.y0, view.yOf(model::fieldAtDepth(tick, depth).*member), PIXEL) << medium.name << " " << counter;
                }
            }
        }
    }
}

TEST(DepthView, TheComponentsFollowTheInstant) {
    const model::TickData early = tickOf(MEDIA[0], 10);
    const model::TickData late = tickOf(MEDIA[0], 11);
    RecordingSurface a, b;
    depthView().draw(early, a);
    depthView().draw(late, b);
    // The envelope does not depend on time, so both instants draw as many blue segments, while the
    // first red vertex moves between consecutive ticks.
    EXPECT_EQ(a.linesIn(BLUE).size(), b.linesIn(BLUE).size());
    ASSERT_FALSE(a.linesIn(RED).empty());
    EXPECT_NE(a.linesIn(RED).front().y0, b.linesIn(RED).front().y0);
}

TEST(FrequencyView, TheCurrentPointLiesOnBothCurves) {
    for (const Medium& medium : MEDIA) {
        const model::TickData tick = tickOf(medium);
        views::FrequencyView view = frequencyView();
        RecordingSurface surface;
        view.draw(tick, surface);
        // Where the wave's own frequency falls on the axis.
        const double x = view.xOf(tick.inputs.frequency);
        // Needs a curve endpoint exactly at (x, y), so the curve must place a vertex at the
        // current frequency rather than pass near it.
        const auto hasVertex = [&](model::Rgb colour, double y) {
            for (const Line& l : surface.linesIn(colour))
                if ((l.x0 == x && l.y0 == y) || (l.x1 == x && l.y1 == y)) return true;
            return false;
        };
        // Looks for the marker's top side: an ink segment from x − 4 px to x + 4 px at 4 px above
        // the point.
        const auto hasMarker = [&](double y) {
            for (const Line& l : surface.linesIn(INK))
                if (l.x0 == x - 4 * PIXEL && l.y0 == y - 4 * PIXEL && l.x1 == x + 4 * PIXEL && l.y1 == y - 4 * PIXEL) return true;
            return false;
        };
        const double betaY = view.yOf(tick.quantities.beta);
        EXPECT_TRUE(hasVertex(BLUE, betaY)) << medium.name;
        EXPECT_TRUE(hasMarker(betaY)) << medium.name;
        EXPECT_GE(betaY, view.area().top) << medium.name;
        EXPECT_LE(betaY, view.area().bottom) << medium.name;
        // A lossless medium draws no red α curve and states α = 0 instead.
        if (tick.quantities.alpha == 0) {
            EXPECT_TRUE(surface.linesIn(RED).empty()) << medium.name;
            EXPECT_NE(surface.textCalled("\u03b1 = 0"), nullptr) << medium.name;
            continue;
        }
        const double alphaY = view.yOf(tick.quantities.alpha);
        EXPECT_TRUE(hasVertex(RED, alphaY)) << medium.name;
        EXPECT_TRUE(hasMarker(alphaY)) << medium.name;
        EXPECT_GE(alphaY, view.area().top) << medium.name;
        EXPECT_LE(alphaY, view.area().bottom) << medium.name;
        // The α curve has exactly 99 segments.
        EXPECT_EQ(surface.linesIn(RED).size(), 99u) << medium.name;
    }
}

TEST(FrequencyView, MarksWhereSigmaEqualsOmegaEpsilonInsideTheRange) {
    for (const Medium& medium : MEDIA) {
        const model::TickData tick = tickOf(medium);
        views::FrequencyView view = frequencyView();
        RecordingSurface surface;
        view.draw(tick, surface);
        // The σ = ωε label appears only when the crossover lies between 0.1 and 10 in the units
        // that xOf takes, the range the axis covers.
        const double crossover = model::crossoverFrequency(tick.inputs);
        const RecordingSurface::Call* label = surface.textCalled("\u03c3 = \u03c9\u03b5");
        if (crossover < 0.1 || crossover > 10) {
            EXPECT_EQ(label, nullptr) << medium.name;
            continue;
        }
        ASSERT_NE(label, nullptr) << medium.name;
        const double x = view.xOf(crossover);
        // The label stands within 2 px of the crossover, and the 1e-9 absorbs rounding at exactly
        // 2 px.
        EXPECT_NEAR(label->line.x0, x, 2 * PIXEL + 1e-9) << medium.name;
        const std::vector<Line> lines = surface.lines();
        // An ink vertical line stands exactly at the crossover.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const Line& l) { return l.colour == INK && l.x0 == x && l.x1 == x; }))
            << medium.name;
    }
    // At the start it falls at 1.8 x 10^8 Hz, between 100 MHz and 1 GHz.
    views::FrequencyView view = frequencyView();
    RecordingSurface surface;
    // MEDIA[0] is the starting medium.
    view.draw(tickOf(MEDIA[0]), surface);
    ASSERT_NE(surface.textCalled("\u03c3 = \u03c9\u03b5"), nullptr);
    EXPECT_GT(surface.textCalled("\u03c3 = \u03c9\u03b5")->line.x0, view.xOf(1));
    EXPECT_LT(surface.textCalled("\u03c3 = \u03c9\u03b5")->line.x0, view.xOf(10));
}

// The rule that names the regime, then n_eff beside n_0.
TEST(RegimeView, TheRuleThatNamesTheRegimeThenBothIndices) {
    // Each case gives a language, a medium's index, the rule line expected, and the indices line
    // expected.
    const struct {
        form::Language language;
        int medium;
        const char* rule;
        const char* indices;
    } cases[] = {
        {form::Language::English, 0, "0.01 \u2264 \u03c3/\u03c9\u03b5 = 0.5995 \u2264 100: lossy medium",
         "n_eff = 1.041   lossless n\u2080 = 1"},
        {form::Language::Italian, 0, "0.01 \u2264 \u03c3/\u03c9\u03b5 = 0.5995 \u2264 100: mezzo dissipativo",
         "n_eff = 1.041   senza perdite n\u2080 = 1"},
        {form::Language::English, 1, "\u03c3/\u03c9\u03b5 = 0 < 0.01: good dielectric", "n_eff = 1   lossless n\u2080 = 1"},
        {form::Language::Italian, 2, "\u03c3/\u03c9\u03b5 = 599.5 > 100: buon conduttore",
         "n_eff = 17.33   senza perdite n\u2080 = 1"},
        // Losses part n_eff from n_0.
        {form::Language::English, 4, "0.01 \u2264 \u03c3/\u03c9\u03b5 = 0.05995 \u2264 100: lossy medium",
         "n_eff = 3.875   lossless n\u2080 = 3.873"},
    };
    for (const auto& c : cases) {
        RecordingSurface surface;
        views::RegimeView view(insideOf("Picture6").width, form::analysisTexts(c.language, "."));
        view.draw(tickOf(MEDIA[c.medium]), surface);
        // Exactly two Print calls: the rule first, then the indices.
        ASSERT_EQ(surface.calls.size(), 2u);
        EXPECT_EQ(surface.calls[0].kind, RecordingSurface::Call::Kind::Print);
        EXPECT_EQ(surface.calls[0].text, c.rule) << MEDIA[c.medium].name;
        EXPECT_EQ(surface.calls[1].text, c.indices) << MEDIA[c.medium].name;
    }
    // A narrow picture breaks each line in two.
    RecordingSurface narrow;
    // At the narrowest width each of the two lines breaks in two, giving four Print calls, here
    // with a decimal comma.
    views::RegimeView(views::plot::NARROWEST, form::analysisTexts(form::Language::Italian, ","))
        .draw(tickOf(MEDIA[2]), narrow);
    ASSERT_EQ(narrow.calls.size(), 4u);
    EXPECT_EQ(narrow.calls[0].text, "\u03c3/\u03c9\u03b5 = 599,5 > 100:");
    EXPECT_EQ(narrow.calls[1].text, "buon conduttore");
    EXPECT_EQ(narrow.calls[2].text, "n_eff = 17,33");
    EXPECT_EQ(narrow.calls[3].text, "senza perdite n\u2080 = 1");
}

// The bounds 0.01 and 100 themselves belong to the lossy medium.
TEST(RegimeView, FlipsExactlyAtTheThresholds) {
    const model::AnalysisTexts texts = form::analysisTexts(form::Language::English, ".");
    const struct {
        double x;
        const char* rule;
    } cases[] = {
        {0.009999, "\u03c3/\u03c9\u03b5 = 0.009999 < 0.01: good dielectric"},
        {0.01, "0.01 \u2264 \u03c3/\u03c9\u03b5 = 0.01 \u2264 100: lossy medium"},
        {100, "0.01 \u2264 \u03c3/\u03c9\u03b5 = 100 \u2264 100: lossy medium"},
        {std::nextafter(100.0, 1e9), "\u03c3/\u03c9\u03b5 = 100 > 100: good conductor"},
    };
    for (const auto& c : cases) {
        // Zero-initialised quantities with only the loss tangent and both indices set. linesOf
        // needs no surface, and element 0 is the rule line.
        model::WaveQuantities q{};
        q.lossTangent = c.x;
        q.indexEffective = 1;
        q.indexLossless = 1;
        EXPECT_EQ(views::RegimeView::linesOf(q, texts)[0], c.rule) << c.x;
    }
}

// The language changes the words, never a line.
TEST(AnalysisViews, BothLanguagesDrawTheSameLines) {
    // Each language gets one surface that collects the three views' drawing for the same tick.
    for (const Medium& medium : MEDIA) {
        const model::TickData tick = tickOf(medium);
        RecordingSurface italian, english;
        depthView(form::Language::Italian).draw(tick, italian);
        frequencyView(form::Language::Italian).draw(tick, italian);
        boundaryView(form::Language::Italian).draw(tick, italian);
        depthView(form::Language::English).draw(tick, english);
        frequencyView(form::Language::English).draw(tick, english);
        boundaryView(form::Language::English).draw(tick, english);
        // Compares the ends and the colour of each line and ignores any text.
        const auto same = [](const Line& a, const Line& b) {
            return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.colour == b.colour;
        };
        const std::vector<Line> a = italian.lines(), b = english.lines();
        ASSERT_EQ(a.size(), b.size()) << medium.name;
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), same)) << medium.name;
    }
}

// Nothing drawn falls outside the picture.
TEST(AnalysisViews, EveryLineAndTextIsInsideItsPicture) {
    for (const Medium& medium : MEDIA) {
        const model::TickData tick = tickOf(medium);
        for (const char* picture : {"Picture4", "Picture5", "Picture7"}) {
            const Inside inside = insideOf(picture);
            RecordingSurface surface;
            // Picks the view that draws this picture.
            if (std::string_view(picture) == "Picture4") depthView().draw(tick, surface);
            else if (std::string_view(picture) == "Picture5") frequencyView().draw(tick, surface);
            else boundaryView().draw(tick, surface);
            for (const auto& call : surface.calls) {
                // Print calls are skipped, as their line coordinates are not checked for position.
                if (call.kind == RecordingSurface::Call::Kind::Print) continue;
                for (double x : {call.line.x0, call.line.x1}) {
                    EXPECT_GE(x, 0) << picture << " " << medium.name << " " << call.text;
                    EXPECT_LE(x, inside.width) << picture << " " << medium.name << " " << call.text;
                }
                for (double y : {call.line.y0, call.line.y1}) {
                    EXPECT_GE(y, 0) << picture << " " << medium.name << " " << call.text;
                    // A text's y is its top, so a text must leave 240 below it, the line height
                    // that boxOf also uses.
                    EXPECT_LE(y, inside.height - (call.kind == RecordingSurface::Call::Kind::Text ? 240 : 0))
                        << picture << " " << medium.name << " " << call.text;
                }
            }
        }
    }
}

// The field and its envelope meet at the boundary: 1 + Gamma in front is tau
// behind, within a pixel, at the very value the incident and reflected waves
// give there; the picture moves with the instant.
TEST(BoundaryView, TheFieldIsContinuousAtTheBoundary) {
    for (const Medium& medium : MEDIA) {
        for (std::int64_t counter : {1, 37, 200}) {
            const model::TickData tick = tickOf(medium, counter);
            // Media with no x amplitude are skipped.
            if (tick.inputs.eox == 0) continue;
            views::BoundaryView view = boundaryView();
            RecordingSurface surface;
            view.draw(tick, surface);
            const model::Boundary b = model::boundaryOf(tick.inputs, tick.quantities);
            // ωt = 2πft, with π taken from model::PI_APPROX.
            const double omegaT = (model::PI_APPROX * 2) * (tick.inputs.frequency * tick.elapsed);
            // The field just in front of the boundary: the incident wave cos(ωt) plus the
            // reflected |Γ|·cos(ωt + ∠Γ), with the incident amplitude as 1.
            const double atBoundary = std::cos(omegaT) + b.reflectionMagnitude * std::cos(omegaT + b.reflectionAngle);
            const double x = view.boundaryX();
            // Counts red segments that end at the boundary from the front and those that start
            // there behind it. Exactly 2 means one meeting vertex on each side.
            int met = 0;
            for (const Line& l : surface.linesIn(RED)) {
                if (l.x1 == x) {
                    EXPECT_NEAR(l.y1, view.yOf(atBoundary), PIXEL) << medium.name << " from the front";
                }
                if (l.x0 == x) {
                    EXPECT_NEAR(l.y0, view.yOf(atBoundary), PIXEL) << medium.name << " behind";
                }
                met += (l.x1 == x) + (l.x0 == x);
            }
            EXPECT_EQ(met, 2) << medium.name;
            // Real and imaginary parts of 1 + Γ. Its modulus is the envelope just in front of the
            // boundary, and behind it the envelope must be |τ|.
            const double re = 1 + b.reflectionMagnitude * std::cos(b.reflectionAngle);
            const double im = b.reflectionMagnitude * std::sin(b.reflectionAngle);
            for (const Line& l : surface.linesIn(BLUE)) {
                // Only vertices above the axis belong to the upper envelope.
                if (l.x1 == x && l.y1 < view.yOf(0)) {
                    EXPECT_NEAR(l.y1, view.yOf(std::hypot(re, im)), PIXEL) << medium.name;
                }
                if (l.x0 == x && l.y0 < view.yOf(0)) {
                    EXPECT_NEAR(l.y0, view.yOf(b.transmissionMagnitude), PIXEL) << medium.name;
                }
            }
        }
    }
    // A later instant draws another field over the same envelope.
    const model::TickData early = tickOf(MEDIA[0], 1), late = tickOf(MEDIA[0], 5);
    RecordingSurface first, second;
    views::BoundaryView view = boundaryView();
    view.draw(early, first);
    view.draw(late, second);
    EXPECT_EQ(first.linesIn(BLUE).size(), second.linesIn(BLUE).size());
    // The same segment index gives a different height at a later instant.
    EXPECT_NE(first.linesIn(RED)[10].y0, second.linesIn(RED)[10].y0);
}

// The marked minimum nearest the boundary stands where the drawn envelope is
// lowest, and both where the model puts the first minimum, within a pixel.
TEST(BoundaryView, TheFirstMinimumIsMarkedWhereTheEnvelopeIsLowest) {
    for (const Medium& medium : MEDIA) {
        const model::TickData tick = tickOf(medium);
        const model::Boundary b = model::boundaryOf(tick.inputs, tick.quantities);
        // With no reflection there is no minimum to mark.
        if (b.reflectionMagnitude == 0) continue;
        views::BoundaryView view = boundaryView();
        RecordingSurface surface;
        view.draw(tick, surface);
        const double shown = model::depthRange(tick.quantities).depth;
        // The first minimum lies firstMinimum in front of the boundary, hence the negative
        // position. xOf needs the boundary and the shown depth to place it.
        const double expectedX = view.xOf(-b.firstMinimum, b, shown);
        // The lowest upper-envelope vertex within a quarter wavelength of it.
        const double quarter = view.area().width() / 2 / (views::BoundaryView::WAVELENGTHS_IN_FRONT * 4);
        // The lowest point on screen has the largest y. Starting at −1e300 lets the first vertex
        // in range win.
        double lowestX = 0, lowestY = -1e300;
        for (const Line& l : surface.linesIn(BLUE)) {
            // Keeps only upper-envelope vertices in front of the boundary and within a quarter
            // wavelength of the expected minimum.
            if (l.x0 >= view.boundaryX() || l.y0 > view.yOf(0) || std::fabs(l.x0 - expectedX) > quarter) continue;
            if (l.y0 > lowestY) lowestY = l.y0, lowestX = l.x0;
        }
        EXPECT_NEAR(lowestX, expectedX, PIXEL) << medium.name;
        // The standing-wave envelope's minimum is 1 − |Γ|.
        EXPECT_NEAR(lowestY, view.yOf(1 - b.reflectionMagnitude), PIXEL) << medium.name;
        // A marker (four ink sides) centred there.
        int sides = 0;
        // A side of the marker is a non-degenerate ink segment centred within 4.5 px of the
        // minimum and spanning at most 8 px on each axis.
        for (const Line& l : surface.linesIn(INK))
            if (std::fabs((l.x0 + l.x1) / 2 - expectedX) < 4.5 * PIXEL && std::fabs((l.y0 + l.y1) / 2 - view.yOf(1 - b.reflectionMagnitude)) < 4.5 * PIXEL
                && (l.x0 != l.x1 || l.y0 != l.y1) && std::fabs(l.x1 - l.x0) <= 8 * PIXEL && std::fabs(l.y1 - l.y0) <= 8 * PIXEL)
                ++sides;
        EXPECT_GE(sides, 4) << medium.name;
    }
}

TEST(BoundaryView, StatesGammaTheRatioAndTheTransmittedPowerInEitherLanguage) {
    const model::TickData tick = tickOf(MEDIA[0]);
    RecordingSurface italian, english;
    boundaryView(form::Language::Italian, ",").draw(tick, italian);
    boundaryView(form::Language::English, ".").draw(tick, english);
    // Italian uses the comma and ROS, English uses the point and SWR, and the numbers are the
    // same.
    EXPECT_NE(italian.textCalled("\u0393 = 0,1411 \u2220 106,1\u00b0   ROS 1,329   T = 98,01 %"), nullptr);
    EXPECT_NE(english.textCalled("\u0393 = 0.1411 \u2220 106.1\u00b0   SWR 1.329   T = 98.01 %"), nullptr);
    EXPECT_NE(italian.textCalled("vuoto"), nullptr);
    EXPECT_NE(english.textCalled("free space"), nullptr);
    EXPECT_NE(english.textCalled("field / incident amplitude"), nullptr);
    // The perfect dielectric matched to free space reflects nothing and marks nothing.
    model::TickData matched = tickOf(MEDIA[1]);
    RecordingSurface plain;
    boundaryView().draw(matched, plain);
    EXPECT_NE(plain.textCalled("\u0393 = 0 \u2220 0\u00b0   SWR 1   T = 100 %"), nullptr);
}

}  // namespace

namespace {

// A placed text's box, twips, at a generous six pixels a character and a
// line's height: what the pictures' font takes, or a little more.
struct TextBox {
    double left, top, right, bottom;
};
// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "δ", two bytes, counts
// once. The anchor then places the box: Left starts at x, Right ends at x, and Centre straddles
// it.
TextBox boxOf(const RecordingSurface::Call& text) {
    constexpr double CHARACTER = 6 * PIXEL, LINE = 240;
    std::size_t characters = 0;
    for (const char byte : text.text) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    const double width = characters * CHARACTER;
    const double left = text.anchor == model::TextAnchor::Left    ? text.line.x0
                        : text.anchor == model::TextAnchor::Right ? text.line.x0 - width
                                                                  : text.line.x0 - width / 2;
    // The box runs one line of 240 twips down from the text's top.
    return {left, text.line.y0, left + width, text.line.y0 + LINE};
}

}  // namespace

// No two words placed on a picture overlap, and none reaches out of it, in
// either language, for any medium: at the window's widths and at the
// narrower ones of the phone's column, down to the narrowest.
TEST(AnalysisViews, NoTextOverAnotherInEitherLanguage) {
    // Covers the window's own width, the width at which pictures stack, one pixel narrower, 3600
    // twips, and the narrowest width.
    const double own = insideOf("Picture4").width;
    for (const double width : {own, views::plot::STACKED_BELOW, views::plot::STACKED_BELOW - PIXEL, 3600.0,
                               views::plot::NARROWEST}) {
        for (const form::Language language : form::LANGUAGES) {
            const model::AnalysisTexts texts = form::analysisTexts(language, ",");
            // The window laid out at this width gives each picture's inside, and the depth picture
            // must take the whole width.
            form::AnalysisWindow sizes(language, ",");
            sizes.setWidth(width);
            const auto inside = [&](std::string_view picture) { return sizes.inside(picture); };
            ASSERT_EQ(inside("Picture4").width, width);
            // The views are built once for each width and language and reused for every medium.
            views::DepthView depthView(width, inside("Picture4").height, texts);
            views::FrequencyView frequencyView(width, inside("Picture5").height, texts);
            views::BoundaryView boundaryView(width, inside("Picture7").height, texts);
            views::RegimeView regimeView(width, texts);
            for (const Medium& medium : MEDIA) {
                const model::TickData tick = tickOf(medium);
                RecordingSurface depth, frequency, boundary, regime;
                depthView.draw(tick, depth);
                frequencyView.draw(tick, frequency);
                boundaryView.draw(tick, boundary);
                regimeView.draw(tick, regime);
                const std::string where = std::string(form::codeOf(language)) + ", " + medium.name + ", "
                                          + std::to_string(static_cast<int>(width)) + " twips wide";
                // Texts are compared within each picture, not across pictures.
                for (const RecordingSurface* surface : {&depth, &frequency, &boundary}) {
                    const std::vector<RecordingSurface::Call> texts = surface->texts();
                    for (std::size_t i = 0; i < texts.size(); ++i) {
                        const TextBox a = boxOf(texts[i]);
                        EXPECT_TRUE(a.left >= 0 && a.right <= width) << where << ": \"" << texts[i].text << "\" outside";
                        // Starting j after i tests each pair once.
                        for (std::size_t j = i + 1; j < texts.size(); ++j) {
                            const TextBox b = boxOf(texts[j]);
                            // Two boxes are apart when they are separated on either axis, and
                            // touching edges count as apart.
                            const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                            EXPECT_TRUE(apart) << where << ": \"" << texts[i].text << "\" and \"" << texts[j].text << "\"";
                        }
                    }
                }
                // For the regime lines only the estimated width of each line is checked against
                // the picture.
                for (const RecordingSurface::Call& line : regime.calls)
                    EXPECT_LE(boxOf(line).right - boxOf(line).left, width) << where << ": \"" << line.text << "\"";
            }
        }
    }
}

// What the marks, the axes and the curves are, said on the pictures.
TEST(AnalysisViews, ThePicturesNameTheirAxesMarksAndCurves) {
    for (const Medium& medium : MEDIA) {
        const model::TickData tick = tickOf(medium);
        RecordingSurface depth, frequency;
        depthView().draw(tick, depth);
        frequencyView().draw(tick, frequency);
        EXPECT_NE(depth.textCalled("\u00b1e\u207b\u1d45\u1dbb"), nullptr) << medium.name;
        EXPECT_NE(depth.textCalled("E/E\u2080"), nullptr) << medium.name;
        EXPECT_NE(depth.textCalled("z"), nullptr) << medium.name;
        // Only the components there are.
        EXPECT_EQ(depth.textCalled("Ex") != nullptr, tick.inputs.eox != 0) << medium.name;
        EXPECT_EQ(depth.textCalled("Ey") != nullptr, tick.inputs.eoy != 0) << medium.name;
        EXPECT_NE(frequency.textCalled("the wave's f"), nullptr) << medium.name;
        EXPECT_NE(frequency.textCalled("f"), nullptr) << medium.name;
        RecordingSurface boundary;
        boundaryView().draw(tick, boundary);
        EXPECT_EQ(boundary.textCalled("Ex") != nullptr, tick.inputs.eox != 0) << medium.name;
        // Powers on the frequency picture are written with superscripts, as in the 10⁻¹ checked at
        // the end, and never with a caret.
        for (const RecordingSurface::Call& text : frequency.texts())
            EXPECT_EQ(text.text.find('^'), std::string::npos) << medium.name << ": " << text.text;
    }
    // A wave polarized along y alone: no Ex in any legend.
    const Medium alongY{"Eox 0", [](model::Settings& s) { s.Slider5 = 0, s.Slider6 = 5; }};
    RecordingSurface depth, boundary;
    depthView().draw(tickOf(alongY), depth);
    boundaryView().draw(tickOf(alongY), boundary);
    EXPECT_EQ(depth.textCalled("Ex"), nullptr);
    EXPECT_NE(depth.textCalled("Ey"), nullptr);
    EXPECT_EQ(boundary.textCalled("Ex"), nullptr);

    // Alpha under beta all along in a good conductor, said; apart elsewhere.
    const auto saysAlike = [](int medium) {
        RecordingSurface surface;
        frequencyView().draw(tickOf(MEDIA[medium]), surface);
        return surface.textCalled("\u03b1 \u2248 \u03b2") != nullptr;
    };
    EXPECT_TRUE(saysAlike(3));   // the largest sigma
    EXPECT_FALSE(saysAlike(0));  // the starting lossy medium
    EXPECT_FALSE(saysAlike(1));  // no losses: no alpha at all
    RecordingSurface frequency;
    frequencyView().draw(tickOf(MEDIA[0]), frequency);
    EXPECT_NE(frequency.textCalled("10\u207b\u00b9"), nullptr);
}
