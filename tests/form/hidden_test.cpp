// What an exercise hides stays hidden in every text the window gives out:
// the boxes, the CSV and tab-separated rows, the spoken texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/accessibility.h"
#include "form/analysis_layout.h"
#include "form/exercise.h"
#include "form/take_away.h"
#include "model/settings.h"
#include "tests/form/cycle_target.h"

namespace {

using form::Language;
using form::Readout;

// A lossy medium, where every box shows a value of its own.
model::Settings lossy() {
    model::Settings settings = model::startingSettings();
    settings.Slider1 = 17;
    settings.Slider3 = 10;
    return settings;
}

struct Window {
    model::WaveInputs inputs;
    model::WaveQuantities quantities;
    model::Readouts readouts;
};

Window windowAt(const model::Settings& settings, std::string_view separator) {
    const model::WaveInputs inputs = model::scale(settings);
    const model::WaveQuantities quantities = model::computeQuantities(inputs);
    return {inputs, quantities, model::makeReadouts(inputs, quantities, separator)};
}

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
constexpr std::size_t EFFECTIVE_INDEX_ROW = form::READOUT_COUNT + 2;

struct RowsHidden {
    Readout readout;
    std::vector<std::size_t> analysisRows;
};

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

std::vector<std::string> linesOf(const std::string& text, std::string_view end) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(text.substr(from, at - from));
    return lines;
}

TEST(HiddenEverywhere, AHiddenReadoutIsNotInTheBoxesTheCsvOrTheTabSeparatedRows) {
    ASSERT_EQ(ROWS_HIDDEN.size(), form::READOUT_COUNT);
    for (const Language language : {Language::Italian, Language::English}) {
        const std::string hidden(form::exerciseText(form::ExerciseText::Hidden, language));
        const std::string separator = language == Language::Italian ? "," : ".";
        const Window window = windowAt(lossy(), separator);
        const std::vector<form::ReadoutRow> open =
            form::csvRows(window.readouts, window.inputs, window.quantities, language, separator);
        for (const RowsHidden& c : ROWS_HIDDEN) {
            const auto index = static_cast<std::size_t>(c.readout);
            const form::Exercise exercise = hidingOnly(index);
            const std::string value = window.readouts.*form::READOUT_BOXES[index].text;
            SCOPED_TRACE(std::string(form::READOUT_BOXES[index].box) + " " + value);

            const model::Readouts masked = form::maskedReadouts(window.readouts, exercise, language);
            for (std::size_t i = 0; i < form::READOUT_COUNT; ++i)
                EXPECT_EQ(masked.*form::READOUT_BOXES[i].text, i == index ? hidden : window.readouts.*form::READOUT_BOXES[i].text)
                    << form::READOUT_BOXES[i].box;

            // Exactly the hidden cells change: the quantity and its unit stay.
            std::vector<form::ReadoutRow> expected = open;
            expected[index].value = hidden;
            for (std::size_t row : c.analysisRows) expected[row].value = hidden;
            const std::vector<form::ReadoutRow> rows =
                form::csvRows(window.readouts, window.inputs, window.quantities, language, separator, exercise);
            ASSERT_EQ(rows.size(), expected.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].quantity, expected[i].quantity) << i;
                EXPECT_EQ(rows[i].value, expected[i].value) << i << " " << rows[i].quantity;
                EXPECT_EQ(rows[i].unit, expected[i].unit) << i;
            }

            CycleTarget noTick;
            const std::string csv = form::readoutsCsvOfWindow(window.readouts, noTick.cycle, lossy(), "f=3", language,
                                                              separator, exercise);
            const std::vector<std::string> csvLines = linesOf(csv, "\r\n");
            ASSERT_GT(csvLines.size(), index + 1);
            const char cell = separator == "," ? ';' : ',';
            EXPECT_EQ(csvLines[index + 1], open[index].quantity + cell + hidden + cell + open[index].unit);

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
    for (const Language language : {Language::Italian, Language::English}) {
        const std::string hidden(form::exerciseText(form::ExerciseText::Hidden, language));
        for (std::size_t index = 0; index < form::READOUT_COUNT; ++index) {
            const std::string_view box = form::READOUT_BOXES[index].box;
            const form::Exercise exercise = hidingOnly(index);
            const std::string open = form::exerciseDescription(box, {}, language);
            const std::string said = form::exerciseDescription(box, exercise, language);
            EXPECT_EQ(open, form::accessibleTextOf(box, language).description) << box;
            EXPECT_EQ(said, open + "; " + hidden) << box;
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
    ASSERT_EQ(std::size(cases), model::SLIDERS.size());
    for (const Case& c : cases) {
        const std::string open = form::sliderValueText(c.slider, 5, ",", Language::English);
        for (std::size_t index = 0; index < form::READOUT_COUNT; ++index) {
            const std::string said = form::sliderValueText(c.slider, 5, ",", hidingOnly(index), Language::English);
            EXPECT_EQ(said, index == static_cast<std::size_t>(c.box) ? "hidden" : open)
                << c.slider << " with " << form::READOUT_BOXES[index].box << " hidden";
        }
    }
}

TEST(HiddenEverywhere, ALockedControlSaysSo) {
    for (const Language language : {Language::Italian, Language::English}) {
        const std::string locked(form::exerciseText(form::ExerciseText::Locked, language));
        for (std::size_t i = 0; i < form::LOCKABLE_CONTROLS.size(); ++i) {
            const std::string_view control = form::LOCKABLE_CONTROLS[i];
            form::Exercise exercise;
            exercise.locked[i] = true;
            const std::string said = form::exerciseDescription(control, exercise, language);
            EXPECT_NE(said.find(locked), std::string::npos) << control;
            EXPECT_EQ(form::exerciseDescription(control, {}, language).find(locked), std::string::npos) << control;
            const form::SpokenText spoken = form::accessibleTextOf(control, language);
            const std::string_view base = spoken.description.empty() ? spoken.name : spoken.description;
            EXPECT_EQ(said.substr(0, base.size()), base) << control << ": the description stays, then the lock";
        }
    }
}

}  // namespace
