// The no-display line for each environment and language.
#include "form/notices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using form::Language;

// One row per environment: the three variables as getenv would give them, where null means unset
// and an empty string means set but empty, plus the text each language's line must contain.
struct Environment {
    const char* platform;
    const char* display;
    const char* wayland;
    const char* italianReason;
    const char* englishReason;
};

// Which variable is named follows what Qt tried: the platform asked for,
// else X when DISPLAY is set, else Wayland.
const Environment ENVIRONMENTS[] = {
    {nullptr, nullptr, nullptr, "DISPLAY e WAYLAND_DISPLAY non sono impostate", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
    {"", "", "", "DISPLAY e WAYLAND_DISPLAY non sono impostate", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
    {nullptr, ":98", nullptr, "nessun server X risponde su DISPLAY=:98", "no X server answers on DISPLAY=:98"},
    {nullptr, "garbage::", "wayland-0", "DISPLAY=garbage::", "DISPLAY=garbage::"},
    {nullptr, nullptr, "wayland-0", "WAYLAND_DISPLAY=wayland-0", "WAYLAND_DISPLAY=wayland-0"},
    {"bogus", ":0", nullptr, "non si avvia: QT_QPA_PLATFORM=bogus", "does not start: QT_QPA_PLATFORM=bogus"},
};

// Every line starts with the program's fixed prefix in its language. Whatever the reason, it also
// names the offscreen platform, X and Wayland.
TEST(NoDisplayLine, NamesWhatIsMissingAndWhatIsNeededInEitherLanguage) {
    for (const Environment& environment : ENVIRONMENTS) {
        const std::string italian = form::noDisplayLine(Language::Italian, environment.platform,
                                                        environment.display, environment.wayland);
        const std::string english = form::noDisplayLine(Language::English, environment.platform,
                                                        environment.display, environment.wayland);
        EXPECT_EQ(italian.rfind("varnelo: impossibile aprire la finestra: ", 0), 0u) << italian;
        EXPECT_EQ(english.rfind("varnelo: cannot open the window: ", 0), 0u) << english;
        EXPECT_NE(italian.find(environment.italianReason), std::string::npos) << italian;
        EXPECT_NE(english.find(environment.englishReason), std::string::npos) << english;
        for (const std::string& line : {italian, english}) {
            EXPECT_NE(line.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << line;
            EXPECT_NE(line.find("X"), std::string::npos) << line;
            EXPECT_NE(line.find("Wayland"), std::string::npos) << line;
        }
    }
}

TEST(NoDisplayLine, StaysOneShortLineWhateverTheEnvironmentHolds) {
    // A DISPLAY value with a line feed, a carriage return, a tab, an escape character and 100000
    // more characters.
    const std::string hostile = "a\nb\rc\td\x1b[31m" + std::string(100000, 'x');
    const std::string line = form::noDisplayLine(Language::English, nullptr, hostile.c_str(), nullptr);
    // Each control character becomes "?" and the value is cut and followed by "...". The whole
    // line stays under 400 characters with no byte below 0x20.
    EXPECT_NE(line.find("DISPLAY=a?b?c?d?[31mxxx"), std::string::npos) << line;
    EXPECT_NE(line.find("xxx...;"), std::string::npos) << line;
    EXPECT_LT(line.size(), 400u);
    for (const char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
}

}  // namespace
