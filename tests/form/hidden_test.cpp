// What an exercise hides stays hidden in every text the window gives out:
// the boxes, the CSV and tab-separated rows, the spoken texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "form/accessibility.h"
#include "form/analysis_layout.h"
#include "form/exercise.h"
#include "form/quiz.h"
#include "model/number_text.h"
#include "form/take_away.h"
#include "model/settings.h"
#include "tests/form/cycle_target.h"

namespace {

using form::Language;
using form::Readout;

// A lossy medium, where every box shows a value of its own.
model::Settings lossy() {
    // Only Slider1 and Slider3 differ from the starting settings. The slider cases below tie these
    // two to the conductivity exponent and mantissa boxes, so the medium conducts and the
    // loss-dependent boxes and rows have values.
    model::Settings settings = model::startingSettings();
    settings.Slider1 = 17;
    settings.Slider3 = 10;
    return settings;
}

// Holds the scaled inputs, the quantities computed from them and the readout texts made from both.
// Each test then formats rows and masks from one consistent snapshot of the window.
struct Window {
    model::WaveInputs inputs;
    model::WaveQuantities quantities;
    model::Readouts readouts;
};

// Builds the snapshot in dependency order: settings are scaled into inputs, the inputs give the
// quantities, and both feed the readout texts formatted with the given decimal separator.
Window windowAt(const model::Settings& settings, std::string_view separator) {
    const model::WaveInputs inputs = model::scale(settings);
    const model::WaveQuantities quantities = model::computeQuantities(inputs);
    return {inputs, quantities, model::makeReadouts(inputs, quantities, separator)};
}

// Gives an exercise that differs from the default only in hiding the readout at this index, so any
// change in the output can be traced to that one box.
form::Exercise hidingOnly(std::size_t readout) {
    form::Exercise exercise;
    exercise.hidden[readout] = true;
    return exercise;
}

// The analysis rows after the 22 readouts that state a figure, and what
// hands the figure over: the loss tangent sigma / (omega eps0 er) gives
// sigma, er and omega; n_eff gives beta, v_p and lambda with c and f, and
// is n_0 = sqrt(er mr) where there are no losses.
constexpr std::size_t LOSS_TANGENT_ROW = form::READOUT_COUNT;
// Lies two rows past the loss tangent row. The row between them appears in no list below, so
// hiding any readout must leave it unchanged.
constexpr std::size_t EFFECTIVE_INDEX_ROW = form::READOUT_COUNT + 2;

// Pairs a readout with the analysis rows that must be masked along with it. An empty list means
// only the readout's own row changes.
struct RowsHidden {
    Readout readout;
    std::vector<std::size_t> analysisRows;
};

// Has one entry per readout, which the first test checks against READOUT_COUNT. For example,
// hiding EpsR masks both the loss tangent row and the effective index row, because er enters both.
const std::vector<RowsHidden> ROWS_HIDDEN{
    {Readout::LightSpeed, {}},
    {Readout::Frequency, {LOSS_TANGENT_ROW}},
    {Readout::VectorCount, {}},
    {Readout::DeltaDegrees, {}},
    {Readout::Omega, {LOSS_TANGENT_ROW}},
    {Readout::Period, {LOSS_TANGENT_ROW}},
    {Readout::ConductivityExponent, {LOSS_TANGENT_ROW}},
    {Readout::ConductivityMantissa, {LOSS_TANGENT_ROW}},
    {Readout::Conductivity, {LOSS_TANGENT_ROW}},
    {Readout::EpsR, {LOSS_TANGENT_ROW, EFFECTIVE_INDEX_ROW}},
    {Readout::MuR, {EFFECTIVE_INDEX_ROW}},
    {Readout::IndexLossless, {EFFECTIVE_INDEX_ROW}},
    {Readout::PhaseVelocity, {EFFECTIVE_INDEX_ROW}},
    {Readout::Wavelength, {EFFECTIVE_INDEX_ROW}},
    {Readout::Beta, {EFFECTIVE_INDEX_ROW}},
    {Readout::Alpha, {}},
    {Readout::ImpedanceAngle, {}},
    {Readout::SkinDepth, {}},
    {Readout::Eox, {}},
    {Readout::Eoy, {}},
    {Readout::Hox, {}},
    {Readout::Hoy, {}},
};

// Splits the text at each occurrence of end and keeps only pieces that are followed by a
// terminator; anything after the last terminator is dropped. So "a", end, "b", end gives two
// lines, but "a", end, "b" gives one. The TSV count check therefore needs every row terminated.
std::vector<std::string> linesOf(const std::string& text, std::string_view end) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(text.substr(from, at - from));
    return lines;
}

