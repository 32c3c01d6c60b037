// The analysis window's table, its pictures' descriptions and the take-away's added rows.
#include <gtest/gtest.h>

#include <string>

#include "form/analysis_layout.h"
#include "form/analysis_window.h"
#include "form/windows.h"
#include "form/take_away.h"
#include "model/number_text.h"
#include "tests/support/media.h"

namespace {

using form::Language;
using model::Settings;

// Builds one tick from the starting settings after change has altered them. The inputs are scaled
// from the altered settings and the quantities are computed from those inputs. The 0.37 and the
// field mode stay fixed, so the cases below differ only in their settings.
model::TickData tickWith(void (*change)(Settings&)) {
    Settings s = model::startingSettings();
    change(s);
    const model::WaveInputs inputs = model::scale(s);
    return {s, inputs, model::computeQuantities(inputs), 0.37, model::FieldMode::ElectricAndMagnetic};
}

// The expected texts show what each variant gives. Starting gives σ/ωε = 0.5995, a lossy medium;
// perfectDielectric gives σ/ωε = 0 and no attenuation; tenSiemens gives σ/ωε = 599.5, a good
// conductor.
void starting(Settings&) {}
void perfectDielectric(Settings& s) { s.Slider3 = 0; }
void tenSiemens(Settings& s) { s.Slider1 = 17, s.Slider3 = 10; }
// Alters Slider9 and Slider10; the test below expects its depth picture to span 3λ while the text
// still states δ.
void denser(Settings& s) { s.Slider9 = 10, s.Slider10 = 10; }

// The picture name picks the text: Picture4 the depth text, Picture6 the regime text, Picture5 the
// frequency text, and Picture1, outside the analysis window, an empty string. Each case fixes its
// own separator, so the Italian ones use a comma.
TEST(AnalysisTexts, ThePicturesSayTheirFigures) {
    const struct {
        void (*change)(Settings&);
        Language language;
        const char* separator;
        const char* depth;
        const char* regime;
    } cases[] = {
        {starting, Language::English, ".",
         "The field falls to 1/e at δ = 0.553 m and to 5 % at 3δ = 1.66 m; depth shown from 0 to 4δ = 2.21 m.",
         "lossy medium, σ/ωε = 0.5995, n_eff = 1.041"},
        {starting, Language::Italian, ",",
         "Il campo scende a 1/e a δ = 0,553 m e al 5 % a 3δ = 1,66 m; profondità mostrata da 0 a 4δ = 2,21 m.",
         "mezzo dissipativo, σ/ωε = 0,5995, n_eff = 1,041"},
        {perfectDielectric, Language::English, ".",
         "No attenuation (δ = ∞): the field keeps its amplitude; depth shown from 0 to 3λ = 3 m, as in the wave picture.",
         "good dielectric, σ/ωε = 0, n_eff = 1"},
        {tenSiemens, Language::Italian, ",",
         "Il campo scende a 1/e a δ = 9,2 mm e al 5 % a 3δ = 27,6 mm; profondità mostrata da 0 a 4δ = 36,8 mm.",
         "buon conduttore, σ/ωε = 599,5, n_eff = 17,33"},
    };
    // In the starting case δ = 0.553 m, so 3δ ≈ 1.66 m and the range 4δ ≈ 2.21 m. With no
    // attenuation δ is infinite and the range falls back to 3λ = 3 m, where λ = 1 m agrees with β
    // = 2π/λ = 6.283 rad/m.
    for (const auto& c : cases) {
        const model::TickData tick = tickWith(c.change);
        EXPECT_EQ(form::depthDescription(tick.quantities, c.language, c.separator), c.depth);
        EXPECT_EQ(form::regimeDescription(tick.quantities, c.language, c.separator), c.regime);
        EXPECT_EQ(form::analysisDescription("Picture4", tick, c.language, c.separator), c.depth);
        EXPECT_EQ(form::analysisDescription("Picture6", tick, c.language, c.separator), c.regime);
        EXPECT_EQ(form::analysisDescription("Picture5", tick, c.language, c.separator),
                  form::frequencyDescription(tick, c.language, c.separator));
    }
    EXPECT_EQ(form::analysisDescription("Picture1", tickWith(starting), Language::English, "."), "");
}

TEST(AnalysisTexts, TheFrequencyPictureSaysTheCurrentPointAndTheCrossover) {
    const struct {
        void (*change)(Settings&);
        Language language;
        const char* text;
    } cases[] = {
        {starting, Language::English,
         "α and β from 10 MHz to 1 GHz, logarithmic scales; at f = 3 × 10^8 Hz: α = 1.81 1/m, β = 6.539 rad/m; "
         "σ = ωε at f = 1.8 × 10^8 Hz."},
        {perfectDielectric, Language::Italian,
         "α e β da 10 MHz a 1 GHz, scale logaritmiche; a f = 3 × 10^8 Hz: α = 0, β = 6.283 rad/m; "
         "σ = ωε fuori dall'intervallo."},
        {tenSiemens, Language::English,
         "α and β from 10 MHz to 1 GHz, logarithmic scales; at f = 3 × 10^8 Hz: α = 108.7 1/m, β = 108.9 rad/m; "
         "σ = ωε outside the range."},
    };
    // Every case passes "." as separator, so the Italian text here keeps decimal points.
    for (const auto& c : cases) EXPECT_EQ(form::frequencyDescription(tickWith(c.change), c.language, "."), c.text);
}

TEST(AnalysisTexts, DenserMediumShowsThreeWavelengthsAndStillGivesDelta) {
    const model::TickData tick = tickWith(denser);
    const std::string text = form::depthDescription(tick.quantities, Language::English, ".");
    // rfind from position 0 matches only at the start, so the text must begin with δ as the shared
    // formatter writes it to three digits, not merely contain it.
    EXPECT_EQ(text.rfind("The field falls to 1/e at δ = " + model::formatMetres(tick.quantities.skinDepth, 3, "."), 0), 0u) << text;
    EXPECT_NE(text.find("depth shown from 0 to 3λ"), std::string::npos) << text;
}

// analysisRows must give exactly ten rows, with quantity and unit matching exactly and the value
// matched only by its leading digits.
TEST(AnalysisTakeAway, RowsAfterTheReadoutsWithEveryDigit) {
    // The quantities, the regime and the first significant digits as the
    // pictures state them; every number carries the readouts' fifteen.
    const struct {
        void (*change)(Settings&);
        Language language;
        const char* separator;
        form::ReadoutRow rows[10];
    } cases[] = {
        {starting, Language::English, ".",
         {{"Loss tangent σ/ωε", "0.599454152634", ""}, {"Regime of the medium", "lossy medium", ""},
          {"Effective index n_eff", "1.0406511511", ""}, {"Magnitude of the reflection coefficient |Γ|", "0.14114", ""},
          {"Phase of the reflection coefficient arg Γ", "106.067", "°"}, {"Magnitude of the transmission coefficient |τ|", "0.97046", ""},
          {"Phase of the transmission coefficient arg τ", "8.0336", "°"}, {"Standing-wave ratio SWR", "1.3286", ""},
          {"Reflected power R = |Γ|²", "0.019920", ""}, {"Transmitted power T", "0.98007", ""}}},
        {tenSiemens, Language::Italian, ",",
         {{"Tangente di perdita σ/ωε", "599,454152634", ""}, {"Regime del mezzo", "buon conduttore", ""},
          {"Indice efficace n_eff", "17,3270", ""}, {"Modulo del coefficiente di riflessione |Γ|", "0,94386", ""},
          {"Fase del coefficiente di riflessione arg Γ", "176,69", "°"}, {"Modulo del coefficiente di trasmissione |τ|", "0,079360", ""},
          {"Fase del coefficiente di trasmissione arg τ", "43,345", "°"}, {"Rapporto d'onda stazionaria ROS", "34,625", ""},
          {"Potenza riflessa R = |Γ|²", "0,89087", ""}, {"Potenza trasmessa T", "0,10912", ""}}},
    };
    for (const auto& c : cases) {
        const model::TickData tick = tickWith(c.change);
        const std::vector<form::ReadoutRow> rows = form::analysisRows(tick.inputs, tick.quantities, c.language, c.separator);
        ASSERT_EQ(rows.size(), 10u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].quantity, c.rows[i].quantity);
            // Only a prefix is compared, so "0.599454152634" fixes the first twelve digits and
            // leaves the rest to the digit count below.
            EXPECT_EQ(rows[i].value.rfind(c.rows[i].value, 0), 0u) << rows[i].value << " for " << rows[i].quantity;
            EXPECT_EQ(rows[i].unit, c.rows[i].unit);
            // Row 1 is the regime's name, a word, so it has no digits to count.
            if (i != 1) {
                // Fifteen significant digits, the readouts' form.
                std::size_t digits = 0;
                // Counts digits in the mantissa only, before any 'E'. Leading zeros, sign and
                // separator are skipped, and a zero counts once a nonzero digit has been seen. For
                // "0,079360…" counting starts at the 7.
                for (char ch : rows[i].value.substr(0, rows[i].value.find('E')))
                    if ((ch >= '1' && ch <= '9') || (ch == '0' && digits > 0)) ++digits;
                EXPECT_GE(digits, 13u) << rows[i].value << " for " << rows[i].quantity;
                EXPECT_LE(digits, 16u) << rows[i].value << " for " << rows[i].quantity;
            }
        }
    }
}

