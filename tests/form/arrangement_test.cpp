#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "form/arrangement.h"
#include "form/windows.h"

namespace {

using form::Arrangement;
using form::ArrangementChoice;
using form::PanelSide;

constexpr double WINDOW_WIDTH = 792;   // 11880 twips
constexpr double WINDOW_HEIGHT = 573;  // 8595 twips
constexpr double TEXT = 11;            // the window's 8 pt at scale 1

TEST(Arrangement, PanelShapesFromTheAnalysisWindowsTable) {
    const form::PanelShape column = form::panelColumn();
    EXPECT_EQ(column.width, form::FORM2.width);
    EXPECT_EQ(column.height, form::PANEL_TITLE + form::FORM2.height);
    EXPECT_EQ(column.groups[0].left, 120);
    EXPECT_EQ(column.groups[0].top, form::PANEL_TITLE + 120);  // Label53's top
    EXPECT_EQ(column.groups[3].top, form::PANEL_TITLE + 6810);  // Label56's top
    // In a row: four groups of 4800 twips with a gap before, between and after.
    const form::PanelShape row = form::panelRow();
    EXPECT_EQ(row.width, 120 + 4 * (4800 + 120));
    EXPECT_EQ(row.height, form::PANEL_TITLE + 2 * 120 + (7110 + 2700 - 6810));  // the boundary's group is the tallest
    for (std::size_t i = 1; i < row.groups.size(); ++i) {
        EXPECT_EQ(row.groups[i].left, row.groups[i - 1].left + 4800 + 120);
        EXPECT_EQ(row.groups[i].top, row.groups[0].top);
    }
}

struct Room {
    const char* screen;
    form::Size room;
    ArrangementChoice choice;
    bool open;
    Arrangement arrangement;
    PanelSide side;
    double windowScale;
};

constexpr double COLUMN_WIDTH = 336;   // 5040 twips
constexpr double COLUMN_HEIGHT = 682;  // 300 + 9930 twips
constexpr double ROW_WIDTH = 1320;     // 19800 twips
constexpr double ROW_HEIGHT = 236;     // 3540 twips

// The screens of the page's tests, less a bar of 40 pixels, and a few edges.
const Room ROOMS[] = {
    {"projector", {1920, 1040}, ArrangementChoice::Automatic, false, Arrangement::Window, PanelSide::Beside, 1040 / WINDOW_HEIGHT},
    // Window and panel at one scale: the column's height limits it beside.
    {"projector, analysis", {1920, 1040}, ArrangementChoice::Automatic, true, Arrangement::Window, PanelSide::Beside, 1040 / COLUMN_HEIGHT},
    {"laptop, analysis", {1366, 728}, ArrangementChoice::Automatic, true, Arrangement::Window, PanelSide::Beside, 728 / COLUMN_HEIGHT},
    {"narrow, analysis", {1024, 700}, ArrangementChoice::Automatic, true, Arrangement::Window, PanelSide::Beside,
     1024 / (WINDOW_WIDTH + COLUMN_WIDTH)},
    {"portrait tablet, the window chosen, analysis", {768, 984}, ArrangementChoice::Window, true, Arrangement::Window, PanelSide::Beside,
     768 / (WINDOW_WIDTH + COLUMN_WIDTH)},
    {"phone", {390, 804}, ArrangementChoice::Automatic, false, Arrangement::Compact, PanelSide::Beside, 390 / WINDOW_WIDTH},
    {"phone, the window chosen", {390, 804}, ArrangementChoice::Window, false, Arrangement::Window, PanelSide::Beside, 390 / WINDOW_WIDTH},
    {"projector, the column chosen", {1920, 1040}, ArrangementChoice::Compact, true, Arrangement::Compact, PanelSide::Beside, 1040 / WINDOW_HEIGHT},
    {"text exactly readable", {WINDOW_WIDTH * 12 / TEXT, 2000}, ArrangementChoice::Automatic, false, Arrangement::Window, PanelSide::Beside, 12 / TEXT},
    {"no room", {0, 0}, ArrangementChoice::Automatic, true, Arrangement::Compact, PanelSide::Beside, 1 / WINDOW_WIDTH},
    {"no room, the window chosen", {0, 0}, ArrangementChoice::Window, true, Arrangement::Window, PanelSide::Beside, 1 / WINDOW_WIDTH},
    {"a room not a number", {std::numeric_limits<double>::quiet_NaN(), 600}, ArrangementChoice::Automatic, false,
     Arrangement::Compact, PanelSide::Beside, 1 / WINDOW_WIDTH},
};

TEST(Arrangement, FitsEachRoom) {
    for (const Room& row : ROOMS) {
        const form::Fit fit = form::fitToRoom(row.room, TEXT, row.choice, row.open);
        EXPECT_EQ(fit.arrangement, row.arrangement) << row.screen;
        EXPECT_EQ(fit.side, row.side) << row.screen;
        EXPECT_NEAR(fit.windowScale, row.windowScale, 1e-12) << row.screen;
        EXPECT_TRUE(std::isfinite(fit.panelScale) && fit.panelScale > 0) << row.screen;
    }
}

// With the panel open in the window arrangement, window and panel stand at
// one scale (the panel's text as large as the window's) inside the room, on
// the side where that scale is the larger.
TEST(Arrangement, WindowAndPanelShareTheRoomAtOneScale) {
    for (double width = 400; width <= 3840; width += 37) {
        for (double height = 300; height <= 2160; height += 53) {
            const form::Fit fit = form::fitToRoom({width, height}, TEXT, ArrangementChoice::Window, true);
            const double scale = fit.windowScale;
            EXPECT_EQ(fit.panelScale, scale) << width << "x" << height;
            if (fit.side == PanelSide::Beside) {
                EXPECT_LE((WINDOW_WIDTH + COLUMN_WIDTH) * scale, width + 1e-9) << width << "x" << height;
                EXPECT_LE(std::max(WINDOW_HEIGHT, COLUMN_HEIGHT) * scale, height + 1e-9) << width << "x" << height;
            } else {
                EXPECT_LE(std::max(WINDOW_WIDTH, ROW_WIDTH) * scale, width + 1e-9) << width << "x" << height;
                EXPECT_LE((WINDOW_HEIGHT + ROW_HEIGHT) * scale, height + 1e-9) << width << "x" << height;
            }
            // Either side filled to its limit: the other would be no larger.
            const double beside = std::min(width / (WINDOW_WIDTH + COLUMN_WIDTH), height / COLUMN_HEIGHT);
            const double below = std::min(width / ROW_WIDTH, height / (WINDOW_HEIGHT + ROW_HEIGHT));
            EXPECT_NEAR(scale, std::max(beside, below), 1e-12) << width << "x" << height;
        }
    }
}

TEST(Arrangement, ChoiceCodes) {
    EXPECT_EQ(form::arrangementChoiceOf("auto"), ArrangementChoice::Automatic);
    EXPECT_EQ(form::arrangementChoiceOf("window"), ArrangementChoice::Window);
    EXPECT_EQ(form::arrangementChoiceOf("compact"), ArrangementChoice::Compact);
    for (const char* junk : {"", "Window", "auto ", "compatta"}) EXPECT_FALSE(form::arrangementChoiceOf(junk)) << junk;
    EXPECT_EQ(form::codeOf(Arrangement::Compact), "compact");
    EXPECT_EQ(form::codeOf(PanelSide::Below), "below");
}

}  // namespace