// For each language, hides each readout in turn and checks four outputs: the masked box texts, the
// structured CSV rows, the CSV text of the window and the tab-separated rows.
TEST(HiddenEverywhere, AHiddenReadoutIsNotInTheBoxesTheCsvOrTheTabSeparatedRows) {
    // Makes sure every readout has an entry, so that none escapes the loop.
    ASSERT_EQ(ROWS_HIDDEN.size(), form::READOUT_COUNT);
    for (const Language language : {Language::Italian, Language::English}) {
        const std::string hidden(form::exerciseText(form::ExerciseText::Hidden, language));
        // The decimal separator follows the language: a comma for Italian, a point for English.
        const std::string separator = language == Language::Italian ? "," : ".";
        const Window window = windowAt(lossy(), separator);
        const std::vector<form::ReadoutRow> open =
            form::csvRows(window.readouts, window.inputs, window.quantities, language, separator);
        for (const RowsHidden& c : ROWS_HIDDEN) {
            const auto index = static_cast<std::size_t>(c.readout);
            const form::Exercise exercise = hidingOnly(index);
            // READOUT_BOXES maps each index to a box name and a pointer to the Readouts member
            // holding its text, which is read here through .*.
            const std::string value = window.readouts.*form::READOUT_BOXES[index].text;
            SCOPED_TRACE(std::string(form::READOUT_BOXES[index].box) + " " + value);

            // Only the hidden index must take the hidden word; every other box keeps its original
            // text.
            const model::Readouts masked = form::maskedReadouts(window.readouts, exercise, language);
            for (std::size_t i = 0; i < form::READOUT_COUNT; ++i)
                EXPECT_EQ(masked.*form::READOUT_BOXES[i].text, i == index ? hidden : window.readouts.*form::READOUT_BOXES[i].text)
                    << form::READOUT_BOXES[i].box;

            // Exactly the hidden cells change: the quantity and its unit stay.
            std::vector<form::ReadoutRow> expected = open;
            // The row index equals the readout index, so the first READOUT_COUNT rows of csvRows
            // follow the order of READOUT_BOXES.
            expected[index].value = hidden;
            // Analysis rows that hand over the hidden figure are masked too, so it cannot be
            // worked back. For example, hiding Omega also masks the loss tangent row.
            for (std::size_t row : c.analysisRows) expected[row].value = hidden;
            const std::vector<form::ReadoutRow> rows =
                form::csvRows(window.readouts, window.inputs, window.quantities, language, separator, exercise);
            ASSERT_EQ(rows.size(), expected.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].quantity, expected[i].quantity) << i;
                EXPECT_EQ(rows[i].value, expected[i].value) << i << " " << rows[i].quantity;
                EXPECT_EQ(rows[i].unit, expected[i].unit) << i;
            }

            // The cycle is passed only because the window's CSV takes one. Only the readout lines
            // of the CSV are checked here.
            CycleTarget noTick;
            const std::string csv = form::readoutsCsvOfWindow(window.readouts, noTick.cycle, lossy(), "f=3", language,
                                                              separator, exercise);
            // One line comes before the readouts, so readout index sits on line index + 1. The
            // assertion makes sure that line exists before it is read.
            const std::vector<std::string> csvLines = linesOf(csv, "\r\n");
            ASSERT_GT(csvLines.size(), index + 1);
            // The cell delimiter avoids the decimal separator. With a comma decimal the cells are
            // split by semicolons, otherwise by commas, so a value such as 1,5 stays in one cell.
            const char cell = separator == "," ? ';' : ',';
            EXPECT_EQ(csvLines[index + 1], open[index].quantity + cell + hidden + cell + open[index].unit);

            // This text is built from the masked readouts, not from the exercise, so masking the
            // box texts alone is enough to keep the value out. It has exactly one line per readout
            // and no header line.
            const std::string tsv = form::readoutsTabSeparated(form::readoutRows(masked, language));
            const std::vector<std::string> tsvLines = linesOf(tsv, "\n");
            ASSERT_EQ(tsvLines.size(), form::READOUT_COUNT);
            EXPECT_EQ(tsvLines[index], open[index].quantity + '\t' + hidden + '\t' + open[index].unit);
        }
    }
}

