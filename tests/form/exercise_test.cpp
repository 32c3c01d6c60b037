// Exercises: the readout table against the boxes, the steps that give a
// hidden readout away, the answer checker, and the quiz exports read back.
#include "form/exercise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "form/accessibility.h"
#include "form/quiz.h"
#include "form/setup.h"
#include "model/number_text.h"
#include "model/tick_cycle.h"

#ifdef VARNELO_TEST_XML_PARSER
#include <libxml/parser.h>
#include <libxml/tree.h>
#endif

namespace {

using form::Readout;
using form::Verdict;

// Draws each slider's position uniformly from 0 to its maximum, both ends included, and writes it
// through the slider's pointer to member.
model::Settings randomSettings(std::mt19937_64& random) {
    model::Settings settings{};
    for (const model::SliderSpec& slider : model::SLIDERS)
        settings.*slider.position = std::uniform_int_distribution<int>(0, slider.maximum)(random);
    return settings;
}

// Every third setting is lossless (no conductivity), where the steps that
// hold only there must hold exactly.
std::vector<model::Settings> sampleSettings() {
    // A fixed seed gives the same 3000 samples on every run, so a failing sample can be
    // reproduced.
    std::mt19937_64 random(36);
    std::vector<model::Settings> samples;
    for (int i = 0; i < 3000; ++i) {
        model::Settings settings = randomSettings(random);
        // The three forced zeros overlap. For example i = 0 zeroes all three sliders, and i = 21
        // zeroes both Slider3 and Slider5.
        if (i % 3 == 0) settings.Slider3 = 0;
        if (i % 7 == 0) settings.Slider5 = 0;
        if (i % 11 == 0) settings.Slider6 = 0;
        samples.push_back(settings);
    }
    return samples;
}

// For each sample, the exercise's value, formatted with '.', must equal the text the window's
// readout box shows, digit for digit.
TEST(ExerciseReadouts, EachValueIsWhatItsBoxShows) {
    for (const model::Settings& settings : sampleSettings()) {
        const model::WaveInputs inputs = model::scale(settings);
        const model::Readouts shown = model::makeReadouts(inputs, model::computeQuantities(inputs), ".");
        const form::ReadoutValues values = form::readoutValues(settings);
        // Index i must name the same readout in the value table, READOUT_BOXES and
        // EXERCISE_READOUTS. The test depends on the three sharing one order.
        for (std::size_t i = 0; i < form::READOUT_COUNT; ++i)
            ASSERT_EQ(model::formatGeneral(values[i], "."), shown.*form::READOUT_BOXES[i].text)
                << form::EXERCISE_READOUTS[i].box;
    }
}

// A readout can be found by its box name or by its alias, and the upper-cased alias finds the same
// readout.
TEST(ExerciseReadouts, NamedByBoxOrAliasInAnyCase) {
    for (const form::ExerciseReadout& row : form::EXERCISE_READOUTS) {
        EXPECT_EQ(form::readoutNamed(row.box), row.readout);
        EXPECT_EQ(form::readoutNamed(row.alias), row.readout);
        std::string upper(row.alias);
        // The char goes through unsigned char before toupper, because a negative value other than
        // EOF is undefined there.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(form::readoutNamed(upper), row.readout) << upper;
    }
    EXPECT_EQ(form::readoutNamed("DEPTH"), Readout::SkinDepth);
    EXPECT_EQ(form::readoutNamed("text19"), Readout::SkinDepth);
    EXPECT_EQ(form::readoutNamed("T"), Readout::Period);
    // The empty string, boxes that are not readouts, a prefix of an alias and an alias with a
    // trailing space all give no readout.
    for (const char* none : {"", "Text15", "Text6", "Slider2", "alph", "alpha ", "Picture1"})
        EXPECT_FALSE(form::readoutNamed(none)) << none;
    EXPECT_EQ(form::unitText(Readout::Frequency, form::Language::English), "*10^8 Hz");
    EXPECT_EQ(form::unitText(Readout::DeltaDegrees, form::Language::Italian), "gradi");
    // A pure number has no unit, so its unit text is empty.
    EXPECT_EQ(form::unitText(Readout::EpsR, form::Language::Italian), "");
}

// Each step computes the hidden readout from the shown ones within rounding,
// wherever it claims to hold, and comes into play somewhere in the sample.
TEST(ExerciseGiveAways, EachStepComputesTheHiddenReadout) {
    const auto samples = sampleSettings();
    const auto steps = form::giveAways();
    // held counts, for each step, how many samples it was checked on. The last loop then fails any
    // step whose condition never arises in the sample.
    std::vector<int> held(steps.size());
    for (const model::Settings& settings : samples) {
        const form::ReadoutValues values = form::readoutValues(settings);
        // A sample counts as lossless exactly when alpha is zero.
        const bool lossless = form::valueOf(values, Readout::Alpha) == 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const form::GiveAway& step = steps[i];
            // Steps that hold only without loss are skipped elsewhere. A step that yields no value
            // for these readouts is skipped too and does not count as held.
            if (step.onlyLossless && !lossless) continue;
            const std::optional<double> computed = step.compute(values);
            if (!computed) continue;
            const double exact = form::valueOf(values, step.hidden);
            // The error allowed is relative, for example 2.5e-12 when the exact value is 2.5. At
            // zero a relative bound would be zero, so the absolute ZERO_TOLERANCE applies instead.
            const double allowed = exact == 0 ? form::ZERO_TOLERANCE : 1e-12 * std::fabs(exact);
            ASSERT_LE(std::fabs(*computed - exact), allowed)
                << "step " << i << " for " << form::rowOf(step.hidden).box << ": " << *computed << " vs " << exact;
            ++held[i];
        }
    }
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_GT(held[i], 0) << "step " << i << " never holds";
}

