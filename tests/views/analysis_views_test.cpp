// The depth, frequency and regime pictures for a table of media, in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "form/analysis_layout.h"
#include "model/dispersion.h"
#include "model/number_text.h"
#include "model/regime.h"
#include "tests/support/media.h"
#include "tests/support/recording_surface.h"
#include "views/depth_view.h"
#include "views/frequency_view.h"
#include "views/regime_view.h"

namespace {

using model::Settings;
using testing_support::RecordingSurface;
using Line = RecordingSurface::Line;

constexpr model::Rgb INK{0, 0, 0};
constexpr model::Rgb RED{255, 0, 0};
constexpr model::Rgb BLUE{0, 0, 255};
constexpr double PIXEL = 15;

using testing_support::MEDIA;
using testing_support::Medium;
using testing_support::tickOf;

// The inside of a picture of the analysis window: its size less the sunken border.
struct Inside {
    double width, height;
};
Inside insideOf(std::string_view picture) {
    const form::AnalysisControl& control = *form::analysisControl(picture);
    return {control.width - 60.0, control.height - 60.0};
}

views::DepthView depthView(form::Language language = form::Language::English) {
    const Inside inside = insideOf("Picture4");
    return views::DepthView(inside.width, inside.height, form::analysisTexts(language, "."));
}

views::FrequencyView frequencyView(form::Language language = form::Language::English) {
    const Inside inside = insideOf("Picture5");
    return views::FrequencyView(inside.width, inside.height, form::analysisTexts(language, "."));
}

// Where the upper envelope crosses a height, interpolated along its segment.
std::optional<double> crossing(const std::vector<Line>& envelope, double y) {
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

        const double middle = view.yOf(0);
        std::vector<Line> upper;
        for (const Line& l : surface.linesIn(BLUE))
            if (l.y0 <= middle && l.y1 <= middle) upper.push_back(l);
        ASSERT_FALSE(upper.empty()) << medium.name;
        EXPECT_DOUBLE_EQ(upper.front().x0, view.area().left) << medium.name;
        EXPECT_NEAR(upper.back().x1, view.area().right, PIXEL) << medium.name;

        const model::DepthRange range = model::depthRange(q);
        const RecordingSurface::Call* mark = surface.textCalled("\u03b4");
        if (q.alpha == 0) {
            EXPECT_EQ(mark, nullptr) << medium.name;
            EXPECT_NE(surface.textCalled("no attenuation (\u03b4 = \u221e)"), nullptr) << medium.name;
            for (const Line& l : upper) EXPECT_DOUBLE_EQ(l.y0, view.yOf(1)) << medium.name;
            continue;
        }
        EXPECT_EQ(surface.textCalled("no attenuation (\u03b4 = \u221e)"), nullptr) << medium.name;
        EXPECT_NE(surface.textCalled("\u03b4 = " + model::formatMetres(q.skinDepth, 3, ".")), nullptr) << medium.name;
        if (q.skinDepth > range.depth) {
            EXPECT_EQ(mark, nullptr) << medium.name;
            continue;
        }
        ASSERT_NE(mark, nullptr) << medium.name;
        const double markX = mark->line.x0 - 2 * PIXEL;
        const std::optional<double> crossesAt = crossing(upper, view.yOf(std::exp(-1.0)));
        ASSERT_TRUE(crossesAt) << medium.name;
        EXPECT_NEAR(markX, *crossesAt, PIXEL) << medium.name;
        // The dashed mark itself runs down at that place.
        const std::vector<Line> lines = surface.lines();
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
        for (const auto& call : surface.texts())
            if (call.anchor == model::TextAnchor::Centre) ticks.push_back(call.text);
        EXPECT_EQ(ticks, c.ticks) << MEDIA[c.medium].name;
    }
}

TEST(DepthView, TheComponentsFollowTheInstant) {
    const model::TickData early = tickOf(MEDIA[0], 10);
    const model::TickData late = tickOf(MEDIA[0], 11);
    RecordingSurface a, b;
    depthView().draw(early, a);
    depthView().draw(late, b);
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
        const double x = view.xOf(tick.inputs.frequency);
        const auto hasVertex = [&](model::Rgb colour, double y) {
            for (const Line& l : surface.linesIn(colour))
                if ((l.x0 == x && l.y0 == y) || (l.x1 == x && l.y1 == y)) return true;
            return false;
        };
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
        EXPECT_EQ(surface.linesIn(RED).size(), 99u) << medium.name;
    }
}

