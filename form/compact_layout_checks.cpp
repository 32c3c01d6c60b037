// The compact arrangement places every control of the window once, and only
// those: a control left out, placed twice, or a row wider than the grid stops
// the build with the name inside the type it could not complete, as the
// window's own checks do.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "form/compact_layout.h"
#include "form/layout.h"
#include "form/name_checks.h"

namespace form {

namespace {

using checks::Name;
using checks::none;

template <auto name> struct NotPlacedInTheCompactRows;
template <auto name> struct PlacedTwiceInTheCompactRows;
template <auto name> struct InACompactRowWiderThanTheGrid;


constexpr int timesPlaced(std::string_view name) {
    int times = 0;
    for (const CompactRow& row : COMPACT_ROWS)
        for (const CompactCell& cell : row.cells)
            if (cell.control == name) ++times;
    return times;
}

constexpr bool placesOnItsOwn(const ControlSpec& control) { return control.container.empty(); }

// Controls lying on a drawing surface go with it and are never placed.
constexpr std::string_view firstNotPlaced() {
    for (const ControlSpec& control : FORM1_CONTROLS)
        if (placesOnItsOwn(control) && timesPlaced(control.name) == 0) return control.name;
    return {};
}

// Also a name that is no control of the window, or one lying on a surface.
constexpr std::string_view firstPlacedTwice() {
    for (const CompactRow& row : COMPACT_ROWS)
        for (const CompactCell& cell : row.cells) {
            if (cell.control.empty()) continue;
            const auto control = findRow(FORM1_CONTROLS, cell.control, &ControlSpec::name);
            if (timesPlaced(cell.control) != 1 || control == std::end(FORM1_CONTROLS) || !placesOnItsOwn(*control))
                return cell.control;
        }
    return {};
}

// Cells fill a row from the left; an empty cell ends it and none follows.
constexpr std::string_view firstInAWideRow() {
    for (const CompactRow& row : COMPACT_ROWS) {
        int columns = 0;
        bool ended = false;
        for (const CompactCell& cell : row.cells) {
            if (cell.control.empty()) {
                ended = true;
                continue;
            }
            columns += cell.span;
            if (ended || cell.span < 1 || columns > COMPACT_COLUMNS) return cell.control;
        }
    }
    return {};
}

constexpr std::string_view NOT_PLACED = firstNotPlaced();
constexpr std::string_view PLACED_TWICE = firstPlacedTwice();
constexpr std::string_view WIDE_ROW = firstInAWideRow();

static_assert(none<Name<NOT_PLACED.size() + 1>(NOT_PLACED), NotPlacedInTheCompactRows>(),
              "every control of the window has its place in the compact rows");
static_assert(none<Name<PLACED_TWICE.size() + 1>(PLACED_TWICE), PlacedTwiceInTheCompactRows>(),
              "the compact rows place each control of the window once, and nothing else");
static_assert(none<Name<WIDE_ROW.size() + 1>(WIDE_ROW), InACompactRowWiderThanTheGrid>(),
              "a compact row fits the grid's columns");

}  // namespace

}  // namespace form