// Builds the hidden mask indexed by each readout's enum value. Naming a readout twice leaves it
// hidden.
std::array<bool, form::READOUT_COUNT> hiding(std::initializer_list<Readout> readouts) {
    std::array<bool, form::READOUT_COUNT> hidden{};
    for (Readout readout : readouts) hidden[static_cast<std::size_t>(readout)] = true;
    return hidden;
}

// Collects, in the order found, every set of shown readouts reported for one hidden readout.
std::vector<std::vector<Readout>> shownFor(const std::vector<form::GivenAway>& found, Readout hidden) {
    std::vector<std::vector<Readout>> shown;
    for (const form::GivenAway& each : found)
        if (each.hidden == hidden) shown.push_back(each.shown);
    return shown;
}

TEST(ExerciseGiveAways, TheBuilderIsWarnedOfShownReadoutsThatGiveOneAway) {
    const model::Settings lossless = [] {
        model::Settings settings = model::startingSettings();
        settings.Slider3 = 0;
        return settings;
    }();
    model::Settings conductor = model::startingSettings();
    conductor.Slider1 = 22;  // 10^6 S/m
    conductor.Slider3 = 10;

    auto found = form::givenAway(hiding({Readout::SkinDepth}), conductor, 2);
    ASSERT_EQ(found.size(), 1u);
    // In the conductor setting, alpha alone gives the skin depth away.
    EXPECT_EQ(found[0].shown, std::vector<Readout>{Readout::Alpha});
    // With a single shown readout, the warning uses the singular form and asks to hide that one.
    EXPECT_EQ(form::giveAwayWarning(found[0], form::Language::English), "alpha gives away Skin depth: hide it too?");
    EXPECT_EQ(form::giveAwayWarning(found[0], form::Language::Italian),
              "alfa rivela Prof. pen.: nascondere anche alfa?");
    // With alpha hidden too, only beta and gamma give it away: alpha = beta tan(gamma).
    found = form::givenAway(hiding({Readout::SkinDepth, Readout::Alpha}), conductor, 2);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].hidden, Readout::Alpha);
    EXPECT_EQ(found[0].shown, (std::vector<Readout>{Readout::Beta, Readout::ImpedanceAngle}));
    // With the impedance angle hidden as well, no shown set gives away any hidden readout.
    EXPECT_TRUE(form::givenAway(hiding({Readout::SkinDepth, Readout::Alpha, Readout::ImpedanceAngle}), conductor, 50)
                    .empty());

    // v_p = c / n holds in a lossless medium, and is far off in a conductor.
    found = form::givenAway(hiding({Readout::PhaseVelocity}), lossless, 2);
    auto shown = shownFor(found, Readout::PhaseVelocity);
    // Without loss, the index alone and the pair of wavelength and frequency each give the phase
    // velocity away.
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::vector<Readout>{Readout::IndexLossless}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::vector<Readout>{Readout::Wavelength, Readout::Frequency}),
              shown.end());
    found = form::givenAway(hiding({Readout::PhaseVelocity}), conductor, 50);
    shown = shownFor(found, Readout::PhaseVelocity);
    // In the conductor the index no longer does, while the pair still does.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), std::vector<Readout>{Readout::IndexLossless}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::vector<Readout>{Readout::Wavelength, Readout::Frequency}),
              shown.end());

    // Once the index, omega and the period are hidden too, only one shown set is left for the
    // phase velocity.
    found = form::givenAway(hiding({Readout::PhaseVelocity, Readout::IndexLossless, Readout::Omega, Readout::Period}),
                            conductor, 2);
    ASSERT_EQ(shownFor(found, Readout::PhaseVelocity).size(), 1u);
    const auto many = std::find_if(found.begin(), found.end(),
                                   [](const form::GivenAway& each) { return each.hidden == Readout::PhaseVelocity; });
    // A set of several readouts gets the plural warning, which asks to hide one of them.
    EXPECT_EQ(form::giveAwayWarning(*many, form::Language::English),
              "Wavelength and Frequency give away Phase velocity: hide one of them too?");
    EXPECT_EQ(form::giveAwayWarning(*many, form::Language::Italian),
              "Lungh. d'onda e Frequenza rivelano Velocit\u00e0 di fase: nasconderne uno?");
    // Hiding everything leaves nothing to give anything away.
    std::array<bool, form::READOUT_COUNT> all{};
    all.fill(true);
    EXPECT_TRUE(form::givenAway(all, conductor, 50).empty());
}

