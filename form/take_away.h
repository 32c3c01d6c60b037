// The readouts as text to take away: a CSV file and tab-separated rows for
// the clipboard, and the names of the files saved.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "form/language.h"
#include "model/tick_cycle.h"

namespace form {

// Each readout box with the caption beside it that gives its unit; empty for
// the pure numbers.
struct ReadoutUnit {
    std::string_view box;
    std::string_view unitLabel;
};

inline constexpr std::array<ReadoutUnit, 22> READOUT_UNITS{{
    {"Text2", "Label14"},  {"Text1", "Label13"},  {"Text7", ""},        {"Text25", "Label51"},
    {"Text4", "Label15"},  {"Text5", "Label16"},  {"Text9", ""},        {"Text16", ""},
    {"Text18", "Label23"}, {"Text10", ""},        {"Text11", ""},       {"Text8", ""},
    {"Text12", "Label25"}, {"Text3", "Label7"},   {"Text20", "Label32"}, {"Text14", "Label30"},
    {"Text13", "Label33"}, {"Text19", "Label35"}, {"Text21", "Label43"}, {"Text22", "Label43"},
    {"Text23", "Label44"}, {"Text24", "Label44"},
}};

struct ReadoutRow {
    std::string quantity;  // the quantity in words
    std::string value;     // as its box shows it
    std::string unit;      // as the caption beside the box writes it
};

// The 22 readouts in the order of READOUT_BOXES, their quantities and units
// in the language.
std::vector<ReadoutRow> readoutRows(const model::Readouts& readouts, Language language = Language::Italian);

// Comma-separated, or semicolon-separated when the values carry a decimal
// comma, as spreadsheets of those locales expect; cells quoted only when
// they hold the separator or a quote; CRLF line ends. The first line is a
// comment with the setup: "# f=3&...".
std::string readoutsCsv(const std::vector<ReadoutRow>& rows, std::string_view setup, std::string_view decimalSeparator);

// One row per readout, three cells separated by tabs, for a spreadsheet.
std::string readoutsTabSeparated(const std::vector<ReadoutRow>& rows);

struct DateTime {
    int year, month, day, hour, minute, second;
};

// "varnelo-2026-12-13-052600.png": sorts by time, and no character that a
// file system refuses.
std::string takeAwayFileName(const DateTime& at, std::string_view extension);

}  // namespace form
