// An exercise over the window: readouts the student must compute (hidden),
// controls that stay where the teacher put them (locked), the accepted error,
// and what the student types checked against the readout.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/commands.h"
#include "form/language.h"
#include "form/layout.h"
#include "form/take_away.h"
#include "model/analysis_texts.h"
#include "model/constants.h"
#include "model/quantities.h"
#include "model/settings.h"
#include "model/surface.h"

namespace form {

// The readouts in the order of READOUT_BOXES.
enum class Readout : std::size_t {
    LightSpeed,
    Frequency,
    VectorCount,
    DeltaDegrees,
    Omega,
    Period,
    ConductivityExponent,
    ConductivityMantissa,
    Conductivity,
    EpsR,
    MuR,
    IndexLossless,
    PhaseVelocity,
    Wavelength,
    Beta,
    Alpha,
    ImpedanceAngle,
    SkinDepth,
    Eox,
    Eoy,
    Hox,
    Hoy,
};

inline constexpr std::size_t READOUT_COUNT = READOUT_BOXES.size();

// What a box's number is in: the box shows the quantity in 10^powerOfTen
// times the symbol ("*10^8 Hz": Hz and 8). An answer may carry the symbol,
// with an SI prefix glued to it where prefixes make sense.
struct AnswerUnit {
    std::string_view symbol;  // empty for a pure number
    int powerOfTen = 0;
    bool prefixes = false;
};

struct ExerciseReadout {
    Readout readout;
    std::string_view box;
    std::string_view alias;  // what a teacher writes in hide=, lower case
    AnswerUnit unit;
    double (*value)(const model::WaveInputs&, const model::WaveQuantities&);
};

using WaveIn = const model::WaveInputs&;
using WaveOut = const model::WaveQuantities&;

// The box's own number, before it is written with 15 digits. Aliases follow
// the window's captions: "delta" is the phase between Ey and Ex (Text25, as
// the setup's delta= sets it), the skin depth is "depth", "n" the refractive
// index, "vectors" the field vectors per wavelength, "t" the period.
inline constexpr std::array<ExerciseReadout, READOUT_COUNT> EXERCISE_READOUTS{{
    {Readout::LightSpeed, "Text2", "c", {"m/s", 8, true}, [](WaveIn, WaveOut) { return model::LIGHT_SPEED; }},
    {Readout::Frequency, "Text1", "f", {"Hz", 8, true}, [](WaveIn in, WaveOut) { return in.frequency; }},
    {Readout::VectorCount, "Text7", "vectors", {}, [](WaveIn in, WaveOut) { return double(in.vectorCount); }},
    {Readout::DeltaDegrees, "Text25", "delta", {"\u00b0", 0, false},
     [](WaveIn in, WaveOut) { return double(in.deltaDegrees); }},
    {Readout::Omega, "Text4", "omega", {"rad/s", 8, true}, [](WaveIn, WaveOut q) { return q.omega; }},
    {Readout::Period, "Text5", "t", {"s", -8, true}, [](WaveIn, WaveOut q) { return q.period; }},
    {Readout::ConductivityExponent, "Text9", "sexp", {},
     [](WaveIn in, WaveOut) { return double(in.conductivityExponent); }},
    {Readout::ConductivityMantissa, "Text16", "smant", {}, [](WaveIn in, WaveOut) { return in.conductivityMantissa; }},
    {Readout::Conductivity, "Text18", "sigma", {"S/m", 0, true}, [](WaveIn in, WaveOut) { return in.conductivity; }},
    {Readout::EpsR, "Text10", "er", {}, [](WaveIn in, WaveOut) { return in.epsR; }},
    {Readout::MuR, "Text11", "mr", {}, [](WaveIn in, WaveOut) { return in.muR; }},
    {Readout::IndexLossless, "Text8", "n", {}, [](WaveIn, WaveOut q) { return q.indexLossless; }},
    {Readout::PhaseVelocity, "Text12", "vp", {"m/s", 8, true}, [](WaveIn, WaveOut q) { return q.phaseVelocity; }},
    {Readout::Wavelength, "Text3", "lambda", {"m", 0, true}, [](WaveIn, WaveOut q) { return q.wavelength; }},
    {Readout::Beta, "Text20", "beta", {"rad/m", 0, false}, [](WaveIn, WaveOut q) { return q.beta; }},
    {Readout::Alpha, "Text14", "alpha", {"1/m", 0, false}, [](WaveIn, WaveOut q) { return q.alpha; }},
    {Readout::ImpedanceAngle, "Text13", "gamma", {"rad", 0, true}, [](WaveIn, WaveOut q) { return q.impedanceAngle; }},
    {Readout::SkinDepth, "Text19", "depth", {"m", 0, true}, [](WaveIn, WaveOut q) { return q.skinDepth; }},
    {Readout::Eox, "Text21", "eox", {"V/m", 0, true}, [](WaveIn in, WaveOut) { return double(in.eox); }},
    {Readout::Eoy, "Text22", "eoy", {"V/m", 0, true}, [](WaveIn in, WaveOut) { return double(in.eoy); }},
    {Readout::Hox, "Text23", "hox", {"A/m", 0, true}, [](WaveIn, WaveOut q) { return q.hox; }},
    {Readout::Hoy, "Text24", "hoy", {"A/m", 0, true}, [](WaveIn, WaveOut q) { return q.hoy; }},
}};

namespace exercise_checks {

constexpr char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerCase(a[i]) != lowerCase(b[i])) return false;
    return true;
}

