// The command line reader: arguments are the input cut at its zero bytes.
// Every option is taken or named, the messages are bounded printable lines,
// and what is taken is what a start can use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "form/command_line.h"
#include "form/presentation.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the remembered language; the rest are the arguments.
    const form::Language remembered = data[0] & 1 ? form::Language::English : form::Language::Italian;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> arguments;
    for (std::size_t from = 0; from <= rest.size();) {
        const std::size_t end = rest.find('\0', from);
        arguments.push_back(rest.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    if (rest.empty()) arguments.clear();

    const form::CommandLine line = form::readCommandLine(arguments, remembered);
    fuzz::require(line.messages.size() <= form::MAX_COMMAND_LINE_MESSAGES + 1, "messages without bound");
    for (const std::string& message : line.messages) {
        fuzz::require(!message.empty() && fuzz::printableLine(message) && message.size() < 200,
                      "a message that is no short printable line", message);
    }
    if (line.zoom) fuzz::require(*line.zoom >= form::MIN_ZOOM && *line.zoom <= form::MAX_ZOOM, "a zoom out of range");
    fuzz::require(line.speaks == line.language.value_or(remembered), "messages in another language");
    if (line.setup) {
        bool given = false;
        for (std::string_view argument : arguments) given = given || argument.find(*line.setup) != std::string_view::npos;
        fuzz::require(given, "a setup that was not given", *line.setup);
    }
    if (line.gif) {
        bool given = false;
        for (std::string_view argument : arguments) given = given || argument.find(*line.gif) != std::string_view::npos;
        fuzz::require(given && !line.gif->empty(), "a GIF file that was not given", *line.gif);
    }
    // An argument the reader did not take leaves a message.
    std::size_t optionsOrValues = 0;
    for (std::string_view argument : arguments) optionsOrValues += argument.substr(0, 1) == "-" ? 1 : 0;
    fuzz::require(optionsOrValues == arguments.size() || !line.messages.empty() || line.setup || line.language ||
                      line.zoom || line.profile || line.motion || line.gif,
                  "a stray argument not named");
    const std::string help = form::commandLineHelp(line.speaks);
    fuzz::require(help.find("--setup") != std::string::npos, "help without its options");
    return 0;
}
