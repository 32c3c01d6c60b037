// Reading and writing the setup text, taking the nearest position for anything out of place.
#include "form/setup.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "form/decimal.h"
#include "form/layout.h"
#include "form/teacher_texts.h"
#include "model/number_text.h"

namespace form {

// Checks that the run of texts from UnknownKey to NothingToTake is as long as the run of problems
// from UnknownKey to NothingToTake, which textOf needs in order to map each early problem to its
// text by offset.
static_assert(static_cast<std::size_t>(TeacherText::NothingToTake) - static_cast<std::size_t>(TeacherText::UnknownKey) ==
                  static_cast<std::size_t>(SetupProblem::NothingToTake),
              "each SetupProblem has its text, in the same order");
// The same check for the run from UnknownName to Locked, the problems textOf maps by their offset
// from UnknownName.
static_assert(static_cast<std::size_t>(TeacherText::Locked) - static_cast<std::size_t>(TeacherText::UnknownName) ==
                  static_cast<std::size_t>(SetupProblem::Locked) - static_cast<std::size_t>(SetupProblem::UnknownName),
              "the problems of exercises have their texts, in the same order, after the others");

namespace {

// Dereferences the row findRow returns without a check, so each SetupKey's slider name is expected
// to appear in model::SLIDERS.
const model::SliderSpec& sliderOf(const SetupKey& key) {
    return *findRow(model::SLIDERS, key.slider, &model::SliderSpec::name);
}

// The ASCII white space a pasted or typed text may carry around its parts, keys and values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// ASCII only: any other byte, including those of UTF-8 characters, passes unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the given text is lowered, so a key matches case-insensitively only against a table key
// written in lowercase: "Eox" matches "eox".
bool sameKey(std::string_view given, std::string_view key) {
    if (given.size() != key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (lower(given[i]) != key[i]) return false;
    }
    return true;
}

}  // namespace

std::string printable(std::string_view part) {
    constexpr std::size_t shown = 24;
    std::string text;
    for (std::size_t i = 0; i < part.size() && i < shown; ++i) {
        const auto c = static_cast<unsigned char>(part[i]);
        text += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (part.size() > shown) text += "...";
    return text;
}

namespace {

// A decimal number as a person writes it: an optional sign, digits with a
// '.' or ',' point, an optional exponent. Nothing for anything else (nan,
// inf, hex, empty). Huge exponents give a huge value, tiny ones zero, which
// is all that choosing the nearest position needs.
// Far beyond every slider, and finite, so that distances to it still compare.
constexpr double LARGEST = 1e300;

// The sign is read here, and the digits and decimal point are read by readDecimalDigits, which
// advances at and gives a mantissa with its power of ten. A written exponent is added to that
// power, and any byte left over rejects the whole text, so "3x" and "1e" give nothing.
std::optional<double> parseNumber(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const std::optional<Decimal> decimal = readDecimalDigits(text, at);
    if (!decimal) return std::nullopt;
    long exponent = decimal->exponent;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
        if (at == text.size()) return std::nullopt;
        long written = 0;
        for (; at < text.size(); ++at) {
            if (text[at] < '0' || text[at] > '9') return std::nullopt;
            // Digits past the cap are still checked but no longer added, so a long exponent cannot
            // overflow the long; by then the value is already huge or zero.
            if (written < 100000) written = written * 10 + (text[at] - '0');
        }
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size()) return std::nullopt;
    // The magnitude is capped at LARGEST before the sign is applied, so "-1e999" gives -1e300, and
    // distances taken from either stays finite.
    const double value = std::fmin(scaledByPowerOfTen(decimal->mantissa, exponent), LARGEST);
    return negative ? -value : value;
}

// clamped reports any change, rounding as well as range: "2.4" gives 2 with clamped true, "-5"
// gives 0, "7" gives 7 with clamped false.
std::optional<std::int64_t> parseCounter(std::string_view text, bool& clamped) {
    const std::optional<double> number = parseNumber(text);
    if (!number) return std::nullopt;
    // Rounds half up: 2.5 gives 3 and -0.4 gives 0, which the clamp below keeps.
    const double nearest = std::floor(*number + 0.5);
    const double inRange = std::fmin(std::fmax(nearest, 0.0), double(MAX_SETUP_COUNTER));
    clamped = inRange != *number;
    return static_cast<std::int64_t>(inRange);
}

// Tries every position of the slider and keeps the one whose value lies nearest. For "f", whose
// value is the position / 10, 0.34 is 0.04 from position 3 and 0.06 from position 4, so 3 is
// taken.
int nearestPosition(const SetupKey& key, double value) {
    const model::SliderSpec& slider = sliderOf(key);
    // Every key's value grows with the position: beyond the ends, an end.
    value = std::fmin(std::fmax(value, key.value(model::SLIDER_MINIMUM)), key.value(slider.maximum));
    int best = model::SLIDER_MINIMUM;
    // Starting above any finite distance makes the first position the first candidate.
    double bestDistance = HUGE_VAL;
    for (int position = model::SLIDER_MINIMUM; position <= slider.maximum; ++position) {
        const double distance = std::fabs(key.value(position) - value);
        // A strict comparison, so of two equally near positions the lower one is kept.
        if (distance < bestDistance) {
            best = position;
            bestDistance = distance;
        }
    }
    return best;
}

// A value written with 15 digits reads back within a few units of the last
// place of the position's value, which is no reason to speak up.
bool closeTo(double value, double written) {
    // The allowance scales with the value: 1e-12 for 0.3, and 3.6e-11 for 36.
    return std::fabs(value - written) <= 1e-12 * std::fmax(1.0, std::fabs(value));
}

// Written with a '.' point, which parseNumber reads back, so a written text reads as the same
// positions.
std::string valueText(const SetupKey& key, int position) {
    return model::formatGeneral(key.value(position), ".");
}

std::string_view fieldText(model::FieldMode mode) {
    // Any mode other than ElectricOnly is written as ce-cm.
    return mode == model::FieldMode::ElectricOnly ? ELECTRIC_ONLY : ELECTRIC_AND_MAGNETIC;
}

// The fragment of a page address, or the text itself. What comes before a
// first '#' is an address when it is empty or holds a '/'; otherwise it is a
// part like the others ("f=9#n=60"), so that nothing is dropped unsaid.
std::string_view setupPart(std::string_view text) {
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos) return text;
    const std::string_view before = text.substr(0, hash);
    // "a/b#f=3" and "#f=3" both give "f=3", while "f=9#n=60" is returned whole and later split at
    // its '#'.
    return before.empty() || before.find('/') != std::string_view::npos ? text.substr(hash + 1) : text;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A part as an address may carry it, "%2E" for '.': decoded after the text
// is cut into parts, so that an encoded '&' or '#' stays inside its value.
// A '%' without two hex digits stands for itself.
std::string percentDecoded(std::string_view part) {
    std::string text;
    text.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        // "%2e" gives '.', while "%4" at the end or "%zz" is copied byte for byte.
        if (part[i] == '%' && i + 2 < part.size() && hexDigit(part[i + 1]) >= 0 && hexDigit(part[i + 2]) >= 0) {
            text += static_cast<char>(hexDigit(part[i + 1]) * 16 + hexDigit(part[i + 2]));
            i += 2;
        } else {
            text += part[i];
        }
    }
    return text;
}

// Gathers one read: part routes each part by its key to a handler, each handler keeps only the
// first occurrence of its key, sets its field of read_.setup, records issues, and sets
// tookSomething when it takes a value; finish is called once at the end, since it moves the result
// out.
class Reader {
public:
    // Starting from the base means every key the text leaves out keeps the base's value.
    explicit Reader(const Setup& base) { read_.setup = base; }

