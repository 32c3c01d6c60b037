// The readouts as CSV and tab-separated rows, and the file names.
#include "form/take_away.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "form/layout.h"
#include "model/quantities.h"
#include "model/settings.h"

namespace {

// Scales the starting settings, computes the quantities and formats them with the given decimal
// separator, so each test reads the same figures.
model::Readouts startingReadouts(std::string_view separator) {
    const model::WaveInputs inputs = model::scale(model::startingSettings());
    return model::makeReadouts(inputs, model::computeQuantities(inputs), separator);
}

// Cuts text at every occurrence of end and drops the ends; every line, the last included, must
// carry its end, or the expectation inside the loop fails.
std::vector<std::string> lines(const std::string& text, const std::string& end) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = text.find(end, at);
        EXPECT_NE(next, std::string::npos) << "the last line is ended too";
        found.push_back(text.substr(at, next - at));
        at = next + end.size();
    }
    return found;
}

TEST(TakeAway, RowsNameEachQuantityWithTheBoxTextAndTheUnitBesideIt) {
    const model::Readouts readouts = startingReadouts(",");
    const std::vector<form::ReadoutRow> rows = form::readoutRows(readouts);
    // One row per entry of READOUT_BOXES, in the same order, since the loop pairs rows[i] with
    // READOUT_BOXES[i].
    ASSERT_EQ(rows.size(), 22u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value, readouts.*form::READOUT_BOXES[i].text);
        EXPECT_FALSE(rows[i].quantity.empty());
        // A quantity's name never holds a comma, so it reaches the CSV without quotes under either
        // decimal mark.
        EXPECT_EQ(rows[i].quantity.find(','), std::string::npos) << rows[i].quantity;
    }
    const form::ReadoutRow wavelength = rows[13];
    EXPECT_EQ(wavelength.quantity, "Lunghezza d'onda");
    // Built with "," as the decimal mark, the wavelength reads with a comma, not a point.
    EXPECT_EQ(wavelength.value, "0,960936812396158");
    EXPECT_EQ(wavelength.unit, "m");
    EXPECT_EQ(rows[1].unit, "*10^8 Hz");
    EXPECT_EQ(rows[7].unit, "");  // the conductivity's mantissa is a pure number
}

TEST(TakeAway, CsvSeparatesBySemicolonUnderADecimalComma) {
    struct Case {
        const char* decimal;
        char separator;
    };
    // Under a decimal comma the cells are parted by ';', under a decimal point by ','.
    for (const Case& entry : {Case{",", ';'}, Case{".", ','}}) {
        const model::Readouts readouts = startingReadouts(entry.decimal);
        const std::vector<form::ReadoutRow> rows = form::readoutRows(readouts);
        const std::vector<std::string> csv = lines(form::readoutsCsv(rows, "f=3&n=36", entry.decimal), "\r\n");
        // 22 rows plus one header line, which is "# " and the text passed in; every line ends in
        // "\r\n".
        ASSERT_EQ(csv.size(), 23u);
        EXPECT_EQ(csv[0], "# f=3&n=36");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string expected = rows[i].quantity + entry.separator + rows[i].value + entry.separator + rows[i].unit;
            EXPECT_EQ(csv[i + 1], expected);
        }
    }
}

TEST(TakeAway, CsvQuotesACellHoldingTheSeparatorOrAQuote) {
    const std::vector<form::ReadoutRow> rows{{"a \"b\"", "1,5", "x;y"}};
    // A cell holding the separator or a quote is wrapped in quotes and its inner quotes doubled:
    // "1,5" is quoted only where ',' parts the cells, and "x;y" only where ';' does.
    EXPECT_EQ(form::readoutsCsv(rows, "s", ","), "# s\r\n\"a \"\"b\"\"\";1,5;\"x;y\"\r\n");
    EXPECT_EQ(form::readoutsCsv(rows, "s", "."), "# s\r\n\"a \"\"b\"\"\",\"1,5\",x;y\r\n");
}

TEST(TakeAway, TabSeparatedRowsAreTwentyTwoRowsOfThreeCells) {
    const std::vector<form::ReadoutRow> rows = form::readoutRows(startingReadouts(","));
    const std::vector<std::string> tsv = lines(form::readoutsTabSeparated(rows), "\n");
    ASSERT_EQ(tsv.size(), 22u);
    for (std::size_t i = 0; i < tsv.size(); ++i)
        EXPECT_EQ(tsv[i], rows[i].quantity + '\t' + rows[i].value + '\t' + rows[i].unit);
    // A tab, newline or carriage return inside a cell becomes a space, so each row stays one line
    // ending in a single "\n".
    EXPECT_EQ(form::readoutsTabSeparated({{"a\tb", "1\n2", "c\r"}}), "a b\t1 2\tc \n");
}

TEST(TakeAway, FileNamesCarryTheDateAndTime) {
    EXPECT_EQ(form::takeAwayFileName({2026, 12, 13, 5, 26, 0}, "png"), "varnelo-2026-12-13-052600.png");
    // A year past four digits is held to 9999; the other fields print zero-padded as given, even a
    // second of 61.
    EXPECT_EQ(form::takeAwayFileName({12345, 1, 2, 23, 59, 61}, "csv"), "varnelo-9999-01-02-235961.csv");
}

}  // namespace
