// The command line: one bad option is named and costs none of the others.
#include "form/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "form/presentation.h"

namespace {

using form::Language;
using form::Profile;

// An empty optional means the option must come out absent, and named lists fragments that must
// appear in the joined messages in that order. The trailing fields have defaults so shorter rows
// can leave them out; speaks defaults to Italian, the language every call below starts from.
struct Case {
    std::vector<std::string> arguments;
    std::optional<Language> language;
    std::optional<double> zoom;
    std::optional<Profile> profile;
    std::optional<std::string> setup;
    bool analysis;
    std::vector<std::string> named;  // each held by one message, in order
    Language speaks = Language::Italian;
    std::optional<std::string> gif = {};
    std::optional<form::Motion> motion = {};
    bool gifOfWindow = false;
};

// The views point into the caller's strings, so the vector must outlive the read, as it does in
// each call here.
std::vector<std::string_view> views(const std::vector<std::string>& arguments) {
    return {arguments.begin(), arguments.end()};
}

TEST(CommandLine, EachOptionIsTakenOrNamedAndNoneCostsTheOthers) {
    // Holds a control byte. The messages must show it as '?', as the expected "x?[2Jy" and the
    // printable-ASCII check below require.
    const std::string escape = "x\x1b[2Jy";
    // A bad zoom of 9 is reported in English though --lang en comes after it. A --zoom after
    // --setup, --gif or --gif-window is read as an option, not as their value. -zoom and -gif are
    // accepted and the last --lang wins. Of --gif and --gif-window, the later one sets both the
    // file and gifOfWindow.
    const Case cases[] = {
        {{"--zoom", "2", "--setup", "f=9&junk=1", "--analysis=1"}, {}, 2.0, {}, "f=9&junk=1", true, {}},
        {{"--zoom", "2", "--setup", "f=9", "--bogus", "--profile", "projector"}, {}, 2.0, Profile::Projector, "f=9",
         false, {"--bogus"}},
        {{"--zoom", "junk", "--analysis"}, {}, {}, {}, {}, true, {"junk"}},
        {{"--zoom=1.5", "--setup=f=9#n=60", "--lang=en"}, Language::English, 1.5, {}, "f=9#n=60", false, {},
         Language::English},
        // --lang holds for the messages wherever it stands.
        {{"--zoom", "9", "--lang", "en"}, Language::English, {}, {}, {}, false, {"Zoom not valid"}, Language::English},
        {{"--setup"}, {}, {}, {}, {}, false, {"--setup"}},
        {{"--setup", "--zoom", "2"}, {}, 2.0, {}, {}, false, {"--setup"}},
        {{"--analysis=junk", "--profile", "pale"}, {}, {}, {}, {}, false, {"--analysis=junk", "pale"}},
        {{"--lang", escape, "stray", "--", "--zoom"}, {}, {}, {}, {}, false,
         {"stray", "--zoom", "Lingua sconosciuta", "x?[2Jy"}},
        {{"-zoom", "3", "--lang", "it", "--lang", "en"}, Language::English, 3.0, {}, {}, false, {}, Language::English},
        {{"--gif", "wave.gif", "--zoom", "2"}, {}, 2.0, {}, {}, false, {}, Language::Italian, "wave.gif"},
        {{"--gif=a b.gif"}, {}, {}, {}, {}, false, {}, Language::Italian, "a b.gif"},
        {{"--gif", "--zoom", "2"}, {}, 2.0, {}, {}, false, {"--gif"}},
        {{"--gif="}, {}, {}, {}, {}, false, {"senza il suo valore", "--gif="}},
        {{"--gif-window", "all.gif"}, {}, {}, {}, {}, false, {}, Language::Italian, "all.gif", {}, true},
        // The last of the two counts, with what it is of.
        {{"--gif-window=all.gif", "--gif", "wave.gif"}, {}, {}, {}, {}, false, {}, Language::Italian, "wave.gif"},
        {{"--gif", "wave.gif", "--gif-window", "all.gif"}, {}, {}, {}, {}, false, {}, Language::Italian, "all.gif", {}, true},
        {{"--gif-window", "--zoom", "2"}, {}, 2.0, {}, {}, false, {"--gif-window"}},
        // Any bytes name the file; writing it says whether it could.
        {{"-gif", "\x04hgi\x8c"}, {}, {}, {}, {}, false, {}, Language::Italian, "\x04hgi\x8c"},
        {{"--motion", "smooth", "--zoom", "2"}, {}, 2.0, {}, {}, false, {}, Language::Italian, {}, form::Motion::Smooth},
        {{"--motion=stepped"}, {}, {}, {}, {}, false, {}, Language::Italian, {}, form::Motion::Stepped},
        {{"--motion", "Smooth", "--lang", "en"}, Language::English, {}, {}, {}, false, {"Unknown motion", "Smooth"},
         Language::English},
        {{"--motion"}, {}, {}, {}, {}, false, {"--motion"}},
    };
    for (const Case& entry : cases) {
        std::string shown;
        for (const std::string& argument : entry.arguments) shown += argument + ' ';
        // Italian is the starting language, which --lang may replace for both the result and its
        // messages.
        const form::CommandLine line = form::readCommandLine(views(entry.arguments), Language::Italian);
        EXPECT_EQ(line.language, entry.language) << shown;
        EXPECT_EQ(line.zoom, entry.zoom) << shown;
        EXPECT_EQ(line.profile, entry.profile) << shown;
        EXPECT_EQ(line.setup, entry.setup) << shown;
        EXPECT_EQ(line.analysis, entry.analysis) << shown;
        EXPECT_EQ(line.gif, entry.gif) << shown;
        EXPECT_EQ(line.gifOfWindow, entry.gifOfWindow) << shown;
        EXPECT_EQ(line.motion, entry.motion) << shown;
        EXPECT_EQ(line.speaks, entry.speaks) << shown;
        EXPECT_FALSE(line.help) << shown;
        std::string all;
        for (const std::string& message : line.messages) {
            all += message + '\n';
            // Every message stays under 120 characters of printable ASCII, so raw argument bytes
            // never reach the output.
            EXPECT_LT(message.size(), 120u) << message;
            for (char c : message) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << message;
        }
        // Each search starts where the previous name was found, not after it, so names must appear
        // in order but may share a position.
        std::size_t from = 0;
        for (const std::string& name : entry.named) {
            const std::size_t at = all.find(name, from);
            EXPECT_NE(at, std::string::npos) << shown << " does not name " << name << " in order: " << all;
            if (at != std::string::npos) from = at;
        }
        // Without expected names, any message at all fails the row.
        if (entry.named.empty()) {
            EXPECT_TRUE(line.messages.empty()) << shown << all;
        }
    }
}

// A thousand bad options yield MAX_COMMAND_LINE_MESSAGES messages plus one that counts the rest,
// 1000 − MAX_COMMAND_LINE_MESSAGES. The --zoom after them is still taken, so reading goes on past
// the cap.
TEST(CommandLine, MessagesAreBoundedAndSayHowManyMore) {
    std::vector<std::string> arguments(1000, "--bogus");
    arguments.push_back("--zoom");
    arguments.push_back("2");
    const form::CommandLine line = form::readCommandLine(views(arguments), Language::English);
    ASSERT_EQ(line.messages.size(), form::MAX_COMMAND_LINE_MESSAGES + 1);
    EXPECT_EQ(line.messages.back(), "More arguments not taken: " + std::to_string(1000 - form::MAX_COMMAND_LINE_MESSAGES));
    EXPECT_EQ(line.zoom, 2.0);
}

TEST(CommandLine, HelpSpeaksTheAskedLanguageAndNamesEveryOption) {
    for (const auto& arguments : {std::vector<std::string>{"--help"}, {"-h", "--lang", "en"}}) {
        const form::CommandLine line = form::readCommandLine(views(arguments), Language::Italian);
        EXPECT_TRUE(line.help);
        const std::string help = form::commandLineHelp(line.speaks);
        // With --help alone the Italian default holds and the text opens with "Uso:". With --lang
        // en after -h it must not, so help speaks the language given anywhere on the line.
        EXPECT_EQ(help.find("Uso:") == 0, arguments.size() == 1) << help;
        for (const char* option : {"--lang", "--setup", "--zoom", "--profile", "--analysis", "--gif", "--gif-window", "--motion", "--help"})
            EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