    // Decoding happens after the split into parts and before the split at '=', so an encoded '='
    // acts as the separator while an encoded '&' stays in its value.
    void part(std::string_view part) {
        part = trimmed(part);
        if (part.empty()) return;
        const std::string decoded = percentDecoded(part);
        const std::size_t equals = decoded.find('=');
        // Issues quote the part as given, not as decoded, so the teacher sees the text that was
        // pasted.
        if (equals == std::string_view::npos) return note(SetupProblem::NoValue, part);
        const std::string_view key = trimmed(std::string_view(decoded).substr(0, equals));
        const std::string_view value = trimmed(std::string_view(decoded).substr(equals + 1));
        // The slider keys take slots 0 to SETUP_KEYS.size() - 1 in seen_, the index matching their
        // place in SETUP_KEYS.
        for (std::size_t i = 0; i < SETUP_KEYS.size(); ++i) {
            if (sameKey(key, SETUP_KEYS[i].key)) return slider(i, part, value);
        }
        if (sameKey(key, FIELD_KEY)) return field(part, value);
        if (sameKey(key, PAUSE_KEY)) return pause(part, value);
        if (sameKey(key, SPEED_KEY)) return speed(part, value);
        if (sameKey(key, HIDE_KEY)) return hide(part, value);
        if (sameKey(key, LOCK_KEY)) return lock(part, value);
        if (sameKey(key, TOLERANCE_KEY)) return tolerance(part, value);
        if (sameKey(key, REVEAL_KEY)) return reveal(part, value);
        // No key matched, so nothing is set and the part is only reported.
        note(SetupProblem::UnknownKey, part);
    }

