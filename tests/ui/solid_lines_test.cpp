// Lines drawn solid and one pixel wide at every pixel ratio.
#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "form/profile.h"
#include "ui/picture_surface.h"

// What a line looks like in device pixels, at any pixel ratio; ctest runs
// these at ratio 1 and again with QT_SCALE_FACTOR=2.
namespace {

const QColor GREY(192, 192, 192);
constexpr model::Rgb BLUE{0, 0, 255};

struct Twips {
    double x0, y0, x1, y1;
};

struct LineCase {
    std::string name;
    Twips line;
};

// Lit pixels across each step along the line's major axis, as first and
// one-past-last; anything but the background or the line's colour fails.
std::map<int, std::pair<int, int>> runsAcross(const QImage& image, bool alongX, QColor background = GREY,
                                              QColor ink = QColor(0, 0, 255)) {
    std::map<int, std::pair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour == background) continue;
            EXPECT_EQ(colour, ink) << "shaded pixel at " << x << "," << y;
            const int along = alongX ? x : y;
            const int across = alongX ? y : x;
            auto [run, fresh] = runs.try_emplace(along, across, across + 1);
            if (fresh) continue;
            EXPECT_EQ(run->second.second, across) << "a hole across step " << along;
            run->second.second = across + 1;
        }
    return runs;
}

TEST(SolidLinesAtAnyRatio, EveryStepLightsRatioPixelsNextToTheLastStepsOnTheLine) {
    const LineCase cases[] = {
        {"horizontal", {150, 300, 1350, 300}},
        {"vertical", {600, 1100, 600, 100}},
        {"diagonal", {100, 100, 1100, 1100}},
        {"rising diagonal", {100, 1100, 1100, 100}},
        {"slope 1/3, off the pixel grid", {37, 211, 1411, 669}},
        {"slope -3", {707, 31, 353, 1093}},
        {"slope 0.95", {30, 30, 1230, 1170}},
        {"slope -1/7, leaving the picture", {-500, 700, 2300, 300}},
        {"a point", {600, 600, 600, 600}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::PictureSurface surface(GREY);
        surface.resize(104, 84);  // 100 x 80 pixels, 1500 x 1200 twips inside
        surface.show();
        const double ratio = surface.devicePixelRatioF();
        surface.clear();
        surface.line(c.line.x0, c.line.y0, c.line.x1, c.line.y1, BLUE);

        const Twips& t = c.line;
        const bool alongX = std::abs(t.x1 - t.x0) >= std::abs(t.y1 - t.y0);
        const auto runs = runsAcross(surface.image(), alongX);
        ASSERT_FALSE(runs.empty());

        // The steps from one end to the other: those over the ends, and at
        // most half a pixel beyond them, as the square end of a pen.
        const double u0 = (alongX ? t.x0 : t.y0) / 15, u1 = (alongX ? t.x1 : t.y1) / 15;
        const double v0 = (alongX ? t.y0 : t.x0) / 15, v1 = (alongX ? t.y1 : t.x1) / 15;
        const int limit = static_cast<int>((alongX ? 100 : 80) * ratio);
        auto firstStep = [&](double u) { return std::clamp(static_cast<int>(std::floor(u * ratio)), 0, limit - 1); };
        const double reach = (ratio / 2 + 0.5) / ratio;
        EXPECT_LE(runs.begin()->first, firstStep(std::min(u0, u1)));
        EXPECT_GE(runs.begin()->first, firstStep(std::min(u0, u1) - reach));
        EXPECT_GE(runs.rbegin()->first, firstStep(std::max(u0, u1)));
        EXPECT_LE(runs.rbegin()->first, firstStep(std::max(u0, u1) + reach));
        EXPECT_EQ(static_cast<int>(runs.size()), runs.rbegin()->first - runs.begin()->first + 1)
            << "a step without pixels";

        const std::pair<int, int>* previous = nullptr;
        for (const auto& [along, run] : runs) {
            SCOPED_TRACE("step " + std::to_string(along));
            EXPECT_EQ(run.second - run.first, static_cast<int>(ratio));
            // At ratio 1 a step may move one pixel across the last; above,
            // the runs overlap, so that the line has no corner-only joins.
            if (previous) {
                EXPECT_LE(std::abs(run.first - previous->first), 1);
                if (ratio > 1) {
                    EXPECT_LT(run.first, previous->second);
                    EXPECT_GT(run.second, previous->first);
                }
            }
            previous = &run;
            // Within half a device pixel of where the line, drawn on past its
            // ends, crosses the middle of this step; Qt first rounds the ends
            // to 1/64 of a pixel.
            const double u = (along + 0.5) / ratio;
            const double v = u1 == u0 ? v0 : v0 + (v1 - v0) * (u - u0) / (u1 - u0);
            EXPECT_NEAR((run.first + run.second) / 2.0 / ratio, v, (0.5 + 1.0 / 32) / ratio);
        }
    }
}

// Text is written with a pen of its own; the next line must not keep it.
TEST(SolidLinesAtAnyRatio, ALineAfterTextKeepsItsColour) {
    ui::PictureSurface surface(GREY);
    surface.resize(104, 84);
    surface.show();
    const double ratio = surface.devicePixelRatioF();
    surface.clear();
    surface.line(0, 900, 1500, 900, BLUE);
    surface.print("0,01");
    surface.line(0, 1050, 1500, 1050, BLUE);  // pixel row 70
    const QImage& image = surface.image();
    for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.pixelColor(x, static_cast<int>(70 * ratio)), QColor(0, 0, 255)) << x;
}

