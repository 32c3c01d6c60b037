// The take-away rows: whatever the readouts and the setup hold, a strict CSV
// reader reads the file back to exactly the rows, and the tab-separated text
// has three cells on each line.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/layout.h"
#include "form/take_away.h"
#include "fuzz/check.h"

namespace {

using Record = std::vector<std::string>;

// RFC 4180 with the given separator and nothing lenient: every record ends
// in CRLF; a quoted cell is closed by a quote followed by the separator or
// CRLF, and a quote inside it is doubled; an unquoted cell holds no quote,
// separator, CR or LF. Nothing when the text breaks any of that.
std::optional<std::vector<Record>> readCsv(std::string_view text, char separator) {
    std::vector<Record> records;
    std::size_t at = 0;
    while (at < text.size()) {
        Record record;
        while (true) {
            std::string cell;
            if (at < text.size() && text[at] == '"') {
                ++at;
                while (true) {
                    if (at >= text.size()) return std::nullopt;
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            cell += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    cell += text[at++];
                }
            } else {
                while (at < text.size() && text[at] != separator && text[at] != '\r') {
                    if (text[at] == '"' || text[at] == '\n') return std::nullopt;
                    cell += text[at++];
                }
            }
            record.push_back(cell);
            if (at < text.size() && text[at] == separator) {
                ++at;
                continue;
            }
            if (text.substr(at, 2) != "\r\n") return std::nullopt;
            at += 2;
            break;
        }
        records.push_back(record);
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const form::Language language = input.ConsumeBool() ? form::Language::English : form::Language::Italian;
    const std::string separator = input.ConsumeBool() ? "," : ".";
    const std::string setup = input.ConsumeRandomLengthString(200);
    model::Readouts readouts;
    for (const form::ReadoutBox& box : form::READOUT_BOXES) readouts.*box.text = input.ConsumeRandomLengthString(40);

    const std::vector<form::ReadoutRow> rows = form::readoutRows(readouts, language);
    fuzz::require(rows.size() == form::READOUT_BOXES.size(), "a readout without its row");
    const std::string csv = form::readoutsCsv(rows, setup, separator);
    const std::optional<std::vector<Record>> records = readCsv(csv, separator == "," ? ';' : ',');
    fuzz::require(records.has_value(), "the file is no strict CSV", csv);
    fuzz::require(records->size() == rows.size() + 1, "a record too many or too few", csv);
    fuzz::require((*records)[0] == Record{"# " + setup}, "the setup line does not read back", csv);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Record expected{rows[i].quantity, rows[i].value, rows[i].unit};
        fuzz::require((*records)[i + 1] == expected, "a row does not read back", csv);
        fuzz::require(rows[i].value == readouts.*form::READOUT_BOXES[i].text, "a row's value is not its readout");
    }

    const std::string tabs = form::readoutsTabSeparated(rows);
    std::size_t lines = 0;
    for (std::size_t from = 0; from < tabs.size(); ++lines) {
        const std::size_t end = tabs.find('\n', from);
        fuzz::require(end != std::string::npos, "a line without its end", tabs);
        const std::string_view line(tabs.data() + from, end - from);
        std::size_t cells = 1;
        for (char c : line) cells += c == '\t' ? 1 : 0;
        fuzz::require(cells == 3 && line.find('\r') == std::string_view::npos, "a line of other than three cells", line);
        from = end + 1;
    }
    fuzz::require(lines == rows.size(), "a line too many or too few", tabs);
    return 0;
}