TEST(FrequencyView, MarksWhereSigmaEqualsOmegaEpsilonInsideTheRange) {
    for (const Medium& medium : MEDIA) {
        const model::TickData tick = tickOf(medium);
        views::FrequencyView view = frequencyView();
        RecordingSurface surface;
        view.draw(tick, surface);
        const double crossover = model::crossoverFrequency(tick.inputs);
        const RecordingSurface::Call* label = surface.textCalled("\u03c3 = \u03c9\u03b5");
        if (crossover < 0.1 || crossover > 10) {
            EXPECT_EQ(label, nullptr) << medium.name;
            continue;
        }
        ASSERT_NE(label, nullptr) << medium.name;
        const double x = view.xOf(crossover);
        EXPECT_NEAR(label->line.x0, x, 2 * PIXEL + 1e-9) << medium.name;
        const std::vector<Line> lines = surface.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const Line& l) { return l.colour == INK && l.x0 == x && l.x1 == x; }))
            << medium.name;
    }
    // At the start it falls at 1.8 x 10^8 Hz, between 100 MHz and 1 GHz.
    views::FrequencyView view = frequencyView();
    RecordingSurface surface;
    view.draw(tickOf(MEDIA[0]), surface);
    ASSERT_NE(surface.textCalled("\u03c3 = \u03c9\u03b5"), nullptr);
    EXPECT_GT(surface.textCalled("\u03c3 = \u03c9\u03b5")->line.x0, view.xOf(1));
    EXPECT_LT(surface.textCalled("\u03c3 = \u03c9\u03b5")->line.x0, view.xOf(10));
}

TEST(RegimeView, OneLineWithTheRegimeTheLossTangentAndTheIndex) {
    const struct {
        form::Language language;
        int medium;
        const char* line;
    } cases[] = {
        {form::Language::English, 0, "lossy medium   \u03c3/\u03c9\u03b5 = 0.5995   n_eff = 1.041"},
        {form::Language::Italian, 0, "mezzo dissipativo   \u03c3/\u03c9\u03b5 = 0.5995   n_eff = 1.041"},
        {form::Language::English, 1, "good dielectric   \u03c3/\u03c9\u03b5 = 0   n_eff = 1"},
        {form::Language::Italian, 2, "buon conduttore   \u03c3/\u03c9\u03b5 = 599.5   n_eff = 17.33"},
    };
    for (const auto& c : cases) {
        RecordingSurface surface;
        views::RegimeView view(form::analysisTexts(c.language, "."));
        view.draw(tickOf(MEDIA[c.medium]), surface);
        ASSERT_EQ(surface.calls.size(), 1u);
        EXPECT_EQ(surface.calls[0].kind, RecordingSurface::Call::Kind::Print);
        EXPECT_EQ(surface.calls[0].text, c.line);
    }
}

TEST(RegimeView, FlipsExactlyAtTheThresholds) {
    const model::AnalysisTexts texts = form::analysisTexts(form::Language::English, ".");
    const struct {
        double x;
        const char* starts;
    } cases[] = {
        {std::nextafter(0.01, 0.0), "good dielectric"},
        {0.01, "lossy medium"},
        {100, "lossy medium"},
        {std::nextafter(100.0, 1e9), "good conductor"},
    };
    for (const auto& c : cases) {
        model::WaveQuantities q{};
        q.lossTangent = c.x;
        q.indexEffective = 1;
        EXPECT_EQ(views::RegimeView::lineOf(q, texts).rfind(c.starts, 0), 0u) << c.x;
    }
}

// The language changes the words, never a line.
TEST(AnalysisViews, BothLanguagesDrawTheSameLines) {
    for (const Medium& medium : MEDIA) {
        const model::TickData tick = tickOf(medium);
        RecordingSurface italian, english;
        depthView(form::Language::Italian).draw(tick, italian);
        frequencyView(form::Language::Italian).draw(tick, italian);
        depthView(form::Language::English).draw(tick, english);
        frequencyView(form::Language::English).draw(tick, english);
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
        for (const char* picture : {"Picture4", "Picture5"}) {
            const Inside inside = insideOf(picture);
            RecordingSurface surface;
            if (std::string_view(picture) == "Picture4") depthView().draw(tick, surface);
            else frequencyView().draw(tick, surface);
            for (const auto& call : surface.calls) {
                if (call.kind == RecordingSurface::Call::Kind::Print) continue;
                for (double x : {call.line.x0, call.line.x1}) {
                    EXPECT_GE(x, 0) << picture << " " << medium.name << " " << call.text;
                    EXPECT_LE(x, inside.width) << picture << " " << medium.name << " " << call.text;
                }
                for (double y : {call.line.y0, call.line.y1}) {
                    EXPECT_GE(y, 0) << picture << " " << medium.name << " " << call.text;
                    EXPECT_LE(y, inside.height - (call.kind == RecordingSurface::Call::Kind::Text ? 240 : 0))
                        << picture << " " << medium.name << " " << call.text;
                }
            }
        }
    }
}

}  // namespace