struct Shown {
    double zoom;
    form::Profile profile;
};

QColor qcolour(model::Rgb colour) { return {colour.red, colour.green, colour.blue}; }

// Zoomed, the same line is as many device pixels across as a pixel of zoom 1
// covers, and in the projector's profile never thinner than its thinnest
// stroke, in its colours; it lies where the line at zoom 1 lies, scaled.
TEST(SolidLinesAtAnyRatio, ZoomedAndProjectedAStepIsAsWideAsAPixelOfZoomOneAndNeverThinner) {
    const Shown shown[] = {
        {1, form::Profile::Classic},   {2, form::Profile::Classic},   {3, form::Profile::Classic},
        {1, form::Profile::Projector}, {2, form::Profile::Projector}, {1.5, form::Profile::Classic},
        {2.5, form::Profile::Projector},
    };
    const LineCase cases[] = {
        {"horizontal", {150, 300, 1350, 300}},
        {"vertical", {600, 1100, 600, 100}},
        {"diagonal", {100, 100, 1100, 1100}},
        {"slope 1/3, off the pixel grid", {37, 211, 1411, 669}},
        {"slope -3", {707, 31, 353, 1093}},
    };
    for (const Shown& at : shown) {
        for (const LineCase& c : cases) {
            SCOPED_TRACE(c.name + " at zoom " + std::to_string(at.zoom) + " " + std::string(form::codeOf(at.profile)));
            ui::PictureSurface surface(GREY);
            surface.setPresentation(at.zoom, at.profile);
            const int border = 2 * ui::PictureSurface::BORDER;
            surface.resize(border + static_cast<int>(100 * at.zoom), border + static_cast<int>(80 * at.zoom));
            surface.show();
            const double scale = surface.devicePixelRatioF() * at.zoom;
            surface.clear();
            surface.line(c.line.x0, c.line.y0, c.line.x1, c.line.y1, BLUE);

            const Twips& t = c.line;
            const bool alongX = std::abs(t.x1 - t.x0) >= std::abs(t.y1 - t.y0);
            const auto runs = runsAcross(surface.image(), alongX, qcolour(form::shownColour(at.profile, {192, 192, 192})),
                                         qcolour(form::shownColour(at.profile, BLUE)));
            ASSERT_FALSE(runs.empty());
            const double thickness = std::max(scale, double(form::thinnestStroke(at.profile)));
            const double u0 = (alongX ? t.x0 : t.y0) / 15, u1 = (alongX ? t.x1 : t.y1) / 15;
            const double v0 = (alongX ? t.y0 : t.x0) / 15, v1 = (alongX ? t.y1 : t.x1) / 15;
            EXPECT_NEAR(runs.begin()->first / scale, std::min(u0, u1), thickness / scale);
            EXPECT_NEAR(runs.rbegin()->first / scale, std::max(u0, u1), thickness / scale);
            for (const auto& [along, run] : runs) {
                SCOPED_TRACE("step " + std::to_string(along));
                EXPECT_GE(run.second - run.first, static_cast<int>(std::floor(thickness)));
                EXPECT_LE(run.second - run.first, static_cast<int>(std::ceil(thickness)));
                const double u = (along + 0.5) / scale;
                const double v = u1 == u0 ? v0 : v0 + (v1 - v0) * (u - u0) / (u1 - u0);
                EXPECT_NEAR((run.first + run.second) / 2.0 / scale, v, 0.5 / scale + 1.0 / 32);
            }
        }
    }
}

}  // namespace
