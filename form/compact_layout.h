// The window rearranged for a narrow screen: one column of rows, each row a
// few cells of a grid COMPACT_COLUMNS wide, in the groups the window already
// has. Only the window's own controls are placed; the captions lying on a
// drawing surface go with it.
#pragma once

#include <array>
#include <string_view>

#include "form/language.h"

namespace form {

inline constexpr int COMPACT_COLUMNS = 6;

enum class CompactGroup { Pictures, Wave, Polarization, Medium, Quantities, Commands };

struct CompactCell {
    std::string_view control;  // empty: the row ends before this cell
    int span = 0;              // columns taken, 1 to COMPACT_COLUMNS
};

struct CompactRow {
    CompactGroup group;
    std::array<CompactCell, 4> cells;
};

using G = CompactGroup;

// A quantity takes its caption's row, then its readout with the unit, then
// its slider on a row of its own: a readout of 18 digits fits four columns of
// a 320 pixel wide screen at 16 pixels.
inline constexpr CompactRow COMPACT_ROWS[] = {
    {G::Pictures, {{{"Picture1", 6}}}},
    {G::Pictures, {{{"Label17", 1}, {"Picture2", 2}, {"Label18", 3}}}},
    {G::Pictures, {{{"Text15", 2}, {"Text17", 2}}}},
    {G::Pictures, {{{"Label41", 6}}}},
    {G::Pictures, {{{"Picture3", 4}}}},

    {G::Wave, {{{"Label1", 6}}}},
    {G::Wave, {{{"Text1", 4}, {"Label13", 2}}}},
    {G::Wave, {{{"Slider2", 6}}}},
    {G::Wave, {{{"Label2", 6}}}},
    {G::Wave, {{{"Text2", 4}, {"Label14", 2}}}},
    {G::Wave, {{{"Label11", 6}}}},
    {G::Wave, {{{"Text7", 4}}}},
    {G::Wave, {{{"Slider7", 6}}}},
    {G::Wave, {{{"Label3", 6}}}},
    {G::Wave, {{{"Text3", 4}, {"Label7", 2}}}},
    {G::Wave, {{{"Label4", 6}}}},
    {G::Wave, {{{"Text4", 4}, {"Label15", 2}}}},
    {G::Wave, {{{"Label5", 6}}}},
    {G::Wave, {{{"Text5", 4}, {"Label16", 2}}}},

    {G::Polarization, {{{"Label36", 6}}}},
    {G::Polarization, {{{"Label9", 1}, {"Slider5", 5}}}},
    {G::Polarization, {{{"Label10", 1}, {"Slider6", 5}}}},
    {G::Polarization, {{{"Label52", 6}}}},
    {G::Polarization, {{{"Text25", 4}, {"Label51", 2}}}},
    {G::Polarization, {{{"Slider8", 6}}}},
    {G::Polarization, {{{"Command5", 3}, {"Command6", 3}}}},
    {G::Polarization, {{{"Command7", 3}, {"Command11", 3}}}},
    {G::Polarization, {{{"Label39", 1}, {"Text21", 3}, {"Label43", 2}}}},
    {G::Polarization, {{{"Label40", 1}, {"Text22", 3}}}},
    {G::Polarization, {{{"Label37", 1}, {"Text23", 5}}}},
    {G::Polarization, {{{"Label38", 1}, {"Text24", 5}}}},
    {G::Polarization, {{{"Label44", 6}}}},

    {G::Medium, {{{"Label19", 6}}}},
    {G::Medium, {{{"Text9", 2}, {"Label28", 1}, {"Text16", 2}, {"Label34", 1}}}},
    {G::Medium, {{{"Text18", 4}, {"Label23", 2}}}},
    {G::Medium, {{{"Slider1", 6}}}},
    {G::Medium, {{{"Slider3", 6}}}},
    {G::Medium, {{{"Label20", 6}}}},
    {G::Medium, {{{"Text10", 4}}}},
    {G::Medium, {{{"Slider9", 6}}}},
    {G::Medium, {{{"Label21", 6}}}},
    {G::Medium, {{{"Text11", 4}}}},
    {G::Medium, {{{"Slider10", 6}}}},
    {G::Medium, {{{"Command10", 3}, {"Command9", 3}}}},

    {G::Quantities, {{{"Label22", 6}}}},
    {G::Quantities, {{{"Text8", 4}}}},
    {G::Quantities, {{{"Label24", 6}}}},
    {G::Quantities, {{{"Text12", 4}, {"Label25", 2}}}},
    {G::Quantities, {{{"Label29", 6}}}},
    {G::Quantities, {{{"Text19", 4}, {"Label35", 2}}}},
    {G::Quantities, {{{"Label27", 2}, {"Label46", 4}}}},
    {G::Quantities, {{{"Text14", 4}, {"Label30", 2}}}},
    {G::Quantities, {{{"Label31", 2}, {"Label47", 4}}}},
    {G::Quantities, {{{"Text20", 4}, {"Label32", 2}}}},
    {G::Quantities, {{{"Label26", 2}, {"Label48", 4}}}},
    {G::Quantities, {{{"Text13", 4}, {"Label33", 2}}}},

    {G::Commands, {{{"Command3", 2}, {"Command4", 2}, {"Command1", 2}}}},
    {G::Commands, {{{"Command8", 3}, {"Command2", 3}}}},
};

// The texts of the page's bar, outside the window: the choice between the
// window as it is and the compact column.
struct BarText {
    std::string_view key;
    Phrase text;
};

inline constexpr BarText BAR_TEXTS[] = {
    {"bar", {"Opzioni della pagina", "Page options"}},
    {"heading", {"Onda piana in un mezzo con perdite", "Plane wave in a lossy medium"}},
    {"layout", {"Disposizione", "Layout"}},
    {"auto", {"automatica", "automatic"}},
    {"window", {"finestra", "window"}},
    {"compact", {"compatta", "compact"}},
    // On a phone the bar is one row; the rest of it opens behind "more".
    {"more", {"Altro", "More"}},
    // What stays on top of the column while the controls scroll beneath it.
    {"pinned", {"In alto", "On top"}},
    {"wave", {"onda", "wave"}},
    {"analysis", {"analisi", "analysis"}},
};

static_assert(allTranslated(BAR_TEXTS, &BarText::text), "every text of the bar in every language");

}  // namespace form