constexpr bool everyBoxOnceInItsPlace() {
    for (std::size_t i = 0; i < READOUT_COUNT; ++i) {
        const ExerciseReadout& row = EXERCISE_READOUTS[i];
        if (static_cast<std::size_t>(row.readout) != i || row.box != READOUT_BOXES[i].box) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (READOUT_BOXES[j].box == row.box) return false;
    }
    return true;
}

// An alias names one readout: lower case, unlike every other alias and every box's name.
constexpr bool aliasesNameOneReadout() {
    for (const ExerciseReadout& row : EXERCISE_READOUTS) {
        if (row.alias.empty()) return false;
        for (char c : row.alias)
            if (lowerCase(c) != c || c == ',' || c == '&' || c == '#' || c == '=') return false;
        for (const ExerciseReadout& other : EXERCISE_READOUTS) {
            if (&other != &row && row.alias == other.alias) return false;
            if (sameIgnoringCase(row.alias, other.box)) return false;
        }
    }
    return true;
}

// A unit where the window's label beside the box says one, and only there.
constexpr bool unitsWhereLabelsSayThem() {
    for (const ExerciseReadout& row : EXERCISE_READOUTS) {
        const auto label = findRow(READOUT_UNITS, row.box, &ReadoutUnit::box);
        if (label == READOUT_UNITS.end() || label->unitLabel.empty() != row.unit.symbol.empty()) return false;
    }
    return true;
}

}  // namespace exercise_checks

static_assert(exercise_checks::everyBoxOnceInItsPlace(), "every readout box once, in the order of READOUT_BOXES");
static_assert(exercise_checks::aliasesNameOneReadout(), "each alias names one readout and no box");
static_assert(exercise_checks::unitsWhereLabelsSayThem(), "a unit where a label of the window says one");

constexpr const ExerciseReadout& rowOf(Readout readout) {
    return EXERCISE_READOUTS[static_cast<std::size_t>(readout)];
}

// The readout a box name or an alias names, either in any case; none for any other text.
std::optional<Readout> readoutNamed(std::string_view name);

// The unit as the window's label beside the box says it ("*10^8 Hz", "m^ -1",
// "gradi"); empty for a pure number.
std::string_view unitText(Readout readout, Language language);

using ReadoutValues = std::array<double, READOUT_COUNT>;
ReadoutValues readoutValues(const model::Settings& settings);

constexpr double valueOf(const ReadoutValues& values, Readout readout) {
    return values[static_cast<std::size_t>(readout)];
}

// What a lock may name: each slider and each button, and "medium" for the
// four sliders of the medium together.
inline constexpr std::array<std::string_view, 20> LOCKABLE_CONTROLS{
    "Slider2", "Slider7", "Slider5", "Slider6", "Slider8", "Slider1", "Slider3", "Slider9", "Slider10",
    "Command3", "Command2", "Command4", "Command1", "Command8", "Command10", "Command9", "Command11", "Command7",
    "Command6", "Command5",
};
inline constexpr std::string_view MEDIUM_GROUP = "medium";
inline constexpr std::array<std::string_view, 4> MEDIUM_SLIDERS{"Slider3", "Slider1", "Slider9", "Slider10"};

namespace exercise_checks {

constexpr bool inLockables(std::string_view name) {
    for (std::string_view each : LOCKABLE_CONTROLS)
        if (each == name) return true;
    return false;
}

constexpr bool everySliderAndButtonLockableOnce() {
    for (const model::SliderSpec& slider : model::SLIDERS)
        if (!inLockables(slider.name)) return false;
    for (const ButtonCommand& button : BUTTON_COMMANDS)
        if (!inLockables(button.button)) return false;
    for (std::string_view slider : MEDIUM_SLIDERS)
        if (!inLockables(slider) || slider.substr(0, 6) != "Slider") return false;
    return LOCKABLE_CONTROLS.size() == model::SLIDERS.size() + BUTTON_COMMANDS.size();
}

}  // namespace exercise_checks

