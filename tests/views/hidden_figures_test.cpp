// The analysis window under an exercise: no picture and no description
// states a figure that is a hidden readout or hands one over.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "form/analysis_layout.h"
#include "form/analysis_window.h"
#include "form/exercise.h"
#include "model/boundary.h"
#include "model/dispersion.h"
#include "model/number_text.h"
#include "model/regime.h"
#include "tests/support/media.h"
#include "tests/support/recording_surface.h"
#include "views/boundary_view.h"

namespace {

using form::Language;
using testing_support::RecordingSurface;
using Figure = bool model::WithheldFigures::*;

// How each figure is written where it is written, at a tick: none where the
// tick has no such figure to write.
struct Statement {
    // Pointer to the flag in WithheldFigures that decides this statement: the test expects its
    // texts to be said exactly when that flag is clear.
    Figure figure;
    // Used only in failure messages.
    const char* name;
    // Builds the exact strings the window writes for this figure at a tick with the given decimal
    // separator; an empty vector means the figure has nothing to write there, and the statement is
    // then skipped.
    std::function<std::vector<std::string>(const model::TickData&, std::string_view)> texts;
};

// Uses the same digit count as the views' length labels, so the strings built here can match drawn
// labels character for character.
std::string metres(double value, std::string_view separator) {
    return model::formatMetres(value, model::LENGTH_DIGITS, separator);
}

// The baseline check in the first test requires every string here to appear with no exercise, so a
// change to a view's label format has to be made here too.
const std::vector<Statement> STATEMENTS{
    {&model::WithheldFigures::skinDepth, "delta",
     [](const model::TickData& tick, std::string_view separator) {
         const model::WaveQuantities& q = tick.quantities;
         // Without attenuation (alpha at or below zero) there is no skin depth to write, so this
         // statement expects nothing at such a tick.
         if (q.alpha <= 0) return std::vector<std::string>{};
         std::vector<std::string> texts{"\u03b4 = " + metres(q.skinDepth, separator),
                                        "3\u03b4 = " + metres(3 * q.skinDepth, separator)};
         // A 4δ label appears only when the depth range is counted in skin depths; when it is
         // counted in wavelengths, the wavelength statement supplies the end label instead.
         const model::DepthRange range = model::depthRange(q);
         if (range.basis == model::DepthRange::Basis::SkinDepths)
             texts.push_back("4\u03b4 = " + metres(range.depth, separator));
         return texts;
     }},
    {&model::WithheldFigures::wavelength, "3 lambda",
     [](const model::TickData& tick, std::string_view separator) {
         const model::DepthRange range = model::depthRange(tick.quantities);
         // The range end is written as three wavelengths only on the wavelength basis, so any
         // other basis yields no text.
         if (range.basis != model::DepthRange::Basis::Wavelengths) return std::vector<std::string>{};
         return std::vector<std::string>{"3\u03bb = " + metres(range.depth, separator)};
     }},
    {&model::WithheldFigures::freeSpaceWavelength, "c/f in front",
     [](const model::TickData& tick, std::string_view separator) {
         // The boundary picture reaches a fixed number of free-space wavelengths in front of the
         // surface, and that distance is labelled with a leading minus sign.
         const model::Boundary b = model::boundaryOf(tick.inputs, tick.quantities);
         return std::vector<std::string>{
             "-" + metres(b.freeSpaceWavelength * views::BoundaryView::WAVELENGTHS_IN_FRONT, separator)};
     }},
    {&model::WithheldFigures::lossTangent, "loss tangent",
     [](const model::TickData& tick, std::string_view separator) {
         return std::vector<std::string>{
             "\u03c3/\u03c9\u03b5 = "
             + model::formatSignificant(tick.quantities.lossTangent, model::LOSS_TANGENT_DIGITS, separator)};
     }},
    {&model::WithheldFigures::effectiveIndex, "n_eff",
     [](const model::TickData& tick, std::string_view separator) {
         return std::vector<std::string>{
             "n_eff = " + model::formatSignificant(tick.quantities.indexEffective, model::INDEX_DIGITS, separator)};
     }},
    {&model::WithheldFigures::losslessIndex, "n_0",
     [](const model::TickData& tick, std::string_view separator) {
         return std::vector<std::string>{
             "n\u2080 = " + model::formatSignificant(tick.quantities.indexLossless, model::INDEX_DIGITS, separator)};
     }},
    {&model::WithheldFigures::frequency, "f",
     [](const model::TickData& tick, std::string_view separator) {
         // Frequency is written to three significant digits, as a multiple of 10^8 Hz.
         return std::vector<std::string>{"f = " + model::formatSignificant(tick.inputs.frequency, 3, separator)
                                         + " \u00d7 10^8 Hz"};
     }},
    {&model::WithheldFigures::alpha, "alpha",
     [](const model::TickData& tick, std::string_view separator) {
         // Like the skin depth, alpha is written only when it is positive.
         if (tick.quantities.alpha <= 0) return std::vector<std::string>{};
         return std::vector<std::string>{"\u03b1 = " + model::formatSignificant(tick.quantities.alpha, 4, separator)};
     }},
    {&model::WithheldFigures::beta, "beta",
     [](const model::TickData& tick, std::string_view separator) {
         return std::vector<std::string>{"\u03b2 = " + model::formatSignificant(tick.quantities.beta, 4, separator)};
     }},
};

// Every word the four pictures write and the four descriptions say.
std::vector<std::string> everythingSaid(const form::Exercise& exercise, const model::TickData& tick, Language language,
                                        const std::string& separator) {
    // The window uses the same language and separator as the expected strings, so the substring
    // matches can line up.
    form::AnalysisWindow window(language, separator);
    window.setExercise(exercise);
    // Each picture name the window asks for gets its own recording surface, created on its first
    // request.
    std::map<std::string, RecordingSurface, std::less<>> surfaces;
    // The callback hands out one surface per picture, so every text call of every picture is
    // captured.
    window.draw(tick, [&](std::string_view picture) -> model::Surface& { return surfaces[std::string(picture)]; }, true);
    std::vector<std::string> said;
    // Only pictures the window actually drew appear in the map, and each of them also contributes
    // its description.
    for (const auto& [picture, surface] : surfaces) {
        for (const RecordingSurface::Call& call : surface.calls)
            if (!call.text.empty()) said.push_back(call.text);
        said.push_back(window.description(picture, tick));
    }
    return said;
}

bool saidAnywhere(const std::vector<std::string>& said, const std::string& text) {
    // Substring match, so a figure embedded in a longer label or sentence still counts as said.
    for (const std::string& each : said)
        if (each.find(text) != std::string::npos) return true;
    return false;
}

// An exercise hiding only the given readout; the index must be below READOUT_COUNT.
form::Exercise hidingOnly(std::size_t readout) {
    form::Exercise exercise;
    exercise.hidden[readout] = true;
    return exercise;
}

// The media: lossy (the depth shown in skin depths), lossless (in
// wavelengths), a good conductor.
const testing_support::Medium* const MEDIA[] = {&testing_support::MEDIA[2], &testing_support::MEDIA[1],
                                                &testing_support::MEDIA[3], &testing_support::MEDIA[4]};

TEST(HiddenFigures, NoPictureOrDescriptionStatesAWithheldFigure) {
    for (const Language language : {Language::Italian, Language::English}) {
        // Italian writes decimals with a comma, English with a dot.
        const std::string separator = language == Language::Italian ? "," : ".";
        for (const testing_support::Medium* medium : MEDIA) {
            const model::TickData tick = testing_support::tickOf(*medium);
            // Baseline: with an empty exercise every expected string must be said; otherwise the
            // hidden check below could pass for a label that is never drawn at all.
            const std::vector<std::string> open = everythingSaid({}, tick, language, separator);
            for (const Statement& statement : STATEMENTS)
                for (const std::string& text : statement.texts(tick, separator))
                    ASSERT_TRUE(saidAnywhere(open, text)) << medium->name << ": " << text << " is said without an exercise";

            // Hides each readout in turn; every figure must then be said exactly when its withheld
            // flag is clear, so withheld figures vanish and all others stay.
            for (std::size_t index = 0; index < form::READOUT_COUNT; ++index) {
                const form::Exercise exercise = hidingOnly(index);
                // Maps the exercise's hidden readouts to the figures the window has to keep back.
                const model::WithheldFigures withheld = form::withheldFigures(exercise);
                const std::vector<std::string> said = everythingSaid(exercise, tick, language, separator);
                for (const Statement& statement : STATEMENTS) {
                    for (const std::string& text : statement.texts(tick, separator)) {
                        // The pointer to member picks this statement's flag out of the withheld
                        // set.
                        EXPECT_EQ(saidAnywhere(said, text), !(withheld.*statement.figure))
                            << medium->name << ", " << form::READOUT_BOXES[index].box << " hidden: " << statement.name
                            << " \"" << text << "\"";
                    }
                }
            }
        }
    }
}

// Each readout the pictures compute, hidden, is not said in any of the
// forms the pictures write numbers in, whatever the figure's name.
TEST(HiddenFigures, AHiddenReadoutsValueIsNotSaidInAnyForm) {
    using form::Readout;
    for (const testing_support::Medium* medium : MEDIA) {
        const model::TickData tick = testing_support::tickOf(*medium);
        // The readout values are taken from the settings, in the same units the pictures compute
        // them in.
        const form::ReadoutValues values = form::readoutValues(tick.settings);
        for (const Readout readout : {Readout::SkinDepth, Readout::Alpha, Readout::Wavelength, Readout::Beta,
                                      Readout::IndexLossless, Readout::PhaseVelocity}) {
            const double value = form::valueOf(values, readout);
            // The negated comparisons skip zero, negative, NaN and very large or infinite values;
            // NaN fails both comparisons.
            if (!(value > 0) || !(value < 1e300)) continue;
            // The Readout enumerator also serves as the index into the exercise's hidden array.
            const auto index = static_cast<std::size_t>(readout);
            const std::vector<std::string> said = everythingSaid(hidingOnly(index), tick, Language::English, ".");
            // Checks three renderings of the value: as metres, and with three and with four
            // significant digits.
            for (const std::string& form : {metres(value, "."), model::formatSignificant(value, 3, "."),
                                            model::formatSignificant(value, 4, ".")}) {
                if (form.size() < 4) continue;  // too short to tell from an axis label
                EXPECT_FALSE(saidAnywhere(said, form))
                    << medium->name << ", " << form::READOUT_BOXES[index].box << " hidden: " << form;
            }
        }
    }
}

// The curves stay: an exercise takes words and marks away, not the field.
TEST(HiddenFigures, TheCurvesStayAndTheDeltaMarksGo) {
    const model::TickData tick = testing_support::tickOf(testing_support::MEDIA[2]);
    // Returns the recording surfaces of every drawn picture for the given exercise.
    const auto linesOn = [&](const form::Exercise& exercise) {
        form::AnalysisWindow window(Language::English, ".");
        window.setExercise(exercise);
        std::map<std::string, RecordingSurface, std::less<>> surfaces;
        window.draw(tick, [&](std::string_view picture) -> model::Surface& { return surfaces[std::string(picture)]; },
                    true);
        return surfaces;
    };
    auto open = linesOn({});
    // Hides only the skin depth, which accounts for the δ marks and the depth labels.
    auto hidden = linesOn(hidingOnly(static_cast<std::size_t>(form::Readout::SkinDepth)));
    constexpr model::Rgb BLUE{0, 0, 255}, RED{255, 0, 0};
    // Blue and red line counts must match between open and hidden, so hiding the skin depth
    // removes words and marks but no curves.
    for (const char* picture : {"Picture4", "Picture5", "Picture7"}) {
        // The non-empty baseline keeps the equality below from comparing two empty sets.
        EXPECT_FALSE(open[picture].linesIn(BLUE).empty()) << picture;
        EXPECT_EQ(hidden[picture].linesIn(BLUE).size(), open[picture].linesIn(BLUE).size()) << picture;
        EXPECT_EQ(hidden[picture].linesIn(RED).size(), open[picture].linesIn(RED).size()) << picture;
    }
    EXPECT_NE(open["Picture4"].textCalled("\u03b4"), nullptr);
    EXPECT_EQ(hidden["Picture4"].textCalled("\u03b4"), nullptr) << "no mark at delta";
    EXPECT_EQ(hidden["Picture4"].textCalled("2\u03b4"), nullptr);
    // With blue and red counts unchanged, a lower total means the lines that go are in other
    // colours.
    EXPECT_LT(hidden["Picture4"].lines().size(), open["Picture4"].lines().size()) << "the dashed marks are gone";
    // The boundary picture's far end is four skin depths deep.
    const std::string end = metres(model::depthRange(tick.quantities).depth, ".");
    EXPECT_NE(open["Picture7"].textCalled(end), nullptr) << end;
    EXPECT_EQ(hidden["Picture7"].textCalled(end), nullptr) << end;
}

}  // namespace