    void note(SetupProblem problem, std::string_view part, std::string taken = {}) {
        read_.issues.push_back({problem, printable(part), std::move(taken)});
    }

    // A text whose every part was skipped or reported adds NothingToTake, with no part to quote.
    SetupRead finish() {
        if (!read_.tookSomething) note(SetupProblem::NothingToTake, {});
        return std::move(read_);
    }

private:
    // The first of a repeated key counts.
    bool firstTime(std::size_t slot, std::string_view part) {
        // A repeat is reported and dropped, so "f=3&f=5" keeps 0.3.
        if (seen_[slot]) {
            note(SetupProblem::Repeated, part);
            return false;
        }
        seen_[slot] = true;
        return true;
    }

    // Reports Nearest, with the value taken, only when the number read is not within closeTo of
    // the position's value: "f=0.34" takes position 3 and reports 0.3, while "f=0.3" reports
    // nothing.
    void slider(std::size_t index, std::string_view part, std::string_view value) {
        if (!firstTime(index, part)) return;
        const std::optional<double> number = parseNumber(value);
        if (!number) return note(SetupProblem::NotANumber, part);
        const SetupKey& key = SETUP_KEYS[index];
        const int position = nearestPosition(key, *number);
        if (!closeTo(key.value(position), *number)) note(SetupProblem::Nearest, part, valueText(key, position));
        // Each slider's position is reached through the pointer to a Settings member held in its
        // SliderSpec.
        read_.setup.settings.*sliderOf(key).position = position;
        read_.tookSomething = true;
    }

    void field(std::string_view part, std::string_view value) {
        // The keys after the sliders use the slots that follow them in seen_: field +0, pause +1,
        // speed +2, hide +3, lock +4, tol +5, reveal +6.
        if (!firstTime(SETUP_KEYS.size(), part)) return;
        if (sameKey(value, ELECTRIC_ONLY)) {
            read_.setup.fieldMode = model::FieldMode::ElectricOnly;
        } else if (sameKey(value, ELECTRIC_AND_MAGNETIC)) {
            read_.setup.fieldMode = model::FieldMode::ElectricAndMagnetic;
        } else {
            return note(SetupProblem::UnknownField, part);
        }
        read_.tookSomething = true;
    }

    void pause(std::string_view part, std::string_view value) {
        if (!firstTime(SETUP_KEYS.size() + 1, part)) return;
        bool clamped = false;
        const std::optional<std::int64_t> counter = parseCounter(value, clamped);
        if (!counter) return note(SetupProblem::NotANumber, part);
        // "pause=12.7" pauses at 13 and reports 13; "pause=-3" pauses at 0.
        if (clamped) note(SetupProblem::Nearest, part, model::formatInteger(*counter));
        // Any counter taken pauses, since the key's presence is what asks for the pause.
        read_.setup.paused = true;
        read_.setup.counter = *counter;
        read_.tookSomething = true;
    }