static_assert(exercise_checks::everySliderAndButtonLockableOnce(), "every slider and button may be locked, once");

// Tolerances in hundredths of a percent, so that one writes and reads back exactly.
inline constexpr int DEFAULT_TOLERANCE = 200;
inline constexpr int SMALLEST_TOLERANCE = 1;
inline constexpr int LARGEST_TOLERANCE = 5000;

struct Exercise {
    std::array<bool, READOUT_COUNT> hidden{};
    std::array<bool, LOCKABLE_CONTROLS.size()> locked{};
    int tolerance = DEFAULT_TOLERANCE;
    bool reveal = true;  // whether the student may ask for a hidden value
    friend bool operator==(const Exercise&, const Exercise&) = default;
};

constexpr double tolerancePercent(const Exercise& exercise) { return exercise.tolerance / 100.0; }
bool isHidden(const Exercise& exercise, std::string_view box);
bool isLocked(const Exercise& exercise, std::string_view control);

// The answer checker.
enum class Verdict { Correct, TooLarge, TooSmall, NotANumber };

struct AnswerCheck {
    Verdict verdict;
    double value;  // what was read, in the box's unit; NaN when nothing was
};

// Past this an answer is not read.
inline constexpr std::size_t MAX_ANSWER_LENGTH = 64;
// Where the exact value is 0, an answer this close to it is right.
inline constexpr double ZERO_TOLERANCE = 1e-12;

// A number as a student writes it: a '.' or ',' point, an exponent ("e-3",
// "*10^-3"), spaces around, and the box's unit with or without an SI prefix
// ("553 mm" where the box shows metres); a bare number is in the box's unit.
std::optional<double> readAnswer(std::string_view typed, const AnswerUnit& unit);

// Right when |value - exact| <= tolerance% of |exact|; a tolerance outside
// 0 to 50 % is taken as the nearest end.
Verdict compareAnswer(double value, double exact, double tolerancePercent);

AnswerCheck checkAnswer(std::string_view typed, double exact, double tolerancePercent, const AnswerUnit& unit);

// The same for a readout of the window at its setting, in its box's unit, at the exercise's tolerance.
AnswerCheck checkReadout(std::string_view typed, Readout readout, const model::Settings& settings,
                         const Exercise& exercise);

// Where a shown readout hands a hidden one over in one step. Some steps hold
// only in a lossless medium (v_p = c / n); each is listed only where it comes
// within the exercise's tolerance for the setting at hand.
struct GiveAway {
    Readout hidden;
    std::array<Readout, 3> from;
    std::size_t count;   // how many of from are used
    bool onlyLossless;   // exact only where alpha is 0
    std::optional<double> (*compute)(const ReadoutValues& values);
};

// Every step, for a check of their sums.
std::span<const GiveAway> giveAways();

struct GivenAway {
    Readout hidden;
    std::vector<Readout> shown;
};

// The shown readouts that give a hidden one away, for the builder's warning.
std::vector<GivenAway> givenAway(const std::array<bool, READOUT_COUNT>& hidden, const model::Settings& settings,
                                 double tolerancePercent);

// "alfa rivela Prof. pen.: nascondere anche alfa?"
std::string giveAwayWarning(const GivenAway& found, Language language);

// The texts of an exercise, in the order of their ids.
enum class ExerciseText : std::size_t {
    Correct,
    TooLarge,
    TooSmall,
    NotANumber,
    OneAttempt,
    Attempts,
    Check,
    Reveal,
    Hidden,
    Locked,
    GivesAway,
    GiveAwayMany,
    And,
    QuizSetting,
    QuizCompute,
    QuizLink,
    Revealed,
};

struct ExercisePhrase {
    ExerciseText id;
    std::string_view code;
    Phrase text;
};