// Any control that is not a label counts as a picture, and their count must equal the Tab order's
// length. Each label's bottom, top plus height, must not pass its picture's top.
TEST(AnalysisLayout, PicturesAndCaptionsFromTheTable) {
    // Each picture under its caption, inside the window, in the Tab order.
    std::size_t pictures = 0;
    for (const form::ControlSpec& control : form::FORM2.controls) {
        if (control.kind != form::ControlKind::Label) {
            ++pictures;
            continue;
        }
        const form::ControlSpec& picture = *form::controlOf(form::FORM2, form::namedBy(form::FORM2, control.name));
        EXPECT_LE(control.top + control.height, picture.top) << control.name;
        EXPECT_EQ(control.left, picture.left) << control.name;
    }
    EXPECT_EQ(pictures, form::FORM2.tabOrder.size());
    EXPECT_EQ(form::namedBy(form::FORM2, "Label53"), "Picture4");
    EXPECT_EQ(form::namedBy(form::FORM2, "Label54"), "Picture5");
    EXPECT_EQ(form::namedBy(form::FORM2, "Label55"), "Picture6");
    EXPECT_EQ(form::namedBy(form::FORM2, "Label56"), "Picture7");
    // Picture1 belongs to FORM1 and not to the analysis window, which is why its description above
    // is empty.
    EXPECT_EQ(form::controlOf(form::FORM2, "Picture1"), nullptr);
    EXPECT_NE(form::controlOf(form::FORM1, "Picture1"), nullptr);
    const model::AnalysisTexts english = form::analysisTexts(Language::English, ".");
    EXPECT_EQ(english.regimeNames[static_cast<std::size_t>(model::Regime::GoodConductor)], "good conductor");
    EXPECT_EQ(form::analysisTexts(Language::Italian, ",").noAttenuation, "nessuna attenuazione (δ = ∞)");
}

}  // namespace