    // The speed whose factor is nearest by ratio; none below the slowest.
    void speed(std::string_view part, std::string_view value) {
        if (!firstTime(SETUP_KEYS.size() + 2, part)) return;
        const std::optional<double> number = parseNumber(value);
        if (!number) return note(SetupProblem::NotANumber, part);
        // A zero or negative number keeps this first entry, the only case with no ratio taken.
        const SpeedChoice* nearest = &SPEEDS.front();
        if (*number > 0) {
            double nearestRatio = 0;
            for (const SpeedChoice& choice : SPEEDS) {
                // The ratio is at least 1 either way, so 3 between factors 2 and 4 is 1.5 from 2
                // and about 1.33 from 4, and 4 is taken where a difference would tie them.
                const double ratio = *number > choice.factor ? *number / choice.factor : choice.factor / *number;
                // A ratio of 0 marks that no choice has been compared yet; on equal ratios the
                // earlier choice is kept.
                if (nearestRatio == 0 || ratio < nearestRatio) {
                    nearest = &choice;
                    nearestRatio = ratio;
                }
            }
        }
        // Reported unless the number is exactly the chosen factor, and the choice's code is shown
        // as what was taken.
        if (nearest->factor != *number) note(SetupProblem::Nearest, part, std::string(nearest->code));
        read_.setup.speed = nearest->speed;
        read_.tookSomething = true;
    }

    // A comma list of names, each setting one flag or more: the list replaces
    // the base's flags when it names anything; every name it could not take
    // is said, named with its key.
    template <std::size_t N, typename Resolve>
    void names(std::string_view key, std::string_view part, std::string_view value, std::array<bool, N>& flags,
               Resolve resolve) {
        // Flags gather in a fresh array, so a list that takes something replaces the base's flags
        // whole instead of adding to them.
        std::array<bool, N> chosen{};
        bool named = false;
        bool took = false;
        while (true) {
            const std::size_t comma = value.find(',');
            const std::string_view name = trimmed(value.substr(0, comma));
            if (!name.empty()) {
                named = true;
                const std::string given = std::string(key) + "=" + std::string(name);
                bool known = false;
                bool added = false;
                // resolve calls take once for each flag a name sets; a name it never calls back
                // for is unknown.
                resolve(name, [&](std::size_t index) {
                    known = true;
                    added = added || !chosen[index];
                    chosen[index] = true;
                });
                if (!known) note(SetupProblem::UnknownName, given);
                else if (!added) note(SetupProblem::Repeated, given);
                took = took || added;
            }
            if (comma == std::string_view::npos) break;
            value.remove_prefix(comma + 1);
        }
        if (!named) return note(SetupProblem::EmptyList, part);
        // A list of only unknown or repeated names leaves the base's flags as they were and takes
        // nothing.
        if (!took) return;
        flags = chosen;
        read_.tookSomething = true;
    }

    void hide(std::string_view part, std::string_view value) {
        if (!firstTime(SETUP_KEYS.size() + 3, part)) return;
        // A readout's enum value serves as its index into the hidden flags.
        names(HIDE_KEY, part, value, read_.setup.exercise.hidden, [](std::string_view name, auto take) {
            if (const std::optional<Readout> readout = readoutNamed(name)) take(static_cast<std::size_t>(*readout));
        });
    }

    void lock(std::string_view part, std::string_view value) {
        if (!firstTime(SETUP_KEYS.size() + 4, part)) return;
        names(LOCK_KEY, part, value, read_.setup.exercise.locked, [](std::string_view name, auto take) {
            for (std::size_t i = 0; i < LOCKABLE_CONTROLS.size(); ++i) {
                // Besides its own name, case ignored, each control of the medium also answers to
                // MEDIUM_GROUP, so "lock=medium" sets the flags of all the medium's sliders in one
                // name.
                const bool inMedium = std::find(MEDIUM_SLIDERS.begin(), MEDIUM_SLIDERS.end(), LOCKABLE_CONTROLS[i]) !=
                                      MEDIUM_SLIDERS.end();
                if (exercise_checks::sameIgnoringCase(name, LOCKABLE_CONTROLS[i]) ||
                    (inMedium && sameKey(name, MEDIUM_GROUP)))
                    take(i);
            }
        });
    }