inline constexpr std::array<ExercisePhrase, 17> EXERCISE_TEXTS{{
    {ExerciseText::Correct, "correct", {"Corretto", "Correct"}},
    {ExerciseText::TooLarge, "tooLarge", {"Non ancora: troppo grande", "Not yet: too large"}},
    {ExerciseText::TooSmall, "tooSmall", {"Non ancora: troppo piccolo", "Not yet: too small"}},
    {ExerciseText::NotANumber, "notANumber", {"Non \u00e8 un numero", "Not a number"}},
    {ExerciseText::OneAttempt, "oneAttempt", {"1 tentativo", "1 attempt"}},
    {ExerciseText::Attempts, "attempts", {"{count} tentativi", "{count} attempts"}},
    {ExerciseText::Check, "check", {"Verifica", "Check"}},
    {ExerciseText::Reveal, "reveal", {"Mostra", "Reveal"}},
    {ExerciseText::Hidden, "hidden", {"nascosto", "hidden"}},
    {ExerciseText::Locked, "locked", {"bloccato", "locked"}},
    {ExerciseText::GivesAway, "givesAway",
     {"{shown} rivela {hidden}: nascondere anche {shown}?", "{shown} gives away {hidden}: hide it too?"}},
    {ExerciseText::GiveAwayMany, "giveAwayMany",
     {"{shown} rivelano {hidden}: nasconderne uno?", "{shown} give away {hidden}: hide one of them too?"}},
    {ExerciseText::And, "and", {" e ", " and "}},
    {ExerciseText::QuizSetting, "quizSetting",
     {"Un'onda piana entra in un mezzo con conducibilit\u00e0 \u03c3 = {sigma} S/m, permittivit\u00e0 relativa "
      "\u03b5r = {er} e permeabilit\u00e0 relativa \u00b5r = {mr}; frequenza f = {f} \u00d7 10^8 Hz, ampiezze "
      "Eox = {eox} V/m ed Eoy = {eoy} V/m, sfasamento \u03b4 = {delta} gradi, {n} vettori per lunghezza d'onda.",
      "A plane wave enters a medium of conductivity \u03c3 = {sigma} S/m, relative permittivity \u03b5r = {er} "
      "and relative permeability \u00b5r = {mr}; frequency f = {f} \u00d7 10^8 Hz, amplitudes Eox = {eox} V/m "
      "and Eoy = {eoy} V/m, phase difference \u03b4 = {delta} degrees, {n} vectors per wavelength."}},
    {ExerciseText::QuizCompute, "quizCompute", {"Calcola: {what}.", "Compute: {what}."}},
    {ExerciseText::QuizLink, "quizLink", {"La simulazione: {link}", "The simulation: {link}"}},
    {ExerciseText::Revealed, "revealed", {"mostrato", "revealed"}},
}};

static_assert(allTranslated(EXERCISE_TEXTS, &ExercisePhrase::text), "every text of an exercise is translated");

namespace exercise_checks {
constexpr bool textsInOrder() {
    for (std::size_t i = 0; i < EXERCISE_TEXTS.size(); ++i)
        if (static_cast<std::size_t>(EXERCISE_TEXTS[i].id) != i) return false;
    return true;
}
}  // namespace exercise_checks
static_assert(exercise_checks::textsInOrder(), "EXERCISE_TEXTS is indexed by ExerciseText");

constexpr std::string_view exerciseText(ExerciseText id, Language language) {
    return in(language, EXERCISE_TEXTS[static_cast<std::size_t>(id)].text);
}

std::string_view verdictText(Verdict verdict, Language language);

// The readouts with each hidden box's text replaced by "nascosto": what
// every copy, message, tooltip and spoken text of the values starts from.
model::Readouts maskedReadouts(const model::Readouts& readouts, const Exercise& exercise, Language language);

// The analysis figures that state a hidden readout or hand it over in one
// step with the readouts a student always has (c, f, the medium), for the
// views and the descriptions to leave out.
struct WithheldFigure {
    bool model::WithheldFigures::*figure;
    std::array<Readout, 7> by;
    std::size_t count;
};
std::span<const WithheldFigure> withheldFigureRows();
model::WithheldFigures withheldFigures(const Exercise& exercise);
// "1 tentativo", "3 tentativi".
std::string attemptsText(int attempts, Language language);

// One hidden box as the student works at it: a question until the answer is
// right or the value is revealed, then the value, in its colour.
enum class AnswerShown { Question, Correct, Revealed };

struct AnswerBox {
    int attempts = 0;  // the answers that were numbers
    AnswerShown shown = AnswerShown::Question;
};

inline constexpr model::Rgb CORRECT_COLOUR{0, 128, 0};
inline constexpr model::Rgb REVEALED_COLOUR{0, 0, 160};

struct AnswerStep {
    Verdict verdict;
    std::string said;  // "Non ancora: troppo grande (2 tentativi)"
};

// Checks what the student typed into the hidden box: a number counts as an
// attempt, and a right one turns the box to the value. A box already
// answered or revealed stays so.
AnswerStep checkAnswerBox(AnswerBox& box, std::string_view typed, Readout readout, const model::Settings& settings,
                          const Exercise& exercise, Language language);

// Shows the value, where the exercise allows it; false where it does not.
bool revealAnswerBox(AnswerBox& box, const Exercise& exercise);

// The sliders a button's command moves, in the order it moves them; none
// for a button that moves none or names nothing.
std::vector<std::string_view> slidersMovedBy(std::string_view button);

// Locked by the exercise itself, or a button that would move a locked slider.
bool lockedInExercise(const Exercise& exercise, std::string_view control);

}  // namespace form
