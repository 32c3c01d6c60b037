// The readouts of an exercise, what gives a hidden one away, and the answer checker.
#include "form/exercise.h"

#include <algorithm>
#include <cmath>

#include "exact/exact_math.h"
#include "form/accessibility.h"
#include "form/decimal.h"
#include "model/constants.h"
#include "model/number_text.h"

namespace form {

// Matches the name against each row's box name and alias, ignoring case; the first matching row
// wins, and no match gives nothing.
std::optional<Readout> readoutNamed(std::string_view name) {
    for (const ExerciseReadout& row : EXERCISE_READOUTS) {
        if (exercise_checks::sameIgnoringCase(name, row.box) || exercise_checks::sameIgnoringCase(name, row.alias))
            return row.readout;
    }
    return std::nullopt;
}

// Looks the readout's box up in READOUT_UNITS; an empty unit label gives an empty text, any other
// label is translated.
std::string_view unitText(Readout readout, Language language) {
    const std::string_view label = findRow(READOUT_UNITS, rowOf(readout).box, &ReadoutUnit::box)->unitLabel;
    return label.empty() ? std::string_view() : textOf(language, label);
}

// Scales the settings and computes the quantities once; each row of EXERCISE_READOUTS then fills
// its own slot in table order, so slot i holds row i's readout, the index the exercise's hidden
// flags use.
ReadoutValues readoutValues(const model::Settings& settings) {
    const model::WaveInputs inputs = model::scale(settings);
    const model::WaveQuantities quantities = model::computeQuantities(inputs);
    ReadoutValues values{};
    for (std::size_t i = 0; i < READOUT_COUNT; ++i) values[i] = EXERCISE_READOUTS[i].value(inputs, quantities);
    return values;
}

// A box that is no readout is never hidden; otherwise its row's position picks the flag.
bool isHidden(const Exercise& exercise, std::string_view box) {
    const auto row = findRow(EXERCISE_READOUTS, box, &ExerciseReadout::box);
    return row != EXERCISE_READOUTS.end() && exercise.hidden[static_cast<std::size_t>(row - EXERCISE_READOUTS.begin())];
}

// As isHidden, by position in LOCKABLE_CONTROLS: a control not listed is never locked.
bool isLocked(const Exercise& exercise, std::string_view control) {
    const auto at = std::find(LOCKABLE_CONTROLS.begin(), LOCKABLE_CONTROLS.end(), control);
    return at != LOCKABLE_CONTROLS.end() && exercise.locked[static_cast<std::size_t>(at - LOCKABLE_CONTROLS.begin())];
}

namespace {

// Sets length to the bytes the space takes so callers step over the multi-byte UTF-8 spaces;
// substr clamps at the end, so a short tail simply fails to match.
bool isSpace(std::string_view text, std::size_t at, std::size_t& length) {
    const char c = text[at];
    if (c == ' ' || c == '\t') {
        length = 1;
        return true;
    }
    // No-break and narrow no-break spaces, as a pasted number may carry.
    for (std::string_view space : {std::string_view("\u00a0"), std::string_view("\u202f")}) {
        if (text.substr(at, space.size()) == space) {
            length = space.size();
            return true;
        }
    }
    return false;
}

void skipSpaces(std::string_view text, std::size_t& at) {
    std::size_t length = 0;
    while (at < text.size() && isSpace(text, at, length)) at += length;
}

bool startsWithAt(std::string_view text, std::size_t at, std::string_view start) {
    return text.substr(at, start.size()) == start;
}

// An integer exponent: a sign and digits; huge ones are bounded, which only
// decides between a huge and a tiny value.
bool readExponent(std::string_view text, std::size_t& at, long& exponent) {
    // Spaces may stand on both sides of the sign, which may be '+', '-' or the Unicode minus.
    // Digits past the cap are consumed but no longer added: "1e9999999999" stops at 999999, which
    // later gives HUGE_VAL and is refused.
    skipSpaces(text, at);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    else if (startsWithAt(text, at, "\u2212")) {
        negative = true;
        at += std::string_view("\u2212").size();
    }
    skipSpaces(text, at);
    const std::size_t first = at;
    long written = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        if (written < 100000) written = written * 10 + (text[at] - '0');
    // No digit after the sign, as in "e-", fails the whole answer.
    if (at == first) return false;
    exponent = negative ? -written : written;
    return true;
}

struct Prefix {
    std::string_view symbol;
    int exponent;
};

// Micro is accepted as the micro sign, the Greek mu and a plain u.
constexpr Prefix PREFIXES[] = {
    {"p", -12}, {"n", -9}, {"\u00b5", -6}, {"\u03bc", -6}, {"u", -6}, {"m", -3},
    {"c", -2},  {"k", 3},  {"M", 6},       {"G", 9},
};

// The power of ten the unit text stands for, relative to the bare symbol.
std::optional<int> unitPower(std::string_view written, const AnswerUnit& unit) {
    // No unit typed always passes: the number is then in the box's unit.
    if (written.empty()) return 0;
    // A box without a unit symbol takes no unit text at all.
    if (unit.symbol.empty()) return std::nullopt;
    if (written == unit.symbol) return 0;
    // A prefix counts only when the unit allows prefixes and the text is the symbol with something
    // before it: with symbol "Hz", "kHz" leaves "k" and gives 3, while "xHz" gives nothing.
    if (!unit.prefixes || written.size() <= unit.symbol.size() ||
        written.substr(written.size() - unit.symbol.size()) != unit.symbol)
        return std::nullopt;
    const std::string_view prefix = written.substr(0, written.size() - unit.symbol.size());
    for (const Prefix& each : PREFIXES)
        if (each.symbol == prefix) return each.exponent;
    return std::nullopt;
}

}  // namespace

// Accepts an optional sign, the digits, an optional power of ten and an optional unit, spaces
// between, and nothing more; any other text or a value too large for a double gives nothing. Texts
// longer than MAX_ANSWER_LENGTH are refused before reading.
std::optional<double> readAnswer(std::string_view typed, const AnswerUnit& unit) {
    if (typed.size() > MAX_ANSWER_LENGTH) return std::nullopt;
    std::size_t at = 0;
    skipSpaces(typed, at);
    bool negative = false;
    if (at < typed.size() && (typed[at] == '+' || typed[at] == '-')) negative = typed[at++] == '-';
    else if (startsWithAt(typed, at, "\u2212")) {
        negative = true;
        at += std::string_view("\u2212").size();
    }
    skipSpaces(typed, at);
    const std::optional<Decimal> decimal = readDecimalDigits(typed, at);
    if (!decimal) return std::nullopt;
    skipSpaces(typed, at);
    // "e-3", or "*10^-3" as the window's labels write it.
    long written = 0;
    // After 'e' or 'E' an exponent must follow; "5e" is refused rather than read as 5 with a unit.
    if (at < typed.size() && (typed[at] == 'e' || typed[at] == 'E')) {
        ++at;
        if (!readExponent(typed, at, written)) return std::nullopt;
    } else {
        // A times sign commits to the "10^" form: "2.5 x 10^-3" gives written -3, while "2 x 3" is
        // refused.
        for (std::string_view times : {std::string_view("*"), std::string_view("x"), std::string_view("\u00d7"),
                                       std::string_view("\u00b7")}) {
            if (!startsWithAt(typed, at, times)) continue;
            std::size_t after = at + times.size();
            skipSpaces(typed, after);
            if (!startsWithAt(typed, after, "10^")) return std::nullopt;
            at = after + 3;
            if (!readExponent(typed, at, written)) return std::nullopt;
            break;
        }
    }
    skipSpaces(typed, at);
    const std::size_t unitStart = at;
    std::size_t length = 0;
    while (at < typed.size() && !isSpace(typed, at, length)) ++at;
    // The unit is the whole run up to the next space, so "5 m s" leaves "s" behind and is refused.
    const std::string_view unitWritten = typed.substr(unitStart, at - unitStart);
    const std::optional<int> power = unitPower(unitWritten, unit);
    skipSpaces(typed, at);
    if (!power || at != typed.size()) return std::nullopt;
    // A bare number is in the box's unit; a written unit is the symbol's.
    const long toBox = unitWritten.empty() ? 0 : *power - unit.powerOfTen;
    // Example with symbol "m" and unit.powerOfTen 3: "2500 m" has power 0, toBox -3, value 2.5;
    // "2.5 km" has power 3, toBox 0, value 2.5; a bare "2.5" stays 2.5.
    const double value = scaledByPowerOfTen(decimal->mantissa, decimal->exponent + written + toBox);
    // An exponent past 400, or a product that overflows, ends here as infinity.
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

// A NaN tolerance picks the default; any other is clamped. The bound is relative to the exact
// value, plus one part in 10^12: if tolerance comes out as 1 and exact is 200, the allowed gap is
// 2 plus 2e-10, so 202 is correct and 202.1 too large. An exact zero uses ZERO_TOLERANCE instead.
Verdict compareAnswer(double value, double exact, double tolerancePercent) {
    if (!std::isfinite(value) || !std::isfinite(exact)) return Verdict::NotANumber;
    const double tolerance = std::isnan(tolerancePercent) ? DEFAULT_TOLERANCE / 100.0
                                                          : std::clamp(tolerancePercent, 0.0, LARGEST_TOLERANCE / 100.0);
    // A value typed right at the edge is right: the slack covers the rounding
    // of the difference and the bound, far below the digits a student types.
    const double allowed = exact == 0 ? ZERO_TOLERANCE
                                      : std::fabs(exact) * (tolerance / 100) + std::fabs(exact) * 1e-12;
    if (value - exact > allowed) return Verdict::TooLarge;
    if (exact - value > allowed) return Verdict::TooSmall;
    return Verdict::Correct;
}

// An unreadable text gives NotANumber with a NaN value; a readable one keeps its value beside the
// verdict.
AnswerCheck checkAnswer(std::string_view typed, double exact, double tolerancePercent, const AnswerUnit& unit) {
    const std::optional<double> value = readAnswer(typed, unit);
    if (!value) return {Verdict::NotANumber, std::nan("")};
    return {compareAnswer(*value, exact, tolerancePercent), *value};
}

// Recomputes every readout from the settings on each call, then checks the one asked for with the
// exercise's tolerance and the readout's unit.
AnswerCheck checkReadout(std::string_view typed, Readout readout, const model::Settings& settings,
                         const Exercise& exercise) {
    return checkAnswer(typed, valueOf(readoutValues(settings), readout), tolerancePercent(exercise),
                       rowOf(readout).unit);
}

namespace {

using R = Readout;
using V = const ReadoutValues&;
using Maybe = std::optional<double>;

constexpr double TWO_PI = model::PI_APPROX * 2;
constexpr double C = model::LIGHT_SPEED;

double at(V values, Readout readout) { return valueOf(values, readout); }

// tan for gamma, between 0 and pi/4: the sine by its series, which keeps
// its digits for the tiniest angles, over the correctly rounded cosine.
double tangent(double angle) {
    double term = angle;
    double sine = angle;
    // Each term comes from the one before: x^(2n+1)/(2n+1)! with alternating sign, up to x^23, all
    // smaller than 1 for angles up to pi/4.
    for (int n = 1; n < 12; ++n) {
        term = -term * angle * angle / ((2 * n) * (2 * n + 1));
        sine += term;
    }
    return sine / exact::cosine(angle);
}

// The value is computed before the call, possibly as an infinity or NaN; only the divisor decides
// whether it is offered.
Maybe whenNotZero(double divisor, double value) { return divisor == 0 ? Maybe() : Maybe(value); }

// What a student computes in one step from boxes in view; c is a constant
// every student knows. Magnetic amplitudes are fed crosswise: Hx by Ey.
constexpr GiveAway GIVE_AWAYS[] = {
    {R::Omega, {R::Frequency}, 1, false, [](V v) { return Maybe(at(v, R::Frequency) * TWO_PI); }},
    {R::Omega, {R::Period}, 1, false, [](V v) { return Maybe(TWO_PI / at(v, R::Period)); }},
    {R::Period, {R::Frequency}, 1, false, [](V v) { return Maybe(1 / at(v, R::Frequency)); }},
    {R::Period, {R::Omega}, 1, false, [](V v) { return Maybe(TWO_PI / at(v, R::Omega)); }},
    {R::Frequency, {R::Period}, 1, false, [](V v) { return Maybe(1 / at(v, R::Period)); }},
    {R::Frequency, {R::Omega}, 1, false, [](V v) { return Maybe(at(v, R::Omega) / TWO_PI); }},
    {R::Frequency, {R::PhaseVelocity, R::Wavelength}, 2, false,
     [](V v) { return Maybe(at(v, R::PhaseVelocity) / at(v, R::Wavelength)); }},
    {R::PhaseVelocity, {R::Wavelength, R::Frequency}, 2, false,
     [](V v) { return Maybe(at(v, R::Wavelength) * at(v, R::Frequency)); }},
    {R::PhaseVelocity, {R::Wavelength, R::Period}, 2, false,
     [](V v) { return Maybe(at(v, R::Wavelength) / at(v, R::Period)); }},
    {R::PhaseVelocity, {R::Omega, R::Beta}, 2, false, [](V v) { return Maybe(at(v, R::Omega) / at(v, R::Beta)); }},
    {R::Wavelength, {R::PhaseVelocity, R::Frequency}, 2, false,
     [](V v) { return Maybe(at(v, R::PhaseVelocity) / at(v, R::Frequency)); }},
    {R::Wavelength, {R::PhaseVelocity, R::Period}, 2, false,
     [](V v) { return Maybe(at(v, R::PhaseVelocity) * at(v, R::Period)); }},
    {R::Wavelength, {R::Beta}, 1, false, [](V v) { return Maybe(TWO_PI / at(v, R::Beta)); }},
    {R::Beta, {R::Wavelength}, 1, false, [](V v) { return Maybe(TWO_PI / at(v, R::Wavelength)); }},
    {R::Beta, {R::Omega, R::PhaseVelocity}, 2, false,
     [](V v) { return Maybe(at(v, R::Omega) / at(v, R::PhaseVelocity)); }},
    {R::Beta, {R::Alpha, R::ImpedanceAngle}, 2, false,
     [](V v) { return whenNotZero(at(v, R::ImpedanceAngle), at(v, R::Alpha) / tangent(at(v, R::ImpedanceAngle))); }},
    // Where alpha is 0 the box shows 10^16 for the depth: 1/depth is then 0 to the tolerance.
    {R::Alpha, {R::SkinDepth}, 1, false, [](V v) { return Maybe(1 / at(v, R::SkinDepth)); }},
    {R::Alpha, {R::Beta, R::ImpedanceAngle}, 2, false,
     [](V v) { return Maybe(at(v, R::Beta) * tangent(at(v, R::ImpedanceAngle))); }},
    {R::Alpha, {R::ImpedanceAngle}, 1, false,
     [](V v) { return at(v, R::ImpedanceAngle) == 0 ? Maybe(0.0) : Maybe(); }},
    {R::SkinDepth, {R::Alpha}, 1, false,
     [](V v) { return whenNotZero(at(v, R::Alpha), 1 / at(v, R::Alpha)); }},
    {R::ImpedanceAngle, {R::Alpha, R::Beta}, 2, false,
     [](V v) { return Maybe(exact::arcTangent(at(v, R::Alpha) / at(v, R::Beta))); }},
    {R::ImpedanceAngle, {R::Alpha}, 1, false, [](V v) { return at(v, R::Alpha) == 0 ? Maybe(0.0) : Maybe(); }},
    {R::Conductivity, {R::ConductivityExponent, R::ConductivityMantissa}, 2, false,
     [](V v) {
         // The exponent readout is truncated to int; exponent -2 with mantissa 1.5 gives 0.015.
         return Maybe(exact::powerOfTen(static_cast<int>(at(v, R::ConductivityExponent))) *
                      at(v, R::ConductivityMantissa));
     }},
    {R::ConductivityMantissa, {R::Conductivity, R::ConductivityExponent}, 2, false,
     [](V v) {
         return Maybe(at(v, R::Conductivity) / exact::powerOfTen(static_cast<int>(at(v, R::ConductivityExponent))));
     }},
    // The exponent whose power of ten times the mantissa comes nearest to sigma.
    {R::ConductivityExponent, {R::Conductivity, R::ConductivityMantissa}, 2, false,
     [](V v) {
         // A zero mantissa makes every power equally near, so no step is offered.
         const double mantissa = at(v, R::ConductivityMantissa);
         if (mantissa == 0) return Maybe();
         int best = -16;
         // Tries k from -16 to 16; strict < keeps the smaller k on a tie. With sigma 0.01 and
         // mantissa 1, k = -2 is found at distance 0.
         for (int k = -16; k <= 16; ++k) {
             const double distance = std::fabs(exact::powerOfTen(k) * mantissa - at(v, R::Conductivity));
             if (distance < std::fabs(exact::powerOfTen(best) * mantissa - at(v, R::Conductivity))) best = k;
         }
         return Maybe(best);
     }},
    {R::IndexLossless, {R::EpsR, R::MuR}, 2, false,
     [](V v) { return Maybe(std::sqrt(at(v, R::EpsR) * at(v, R::MuR))); }},
    {R::EpsR, {R::IndexLossless, R::MuR}, 2, false,
     [](V v) { return Maybe(at(v, R::IndexLossless) * at(v, R::IndexLossless) / at(v, R::MuR)); }},
    {R::MuR, {R::IndexLossless, R::EpsR}, 2, false,
     [](V v) { return Maybe(at(v, R::IndexLossless) * at(v, R::IndexLossless) / at(v, R::EpsR)); }},
    {R::Hox, {R::Eoy, R::Hoy, R::Eox}, 3, false,
     [](V v) { return whenNotZero(at(v, R::Eox), at(v, R::Hoy) * at(v, R::Eoy) / at(v, R::Eox)); }},
    {R::Hoy, {R::Eox, R::Hox, R::Eoy}, 3, false,
     [](V v) { return whenNotZero(at(v, R::Eoy), at(v, R::Hox) * at(v, R::Eox) / at(v, R::Eoy)); }},
    {R::Eox, {R::Hoy, R::Eoy, R::Hox}, 3, false,
     [](V v) { return whenNotZero(at(v, R::Hox), at(v, R::Eoy) * at(v, R::Hoy) / at(v, R::Hox)); }},
    {R::Eoy, {R::Hox, R::Eox, R::Hoy}, 3, false,
     [](V v) { return whenNotZero(at(v, R::Hoy), at(v, R::Eox) * at(v, R::Hox) / at(v, R::Hoy)); }},
    {R::Hox, {R::Eoy}, 1, false, [](V v) { return at(v, R::Eoy) == 0 ? Maybe(0.0) : Maybe(); }},
    {R::Hoy, {R::Eox}, 1, false, [](V v) { return at(v, R::Eox) == 0 ? Maybe(0.0) : Maybe(); }},
    {R::Eoy, {R::Hox}, 1, false, [](V v) { return at(v, R::Hox) == 0 ? Maybe(0.0) : Maybe(); }},
    {R::Eox, {R::Hoy}, 1, false, [](V v) { return at(v, R::Hoy) == 0 ? Maybe(0.0) : Maybe(); }},

    // A lossless medium: n_eff is n, and the impedance 377 mu_r / n.
    {R::PhaseVelocity, {R::IndexLossless}, 1, true, [](V v) { return Maybe(C / at(v, R::IndexLossless)); }},
    {R::IndexLossless, {R::PhaseVelocity}, 1, true, [](V v) { return Maybe(C / at(v, R::PhaseVelocity)); }},
    {R::Wavelength, {R::IndexLossless, R::Frequency}, 2, true,
     [](V v) { return Maybe(C / (at(v, R::Frequency) * at(v, R::IndexLossless))); }},
    {R::Beta, {R::IndexLossless, R::Omega}, 2, true,
     [](V v) { return Maybe(at(v, R::IndexLossless) * at(v, R::Omega) / C); }},
    {R::Hox, {R::Eoy, R::IndexLossless, R::MuR}, 3, true,
     [](V v) { return Maybe(at(v, R::Eoy) * at(v, R::IndexLossless) / (377 * at(v, R::MuR))); }},
    {R::Hoy, {R::Eox, R::IndexLossless, R::MuR}, 3, true,
     [](V v) { return Maybe(at(v, R::Eox) * at(v, R::IndexLossless) / (377 * at(v, R::MuR))); }},
    {R::Eoy, {R::Hox, R::IndexLossless, R::MuR}, 3, true,
     [](V v) { return Maybe(at(v, R::Hox) * (377 * at(v, R::MuR)) / at(v, R::IndexLossless)); }},
    {R::Eox, {R::Hoy, R::IndexLossless, R::MuR}, 3, true,
     [](V v) { return Maybe(at(v, R::Hoy) * (377 * at(v, R::MuR)) / at(v, R::IndexLossless)); }},
};

// Checked at compile time: each rule uses between 1 and from.size() inputs, none the hidden
// readout itself, none twice.
constexpr bool stepsFromOtherReadouts() {
    for (const GiveAway& rule : GIVE_AWAYS) {
        if (rule.count < 1 || rule.count > rule.from.size()) return false;
        for (std::size_t i = 0; i < rule.count; ++i) {
            if (rule.from[i] == rule.hidden) return false;
            for (std::size_t j = 0; j < i; ++j)
                if (rule.from[j] == rule.from[i]) return false;
        }
    }
    return true;
}
static_assert(stepsFromOtherReadouts(), "each step takes one to three other readouts, each once");

// The search resumes after the inserted value, so a value that itself holds the placeholder is not
// replaced again and the loop ends.
void replaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

std::string nameOf(Readout readout, Language language) {
    return std::string(accessibleTextOf(rowOf(readout).box, language).name);
}

}  // namespace

std::span<const GiveAway> giveAways() { return GIVE_AWAYS; }

// For each rule whose target is hidden and whose inputs are all in view, computes the step from
// the true values and keeps it only when it matches the hidden value within the tolerance. The
// match decides whether a rule applies: the lossless-medium rows are reported in a lossy medium
// only if their result happens to agree. A readout appears once per rule that gives it away.
std::vector<GivenAway> givenAway(const std::array<bool, READOUT_COUNT>& hidden, const model::Settings& settings,
                                 double tolerancePercent) {
    const ReadoutValues values = readoutValues(settings);
    const auto isHiddenReadout = [&](Readout readout) { return hidden[static_cast<std::size_t>(readout)]; };
    std::vector<GivenAway> found;
    for (const GiveAway& rule : GIVE_AWAYS) {
        if (!isHiddenReadout(rule.hidden)) continue;
        // Only the first count inputs of the rule take part.
        const auto from = std::span(rule.from).first(rule.count);
        if (std::any_of(from.begin(), from.end(), isHiddenReadout)) continue;
        const Maybe computed = rule.compute(values);
        // A step with no value, or a NaN or infinite one, never counts as given away.
        if (!computed || compareAnswer(*computed, valueOf(values, rule.hidden), tolerancePercent) != Verdict::Correct)
            continue;
        found.push_back({rule.hidden, std::vector<Readout>(from.begin(), from.end())});
    }
    return found;
}

// Joins the shown names with ", " and puts the And text before the last; one name takes the
// singular phrase, several the plural, then both placeholders are filled.
std::string giveAwayWarning(const GivenAway& found, Language language) {
    std::string shown;
    for (std::size_t i = 0; i < found.shown.size(); ++i) {
        if (i > 0) shown += i + 1 == found.shown.size() ? exerciseText(ExerciseText::And, language) : ", ";
        shown += nameOf(found.shown[i], language);
    }
    std::string text(
        exerciseText(found.shown.size() == 1 ? ExerciseText::GivesAway : ExerciseText::GiveAwayMany, language));
    replaceAll(text, "{shown}", shown);
    replaceAll(text, "{hidden}", nameOf(found.hidden, language));
    return text;
}

// NotANumber, and any value not listed, fall out of the switch to the not-a-number text.
std::string_view verdictText(Verdict verdict, Language language) {
    switch (verdict) {
    case Verdict::Correct: return exerciseText(ExerciseText::Correct, language);
    case Verdict::TooLarge: return exerciseText(ExerciseText::TooLarge, language);
    case Verdict::TooSmall: return exerciseText(ExerciseText::TooSmall, language);
    case Verdict::NotANumber: break;
    }
    return exerciseText(ExerciseText::NotANumber, language);
}

// One attempt has its own text; every other count, zero included, fills {count} in the plural
// text.
std::string attemptsText(int attempts, Language language) {
    if (attempts == 1) return std::string(exerciseText(ExerciseText::OneAttempt, language));
    std::string text(exerciseText(ExerciseText::Attempts, language));
    replaceAll(text, "{count}", model::formatInteger(attempts));
    return text;
}

// Works on a copy: each hidden readout's box text, reached through its member pointer in
// READOUT_BOXES, becomes the hidden text.
model::Readouts maskedReadouts(const model::Readouts& readouts, const Exercise& exercise, Language language) {
    model::Readouts masked = readouts;
    for (std::size_t i = 0; i < READOUT_COUNT; ++i)
        if (exercise.hidden[i]) masked.*READOUT_BOXES[i].text = std::string(exerciseText(ExerciseText::Hidden, language));
    return masked;
}

namespace {

using R = Readout;
using W = model::WithheldFigures;

// delta = 1/alpha; lambda = 2 pi / beta = v_p / f; the free-space wavelength
// is c/f; n_eff = beta c / omega = c / v_p = c / (f lambda), and n_0 = sqrt(er mr)
// is n_eff in a lossless medium; the loss tangent is sigma / (omega eps0 er);
// in a good conductor alpha and beta agree to the digits written.
constexpr std::array<WithheldFigure, 9> WITHHELD_FIGURES{{
    {&W::skinDepth, {R::SkinDepth, R::Alpha}, 2},
    {&W::wavelength, {R::Wavelength, R::Beta, R::PhaseVelocity}, 3},
    {&W::freeSpaceWavelength, {R::Frequency, R::Omega, R::Period}, 3},
    {&W::lossTangent,
     {R::Conductivity, R::ConductivityExponent, R::ConductivityMantissa, R::EpsR, R::Frequency, R::Omega, R::Period},
     7},
    {&W::effectiveIndex, {R::Beta, R::PhaseVelocity, R::Wavelength, R::IndexLossless, R::EpsR, R::MuR}, 6},
    {&W::losslessIndex, {R::IndexLossless, R::EpsR, R::MuR}, 3},
    {&W::frequency, {R::Frequency, R::Omega, R::Period}, 3},
    {&W::alpha, {R::Alpha, R::SkinDepth, R::Beta, R::Wavelength, R::PhaseVelocity}, 5},
    {&W::beta, {R::Beta, R::Wavelength, R::PhaseVelocity, R::Alpha, R::SkinDepth}, 5},
}};

}  // namespace

std::span<const WithheldFigure> withheldFigureRows() { return WITHHELD_FIGURES; }

// A figure is withheld as soon as any of its count readouts is hidden: hiding Omega withholds the
// free-space wavelength, loss tangent and frequency figures.
model::WithheldFigures withheldFigures(const Exercise& exercise) {
    model::WithheldFigures withheld;
    for (const WithheldFigure& row : WITHHELD_FIGURES)
        for (std::size_t i = 0; i < row.count; ++i)
            if (exercise.hidden[static_cast<std::size_t>(row.by[i])]) withheld.*row.figure = true;
    return withheld;
}

// A revealed box only answers with the revealed text; a correct box stays correct without reading
// the text again; a box in question counts an attempt for each readable answer, right or wrong,
// and turns correct on a right one. Unreadable text costs no attempt.
AnswerStep checkAnswerBox(AnswerBox& box, std::string_view typed, Readout readout, const model::Settings& settings,
                          const Exercise& exercise, Language language) {
    if (box.shown == AnswerShown::Revealed)
        return {Verdict::NotANumber, std::string(exerciseText(ExerciseText::Revealed, language))};
    const Verdict verdict =
        box.shown == AnswerShown::Correct ? Verdict::Correct : checkReadout(typed, readout, settings, exercise).verdict;
    if (box.shown == AnswerShown::Question && verdict != Verdict::NotANumber) ++box.attempts;
    if (verdict == Verdict::Correct) box.shown = AnswerShown::Correct;
    std::string said(verdictText(verdict, language));
    // The count shows once there is one, also after the box turned correct.
    if (box.attempts > 0) said += " (" + attemptsText(box.attempts, language) + ")";
    return {verdict, said};
}

// Refused only when the exercise forbids revealing; a box already correct or revealed stays as it
// is, and the call still returns true.
bool revealAnswerBox(AnswerBox& box, const Exercise& exercise) {
    if (!exercise.reveal) return false;
    if (box.shown == AnswerShown::Question) box.shown = AnswerShown::Revealed;
    return true;
}

namespace {

// Runs a command to see which sliders it moves, and nothing else.
class SliderRecorder : public CommandTarget {
public:
    // Keeps each slider once, in the order first moved; the position is ignored.
    void setSliderPosition(std::string_view slider, int) override {
        if (std::find(moved.begin(), moved.end(), slider) == moved.end()) moved.push_back(slider);
    }
    model::TickCycle& tickCycle() override { return cycle_; }
    void showInformation() override {}
    void endProgram() override {}
    std::vector<std::string_view> moved;

private:
    // Draws nothing; it exists only to build the cycle below.
    struct NoSurface : model::Surface {
        void clear() override {}
        void line(double, double, double, double, model::Rgb) override {}
        void print(std::string_view) override {}
    } time_;
    // Declared after time_, so time_ is built first and exists when the cycle is built with it; a
    // command such as Start acts on this cycle only.
    model::TickCycle cycle_{[] { return model::startingSettings(); }, [](const model::Readouts&) {}, time_, {}, "."};
};

}  // namespace

// Runs the button's command against a recorder and reports the sliders it moves; an unknown
// button, "Command2" and "Command8" give none without running anything.
std::vector<std::string_view> slidersMovedBy(std::string_view button) {
    const auto command = findRow(BUTTON_COMMANDS, button, &ButtonCommand::button);
    if (command == BUTTON_COMMANDS.end() || button == "Command2" || button == "Command8") return {};
    SliderRecorder recorder;
    command->run(recorder);
    // The names recorded are the commands' own literals; give back the table's.
    std::vector<std::string_view> sliders;
    for (std::string_view moved : recorder.moved) {
        const auto slider = findRow(model::SLIDERS, moved, &model::SliderSpec::name);
        // A moved name not in model::SLIDERS is left out.
        if (slider != model::SLIDERS.end()) sliders.push_back(slider->name);
    }
    return sliders;
}

// A control is locked when it is locked itself or when any slider its command moves is locked:
// "Command9" moves Slider1 and Slider3, so locking either locks it.
bool lockedInExercise(const Exercise& exercise, std::string_view control) {
    if (isLocked(exercise, control)) return true;
    for (std::string_view slider : slidersMovedBy(control))
        if (isLocked(exercise, slider)) return true;
    return false;
}

}  // namespace form