namespace {

// A description is written again when the frequency or the medium changed
// (or the language), and is the one the words give for every tick between.
TEST(AnalysisWindowDescriptions, FollowTheFrequencyAndTheMediumAcrossTicks) {
    // For every medium and three counters, the window's description of each picture in the Tab
    // order must equal one built fresh from the tick, so whatever the window keeps between ticks
    // never shows a stale text.
    form::AnalysisWindow window(Language::English, ".");
    for (const auto& medium : testing_support::MEDIA) {
        for (const std::int64_t counter : {std::int64_t{1}, std::int64_t{37}, std::int64_t{500}}) {
            const model::TickData tick = testing_support::tickOf(medium, counter);
            for (const std::string_view picture : form::FORM2.tabOrder)
                EXPECT_EQ(window.description(picture, tick), form::analysisDescription(picture, tick, Language::English, "."))
                    << medium.name << " " << picture;
        }
    }
    const model::TickData start = testing_support::tickOf(testing_support::MEDIA[0]);
    // Switching language must turn the next description Italian; the separator stays the "." given
    // at construction.
    window.setLanguage(Language::Italian);
    EXPECT_EQ(window.description("Picture6", start), form::analysisDescription("Picture6", start, Language::Italian, "."));
    EXPECT_EQ(window.description("Picture1", start), "");
}

}  // namespace