    // In hundredths of a percent, from the smallest to the largest.
    void tolerance(std::string_view part, std::string_view value) {
        if (!firstTime(SETUP_KEYS.size() + 5, part)) return;
        const std::optional<double> number = parseNumber(value);
        if (!number) return note(SetupProblem::NotANumber, part);
        // The percent is turned into hundredths, clamped, then rounded half up: "0.123" gives 12,
        // taken as 0.12 and reported, when 12 lies within the bounds.
        const double hundredths = std::floor(
            std::fmin(std::fmax(*number * 100, double(SMALLEST_TOLERANCE)), double(LARGEST_TOLERANCE)) + 0.5);
        const int taken = static_cast<int>(hundredths);
        if (!closeTo(taken / 100.0, *number)) note(SetupProblem::Nearest, part, model::formatGeneral(taken / 100.0, "."));
        read_.setup.exercise.tolerance = taken;
        read_.tookSomething = true;
    }

    void reveal(std::string_view part, std::string_view value) {
        if (!firstTime(SETUP_KEYS.size() + 6, part)) return;
        const std::optional<double> number = parseNumber(value);
        if (!number) return note(SetupProblem::NotANumber, part);
        // Any number is accepted, split at one half: "0.7" reveals and reports 1, "0.2" hides and
        // reports 0.
        const bool revealed = *number >= 0.5;
        if (*number != (revealed ? 1 : 0)) note(SetupProblem::Nearest, part, revealed ? "1" : "0");
        read_.setup.exercise.reveal = revealed;
        read_.tookSomething = true;
    }

    SetupRead read_;
    // One slot per slider key and seven for the other keys, in the order the handlers above use.
    std::array<bool, SETUP_KEYS.size() + 7> seen_{};
};

}  // namespace

// Compares only the slider positions that model::SLIDERS lists, through each one's member pointer.
bool sameSettings(const model::Settings& a, const model::Settings& b) {
    return std::all_of(model::SLIDERS.begin(), model::SLIDERS.end(),
                       [&](const model::SliderSpec& slider) { return a.*slider.position == b.*slider.position; });
}

bool operator==(const Setup& a, const Setup& b) {
    return sameSettings(a.settings, b.settings) && a.fieldMode == b.fieldMode && a.paused == b.paused &&
           a.counter == b.counter && a.speed == b.speed && a.exercise == b.exercise;
}

namespace {

bool inMedium(std::string_view control) {
    return std::find(MEDIUM_SLIDERS.begin(), MEDIUM_SLIDERS.end(), control) != MEDIUM_SLIDERS.end();
}

// The readouts by their aliases, the controls by their names, "medium" for
// the four sliders of the medium when all four are locked.
void writeExercise(const Exercise& exercise, std::string& text) {
    // Writes "&key=a,b,c", and nothing at all for an empty list, so an exercise at its defaults
    // adds no text.
    const auto list = [&](std::string_view key, const std::vector<std::string_view>& names) {
        if (names.empty()) return;
        text += '&';
        text += key;
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += i == 0 ? '=' : ',';
            text += names[i];
        }
    };
    std::vector<std::string_view> hidden;
    for (std::size_t i = 0; i < READOUT_COUNT; ++i)
        if (exercise.hidden[i]) hidden.push_back(EXERCISE_READOUTS[i].alias);
    list(HIDE_KEY, hidden);
    // When all the medium's sliders are locked they are written as the single MEDIUM_GROUP name,
    // which reads back to the same flags, and are left out of the list one by one.
    const bool wholeMedium = std::all_of(MEDIUM_SLIDERS.begin(), MEDIUM_SLIDERS.end(),
                                         [&](std::string_view slider) { return isLocked(exercise, slider); });
    std::vector<std::string_view> locked;
    if (wholeMedium) locked.push_back(MEDIUM_GROUP);
    for (std::size_t i = 0; i < LOCKABLE_CONTROLS.size(); ++i)
        if (exercise.locked[i] && !(wholeMedium && inMedium(LOCKABLE_CONTROLS[i]))) locked.push_back(LOCKABLE_CONTROLS[i]);
    list(LOCK_KEY, locked);
    // Clamped as reading would clamp it, and written in percent: 500 hundredths give "&tol=5".
    const int tolerance = std::clamp(exercise.tolerance, SMALLEST_TOLERANCE, LARGEST_TOLERANCE);
    if (tolerance != DEFAULT_TOLERANCE) {
        text += '&';
        text += TOLERANCE_KEY;
        text += '=';
        text += model::formatGeneral(tolerance / 100.0, ".");
    }
    // Only a false reveal is written, as "reveal=0", since reading keeps the base's value when the
    // key is absent.
    if (!exercise.reveal) {
        text += '&';
        text += REVEAL_KEY;
        text += "=0";
    }
}

}  // namespace

