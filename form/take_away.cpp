// The readouts as rows, CSV and tab-separated text, and the names of the files taken away.
#include "form/take_away.h"

#include <algorithm>

#include "form/accessibility.h"
#include "form/layout.h"

namespace form {

namespace {

// Removes only spaces, not tabs, from both ends; a caption of spaces alone becomes empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A description reads "Lunghezza d'onda, in metri": the quantity comes
// before the comma.
std::string quantityOf(std::string_view box, Language language) {
    const SpokenText spoken = accessibleTextOf(box, language);
    const std::string_view description = spoken.description.empty() ? spoken.name : spoken.description;
    // Cuts just before the first comma, so nothing after it is kept; with no comma, find gives
    // npos and substr keeps the whole text, which is also what an empty description falls back to
    // via the name.
    return std::string(description.substr(0, description.find(',')));
}

std::string unitOf(std::string_view box, Language language) {
    // Dereferenced without a check, because the static_assert below fails the build unless each
    // box of READOUT_BOXES has a row here, and readoutRows passes only those boxes.
    const ReadoutUnit& unit = *findRow(READOUT_UNITS, box, &ReadoutUnit::box);
    if (unit.unitLabel.empty()) return {};
    // The caption's text in the language, edge spaces trimmed; the same static_assert proves the
    // caption exists in FORM1_CONTROLS.
    return std::string(trimmed(in(language, findRow(FORM1_CONTROLS, unit.unitLabel, &ControlSpec::name)->text)));
}

std::string csvCell(std::string_view cell, char separator) {
    // A cell is written bare unless it holds the separator, a quote, CR or LF: with ';' the value
    // 3,5 stays bare, with ',' it is quoted.
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) return std::string(cell);
    std::string quoted = "\"";
    for (char c : cell) {
        // Doubling each quote lets a strict reader tell it from the closing one: a"b is written
        // "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string twoDigits(int value) {
    // Out-of-range parts are clamped so each field keeps exactly two digits: 7 gives 07, 123 gives
    // 99, -1 gives 00.
    const int inRange = std::clamp(value, 0, 99);
    return {static_cast<char>('0' + inRange / 10), static_cast<char>('0' + inRange % 10)};
}

constexpr bool everyBoxHasItsUnit() {
    for (const ReadoutBox& readout : READOUT_BOXES) {
        if (findRow(READOUT_UNITS, readout.box, &ReadoutUnit::box) == READOUT_UNITS.end()) return false;
    }
    for (const ReadoutUnit& unit : READOUT_UNITS) {
        if (!unit.unitLabel.empty() && findRow(FORM1_CONTROLS, unit.unitLabel, &ControlSpec::name) == std::end(FORM1_CONTROLS))
            return false;
    }
    return true;
}
static_assert(everyBoxHasItsUnit());

}  // namespace

std::vector<ReadoutRow> readoutRows(const model::Readouts& readouts, Language language) {
    std::vector<ReadoutRow> rows;
    for (const ReadoutBox& readout : READOUT_BOXES)
        rows.push_back({quantityOf(readout.box, language), readouts.*readout.text, unitOf(readout.box, language)});
    return rows;
}

std::string readoutsCsv(const std::vector<ReadoutRow>& rows, std::string_view setup, std::string_view decimalSeparator) {
    // A decimal comma would split each value under a comma separator, so semicolons are used then;
    // any other separator text gives commas.
    const char separator = decimalSeparator == "," ? ';' : ',';
    // The setup line goes through the same quoting, so a setup holding the separator or a quote
    // still reads back as one cell.
    std::string csv = csvCell("# " + std::string(setup), separator) + "\r\n";
    for (const ReadoutRow& row : rows) {
        csv += csvCell(row.quantity, separator) + separator + csvCell(row.value, separator) + separator +
               csvCell(row.unit, separator) + "\r\n";
    }
    return csv;
}

std::string readoutsTabSeparated(const std::vector<ReadoutRow>& rows) {
    const auto cell = [](std::string text) {
        // Tabs and line breaks inside a cell become spaces, so every LF-ended line keeps exactly
        // three cells.
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
        return text;
    };
    std::string text;
    for (const ReadoutRow& row : rows) text += cell(row.quantity) + '\t' + cell(row.value) + '\t' + cell(row.unit) + '\n';
    return text;
}

std::string takeAwayFileName(const DateTime& at, std::string_view extension) {
    // Clamped to four digits so it splits into two pairs, 2026 giving 20 and 26; the fixed widths
    // make the names sort in time order.
    const int year = std::clamp(at.year, 0, 9999);
    std::string name = "varnelo-";
    name += twoDigits(year / 100) + twoDigits(year % 100) + '-' + twoDigits(at.month) + '-' + twoDigits(at.day) + '-';
    name += twoDigits(at.hour) + twoDigits(at.minute) + twoDigits(at.second);
    name += '.';
    name += extension;
    return name;
}

}  // namespace form