// One typed answer, the exact value, the tolerance in percent, the box's unit and the verdict
// expected.
struct Typed {
    const char* text;
    double exact;
    double tolerance;
    form::AnswerUnit unit;
    Verdict verdict;
};

TEST(AnswerChecker, ReadsWhatAStudentTypesAndComparesAtTheTolerance) {
    const form::AnswerUnit metres = form::rowOf(Readout::SkinDepth).unit;
    const form::AnswerUnit hertz = form::rowOf(Readout::Frequency).unit;
    const form::AnswerUnit seconds = form::rowOf(Readout::Period).unit;
    const form::AnswerUnit pure = form::rowOf(Readout::IndexLossless).unit;
    const form::AnswerUnit degrees = form::rowOf(Readout::DeltaDegrees).unit;
    const form::AnswerUnit perMetre = form::rowOf(Readout::Alpha).unit;
    // The number is valid, but its padding pushes the text past MAX_ANSWER_LENGTH. It must still
    // be NotANumber, so the length limit applies to the text as typed, spaces included.
    const std::string overLong = "0.553" + std::string(form::MAX_ANSWER_LENGTH, ' ');
    // Worked edges: 2 % of 0.553 is 0.01106, so 0.54194 to 0.56406 is correct, and 50 % of 2 spans
    // 1 to 3 inclusive. A bare number is read in the box's unit. For hertz, "300 MHz" is 3e8 Hz,
    // which is 3 there, while "3 Hz" is far too small. For seconds, "3.33333 ns" equals 1/3. Junk
    // includes a no-break space inside the number, mixed separators, NaN, infinity, overflow, hex
    // floats, a unit of the wrong kind or on a pure number, a base other than 10 and an invalid
    // UTF-8 byte.
    const Typed cases[] = {
        // The edges of 2 % of 0.553: 0.54194 and 0.56406.
        {"0.56406", 0.553, 2, metres, Verdict::Correct},
        {"0.56407", 0.553, 2, metres, Verdict::TooLarge},
        {"0.54194", 0.553, 2, metres, Verdict::Correct},
        {"0.54193", 0.553, 2, metres, Verdict::TooSmall},
        {"3", 2, 50, pure, Verdict::Correct},
        {"3.000001", 2, 50, pure, Verdict::TooLarge},
        {"1", 2, 50, pure, Verdict::Correct},
        {"0.999999", 2, 50, pure, Verdict::TooSmall},
        // A tolerance past its range is its nearest end; none at all is the default.
        {"3.5", 2, 80, pure, Verdict::TooLarge},
        {"2.0001", 2, -1, pure, Verdict::TooLarge},
        {"2.04", 2, std::nan(""), pure, Verdict::Correct},
        {"2.05", 2, std::nan(""), pure, Verdict::TooLarge},
        // Separators, exponents, spaces.
        {"0,553", 0.553, 2, metres, Verdict::Correct},
        {" 0.553 ", 0.553, 2, metres, Verdict::Correct},
        {"5.53e-1", 0.553, 0.001, metres, Verdict::Correct},
        {"5,53E-1", 0.553, 0.001, metres, Verdict::Correct},
        {"5.53 e -1", 0.553, 0.001, metres, Verdict::Correct},
        {"5.53*10^-1", 0.553, 0.001, metres, Verdict::Correct},
        {"5,53 \u00d7 10^-1 m", 0.553, 0.001, metres, Verdict::Correct},
        {".553", 0.553, 0.001, metres, Verdict::Correct},
        {"+0.553", 0.553, 0.001, metres, Verdict::Correct},
        {"0\u00a0553", 0.553, 2, metres, Verdict::NotANumber},
        // Prefixes glued to the box's unit.
        {"553 mm", 0.553, 0.001, metres, Verdict::Correct},
        {"553mm", 0.553, 0.001, metres, Verdict::Correct},
        {"55.3 cm", 0.553, 0.001, metres, Verdict::Correct},
        {"553000 \u00b5m", 0.553, 0.001, metres, Verdict::Correct},
        {"553000 \u03bcm", 0.553, 0.001, metres, Verdict::Correct},
        {"553000 um", 0.553, 0.001, metres, Verdict::Correct},
        {"553000000 nm", 0.553, 0.001, metres, Verdict::Correct},
        {"0.000553 km", 0.553, 0.001, metres, Verdict::Correct},
        {"0.553 m", 0.553, 0.001, metres, Verdict::Correct},
        {"553 m", 0.553, 0.001, metres, Verdict::TooLarge},
        {"300 MHz", 3, 0.001, hertz, Verdict::Correct},
        {"0.3 GHz", 3, 0.001, hertz, Verdict::Correct},
        {"3e8 Hz", 3, 0.001, hertz, Verdict::Correct},
        {"3", 3, 0.001, hertz, Verdict::Correct},
        {"3 Hz", 3, 2, hertz, Verdict::TooSmall},
        {"3.33333 ns", 1 / 3.0, 0.001, seconds, Verdict::Correct},
        {"3.33333", 1 / 3.0, 2, seconds, Verdict::TooLarge},
        {"90\u00b0", 90, 0.001, degrees, Verdict::Correct},
        {"0.2 1/m", 0.2, 0.001, perMetre, Verdict::Correct},
        {"-16", -16, 2, pure, Verdict::Correct},
        {"-16.4", -16, 2, pure, Verdict::TooSmall},
        {"\u221216", -16, 2, pure, Verdict::Correct},
        // Zero is met within a tiny absolute error.
        {"0", 0, 2, perMetre, Verdict::Correct},
        {"1e-13", 0, 2, perMetre, Verdict::Correct},
        {"1e-6", 0, 2, perMetre, Verdict::TooLarge},
        {"-1e-6", 0, 2, perMetre, Verdict::TooSmall},
        // Junk.
        {"", 0.553, 2, metres, Verdict::NotANumber},
        {"   ", 0.553, 2, metres, Verdict::NotANumber},
        {"abc", 0.553, 2, metres, Verdict::NotANumber},
        {"0.5.5", 0.553, 2, metres, Verdict::NotANumber},
        {"0,553.1", 0.553, 2, metres, Verdict::NotANumber},
        {"NaN", 0.553, 2, metres, Verdict::NotANumber},
        {"inf", 0.553, 2, metres, Verdict::NotANumber},
        {"-Infinity", 0.553, 2, metres, Verdict::NotANumber},
        {"1e999", 0.553, 2, metres, Verdict::NotANumber},
        {"1e", 0.553, 2, metres, Verdict::NotANumber},
        {"--1", 0.553, 2, metres, Verdict::NotANumber},
        {"0x1p-1", 0.553, 2, metres, Verdict::NotANumber},
        {"0.553 Hz", 0.553, 2, metres, Verdict::NotANumber},
        {"0.553 mmm", 0.553, 2, metres, Verdict::NotANumber},
        {"0.553 m m", 0.553, 2, metres, Verdict::NotANumber},
        {"0.2 k1/m", 0.2, 2, perMetre, Verdict::NotANumber},
        {"90 m\u00b0", 90, 2, degrees, Verdict::NotANumber},
        {"1.5 m", 1.5, 2, pure, Verdict::NotANumber},
        {"5.53*10^", 0.553, 2, metres, Verdict::NotANumber},
        {"5.53*11^-1", 0.553, 2, metres, Verdict::NotANumber},
        {"0.553\xff", 0.553, 2, metres, Verdict::NotANumber},
        {overLong.c_str(), 0.553, 2, metres, Verdict::NotANumber},
    };
    for (const Typed& c : cases) {
        const form::AnswerCheck check = form::checkAnswer(c.text, c.exact, c.tolerance, c.unit);
        EXPECT_EQ(check.verdict, c.verdict) << '"' << c.text << "\" for " << c.exact << " at " << c.tolerance << " %";
        // The value is NaN exactly when the verdict is NotANumber, and a real number otherwise.
        EXPECT_EQ(std::isnan(check.value), c.verdict == Verdict::NotANumber) << c.text;
    }
    // The returned value is in the box's unit: "553 mm" comes back as 0.553, and a comma reads as
    // the decimal point.
    EXPECT_EQ(form::checkAnswer("553 mm", 0.553, 2, metres).value, 0.553);
    EXPECT_EQ(form::checkAnswer("0,56406", 0.553, 2, metres).value, 0.56406);
}

