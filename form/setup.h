// A whole setting of the window as a short readable text, for a link, the
// command line or the clipboard: "f=3&n=36&eox=5&eoy=0&delta=0&sexp=-1&
// smant=0.1&er=1&mr=1&field=ce-cm", with "&pause=COUNTER" when paused and
// "&speed=0.5" when the wave runs slower or faster than the window's own,
// and an exercise's "&hide=depth,alpha&lock=medium&tol=5&reveal=0".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "form/commands.h"
#include "form/exercise.h"
#include "form/language.h"
#include "form/playback.h"
#include "model/settings.h"
#include "model/tick_cycle.h"

namespace form {

// One setting of the text: its key, the slider it sets and the value its
// position stands for. Values are those the readout boxes show, except that
// a slider's position 0 is written as 0 where the box shows its stand-in
// (f and er show 1, n shows 12 there), so that every position has a text.
struct SetupKey {
    std::string_view key;
    std::string_view slider;
    double (*value)(int position);
};

inline constexpr std::array<SetupKey, 9> SETUP_KEYS{{
    {"f", "Slider2", [](int p) { return p / 10.0; }},
    {"n", "Slider7", [](int p) { return p * 12.0; }},
    {"eox", "Slider5", [](int p) { return double(p); }},
    {"eoy", "Slider6", [](int p) { return double(p); }},
    {"delta", "Slider8", [](int p) { return double(p); }},
    {"sexp", "Slider1", [](int p) { return p - 16.0; }},
    {"smant", "Slider3", [](int p) { return p / 10.0; }},
    {"er", "Slider9", [](int p) { return double(p); }},
    {"mr", "Slider10", [](int p) { return 1 + (p - 5) / 10.0; }},
}};

inline constexpr std::string_view FIELD_KEY = "field";
inline constexpr std::string_view PAUSE_KEY = "pause";
// Also the key the speed is kept under.
inline constexpr std::string_view SPEED_KEY = "speed";
// An exercise's keys: hidden readouts and locked controls as comma lists,
// the accepted error in percent, whether hidden values may be revealed.
inline constexpr std::string_view HIDE_KEY = "hide";
inline constexpr std::string_view LOCK_KEY = "lock";
inline constexpr std::string_view TOLERANCE_KEY = "tol";
inline constexpr std::string_view REVEAL_KEY = "reveal";
inline constexpr std::string_view ELECTRIC_AND_MAGNETIC = "ce-cm";
inline constexpr std::string_view ELECTRIC_ONLY = "ce";

// What the text sets, whole: the positions, the field mode, and whether the
// animation stands still at a tick counter.
struct Setup {
    model::Settings settings;
    model::FieldMode fieldMode = model::FieldMode::ElectricAndMagnetic;
    bool paused = false;
    std::int64_t counter = 0;  // the tick shown while paused
    Speed speed = Speed::One;  // written only when not the window's own
    Exercise exercise{};       // each key written only when not its default
};

bool sameSettings(const model::Settings& a, const model::Settings& b);
bool operator==(const Setup& a, const Setup& b);

// The largest tick counter a text may ask for: a year of ticks is under 10^8.
inline constexpr std::int64_t MAX_SETUP_COUNTER = 1'000'000'000'000;
// Past these the rest of a text is not examined.
inline constexpr std::size_t MAX_SETUP_LENGTH = 4096;
inline constexpr std::size_t MAX_SETUP_PARTS = 64;

Setup startingSetup();

std::string writeSetup(const Setup& setup);

// What of a text could not be taken as it stood.
enum class SetupProblem {
    UnknownKey,     // ignored
    NoValue,        // a part without "key=value", skipped
    NotANumber,     // skipped
    Nearest,        // out of range or between two positions: the nearest taken
    Repeated,       // a key given again: the first value kept
    UnknownField,   // a field mode other than ce and ce-cm: skipped
    TooLong,        // only the first MAX_SETUP_LENGTH bytes were read
    TooManyParts,   // only the first MAX_SETUP_PARTS parts were read
    NothingToTake,  // no part set anything
    UnknownName,    // in a list of readouts or controls: skipped
    EmptyList,      // a list with no name in it: ignored
    Locked,         // a slider the exercise locks: its position kept
};

struct SetupIssue {
    SetupProblem problem;
    std::string part;   // the part as given, made printable and short
    std::string taken;  // what was taken instead, for Nearest
};

struct SetupRead {
    Setup setup;
    std::vector<SetupIssue> issues;
    bool tookSomething = false;
};

// Reads a setup text, or a whole page address whose fragment is one. Parts
// are separated by '&' or '#' and may be percent-encoded. What
// the text leaves out keeps its value in base; a text of any length or bytes
// gives a setup in range and the issues met on the way.
// A text that leaves out the pause runs, as a link does; a host page's
// message, which names only what it changes, keeps the pause of its base.
enum class LeftOutPause { Runs, Keeps };
SetupRead readSetup(std::string_view text, const Setup& base = startingSetup(),
                    LeftOutPause leftOut = LeftOutPause::Runs);

// One line saying what could not be taken, empty when everything was: every
// issue up to MAX_LISTED_SETUP_ISSUES, then how many more there were and
// that bound.
inline constexpr std::size_t MAX_LISTED_SETUP_ISSUES = 6;
std::string describeIssues(const std::vector<SetupIssue>& issues, Language language);

// Moves the sliders and sets the field mode. For a paused setup the tick
// cycle is wound so that its next tick draws the setup's counter, 0
// included, and true is returned: the caller should run that tick now.
bool applySetup(const Setup& setup, CommandTarget& target);

// A setup text from any route (a paste, an address, a host page's message,
// the command line) taken over the window's current setup: what it set, the
// pause it asks for, whether a tick must run now to show its counter, and the
// line that says what could not be taken (empty when everything was).
struct SetupApplied {
    bool tookSomething = false;
    bool paused = false;
    Speed speed = Speed::One;
    bool drawNow = false;
    std::string message;
    Exercise exercise{};  // for the front end to hide and lock by
};
SetupApplied applySetupText(std::string_view text, const Setup& current, CommandTarget& target, Language language,
                            LeftOutPause leftOut = LeftOutPause::Runs);

// A text from outside, short and printable whatever its bytes, for a
// message: anything but printable ASCII becomes '?', so a message never
// carries broken UTF-8 or control codes; past 24 bytes, "...".
std::string printable(std::string_view text);

// The setup the window stands at now.
Setup currentSetup(const model::Settings& settings, const model::TickCycle& cycle, bool paused,
                   Speed speed = Speed::One, const Exercise& exercise = {});

// The tick cycle draws again at the counter it stands at, after a setting
// changed while the animation stands still; at counter 0, before or after a
// first tick, that is the instant t = 0. The tick is run by the caller's
// tick, so that the front end repaints as at any tick.
template <typename Tick>
void drawAgainAtSameCounter(model::TickCycle& cycle, Tick tick) {
    cycle.restart(cycle.tickCounter() - 1);
    tick();
}

}  // namespace form