// A hidden box is still named and described by its quantity and unit, and
// says it is hidden; a slider whose box is hidden does not say its value.
TEST(HiddenEverywhere, SpokenTextsKeepTheQuantityAndSayHidden) {
    // For each box hidden in turn, the description with no exercise must equal the box's
    // accessible description, and the hidden description must be that text followed by "; " and
    // the hidden word.
    for (const Language language : {Language::Italian, Language::English}) {
        const std::string hidden(form::exerciseText(form::ExerciseText::Hidden, language));
        for (std::size_t index = 0; index < form::READOUT_COUNT; ++index) {
            const std::string_view box = form::READOUT_BOXES[index].box;
            const form::Exercise exercise = hidingOnly(index);
            // Here {} is a default exercise, which hides and locks nothing, so this gives the
            // plain description.
            const std::string open = form::exerciseDescription(box, {}, language);
            const std::string said = form::exerciseDescription(box, exercise, language);
            EXPECT_EQ(open, form::accessibleTextOf(box, language).description) << box;
            EXPECT_EQ(said, open + "; " + hidden) << box;
            // The next box in cyclic order, wrapping from the last index to 0, must not mention
            // the hidden word. This ties the mark to the hidden box alone.
            EXPECT_EQ(form::exerciseDescription(form::READOUT_BOXES[(index + 1) % form::READOUT_COUNT].box, exercise,
                                                language)
                          .find(hidden),
                      std::string::npos)
                << "only the hidden box says so";
        }
    }
}

TEST(HiddenEverywhere, EachSliderIsSilentWhereItsBoxIsHidden) {
    struct Case {
        std::string_view slider;
        Readout box;
    };
    const Case cases[] = {
        {"Slider2", Readout::Frequency},  {"Slider7", Readout::VectorCount}, {"Slider5", Readout::Eox},
        {"Slider6", Readout::Eoy},        {"Slider8", Readout::DeltaDegrees}, {"Slider1", Readout::ConductivityExponent},
        {"Slider3", Readout::ConductivityMantissa}, {"Slider9", Readout::EpsR}, {"Slider10", Readout::MuR},
    };
    // Ties the table to model::SLIDERS, so a slider with no box in the table fails here.
    ASSERT_EQ(std::size(cases), model::SLIDERS.size());
    for (const Case& c : cases) {
        // The same position 5 and separator are used with and without an exercise, so any
        // difference can only come from the exercise. Hiding any other box must leave the slider's
        // text as it is.
        const std::string open = form::sliderValueText(c.slider, 5, ",", Language::English);
        for (std::size_t index = 0; index < form::READOUT_COUNT; ++index) {
            const std::string said = form::sliderValueText(c.slider, 5, ",", hidingOnly(index), Language::English);
            // The language is fixed to English, so the hidden word is compared as the literal
            // "hidden".
            EXPECT_EQ(said, index == static_cast<std::size_t>(c.box) ? "hidden" : open)
                << c.slider << " with " << form::READOUT_BOXES[index].box << " hidden";
        }
    }
}