// A readout of the window is checked in its box's unit at the exercise's tolerance.
TEST(AnswerChecker, ChecksAReadoutAtItsSetting) {
    model::Settings settings = model::startingSettings();
    settings.Slider2 = 47;  // f = 4.7: T = 0.212765957446809 x 10^-8 s
    form::Exercise exercise;
    // 1 % of 0.2127659... is about 0.0021277, which gives the edges in the comment below.
    exercise.tolerance = 100;  // 1 %
    const auto period = [&](const char* typed) {
        return form::checkReadout(typed, Readout::Period, settings, exercise).verdict;
    };
    EXPECT_EQ(period("0.2128"), Verdict::Correct);
    EXPECT_EQ(period("2.128 ns"), Verdict::Correct);
    EXPECT_EQ(period("0.2148"), Verdict::Correct);  // the edges: 0.210638... and 0.214893...
    EXPECT_EQ(period("0.2149"), Verdict::TooLarge);
    EXPECT_EQ(period("0.2107"), Verdict::Correct);
    EXPECT_EQ(period("0.2106"), Verdict::TooSmall);
    // 2.1 ns is 0.21 in the box's unit, which lies below the lower edge of about 0.21064.
    EXPECT_EQ(period("2.1 ns"), Verdict::TooSmall);
    // A length is not a time, so the answer is not read as a number.
    EXPECT_EQ(period("2.128 nm"), Verdict::NotANumber);
}