Setup startingSetup() { return {model::startingSettings()}; }

// Every slider key is always written, with its position clamped to the slider's range, then field.
// Position 3 of "f" gives "f=0.3&", so the text begins without '&' and field follows the last
// slider's '&'.
std::string writeSetup(const Setup& setup) {
    std::string text;
    for (const SetupKey& key : SETUP_KEYS) {
        const model::SliderSpec& slider = sliderOf(key);
        const int position = std::clamp(setup.settings.*slider.position, model::SLIDER_MINIMUM, slider.maximum);
        text += key.key;
        text += '=';
        text += valueText(key, position);
        text += '&';
    }
    text += FIELD_KEY;
    text += '=';
    text += fieldText(setup.fieldMode);
    if (setup.paused) {
        text += '&';
        text += PAUSE_KEY;
        text += '=';
        // The counter is written within what reading accepts, 0 to MAX_SETUP_COUNTER.
        text += model::formatInteger(std::clamp<std::int64_t>(setup.counter, 0, MAX_SETUP_COUNTER));
    }
    if (setup.speed != Speed::One) {
        text += '&';
        text += SPEED_KEY;
        text += '=';
        text += codeOf(setup.speed);
    }
    writeExercise(setup.exercise, text);
    return text;
}

SetupRead readSetup(std::string_view text, const Setup& base, LeftOutPause leftOut) {
    Setup running = base;
    // With Runs the pause is cleared before reading, so only a pause part in the text pauses.
    if (leftOut == LeftOutPause::Runs) running.paused = false;
    Reader reader(running);
    std::string_view rest = setupPart(text);
    // The text is cut to the bound and reported, and what lies past the cut is never examined.
    if (rest.size() > MAX_SETUP_LENGTH) {
        reader.note(SetupProblem::TooLong, {});
        rest = rest.substr(0, MAX_SETUP_LENGTH);
    }
    std::size_t parts = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("&#");
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Empty parts, such as those from "&&" or a trailing '&', are skipped and not counted
        // against MAX_SETUP_PARTS.
        if (trimmed(part).empty()) continue;
        // The 65th non-empty part is reported, and it and the rest go unread.
        if (++parts > MAX_SETUP_PARTS) {
            reader.note(SetupProblem::TooManyParts, {});
            break;
        }
        reader.part(part);
    }
    return reader.finish();
}

// Every slider is set, not only those the text named, since the setup already carries the base's
// positions for the rest.
bool applySetup(const Setup& setup, CommandTarget& target) {
    for (const model::SliderSpec& slider : model::SLIDERS)
        target.setSliderPosition(slider.name, setup.settings.*slider.position);
    target.tickCycle().setFieldMode(setup.fieldMode);
    if (!setup.paused) return false;
    // Counter 0 too is an instant to show, t = 0: the tick steps to it.
    target.tickCycle().restart(std::max<std::int64_t>(setup.counter, 0) - 1);
    return true;
}