TEST(HiddenEverywhere, ALockedControlSaysSo) {
    for (const Language language : {Language::Italian, Language::English}) {
        const std::string locked(form::exerciseText(form::ExerciseText::Locked, language));
        // The exercise's locked flags are indexed in the same order as LOCKABLE_CONTROLS.
        for (std::size_t i = 0; i < form::LOCKABLE_CONTROLS.size(); ++i) {
            const std::string_view control = form::LOCKABLE_CONTROLS[i];
            form::Exercise exercise;
            exercise.locked[i] = true;
            const std::string said = form::exerciseDescription(control, exercise, language);
            EXPECT_NE(said.find(locked), std::string::npos) << control;
            EXPECT_EQ(form::exerciseDescription(control, {}, language).find(locked), std::string::npos) << control;
            const form::SpokenText spoken = form::accessibleTextOf(control, language);
            // A control with an empty description falls back to its name. The locked text must
            // still begin with that base before the lock mark is added.
            const std::string_view base = spoken.description.empty() ? spoken.name : spoken.description;
            EXPECT_EQ(said.substr(0, base.size()), base) << control << ": the description stays, then the lock";
        }
    }
}

}  // namespace

namespace {

// For each button, slidersMovedBy must list exactly the sliders it sets. The button counts as
// locked when one of those sliders is locked, or when the button is itself the locked slider.
TEST(ExerciseLocks, APresetIsLockedWithTheSlidersItMoves) {
    struct Case {
        std::string_view button;
        std::vector<std::string_view> moves;
    };
    const Case cases[] = {
        {"Command5", {"Slider5", "Slider6", "Slider8"}}, {"Command6", {"Slider5", "Slider6", "Slider8"}},
        {"Command7", {"Slider5", "Slider6", "Slider8"}}, {"Command11", {"Slider5", "Slider6", "Slider8"}},
        {"Command9", {"Slider1", "Slider3"}},            {"Command10", {"Slider3"}},
        {"Command1", {}}, {"Command2", {}}, {"Command3", {}}, {"Command4", {}}, {"Command8", {}}, {"Slider2", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form::slidersMovedBy(c.button), c.moves) << c.button;
        for (const model::SliderSpec& slider : model::SLIDERS) {
            form::Exercise exercise;
            // Locks one slider at a time, found by the position of its name in LOCKABLE_CONTROLS.
            // Every slider name must therefore be in that list.
            exercise.locked[static_cast<std::size_t>(
                std::find(form::LOCKABLE_CONTROLS.begin(), form::LOCKABLE_CONTROLS.end(), slider.name) -
                form::LOCKABLE_CONTROLS.begin())] = true;
            // The lock is expected when the slider is among those the button moves, or when the
            // button is that slider itself, as with Slider2.
            const bool moves = std::find(c.moves.begin(), c.moves.end(), slider.name) != c.moves.end()
                               || c.button == slider.name;
            EXPECT_EQ(form::lockedInExercise(exercise, c.button), moves) << c.button << " with " << slider.name;
            // The spoken description must agree with lockedInExercise: a locked control says
            // "locked" and an unlocked one does not.
            EXPECT_EQ(form::exerciseDescription(c.button, exercise, Language::English).find("locked") != std::string::npos,
                      moves)
                << c.button << " with " << slider.name;
        }
    }
}

TEST(AnswerBoxes, CountAttemptsTurnToTheValueWhenRightAndRevealOnlyWhereAllowed) {
    const model::Settings settings = lossy();
    // The true skin depth for these settings; every typed guess below is made from it.
    const double depth = form::valueOf(form::readoutValues(settings), Readout::SkinDepth);
    form::Exercise exercise;
    exercise.hidden[static_cast<std::size_t>(Readout::SkinDepth)] = true;
    exercise.reveal = false;
    // Formats a guess with a point separator, as it is typed in English.
    const auto typed = [](double value) { return model::formatGeneral(value, "."); };

    form::AnswerBox box;
    struct Step {
        std::string typed;
        form::Verdict verdict;
        int attempts;
        form::AnswerShown shown;
        std::string said;
    };
    // The steps run in order on one box, so attempts accumulate. Text that is not a number never
    // counts, each wrong number adds one, and a guess 1% off is accepted under the default
    // tolerance. Once correct the box stays correct, so a later "0" still reads Correct with the
    // count held at 3.
    const Step steps[] = {
        {"many", form::Verdict::NotANumber, 0, form::AnswerShown::Question, "Not a number"},
        {typed(depth * 2), form::Verdict::TooLarge, 1, form::AnswerShown::Question, "Not yet: too large (1 attempt)"},
        {typed(depth / 2), form::Verdict::TooSmall, 2, form::AnswerShown::Question, "Not yet: too small (2 attempts)"},
        {"x", form::Verdict::NotANumber, 2, form::AnswerShown::Question, "Not a number (2 attempts)"},
        {typed(depth * 1.01), form::Verdict::Correct, 3, form::AnswerShown::Correct, "Correct (3 attempts)"},
        {"0", form::Verdict::Correct, 3, form::AnswerShown::Correct, "Correct (3 attempts)"},
    };
    for (const Step& step : steps) {
        const form::AnswerStep result =
            form::checkAnswerBox(box, step.typed, Readout::SkinDepth, settings, exercise, Language::English);
        EXPECT_EQ(result.verdict, step.verdict) << step.typed;
        EXPECT_EQ(box.attempts, step.attempts) << step.typed;
        EXPECT_EQ(box.shown, step.shown) << step.typed;
        EXPECT_EQ(result.said, step.said) << step.typed;
    }

    // A fresh box: with reveal off it cannot be revealed and stays a question.
    form::AnswerBox asked;
    EXPECT_FALSE(form::revealAnswerBox(asked, exercise)) << "reveal=0";
    EXPECT_EQ(asked.shown, form::AnswerShown::Question);
    exercise.reveal = true;
    EXPECT_TRUE(form::revealAnswerBox(asked, exercise));
    EXPECT_EQ(asked.shown, form::AnswerShown::Revealed);
    // Once revealed, even the exact value is not checked as an answer. Attempts stay at 0, and the
    // spoken result is the Italian word for shown.
    const form::AnswerStep after =
        form::checkAnswerBox(asked, typed(depth), Readout::SkinDepth, settings, exercise, Language::Italian);
    EXPECT_EQ(asked.shown, form::AnswerShown::Revealed) << "a revealed value is not answered";
    EXPECT_EQ(asked.attempts, 0);
    EXPECT_EQ(after.said, "mostrato");
}

TEST(ExerciseEmbed, TheSnippetCarriesTheLinkAsAnAttribute) {
    const std::string snippet = form::embedSnippet("https://x.org/v/#f=3&hide=depth\"", Language::English);
    // The link is escaped as an HTML attribute: & becomes &amp; and a double quote becomes &quot;,
    // so a quote inside the link cannot close the src attribute.
    EXPECT_EQ(snippet.rfind("<iframe src=\"https://x.org/v/#f=3&amp;hide=depth&quot;\" ", 0), 0u) << snippet;
    EXPECT_NE(snippet.find("lang=\"en\""), std::string::npos);
    // The frame has the window's size at zoom 1, 792 by 573.
    EXPECT_NE(snippet.find("width=\"792\" height=\"573\""), std::string::npos) << snippet;
    EXPECT_EQ(snippet.substr(snippet.size() - 10), "></iframe>");
}

}  // namespace