TEST(AnswerChecker, SaysItsVerdictAndTheAttemptsInEitherLanguage) {
    using L = form::Language;
    EXPECT_EQ(form::verdictText(Verdict::Correct, L::Italian), "Corretto");
    EXPECT_EQ(form::verdictText(Verdict::TooLarge, L::English), "Not yet: too large");
    EXPECT_EQ(form::verdictText(Verdict::TooSmall, L::Italian), "Non ancora: troppo piccolo");
    EXPECT_EQ(form::verdictText(Verdict::NotANumber, L::Italian), "Non \u00e8 un numero");
    EXPECT_EQ(form::attemptsText(1, L::Italian), "1 tentativo");
    // Only a count of 1 takes the singular, so 0 is plural in both languages.
    EXPECT_EQ(form::attemptsText(3, L::Italian), "3 tentativi");
    EXPECT_EQ(form::attemptsText(0, L::English), "0 attempts");
    EXPECT_EQ(form::attemptsText(1, L::English), "1 attempt");
}

// An exercise whose setting shows every kind of number: an exponent, a
// fraction, a negative exponent of sigma.
form::Setup exerciseSetup() {
    // Starts from the starting setup and hides three readouts. A tolerance of 350 makes the
    // exported tolerance 3.5 % of the answer, which expectAnswer checks.
    form::Setup setup = form::startingSetup();
    setup.settings.Slider2 = 47;  // 4.7 x 10^8 Hz
    setup.settings.Slider1 = 14;  // 10^-2
    setup.settings.Slider3 = 35;  // 3.5
    setup.settings.Slider9 = 4;
    setup.settings.Slider10 = 7;
    setup.settings.Slider6 = 3;
    setup.settings.Slider8 = 90;
    setup.exercise.hidden[static_cast<std::size_t>(Readout::SkinDepth)] = true;
    setup.exercise.hidden[static_cast<std::size_t>(Readout::Frequency)] = true;
    setup.exercise.hidden[static_cast<std::size_t>(Readout::ImpedanceAngle)] = true;
    setup.exercise.tolerance = 350;
    return setup;
}

