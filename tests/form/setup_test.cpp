// Setup texts: round trips over the sliders' corners and random settings, and malformed input.
#include "form/setup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "form/take_away.h"
#include "model/settings.h"
#include "form/layout.h"
#include "tests/form/cycle_target.h"
#include "tests/support/recording_surface.h"

namespace {


using form::SetupProblem;

// Sets every slider to the given position, cut to that slider's own maximum, through the member
// pointer each SliderSpec holds. For example, withAll(360) puts any slider whose maximum is below
// 360 at that maximum, and withAll(0) puts every slider at 0.
model::Settings withAll(int position) {
    model::Settings settings{};
    for (const model::SliderSpec& slider : model::SLIDERS) settings.*slider.position = std::min(position, slider.maximum);
    return settings;
}

// Writes the setup, reads the text back with the default base, and requires the same setup and no
// issues. On failure it prints the text and the English description of whatever issues the read
// raised.
void expectRoundTrip(const form::Setup& setup) {
    const std::string text = form::writeSetup(setup);
    const form::SetupRead read = form::readSetup(text);
    EXPECT_EQ(read.setup, setup) << text;
    EXPECT_TRUE(read.issues.empty()) << text << ": " << form::describeIssues(read.issues, form::Language::English);
}

// Pins the exact text: keys in a fixed order, with field=ce-cm for electric and magnetic. No speed
// key appears at the starting speed.
TEST(SetupText, StartingSetupReadsAsTheBoxesShowIt) {
    EXPECT_EQ(form::writeSetup(form::startingSetup()),
              "f=3&n=36&eox=5&eoy=0&delta=0&sexp=-1&smant=0.1&er=1&mr=1&field=ce-cm");
    // Pausing adds pause= with the counter at the end, and ElectricOnly shortens the field to ce.
    form::Setup paused = form::startingSetup();
    paused.paused = true;
    paused.counter = 1234;
    paused.fieldMode = model::FieldMode::ElectricOnly;
    EXPECT_EQ(form::writeSetup(paused),
              "f=3&n=36&eox=5&eoy=0&delta=0&sexp=-1&smant=0.1&er=1&mr=1&field=ce&pause=1234");
}

TEST(SetupText, RoundTripOverTheCornersOfEverySlider) {
    // Each slider alone at 0, 1, its maximum - 1 and its maximum, then all
    // at once, in both field modes, running and paused.
    for (const model::SliderSpec& slider : model::SLIDERS) {
        // Each corner is tried with every other slider left at its starting position, so a fault
        // at one edge is not hidden by the others.
        for (int position : {0, 1, slider.maximum - 1, slider.maximum}) {
            form::Setup setup = form::startingSetup();
            setup.settings.*slider.position = position;
            expectRoundTrip(setup);
        }
    }
    // Position 0 puts every slider at its bottom, and 360 puts each at its maximum, since withAll
    // cuts to the maximum.
    for (int position : {0, 360}) {
        for (bool paused : {false, true}) {
            for (auto mode : {model::FieldMode::ElectricAndMagnetic, model::FieldMode::ElectricOnly}) {
                // Brace order is settings, field mode, paused, counter. A running setup carries
                // counter 0, because the text holds a counter only beside pause, so any other
                // value could not come back equal.
                expectRoundTrip({withAll(position), mode, paused, paused ? form::MAX_SETUP_COUNTER : 0});
            }
        }
    }
}

TEST(SetupText, RoundTripOverRandomSettings) {
    // A fixed seed keeps the 2000 trials the same on every run.
    std::mt19937_64 random(18);
    for (int trial = 0; trial < 2000; ++trial) {
        form::Setup setup;
        for (const model::SliderSpec& slider : model::SLIDERS)
            setup.settings.*slider.position = std::uniform_int_distribution<int>(0, slider.maximum)(random);
        setup.fieldMode = random() % 2 ? model::FieldMode::ElectricOnly : model::FieldMode::ElectricAndMagnetic;
        setup.paused = random() % 2;
        // As with the corners, only a paused setup gets a nonzero counter; it is drawn over the
        // full written range, 0 to MAX_SETUP_COUNTER.
        setup.counter = setup.paused ? std::uniform_int_distribution<std::int64_t>(0, form::MAX_SETUP_COUNTER)(random) : 0;
        // The speed is drawn from the SPEEDS table, so the read-back includes the speed key
        // whenever it differs from the starting speed.
        setup.speed = form::SPEEDS[random() % form::SPEEDS.size()].speed;
        expectRoundTrip(setup);
    }
}

TEST(SetupText, APageAddressGivesItsFragment) {
    // Only what follows '#' is read; the path and the ?lang=en query before it are not taken as
    // setup parts.
    const form::SetupRead read = form::readSetup("file:///home/x/site/index.html?lang=en#f=5&sexp=-1&smant=1");
    EXPECT_TRUE(read.issues.empty());
    // f=5 gives Slider2 50, matching f=3 in the starting text for the starting position 30 seen
    // later.
    EXPECT_EQ(read.setup.settings.Slider2, 50);
    EXPECT_EQ(read.setup.settings.Slider1, 15);
    EXPECT_EQ(read.setup.settings.Slider3, 10);
    // eox is absent, so Slider5 keeps 5, the eox=5 of the starting text.
    EXPECT_EQ(read.setup.settings.Slider5, 5);  // left out: from the base
}

TEST(SetupText, WhatIsLeftOutKeepsTheBaseAndAPauseHoldsOnlyWhenWritten) {
    // The base is paused at counter 99 with every slider at 7, to show which parts of a base
    // survive a text.
    form::Setup base{withAll(7), model::FieldMode::ElectricOnly, true, 99};
    const form::SetupRead read = form::readSetup("eox=2", base);
    form::Setup expected = base;
    expected.settings.Slider5 = 2;
    // The text names no pause, so the result runs. The counter 99 still comes from the base, which
    // matters for a caller that pauses again.
    expected.paused = false;
    expected.counter = 99;
    EXPECT_EQ(read.setup, expected);
}

// One malformed text with the settings it must leave and its issues in the order they are raised.
struct Malformed {
    std::string text;
    model::Settings settings;
    std::vector<SetupProblem> problems;
};

// Starting settings with one change applied. The capture-less lambdas in the table convert to this
// function pointer.
model::Settings starting(void (*change)(model::Settings&)) {
    model::Settings settings = model::startingSettings();
    change(settings);
    return settings;
}

TEST(SetupText, MalformedTextsGiveSettingsInRangeAndSayWhat) {
    // 100 KiB of separators exceeds the read's length bound. The matching cases expect TooLong
    // then NothingToTake, and with f=5 appended Slider2 still stays at its start, so text past the
    // bound is dropped, not scanned.
    const std::string hundredKilobytesOfAmpersands(100 * 1024, '&');
    // Bytes that are not valid UTF-8 sit in one value, one key and another value. The cases expect
    // each to be reported on its own while eoy=3 is still taken.
    const std::string notUtf8 = "f=\xff\xfe&\xc3\x28=1&eox=\x80" "5&eoy=3";
    // 5000 nines give TooLong, yet the value still reads as a huge number and clamps to Slider2's
    // top, 100.
    const std::string longValue = "f=" + std::string(5000, '9');
    std::string manyParts;
    // 200 identical parts: the first is taken, each later one up to MAX_SETUP_PARTS is Repeated,
    // and a single TooManyParts closes the list instead of one issue per extra part.
    for (int i = 0; i < 200; ++i) manyParts += "eox=1&";
    // Rules the cases fix: keys ignore case and the first of a repeat wins (eox=2&eox=9 keeps 2).
    // NaN and inf are not numbers rather than clamped. Values between steps take the nearest one
    // and say so (f=3.04 gives 30). A comma serves as decimal point (smant=0,5 gives Slider3 5). A
    // repeat counts even after a failed value (f=1.0.0&f=2x). A text that sets nothing ends with
    // NothingToTake.
    const Malformed cases[] = {
        {"", model::startingSettings(), {SetupProblem::NothingToTake}},
        {"#", model::startingSettings(), {SetupProblem::NothingToTake}},
        {"colour=red&f=5", starting([](auto& s) { s.Slider2 = 50; }), {SetupProblem::UnknownKey}},
        {"f=NaN&eox=inf", model::startingSettings(),
         {SetupProblem::NotANumber, SetupProblem::NotANumber, SetupProblem::NothingToTake}},
        {"f=1e308&sexp=-1e308", starting([](auto& s) { s.Slider2 = 100; s.Slider1 = 0; }),
         {SetupProblem::Nearest, SetupProblem::Nearest}},
        {"f=1e99999999999&mr=-1e-99999", starting([](auto& s) { s.Slider2 = 100; s.Slider10 = 0; }),
         {SetupProblem::Nearest, SetupProblem::Nearest}},
        {"eox=-3&n=-12&pause=-5", starting([](auto& s) { s.Slider5 = 0; s.Slider7 = 0; }),
         {SetupProblem::Nearest, SetupProblem::Nearest, SetupProblem::Nearest}},
        {"f=3.04&n=40&mr=1.26", starting([](auto& s) { s.Slider2 = 30; s.Slider7 = 3; s.Slider10 = 8; }),
         {SetupProblem::Nearest, SetupProblem::Nearest, SetupProblem::Nearest}},
        {"eox=2&eox=9&EOY=4", starting([](auto& s) { s.Slider5 = 2; s.Slider6 = 4; }), {SetupProblem::Repeated}},
        {"f&=5&f==5&smant=0,5", starting([](auto& s) { s.Slider3 = 5; }),
         {SetupProblem::NoValue, SetupProblem::UnknownKey, SetupProblem::NotANumber}},
        {"field=cm&f=1.0.0&f=2x", model::startingSettings(),
         {SetupProblem::UnknownField, SetupProblem::NotANumber, SetupProblem::Repeated, SetupProblem::NothingToTake}},
        {hundredKilobytesOfAmpersands, model::startingSettings(), {SetupProblem::TooLong, SetupProblem::NothingToTake}},
        {hundredKilobytesOfAmpersands + "f=5", model::startingSettings(), {SetupProblem::TooLong, SetupProblem::NothingToTake}},
        {notUtf8, starting([](auto& s) { s.Slider6 = 3; }),
         {SetupProblem::NotANumber, SetupProblem::UnknownKey, SetupProblem::NotANumber}},
        {longValue, starting([](auto& s) { s.Slider2 = 100; }), {SetupProblem::TooLong, SetupProblem::Nearest}},
        // Every part is taken or named: a '#' inside the text separates
        // parts like '&', a zero byte or its %00 spelling ends no text, and
        // a percent-encoded value reads as written.
        {"f=9#n=60", starting([](auto& s) { s.Slider2 = 90; s.Slider7 = 5; }), {}},
        {"#f=9#n=60", starting([](auto& s) { s.Slider2 = 90; s.Slider7 = 5; }), {}},
        {"f=9#n=60&junk=1", starting([](auto& s) { s.Slider2 = 90; s.Slider7 = 5; }), {SetupProblem::UnknownKey}},
        {"#n=60%00&f=9", starting([](auto& s) { s.Slider2 = 90; }), {SetupProblem::NotANumber}},
        {std::string("#n=60\0&f=9", 10), starting([](auto& s) { s.Slider2 = 90; }), {SetupProblem::NotANumber}},
        {"n=6%30&f=4%2E5&eox=%", starting([](auto& s) { s.Slider7 = 5; s.Slider2 = 45; }), {SetupProblem::NotANumber}},
        {manyParts, starting([](auto& s) { s.Slider5 = 1; }),
         std::vector<SetupProblem>(form::MAX_SETUP_PARTS - 1, SetupProblem::Repeated)},
    };
    for (const Malformed& entry : cases) {
        // Failure output shows at most 60 characters, keeping the 100 KiB cases readable.
        const std::string shown = entry.text.substr(0, 60);
        const form::SetupRead read = form::readSetup(entry.text);
        // Settings are compared through sameSettings rather than the whole setup, since only the
        // sliders are listed per case.
        EXPECT_TRUE(form::sameSettings(read.setup.settings, entry.settings)) << shown;
        std::vector<SetupProblem> problems;
        for (const form::SetupIssue& issue : read.issues) problems.push_back(issue.problem);
        // The trailing TooManyParts is removed here so the table can list only the Repeated
        // entries; it is checked on its own after the loop.
        if (entry.text == manyParts) problems.pop_back();  // and then: too many parts
        EXPECT_EQ(problems, entry.problems) << shown;
        // Whatever was wrong, each message is one short printable line.
        for (auto language : form::LANGUAGES) {
            const std::string message = form::describeIssues(read.issues, language);
            // A message appears exactly when there is at least one issue, in every language.
            EXPECT_EQ(message.empty(), read.issues.empty()) << shown;
            EXPECT_LT(message.size(), 300u) << message;
            // Each byte is printable ASCII or has its high bit set, as the bytes of multibyte
            // UTF-8 text do, so no control character from the input reaches a message.
            for (char c : message) EXPECT_TRUE((c >= 0x20 && c < 0x7f) || (c & 0x80)) << message;
            if (entry.text == notUtf8) {
                // The raw 0xff byte of the input must not be copied into any message.
                EXPECT_EQ(message.find('\xff'), std::string::npos);
            }
        }
    }
    // Confirms that the list for manyParts ends with TooManyParts, the entry removed inside the
    // loop.
    EXPECT_EQ(form::readSetup(manyParts).issues.back().problem, SetupProblem::TooManyParts);
}

TEST(SetupText, AClampedPauseCounterAndItsMessage) {
    // Both values exceed their ranges: the counter clamps to MAX_SETUP_COUNTER and eox=11 to
    // Slider5's top, 10.
    const form::SetupRead read = form::readSetup("pause=1e40&eox=11");
    EXPECT_TRUE(read.setup.paused);
    EXPECT_EQ(read.setup.counter, form::MAX_SETUP_COUNTER);
    EXPECT_EQ(read.setup.settings.Slider5, 10);
    EXPECT_EQ(form::describeIssues(read.issues, form::Language::English),
              "Setup, not taken: \"pause=1e40\" took the nearest 1000000000000; \"eox=11\" took the nearest 10.");
    // No issues give an empty message, here in Italian.
    EXPECT_EQ(form::describeIssues({}, form::Language::Italian), "");
}

TEST(SetupText, APausedSetupWindsTheCycleToDrawItsCounterNext) {
    CycleTarget target;
    const form::SetupRead read = form::readSetup("f=7&field=ce&pause=500");
    // applySetup leaves the cycle set so that the next tick draws counter 500 itself, not 501. The
    // single tick below checks exactly that.
    ASSERT_TRUE(form::applySetup(read.setup, target));
    target.cycle.tick();
    EXPECT_EQ(target.cycle.tickCounter(), 500);
    EXPECT_EQ(target.settings.Slider2, 70);
    // field=ce maps to ElectricOnly in the cycle, not just in the setup.
    EXPECT_EQ(target.cycle.fieldMode(), model::FieldMode::ElectricOnly);
    // Reading the window back as paused yields the same text as the one applied.
    EXPECT_EQ(form::writeSetup(form::currentSetup(target.settings, target.cycle, true)), form::writeSetup(read.setup));
    // Redrawing through drawAgainAtSameCounter must leave the counter where it was, even though
    // the redraw itself ticks.
    form::drawAgainAtSameCounter(target.cycle, [&] { target.cycle.tick(); });
    EXPECT_EQ(target.cycle.tickCounter(), 500);
}

// A paused start at counter 0, given or clamped to it, shows the instant
// t = 0: its readouts and pictures, not the boxes' names and empty pictures;
// and a slider moved then draws that instant again.
TEST(SetupText, APausedSetupAtCounterZeroShowsTheInstantZero) {
    // Each text ends at counter 0 by a different path: given directly, negative and clamped, a
    // fraction taken to its nearest, and a huge negative clamped.
    for (const char* text : {"pause=0", "pause=-5&f=7", "pause=0.2", "pause=-1e300"}) {
        SCOPED_TRACE(text);
        CycleTarget target;
        const form::SetupRead read = form::readSetup(text);
        ASSERT_TRUE(read.setup.paused);
        ASSERT_EQ(read.setup.counter, 0);
        ASSERT_TRUE(form::applySetup(read.setup, target));
        target.cycle.tick();
        EXPECT_EQ(target.cycle.tickCounter(), 0);
        // Exactly one frame is delivered on the first tick, and it carries the readouts, here the
        // frequency text.
        ASSERT_EQ(target.delivered.size(), 1u);
        EXPECT_EQ(target.delivered.back().frequency, text == std::string("pause=-5&f=7") ? "7" : "3");
        ASSERT_FALSE(target.time.calls.empty());
        EXPECT_EQ(target.time.calls.back().text, "0");
        // The wave is drawn once, at elapsed time exactly 0.
        EXPECT_EQ(target.wave.elapsed, std::vector<double>{0.0});
        EXPECT_FALSE(target.picture.lines().empty());
        EXPECT_EQ(form::writeSetup(form::currentSetup(target.settings, target.cycle, true)),
                  form::writeSetup(read.setup));

        // Moving Slider2 to 90 while paused and redrawing delivers a second frame at the same
        // counter 0, with the new frequency 9.
        target.setSliderPosition("Slider2", 90);
        form::drawAgainAtSameCounter(target.cycle, [&] { target.cycle.tick(); });
        EXPECT_EQ(target.cycle.tickCounter(), 0);
        ASSERT_EQ(target.delivered.size(), 2u);
        EXPECT_EQ(target.delivered.back().frequency, "9");
    }
}

// Whatever the route, a text is taken over the window as it stands: what it
// leaves out keeps its value, but for the pause, which only a text that names
// it keeps (a copied running window's setup has none); what it could not take
// is said in the window's language, and a text that sets nothing moves nothing.
// The speed is written only when it is not the window's own, and a value
// between speeds takes the nearest by ratio.
TEST(SetupText, TheSpeedIsWrittenWhenNotTheWindowsOwnAndReadToTheNearest) {
    // Each speed round trips both running and paused at counter 77.
    for (const form::SpeedChoice& choice : form::SPEEDS) {
        form::Setup setup = form::startingSetup();
        setup.speed = choice.speed;
        expectRoundTrip(setup);
        setup.paused = true;
        setup.counter = 77;
        expectRoundTrip(setup);
    }
    form::Setup half = form::startingSetup();
    half.speed = form::Speed::Half;
    // Half speed appends speed=0.5 after the field; the starting speed writes no key at all.
    EXPECT_EQ(form::writeSetup(half), "f=3&n=36&eox=5&eoy=0&delta=0&sexp=-1&smant=0.1&er=1&mr=1&field=ce-cm&speed=0.5");

    struct Case {
        std::string text;
        form::Speed base, speed;
        std::vector<SetupProblem> problems;
        std::string message;
    };
    using S = form::Speed;
    // Nearest by ratio puts the boundary between 0.5 and 1 at about 0.7071. So 0.7 goes to Half
    // (0.7/0.5 = 1.4 is below 1/0.7 ≈ 1.43), and 0.71 goes to One (1.42 exceeds 1/0.71 ≈ 1.41).
    // Zero and negatives take the lowest speed, and 1e300 the highest.
    const Case cases[] = {
        {"speed=0.25", S::One, S::Quarter, {}, ""},
        {"speed=2&f=4", S::Quarter, S::Double, {}, ""},
        {"f=5", S::Half, S::Half, {}, ""},
        {"SPEED=1", S::Double, S::One, {}, ""},
        {"speed=0.3", S::One, S::Quarter, {SetupProblem::Nearest}, "Setup, not taken: \"speed=0.3\" took the nearest 0.25."},
        {"speed=0.7", S::One, S::Half, {SetupProblem::Nearest}, ""},
        {"speed=0.71", S::Quarter, S::One, {SetupProblem::Nearest}, ""},
        {"speed=1e300", S::One, S::Double, {SetupProblem::Nearest}, ""},
        {"speed=0", S::Double, S::Quarter, {SetupProblem::Nearest}, ""},
        {"speed=-2", S::Half, S::Quarter, {SetupProblem::Nearest}, ""},
        {"speed=fast", S::Half, S::Half, {SetupProblem::NotANumber, SetupProblem::NothingToTake}, ""},
        {"speed=NaN&f=4", S::Half, S::Half, {SetupProblem::NotANumber}, ""},
        {"speed=2&speed=0.5", S::One, S::Double, {SetupProblem::Repeated}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form::Setup base = form::startingSetup();
        base.speed = c.base;
        // The base supplies the speed whenever the text leaves it out or fails to read it.
        const form::SetupRead read = form::readSetup(c.text, base);
        EXPECT_EQ(read.setup.speed, c.speed);
        std::vector<SetupProblem> problems;
        for (const form::SetupIssue& issue : read.issues) problems.push_back(issue.problem);
        EXPECT_EQ(problems, c.problems);
        if (!c.message.empty()) {
            EXPECT_EQ(form::describeIssues(read.issues, form::Language::English), c.message);
        }
    }
}

// A setup moves no slider that the exercise in force locks, whatever route it
// came by, and says so; a link that brings the lock sets the slider first.
TEST(SetupText, ASetupLeavesTheSlidersTheExerciseLocks) {
    CycleTarget target;
    // One tick first, so currentSetup reads a cycle that has started.
    target.cycle.tick();
    // The link sets f and er before its own lock takes force, so both move. In the lock, medium
    // covers Slider3, Slider1, Slider9 and Slider10, which locks er's Slider9.
    const form::SetupApplied first = form::applySetupText("f=7&er=4&lock=Slider2,medium", form::currentSetup(target.settings, target.cycle, false),
                                                          target, form::Language::English);
    EXPECT_EQ(first.message, "");
    EXPECT_EQ(target.settings.Slider2, 70);
    EXPECT_EQ(target.settings.Slider9, 4);
    // The locked exercise rides in the setup passed as the window's current state; that is where
    // applySetupText finds which sliders to leave.
    const form::Setup locked = form::currentSetup(target.settings, target.cycle, false, form::Speed::One, first.exercise);
    // Locked sliders stay put and the unlocked eox moves. Because eox moves, tookSomething is true
    // despite the refusals, and the message names the refused keys without their values.
    const form::SetupApplied paste = form::applySetupText("f=9&er=7&eox=3", locked, target, form::Language::English);
    EXPECT_TRUE(paste.tookSomething);
    EXPECT_EQ(target.settings.Slider2, 70);
    EXPECT_EQ(target.settings.Slider9, 4);
    EXPECT_EQ(target.settings.Slider5, 3) << "an unlocked slider moves";
    EXPECT_EQ(paste.message, "Setup, not taken: \"f\" locked by the exercise, not moved; \"er\" locked by the exercise, not moved.");
    EXPECT_EQ(form::applySetupText("f=7&eox=2", locked, target, form::Language::English).message, "")
        << "a locked slider asked for where it stands is no problem";
}

// Each case gives the window's pause before, the text, and what applySetupText must report and
// leave. leftOut defaults to Runs, where a text without pause sets the window running.
TEST(SetupText, AppliedOverTheWindowAsItStands) {
    struct Case {
        const char* text;
        bool pausedBefore;
        bool tookSomething, paused, drawNow;
        int frequency;  // Slider2 after
        const char* message;
        form::LeftOutPause leftOut = form::LeftOutPause::Runs;
    };
    constexpr auto KEEPS = form::LeftOutPause::Keeps;
    const Case cases[] = {
        {"f=7", true, true, false, false, 70, ""},
        {"f=7", false, true, false, false, 70, ""},
        {"f=7&pause=0", false, true, true, true, 70, ""},
        {"pause=no&f=5", true, true, false, false, 50, "Setup, not taken: \"pause=no\" not a number."},
        {"colour=red", true, false, true, false, 30, "Setup, not taken: \"colour=red\" unknown key; no setting in it."},
        {"", false, false, false, false, 30, "Setup, not taken: no setting in it."},
        // A host page's message keeps the pause it does not name.
        {"f=7", true, true, true, true, 70, "", KEEPS},
        {"f=7", false, true, false, false, 70, "", KEEPS},
        {"f=7&pause=3", false, true, true, true, 70, "", KEEPS},
        {"colour=red", true, false, true, false, 30, "Setup, not taken: \"colour=red\" unknown key; no setting in it.", KEEPS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CycleTarget target;
        // One tick first, so currentSetup reads a cycle that has started.
        target.cycle.tick();
        const form::Setup current = form::currentSetup(target.settings, target.cycle, c.pausedBefore);
        const form::SetupApplied applied =
            form::applySetupText(c.text, current, target, form::Language::English, c.leftOut);
        EXPECT_EQ(applied.tookSomething, c.tookSomething);
        EXPECT_EQ(applied.paused, c.paused);
        EXPECT_EQ(applied.drawNow, c.drawNow);
        EXPECT_EQ(target.settings.Slider2, c.frequency);
        EXPECT_EQ(applied.message, c.message);
    }
}

// A paused window that takes a message without a pause shows the new setting
// at the instant it stands at.
TEST(SetupText, AMessageWithoutAPauseShowsTheNewSettingAtTheSameInstant) {
    CycleTarget target;
    // Five ticks put the cycle at counter 5 before the pause is read.
    for (int i = 0; i < 5; ++i) target.cycle.tick();
    const form::Setup current = form::currentSetup(target.settings, target.cycle, true);
    const form::SetupApplied applied =
        form::applySetupText("eox=2", current, target, form::Language::Italian, form::LeftOutPause::Keeps);
    // Keeps holds the pause, and drawNow asks for a redraw at the held instant. The next tick must
    // therefore show counter 5 again, not 6.
    ASSERT_TRUE(applied.paused && applied.drawNow);
    target.cycle.tick();
    EXPECT_EQ(target.cycle.tickCounter(), 5);
    EXPECT_EQ(target.settings.Slider5, 2);
}

// Every issue up to the bound is named, and past it the message says how
// many more there were and what the bound is.
TEST(SetupText, TheMessageListsEveryIssueUpToTheBoundItStates) {
    const std::size_t bound = form::MAX_LISTED_SETUP_ISSUES;
    // Counts straddle the bound on both sides, so each side of the cut-off is tested in every
    // language.
    for (std::size_t count : {std::size_t{1}, std::size_t{4}, bound - 1, bound, bound + 1, bound + 5}) {
        SCOPED_TRACE(count);
        std::vector<form::SetupIssue> issues;
        for (std::size_t i = 0; i < count; ++i)
            issues.push_back({SetupProblem::UnknownKey, "k" + std::to_string(i) + "=1", ""});
        for (auto language : form::LANGUAGES) {
            const std::string message = form::describeIssues(issues, language);
            for (std::size_t i = 0; i < count; ++i) {
                const bool named = message.find("\"k" + std::to_string(i) + "=1\"") != std::string::npos;
                // An issue is named exactly when its index is below the bound; later ones are only
                // counted.
                EXPECT_EQ(named, i < bound) << message;
            }
            const std::string more = count > bound ? std::to_string(count - bound) : "";
            const bool saysMore = message.find(language == form::Language::Italian ? "e altri " + more + " "
                                                                                   : "and " + more + " more") !=
                                  std::string::npos;
            EXPECT_EQ(saysMore, count > bound) << message;
            // The bound itself, closed by ')', appears only in the overflow note.
            EXPECT_EQ(message.find(std::to_string(bound) + ")") != std::string::npos, count > bound) << message;
            EXPECT_EQ(message.find('{'), std::string::npos) << message;
        }
    }
    // Identical issues are each listed, not merged into one.
    std::vector<form::SetupIssue> four(4, {SetupProblem::Repeated, "eox=1", ""});
    EXPECT_EQ(form::describeIssues(four, form::Language::English),
              "Setup, not taken: \"eox=1\" repeated, kept the first; \"eox=1\" repeated, kept the first; "
              "\"eox=1\" repeated, kept the first; \"eox=1\" repeated, kept the first.");
    // Two past the bound gives "e altri 2", followed by the stated bound in parentheses.
    std::vector<form::SetupIssue> many(bound + 2, {SetupProblem::NoValue, "", ""});
    const std::string message = form::describeIssues(many, form::Language::Italian);
    EXPECT_EQ(message.substr(message.find("; e altri")),
              "; e altri 2 (il messaggio ne elenca al massimo " + std::to_string(bound) + ").");
}

}  // namespace

namespace {

using form::Readout;

form::Exercise hiding(std::initializer_list<Readout> readouts) {
    form::Exercise exercise;
    // The hidden flags are indexed by the Readout enum's value.
    for (Readout readout : readouts) exercise.hidden[static_cast<std::size_t>(readout)] = true;
    return exercise;
}

// Marks each named control's slot in locked, at the index where LOCKABLE_CONTROLS lists that name.
form::Exercise locking(form::Exercise exercise, std::initializer_list<std::string_view> controls) {
    for (std::string_view control : controls) {
        const auto at = std::find(form::LOCKABLE_CONTROLS.begin(), form::LOCKABLE_CONTROLS.end(), control);
        exercise.locked[static_cast<std::size_t>(at - form::LOCKABLE_CONTROLS.begin())] = true;
    }
    return exercise;
}

// Tolerance is held in hundredths as written: 250 is written tol=2.5, and 1 is written tol=0.01.
form::Exercise with(form::Exercise exercise, int tolerance, bool reveal = true) {
    exercise.tolerance = tolerance;
    exercise.reveal = reveal;
    return exercise;
}

// An exercise is written only where it differs from none, by aliases and
// names; it reads back whole, over random settings and exercises.
TEST(SetupExercise, WrittenOnlyWhereSetAndReadBack) {
    form::Setup setup = form::startingSetup();
    // The locks include all four medium sliders, so they are written under the medium alias. The
    // other readouts and controls appear by name, and hidden readouts by alias in a fixed order
    // (alpha before depth).
    setup.exercise = with(locking(hiding({Readout::SkinDepth, Readout::Alpha}),
                                  {"Slider2", "Slider1", "Slider3", "Slider9", "Slider10", "Command6"}),
                          250, false);
    EXPECT_EQ(form::writeSetup(setup), "f=3&n=36&eox=5&eoy=0&delta=0&sexp=-1&smant=0.1&er=1&mr=1&field=ce-cm"
                                       "&hide=alpha,depth&lock=medium,Slider2,Command6&tol=2.5&reveal=0");
    expectRoundTrip(setup);
    // Without Slider1 the medium alias does not apply, so the three sliders are named one by one.
    setup.exercise = locking({}, {"Slider3", "Slider9", "Slider10"});
    EXPECT_EQ(form::writeSetup(setup), "f=3&n=36&eox=5&eoy=0&delta=0&sexp=-1&smant=0.1&er=1&mr=1&field=ce-cm"
                                       "&lock=Slider3,Slider9,Slider10");
    // A tolerance out of range in memory is written as its nearest end.
    setup.exercise = with({}, 0);
    EXPECT_EQ(form::writeSetup(setup), "f=3&n=36&eox=5&eoy=0&delta=0&sexp=-1&smant=0.1&er=1&mr=1&field=ce-cm&tol=0.01");

    std::mt19937_64 random(63);
    for (int trial = 0; trial < 2000; ++trial) {
        form::Setup each;
        for (const model::SliderSpec& slider : model::SLIDERS)
            each.settings.*slider.position = std::uniform_int_distribution<int>(0, slider.maximum)(random);
        each.speed = form::SPEEDS[random() % form::SPEEDS.size()].speed;
        // Roughly one readout in four is hidden, and one control in three is locked.
        for (bool& hidden : each.exercise.hidden) hidden = random() % 4 == 0;
        for (bool& locked : each.exercise.locked) locked = random() % 3 == 0;
        each.exercise.tolerance =
            std::uniform_int_distribution<int>(form::SMALLEST_TOLERANCE, form::LARGEST_TOLERANCE)(random);
        each.exercise.reveal = random() % 2;
        expectRoundTrip(each);
    }
}

TEST(SetupExercise, NamesValuesAndListsThatCannotBeTakenAreSaid) {
    struct Case {
        std::string text;
        form::Exercise exercise;
        std::vector<SetupProblem> problems;
        std::string message;  // in English, where it is checked whole
    };
    const form::Exercise none;
    // Used only as the base for later reads: Beta hidden and a tolerance of 300.
    const form::Exercise base = with(hiding({Readout::Beta}), 300);
    // Thousands of empty entries before alpha raise no issue, since empty entries are skipped. The
    // list's length also stays below what would be cut.
    const std::string longList = "hide=" + std::string(3000, ',') + "alpha";
    // 300 unknown names after alpha give 300 issues. The message's "and 294 more" then implies six
    // are listed, which is MAX_LISTED_SETUP_ISSUES.
    const std::string manyNames = [] {
        std::string text = "hide=alpha";
        for (int i = 0; i < 300; ++i) text += ",x" + std::to_string(i);
        return text;
    }();
    // Names ignore case and surrounding spaces, and aliases such as Text3 stand for a readout. A
    // name already covered, directly or through medium, is Repeated. A list of only empty entries,
    // even percent-encoded ones, is EmptyList. tol reads in hundredths and rounds to them (2.344
    // gives 234). reveal takes its nearest of 0 and 1. A byte outside printable text shows as '?'
    // in the message.
    const Case cases[] = {
        {"hide=depth,ALPHA,Text3", hiding({Readout::SkinDepth, Readout::Alpha, Readout::Wavelength}), {}, ""},
        {"hide= t , vp ", hiding({Readout::Period, Readout::PhaseVelocity}), {}, ""},
        {"hide=foo,alpha", hiding({Readout::Alpha}), {SetupProblem::UnknownName},
         "Setup, not taken: \"hide=foo\" unknown name, skipped."},
        {"hide=alpha,Text14", hiding({Readout::Alpha}), {SetupProblem::Repeated},
         "Setup, not taken: \"hide=Text14\" repeated, kept the first."},
        {"hide=Text15,Slider2,,", none, {SetupProblem::UnknownName, SetupProblem::UnknownName, SetupProblem::NothingToTake}, ""},
        {"hide=", none, {SetupProblem::EmptyList, SetupProblem::NothingToTake},
         "Setup, not taken: \"hide=\" empty list, ignored; no setting in it."},
        {"hide=%2C%20,", none, {SetupProblem::EmptyList, SetupProblem::NothingToTake}, ""},
        {"hide=alpha&hide=beta", hiding({Readout::Alpha}), {SetupProblem::Repeated}, ""},
        {longList, hiding({Readout::Alpha}), {}, ""},
        {"lock=medium,Slider2", locking({}, {"Slider3", "Slider1", "Slider9", "Slider10", "Slider2"}), {}, ""},
        {"lock=Slider3,MEDIUM", locking({}, {"Slider3", "Slider1", "Slider9", "Slider10"}), {}, ""},
        {"lock=medium,slider3", locking({}, {"Slider3", "Slider1", "Slider9", "Slider10"}), {SetupProblem::Repeated}, ""},
        {"lock=Command6,Command99,Text1", locking({}, {"Command6"}),
         {SetupProblem::UnknownName, SetupProblem::UnknownName}, ""},
        {"lock=Slider2\xff", none, {SetupProblem::UnknownName, SetupProblem::NothingToTake},
         "Setup, not taken: \"lock=Slider2?\" unknown name, skipped; no setting in it."},
        {"tol=5", with({}, 500), {}, ""},
        {"tol=0,5", with({}, 50), {}, ""},
        {"tol=33.33", with({}, 3333), {}, ""},
        {"tol=0", with({}, 1), {SetupProblem::Nearest}, "Setup, not taken: \"tol=0\" took the nearest 0.01."},
        {"tol=-3", with({}, 1), {SetupProblem::Nearest}, ""},
        {"tol=80", with({}, 5000), {SetupProblem::Nearest}, "Setup, not taken: \"tol=80\" took the nearest 50."},
        {"tol=1e999", with({}, 5000), {SetupProblem::Nearest}, ""},
        {"tol=2.344", with({}, 234), {SetupProblem::Nearest}, ""},
        {"tol=nan", none, {SetupProblem::NotANumber, SetupProblem::NothingToTake}, ""},
        {"tol=5&tol=6", with({}, 500), {SetupProblem::Repeated}, ""},
        {"reveal=0", with({}, 200, false), {}, ""},
        {"reveal=1", none, {}, ""},
        {"reveal=yes", none, {SetupProblem::NotANumber, SetupProblem::NothingToTake}, ""},
        {"reveal=7", none, {SetupProblem::Nearest}, "Setup, not taken: \"reveal=7\" took the nearest 1."},
        {"reveal=0.2", with({}, 200, false), {SetupProblem::Nearest}, ""},
    };
    // Exercises are compared with == inside EXPECT_TRUE.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const form::SetupRead read = form::readSetup(c.text);
        EXPECT_TRUE(read.setup.exercise == c.exercise);
        std::vector<SetupProblem> problems;
        for (const form::SetupIssue& issue : read.issues) problems.push_back(issue.problem);
        EXPECT_EQ(problems, c.problems);
        if (!c.message.empty()) {
            EXPECT_EQ(form::describeIssues(read.issues, form::Language::English), c.message);
        }
        for (auto language : form::LANGUAGES) {
            const std::string message = form::describeIssues(read.issues, language);
            // As with settings, a message exists exactly when issues do, and it holds no control
            // bytes.
            EXPECT_EQ(message.empty(), read.issues.empty());
            for (char ch : message) EXPECT_TRUE((ch >= 0x20 && ch < 0x7f) || (ch & 0x80)) << message;
        }
    }
    // Many unknown names: each is an issue, the message names a few and says how many more.
    const form::SetupRead many = form::readSetup(manyNames);
    // Every unknown name is its own issue, while alpha is still taken.
    EXPECT_EQ(many.issues.size(), 300u);
    EXPECT_TRUE(many.setup.exercise == hiding({Readout::Alpha}));
    EXPECT_NE(form::describeIssues(many.issues, form::Language::English).find("and 294 more"), std::string::npos);
    EXPECT_EQ(form::describeIssues(form::readSetup("hide=foo").issues, form::Language::Italian),
              "Impostazione, non preso: \"hide=foo\" nome sconosciuto, saltato; nessuna impostazione.");

    // What a text leaves out of the exercise keeps the base's; a list that
    // takes nothing leaves the base's list.
    form::Setup start = form::startingSetup();
    start.exercise = base;
    // A text without exercise keys keeps the base's exercise whole.
    EXPECT_TRUE(form::readSetup("f=5", start).setup.exercise == base);
    // A hide list that takes nothing leaves the base's hidden readouts, not an empty list.
    EXPECT_TRUE(form::readSetup("hide=foo&f=5", start).setup.exercise == base);
    EXPECT_TRUE(form::readSetup("hide=", start).setup.exercise == base);
    // A hide list that takes something replaces only the hidden set; the tolerance 300 still comes
    // from the base.
    EXPECT_TRUE(form::readSetup("hide=alpha", start).setup.exercise == with(hiding({Readout::Alpha}), 300));
}

// A text from any route hands its exercise to the front end, over the one
// the window stands at; a text that takes nothing leaves that one.
TEST(SetupExercise, AppliedTextsHandTheExerciseOn) {
    CycleTarget target;
    target.cycle.tick();
    const form::Exercise locked = locking({}, {"Slider2"});
    // The window stands with Slider2 locked, and its written text carries that lock.
    const form::Setup current = form::currentSetup(target.settings, target.cycle, false, form::Speed::One, locked);
    EXPECT_NE(form::writeSetup(current).find("&lock=Slider2"), std::string::npos);
    // hide=alpha merges over the window's exercise: the lock stays and alpha is added.
    form::SetupApplied applied = form::applySetupText("hide=alpha", current, target, form::Language::English);
    EXPECT_TRUE(applied.exercise == locking(hiding({Readout::Alpha}), {"Slider2"}));
    // A text that takes nothing hands back the window's exercise unchanged and reports
    // tookSomething false.
    applied = form::applySetupText("hide=nothing", current, target, form::Language::English);
    EXPECT_FALSE(applied.tookSomething);
    EXPECT_TRUE(applied.exercise == locked);
}

}  // namespace
