// The analysis window as data: its pictures and captions, their texts, and what they say to a screen reader.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "form/accessibility.h"
#include "form/exercise.h"
#include "form/language.h"
#include "form/layout.h"
#include "form/take_away.h"
#include "model/analysis_texts.h"
#include "model/regime.h"
#include "model/tick_cycle.h"

namespace form {

inline constexpr Phrase FORM2_CAPTION{"Analisi", "Analysis"};
inline constexpr int FORM2_WIDTH = 5040;   // twips
inline constexpr int FORM2_HEIGHT = 9930;  // twips

// Each caption above the picture it names; the pictures on the classic grey,
// like the wave picture, so the projector profile turns them to paper.
inline constexpr ControlSpec FORM2_CONTROLS[] = {
    {K::Label, "Label53", {"Campo e profondità", "Field against depth"}, 120, 120, 4800, 255, "", B::ButtonFace},
    {K::Surface, "Picture4", {"", ""}, 120, 420, 4800, 2400, "", B::LightGrey},
    {K::Label, "Label54", {"α e β in funzione della frequenza", "α and β against frequency"}, 120, 2940, 4800, 255, "", B::ButtonFace},
    {K::Surface, "Picture5", {"", ""}, 120, 3240, 4800, 2400, "", B::LightGrey},
    {K::Label, "Label55", {"Regime del mezzo", "Regime of the medium"}, 120, 5760, 4800, 255, "", B::ButtonFace},
    {K::Surface, "Picture6", {"", ""}, 120, 6060, 4800, 630, "", B::LightGrey},
    {K::Label, "Label56", {"Interfaccia", "Boundary"}, 120, 6810, 4800, 255, "", B::ButtonFace},
    {K::Surface, "Picture7", {"", ""}, 120, 7110, 4800, 2700, "", B::LightGrey},
};

// The Tab order of the pictures, which take the focus to be read.
inline constexpr std::array<std::string_view, 4> FORM2_TAB_ORDER{"Picture4", "Picture5", "Picture6", "Picture7"};

// Each caption names the picture below it.
inline constexpr Caption FORM2_CAPTIONS[] = {
    {"Label53", "Picture4"}, {"Label54", "Picture5"}, {"Label55", "Picture6"}, {"Label56", "Picture7"},
};

// The pictures' names for a screen reader; their descriptions, with the
// figures, come from analysisDescription.
inline constexpr AccessibleText FORM2_ACCESSIBLE_TEXTS[] = {
    {"Picture4", {"Campo in funzione della profondità", "Field against depth"}, {"", ""}},
    {"Picture5", {"α e β in funzione della frequenza", "α and β against frequency"}, {"", ""}},
    {"Picture6", {"Regime del mezzo", "Regime of the medium"}, {"", ""}},
    {"Picture7", {"Interfaccia: onda riflessa e trasmessa", "Boundary: reflected and transmitted wave"}, {"", ""}},
};

// The regime names, in the order of model::Regime, as the course texts give them.
inline constexpr std::array<Phrase, 3> REGIME_NAMES{{
    {"buon dielettrico", "good dielectric"},
    {"mezzo dissipativo", "lossy medium"},
    {"buon conduttore", "good conductor"},
}};

// The regime line's word before n_0, the index without losses that the
// window shows as the refractive index.
inline constexpr Phrase LOSSLESS{"senza perdite", "lossless"};

// The frequency picture's legend for its squares.
inline constexpr Phrase CURRENT_POINT{"f dell'onda", "the wave's f"};

// The words on the depth picture.
inline constexpr Phrase DEPTH_BY_SKIN_DEPTHS{"profondità 0–4δ", "depth 0–4δ"};
inline constexpr Phrase DEPTH_BY_WAVELENGTHS{"0–3λ, come l'onda", "depth 0–3λ, as the wave"};
inline constexpr Phrase NO_ATTENUATION{"nessuna attenuazione (δ = ∞)", "no attenuation (δ = ∞)"};

// The words on the boundary picture.
inline constexpr Phrase FIELD_OVER_INCIDENT{"campo / ampiezza incidente", "field / incident amplitude"};
inline constexpr Phrase ENVELOPE{"inviluppo", "envelope"};
inline constexpr Phrase FREE_SPACE{"vuoto", "free space"};
inline constexpr Phrase MEDIUM{"mezzo", "medium"};
inline constexpr Phrase STANDING_WAVE_RATIO{"ROS", "SWR"};

// The desktop's key and menu entry, the page's button.
inline constexpr Phrase ANALYSIS_ENTRY{"Analisi: profondità, frequenza, regime", "Analysis: depth, frequency, regime"};

// The words the views write, in the language, with the decimal separator,
// and the figures they leave out.
model::AnalysisTexts analysisTexts(Language language, std::string_view decimalSeparator,
                                   const model::WithheldFigures& withheld = {});

// What the pictures show, with their figures, for a screen reader:
// "The field falls to 1/e at δ = 0.553 m and to 5 % at 3δ = 1.66 m; ...".
// A withheld figure is said as "nascosto".
std::string depthDescription(const model::WaveQuantities& quantities, Language language, std::string_view decimalSeparator,
                             const model::WithheldFigures& withheld = {});
std::string frequencyDescription(const model::TickData& tick, Language language, std::string_view decimalSeparator,
                                 const model::WithheldFigures& withheld = {});
// "lossy medium, σ/ωε = 0.5995, n_eff = 1.041"
std::string regimeDescription(const model::WaveQuantities& quantities, Language language, std::string_view decimalSeparator,
                              const model::WithheldFigures& withheld = {});
// "14.1 % of the field is reflected; 98.0 % of the power enters the medium; SWR 1.33."
std::string boundaryDescription(const model::TickData& tick, Language language, std::string_view decimalSeparator);
// The description of the named picture, empty for any other name.
std::string analysisDescription(std::string_view picture, const model::TickData& tick, Language language,
                                std::string_view decimalSeparator, const model::WithheldFigures& withheld = {});

// The rows the take-away adds after the 22 readouts: the loss tangent, the
// regime and n_eff, then the boundary's |Γ|, arg Γ, |τ|, arg τ, SWR, R and T,
// every number with the readouts' fifteen significant digits.
// A row whose figure an exercise withholds says "nascosto".
std::vector<ReadoutRow> analysisRows(const model::WaveInputs& inputs, const model::WaveQuantities& quantities,
                                     Language language, std::string_view decimalSeparator,
                                     const model::WithheldFigures& withheld = {});

// The CSV's rows: the 22 readouts as shown, then the analysis rows; what
// the exercise hides says "nascosto".
std::vector<ReadoutRow> csvRows(const model::Readouts& readouts, const model::WaveInputs& inputs,
                                const model::WaveQuantities& quantities, Language language,
                                std::string_view decimalSeparator, const Exercise& exercise = {});

// The CSV of the readouts the boxes show, their analysis rows from the tick
// that wrote them (from the settings when no tick has run), and the setup.
std::string readoutsCsvOfWindow(const model::Readouts& shown, const model::TickCycle& cycle,
                                const model::Settings& settings, std::string_view setup, Language language,
                                std::string_view decimalSeparator, const Exercise& exercise = {});

}  // namespace form