// A base address with every character either format must keep in its place.
constexpr std::string_view HOSTILE_BASE = "https://x.org/a b\"<c>]]>&amp;\\{}~=#:\xc3\xa9\n/index.html";

// GIFT's grammar for one numerical question: "::title:: text {#a:b}", where
// '\' escapes ~ = # { } : and no other character, and none of those stands
// unescaped in the title or the text.
struct Gift {
    // Each field holds its text with the escapes already removed. answer and tolerance are left
    // unparsed.
    std::string title, text, answer, tolerance;
};

// Reads "::title::", then the text up to '{', then "#answer:tolerance" up to the first '}'. The
// question must end with "}\n" right there. For example, "::T::x {#5:1}\n" gives title "T", text
// "x ", answer "5" and tolerance "1". Any other shape gives nothing.
std::optional<Gift> parseGift(const std::string& question) {
    constexpr std::string_view SPECIAL = "~=#{}:";
    std::size_t at = 0;
    // Up to the first unescaped character of stop, unescaped; nothing when a
    // special character stands bare or a '\' escapes no special character.
    const auto until = [&](char stop) -> std::optional<std::string> {
        std::string text;
        for (; at < question.size(); ++at) {
            const char c = question[at];
            if (c == '\\') {
                // A '\' at the very end, or before a character that is not special, makes the
                // question invalid.
                if (at + 1 == question.size() || SPECIAL.find(question[at + 1]) == std::string_view::npos)
                    return std::nullopt;
                text += question[++at];
            } else if (c == stop) {
                return text;
            } else if (SPECIAL.find(c) != std::string_view::npos || c == '\n') {
                return std::nullopt;
            } else {
                text += c;
            }
        }
        // Running out of text before the stop character makes the question invalid.
        return std::nullopt;
    };
    if (question.rfind("::", 0) != 0) return std::nullopt;
    at = 2;
    Gift gift;
    auto title = until(':');
    // The title ends at the first bare ':', and the next two characters must be "::".
    if (!title || question.compare(at, 2, "::") != 0) return std::nullopt;
    gift.title = *title;
    at += 2;
    auto text = until('{');
    if (!text) return std::nullopt;
    gift.text = *text;
    const std::size_t close = question.find('}', at);
    // Nothing may follow the closing brace except a single newline.
    if (close == std::string::npos || question.substr(close) != "}\n") return std::nullopt;
    const std::string numerical = question.substr(at + 1, close - at - 1);
    const std::size_t colon = numerical.find(':');
    // The part between the braces must start with '#' and hold a ':'. It is split at its first
    // colon.
    if (numerical.empty() || numerical[0] != '#' || colon == std::string::npos) return std::nullopt;
    gift.answer = numerical.substr(1, colon - 1);
    gift.tolerance = numerical.substr(colon + 1);
    return gift;
}

// The whole string must be consumed by strtod. An empty or partly numeric string records a failure
// but still returns the parsed value.
double number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_TRUE(!text.empty() && *end == '\0') << '"' << text << '"';
    return value;
}

// The answer must be the '.'-formatted value, even where the export used ',' for its text. The
// tolerance must be 3.5 % of the value's magnitude, or ZERO_TOLERANCE when the value is zero. Both
// are compared at a relative 1e-14.
void expectAnswer(const std::string& answer, const std::string& tolerance, const form::Setup& setup, Readout readout) {
    const double value = form::valueOf(form::readoutValues(setup.settings), readout);
    EXPECT_EQ(answer, model::formatGeneral(value, "."));
    EXPECT_NEAR(number(answer), value, 1e-14 * std::fabs(value));
    const double expected = value == 0 ? form::ZERO_TOLERANCE : std::fabs(value) * 0.035;
    EXPECT_NEAR(number(tolerance), expected, 1e-14 * expected);
}