Setup currentSetup(const model::Settings& settings, const model::TickCycle& cycle, bool paused, Speed speed,
                   const Exercise& exercise) {
    // A running window records counter 0, which writeSetup does not write anyway.
    return {settings, cycle.fieldMode(), paused, paused ? cycle.tickCounter() : 0, speed, exercise};
}

namespace {

// Only the first occurrence is replaced, and a text without the placeholder is left as it is.
void replaceFirst(std::string& text, std::string_view placeholder, const std::string& value) {
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// Problems before UnknownName map by offset from UnknownKey, and the rest by offset from
// UnknownName: Locked, index 11, with later 9, gives the text UnknownName + 2.
TeacherText textOf(SetupProblem problem) {
    const auto index = static_cast<std::size_t>(problem);
    constexpr auto later = static_cast<std::size_t>(SetupProblem::UnknownName);
    return static_cast<TeacherText>(index < later ? static_cast<std::size_t>(TeacherText::UnknownKey) + index
                                                  : static_cast<std::size_t>(TeacherText::UnknownName) + index - later);
}

}  // namespace

std::string describeIssues(const std::vector<SetupIssue>& issues, Language language) {
    constexpr std::size_t listed = MAX_LISTED_SETUP_ISSUES;
    // No issues give an empty line, which callers take to mean everything was taken.
    if (issues.empty()) return {};
    std::string line(teacherText(TeacherText::SetupNotTaken, language));
    line += ": ";
    // With 9 issues, the first 6 are listed, joined by "; ", each quoting its part when it has one
    // and followed by what was taken for Nearest.
    for (std::size_t i = 0; i < issues.size() && i < listed; ++i) {
        const SetupIssue& issue = issues[i];
        if (i > 0) line += "; ";
        if (!issue.part.empty()) {
            line += '"';
            line += issue.part;
            line += "\" ";
        }
        line += teacherText(textOf(issue.problem), language);
        if (!issue.taken.empty()) {
            line += ' ';
            line += issue.taken;
        }
    }
    if (issues.size() > listed) {
        line += "; ";
        std::string more(teacherText(TeacherText::AndMore, language));
        // With 9 issues this fills in 3 for {more} and 6 for {listed}.
        replaceFirst(more, "{more}", model::formatInteger(static_cast<long long>(issues.size() - listed)));
        replaceFirst(more, "{listed}", model::formatInteger(static_cast<long long>(listed)));
        line += more;
    }
    line += '.';
    return line;
}

SetupApplied applySetupText(std::string_view text, const Setup& current, CommandTarget& target, Language language,
                            LeftOutPause leftOut) {
    // Read over the current setup, so left-out keys keep the window's present values.
    SetupRead read = readSetup(text, current, leftOut);
    // What the exercise in force locks, a setup does not move either: a
    // student's paste is no way around a lock.
    for (const SetupKey& key : SETUP_KEYS) {
        const model::SliderSpec& slider = sliderOf(key);
        // A locked slider is put back to its current position, and reported only when the text
        // actually moved it.
        if (!isLocked(current.exercise, slider.name)) continue;
        if (read.setup.settings.*slider.position == current.settings.*slider.position) continue;
        read.setup.settings.*slider.position = current.settings.*slider.position;
        read.issues.push_back({SetupProblem::Locked, std::string(key.key), {}});
    }
    SetupApplied applied;
    // Built after the lock check, so Locked issues appear in the message along with the read's
    // own.
    applied.message = describeIssues(read.issues, language);
    // Nothing taken leaves the target untouched and hands back the current pause, speed and
    // exercise, with drawNow false.
    if (!read.tookSomething) {
        applied.paused = current.paused;
        applied.speed = current.speed;
        applied.exercise = current.exercise;
        return applied;
    }
    applied.tookSomething = true;
    applied.paused = read.setup.paused;
    applied.speed = read.setup.speed;
    applied.exercise = read.setup.exercise;
    // True only when the setup is paused, in which case the caller must run one tick to draw its
    // counter.
    applied.drawNow = applySetup(read.setup, target);
    return applied;
}

}  // namespace form
