// Reading the command line: every option taken or named, in the language it asks for.
#include "form/command_line.h"

#include "form/presentation.h"
#include "form/setup.h"
#include "model/number_text.h"

namespace form {

namespace {

// Each option the table can name; the switch in readCommandLine sorts them into those needing a
// value and the two flags, Analysis and Help.
enum class Option { Language, Setup, Zoom, Profile, Motion, Analysis, Gif, GifWindow, Help };

// One row per name as typed after the dashes; takesValue says whether a following separate
// argument may serve as its value.
struct OptionRow {
    std::string_view name;
    Option option;
    bool takesValue;
};

// Names match exactly once one or two dashes are dropped, so -zoom and --zoom find the same row;
// -h and -? are caught before this lookup.
constexpr OptionRow OPTIONS[] = {
    {"lang", Option::Language, true}, {"setup", Option::Setup, true},       {"zoom", Option::Zoom, true},
    {"profile", Option::Profile, true}, {"analysis", Option::Analysis, false}, {"gif", Option::Gif, true},
    {"gif-window", Option::GifWindow, true},
    {"motion", Option::Motion, true}, {"help", Option::Help, false},
};

const OptionRow* optionNamed(std::string_view name) {
    for (const OptionRow& known : OPTIONS) {
        if (known.name == name) return &known;
    }
    return nullptr;
}

// One problem: its text waits for the language, which a later --lang may set.
struct Problem {
    const Phrase* phrase;
    std::string given;
};

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

// Works in two passes: the loop only sorts arguments and keeps the last text of each valued
// option, then the texts are converted and every message is written once the language is known.
// Loop problems come first, in argument order, then conversion problems.
CommandLine readCommandLine(const std::vector<std::string_view>& arguments, Language remembered) {
    CommandLine line;
    std::vector<Problem> problems;
    std::optional<std::string_view> languageCode;
    std::optional<std::string_view> zoomText;
    std::optional<std::string_view> profileCode;
    std::optional<std::string_view> motionCode;
    // After "--" every further argument, even one starting with a dash, is reported as unexpected.
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnd || argument.size() < 2 || argument[0] != '-') {
            problems.push_back({&UNEXPECTED_ARGUMENT, printable(argument)});
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        if (argument == "-h" || argument == "-?") {
            line.help = true;
            continue;
        }
        // Example: "--zoom=1.5" gives written "zoom=1.5", equals 4, name "zoom" and value "1.5";
        // without '=' equals is npos and the whole text is the name.
        const std::string_view written = startsWith(argument, "--") ? argument.substr(2) : argument.substr(1);
        const std::size_t equals = written.find('=');
        const OptionRow* known = optionNamed(written.substr(0, equals));
        if (!known) {
            problems.push_back({&UNKNOWN_OPTION, printable(argument)});
            continue;
        }
        std::optional<std::string_view> value;
        // A separate value is taken only when the next argument does not start with "--": "--zoom
        // -2" takes "-2", while "--lang --help" reports --lang missing its value and still reads
        // --help. ++i keeps the loop from reading the value again.
        if (equals != std::string_view::npos) {
            value = written.substr(equals + 1);
        } else if (known->takesValue && i + 1 < arguments.size() && !startsWith(arguments[i + 1], "--")) {
            value = arguments[++i];
        }
        switch (known->option) {
        case Option::Language:
        case Option::Setup:
        case Option::Zoom:
        case Option::Profile:
        case Option::Motion:
        case Option::Gif:
        case Option::GifWindow:
            // Only the GIF options refuse an empty value such as "--gif="; for the others an empty
            // text goes on to its converter.
            if (!value || ((known->option == Option::Gif || known->option == Option::GifWindow) && value->empty())) {
                problems.push_back({&MISSING_VALUE, printable(argument)});
                continue;
            }
            break;
        // Bare or "=1" sets the flag, "=0" leaves it off, any other value is reported; as it takes
        // no separate value, "--analysis 0" reports "0" as unexpected.
        case Option::Analysis:
            if (!value || *value == "1") {
                line.analysis = true;
            } else if (*value != "0") {
                problems.push_back({&UNWANTED_VALUE, printable(argument)});
            }
            continue;
        case Option::Help:
            if (value) {
                problems.push_back({&UNWANTED_VALUE, printable(argument)});
            } else {
                line.help = true;
            }
            continue;
        }
        // The last of a repeated option counts, as the program always did.
        if (known->option == Option::Language) languageCode = *value;
        if (known->option == Option::Setup) line.setup = std::string(*value);
        if (known->option == Option::Zoom) zoomText = *value;
        if (known->option == Option::Profile) profileCode = *value;
        if (known->option == Option::Motion) motionCode = *value;
        // Both GIF options fill the same fields, so the last wins: "--gif a --gif-window b" writes
        // b of the whole window.
        if (known->option == Option::Gif || known->option == Option::GifWindow) {
            line.gif = std::string(*value);
            line.gifOfWindow = known->option == Option::GifWindow;
        }
    }