TEST(QuizExport, GiftReadsBackByItsGrammar) {
    const form::Setup setup = exerciseSetup();
    // The plain base and the hostile base are each tried in every language.
    for (const std::string_view base : {std::string_view("https://course.example.org/varnelo/"), HOSTILE_BASE}) {
        for (const form::Language language : form::LANGUAGES) {
            const std::string gift = form::giftQuestion(setup, Readout::SkinDepth, base, language, ",");
            SCOPED_TRACE(gift);
            const std::optional<Gift> parsed = parseGift(gift);
            ASSERT_TRUE(parsed);
            EXPECT_EQ(parsed->title, language == form::Language::Italian ? "Varnelo: Prof. pen." : "Varnelo: Skin depth");
            expectAnswer(parsed->answer, parsed->tolerance, setup, Readout::SkinDepth);
            // The link, whole, at the end of the text; the setting in words.
            const std::string link = form::quizLink(setup, base);
            // The text ends with the link followed by one space.
            EXPECT_EQ(parsed->text.substr(parsed->text.size() - link.size() - 1), link + " ");
            // The setting in the text uses the ',' separator that was passed in, with "× 10^" for
            // the exponent.
            EXPECT_NE(parsed->text.find("f = 4,7 \u00d7 10^8 Hz"), std::string::npos);
            EXPECT_NE(parsed->text.find("\u03c3 = 0,035 S/m"), std::string::npos);
            EXPECT_NE(parsed->text.find("\u00b5r = 1,2"), std::string::npos);
            EXPECT_NE(parsed->text.find("\u03b4 = 90"), std::string::npos);
            EXPECT_NE(parsed->text.find("Eoy = 3 V/m"), std::string::npos);
            EXPECT_NE(parsed->text.find(language == form::Language::Italian ? "in metri" : "in metres"),
                      std::string::npos);
        }
    }
    // The link opens the same exercise.
    const std::string link = form::quizLink(setup, "https://course.example.org/");
    // The link round-trips: reading it back yields an equal setup and no issues.
    EXPECT_EQ(form::readSetup(link).setup, setup);
    EXPECT_TRUE(form::readSetup(link).issues.empty());

    // One question per hidden readout, a blank line between them.
    const std::string quiz = form::giftQuiz(setup, HOSTILE_BASE, form::Language::English, ".");
    std::vector<std::string> questions;
    for (std::size_t start = 0; start < quiz.size();) {
        const std::size_t end = quiz.find("\n\n", start);
        // Each piece keeps its own trailing "\n", so parseGift's check for a final "}\n" still
        // holds. The last piece runs to the end of the text.
        questions.push_back(quiz.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start));
        start = end == std::string::npos ? quiz.size() : end + 2;
    }
    ASSERT_EQ(questions.size(), 3u);
    // The questions come in this order, whatever order the hidden flags were set in.
    const Readout order[] = {Readout::Frequency, Readout::ImpedanceAngle, Readout::SkinDepth};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<Gift> parsed = parseGift(questions[i]);
        ASSERT_TRUE(parsed) << questions[i];
        expectAnswer(parsed->answer, parsed->tolerance, setup, order[i]);
    }
}

#ifdef VARNELO_TEST_XML_PARSER

using XmlDocument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// XML_PARSE_NONET keeps the parser off the network, and the other two flags silence its reports.
// Malformed input gives a null document, which the unique_ptr holds without calling xmlFreeDoc on
// it.
XmlDocument parseXml(const std::string& text) {
    return XmlDocument(xmlReadMemory(text.data(), static_cast<int>(text.size()), "quiz.xml", "UTF-8",
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                       &xmlFreeDoc);
}

// Lists only the direct element children with this name, skipping text and other nodes. A null
// node lists nothing.
std::vector<xmlNode*> children(xmlNode* node, std::string_view name) {
    std::vector<xmlNode*> found;
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(child->name)) found.push_back(child);
    return found;
}

// Records a failure unless exactly one such child exists, then returns null. Every helper here
// accepts null, so a missing element fails the test without a crash.
xmlNode* only(xmlNode* node, std::string_view name) {
    const auto found = children(node, name);
    EXPECT_EQ(found.size(), 1u) << name;
    return found.size() == 1 ? found[0] : nullptr;
}

// xmlNodeGetContent joins the text of all descendants into one newly allocated string, which is
// copied and then released with xmlFree.
std::string content(xmlNode* node) {
    if (!node) return {};
    xmlChar* text = xmlNodeGetContent(node);
    std::string value(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return value;
}

// Gives an empty string for a null node or a missing attribute.
std::string attribute(xmlNode* node, const char* name) {
    if (!node) return {};
    xmlChar* text = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string value = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return value;
}

TEST(QuizExport, XmlReadsBackByARealParser) {
    const form::Setup setup = exerciseSetup();
    for (const std::string_view base : {std::string_view("https://course.example.org/varnelo/"), HOSTILE_BASE}) {
        for (const form::Language language : form::LANGUAGES) {
            const std::string file = form::xmlQuiz(setup, base, language, ",");
            SCOPED_TRACE(file);
            const XmlDocument document = parseXml(file);
            ASSERT_TRUE(document);
            xmlNode* quiz = xmlDocGetRootElement(document.get());
            ASSERT_EQ(std::string_view(reinterpret_cast<const char*>(quiz->name)), "quiz");
            const auto questions = children(quiz, "question");
            ASSERT_EQ(questions.size(), 3u);
            const Readout order[] = {Readout::Frequency, Readout::ImpedanceAngle, Readout::SkinDepth};
            for (std::size_t i = 0; i < 3; ++i) {
                xmlNode* question = questions[i];
                EXPECT_EQ(attribute(question, "type"), "numerical");
                EXPECT_EQ(content(only(only(question, "name"), "text")),
                          "Varnelo: " + std::string(form::accessibleTextOf(form::rowOf(order[i]).box, language).name));
                xmlNode* answer = only(question, "answer");
                EXPECT_EQ(attribute(answer, "fraction"), "100");
                expectAnswer(content(only(answer, "text")), content(only(answer, "tolerance")), setup, order[i]);

                // The question's text is HTML of its own: well formed, with the link in it.
                xmlNode* questionText = only(question, "questiontext");
                EXPECT_EQ(attribute(questionText, "format"), "html");
                const std::string html = content(only(questionText, "text"));
                // The question's HTML may hold several top-level elements, and XML needs a single
                // root, so it is wrapped in a div before parsing.
                const XmlDocument fragment = parseXml("<div>" + html + "</div>");
                ASSERT_TRUE(fragment) << html;
                xmlNode* div = xmlDocGetRootElement(fragment.get());
                const auto paragraphs = children(div, "p");
                // The first paragraph holds the setting and the third the link. The link must come
                // back unchanged as both the href and the text, even for the hostile base.
                ASSERT_EQ(paragraphs.size(), 3u);
                EXPECT_NE(content(paragraphs[0]).find("\u03c3 = 0,035 S/m"), std::string::npos);
                xmlNode* anchor = only(paragraphs[2], "a");
                EXPECT_EQ(attribute(anchor, "href"), form::quizLink(setup, base));
                EXPECT_EQ(content(anchor), form::quizLink(setup, base));

                const form::AnswerUnit& unit = form::rowOf(order[i]).unit;
                const auto units = children(only(question, "units"), "unit");
                // A unit with no power of ten gets one entry with multiplier 1. Otherwise a second
                // entry carries the unit's symbol, and every box checked here expects 1e8 as its
                // multiplier.
                ASSERT_EQ(units.size(), unit.powerOfTen == 0 ? 1u : 2u);
                EXPECT_EQ(content(only(units[0], "multiplier")), "1");
                if (unit.powerOfTen == 0) {
                    EXPECT_EQ(content(only(units[0], "unit_name")), unit.symbol);
                } else {
                    EXPECT_EQ(content(only(units[1], "unit_name")), unit.symbol);
                    EXPECT_EQ(number(content(only(units[1], "multiplier"))), 1e8);
                }
            }
        }
    }
    // A pure number has no unit.
    const XmlDocument document = parseXml(form::xmlQuiz(exerciseSetup(), Readout::EpsR, "https://x.org/",
                                                         form::Language::Italian, ","));
    ASSERT_TRUE(document);
    xmlNode* question = only(xmlDocGetRootElement(document.get()), "question");
    EXPECT_TRUE(children(question, "units").empty());
    expectAnswer(content(only(only(question, "answer"), "text")),
                 content(only(only(question, "answer"), "tolerance")), exerciseSetup(), Readout::EpsR);
}

#else

// The same test name is kept and reported as skipped when the build has no libxml2.
TEST(QuizExport, XmlReadsBackByARealParser) {
    GTEST_SKIP() << "no XML parser in this build (libxml2 not found)";
}

#endif

}  // namespace