    // Only the last text is converted, so an earlier bad one is never reported: "--zoom x --zoom
    // 2" gives zoom 2 and no message.
    if (languageCode) {
        line.language = languageOfCode(*languageCode);
        if (!line.language) problems.push_back({&UNKNOWN_LANGUAGE, printable(*languageCode)});
    }
    if (zoomText) {
        line.zoom = zoomOfText(*zoomText);
        if (!line.zoom) problems.push_back({&BAD_ZOOM, printable(*zoomText)});
    }
    if (profileCode) {
        line.profile = profileOfCode(*profileCode);
        if (!line.profile) problems.push_back({&UNKNOWN_PROFILE, printable(*profileCode)});
    }
    if (motionCode) {
        line.motion = motionOfCode(*motionCode);
        if (!line.motion) problems.push_back({&UNKNOWN_MOTION, printable(*motionCode)});
    }

    // Set before any message is built, so messages follow --lang wherever it stands; an unknown
    // code falls back to the remembered language.
    line.speaks = line.language.value_or(remembered);
    // With 11 problems, 8 lines are written and one more gives the count 3.
    for (std::size_t i = 0; i < problems.size() && i < MAX_COMMAND_LINE_MESSAGES; ++i)
        line.messages.push_back(std::string(in(line.speaks, *problems[i].phrase)) + problems[i].given);
    if (problems.size() > MAX_COMMAND_LINE_MESSAGES) {
        line.messages.push_back(std::string(in(line.speaks, MORE_NOT_TAKEN)) +
                                model::formatInteger(static_cast<long long>(problems.size() - MAX_COMMAND_LINE_MESSAGES)));
    }
    return line;
}

std::string commandLineHelp(Language language) {
    const auto row = [&](std::string_view option, std::string_view value, std::string_view what) {
        std::string text = "  ";
        text += option;
        if (!value.empty()) {
            text += ' ';
            text += value;
        }
        // Pads the option column to 22 characters, or one space when longer: "  --gif-window FILE"
        // is 19 characters, so 3 spaces follow.
        text += std::string(text.size() < 22 ? 22 - text.size() : 1, ' ');
        text += what;
        return text + '\n';
    };
    std::string help = std::string(in(language, USAGE)) + "\n";
    help += row("--lang", in(language, OPTION_VALUE_CODE), std::string(in(language, LANGUAGE_CONTROL)) + ": it, en");
    help += row("--setup", in(language, OPTION_VALUE_TEXT), in(language, SETUP_OPTION));
    help += row("--zoom", "F", in(language, ZOOM_CONTROL));
    help += row("--profile", in(language, OPTION_VALUE_NAME),
                std::string(in(language, PROFILE_OPTION)) + ": classic, projector");
    help += row("--motion", in(language, OPTION_VALUE_NAME), std::string(in(language, MOTION_OPTION)) + ": stepped, smooth");
    help += row("--analysis", "", in(language, ANALYSIS_OPTION));
    help += row("--gif", in(language, OPTION_VALUE_FILE), in(language, GIF_OPTION));
    help += row("--gif-window", in(language, OPTION_VALUE_FILE), in(language, GIF_WINDOW_OPTION));
    help += row("-h, --help", "", in(language, HELP_OPTION));
    return help;
}

}  // namespace form
