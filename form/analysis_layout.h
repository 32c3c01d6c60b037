// The analysis window as data: its pictures and captions, their texts, and what they say to a screen reader.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "form/language.h"
#include "form/layout.h"
#include "form/take_away.h"
#include "model/analysis_texts.h"
#include "model/regime.h"
#include "model/tick_cycle.h"

namespace form {

// A control of the analysis window, in twips from its inner top-left corner.
struct AnalysisControl {
    ControlKind kind;  // Surface or Label
    std::string_view name;
    Phrase text;  // a caption's words; empty for a picture
    int left, top, width, height;
    Background background;
    std::string_view names;  // the picture a caption names; empty for a picture
    Phrase accessibleName;   // a picture's; empty for a caption
};

inline constexpr Phrase FORM2_CAPTION{"Analisi", "Analysis"};
inline constexpr int FORM2_WIDTH = 5040;   // twips
inline constexpr int FORM2_HEIGHT = 7770;  // twips

// Each caption above the picture it names; the pictures on the classic grey,
// like the wave picture, so the projector profile turns them to paper.
inline constexpr AnalysisControl FORM2_CONTROLS[] = {
    {K::Label, "Label53", {"Campo e profondità", "Field against depth"}, 120, 120, 4800, 255, B::ButtonFace, "Picture4", {"", ""}},
    {K::Surface, "Picture4", {"", ""}, 120, 420, 4800, 3000, B::LightGrey, "", {"Campo in funzione della profondità", "Field against depth"}},
    {K::Label, "Label54", {"α e β in funzione della frequenza", "α and β against frequency"}, 120, 3540, 4800, 255, B::ButtonFace, "Picture5", {"", ""}},
    {K::Surface, "Picture5", {"", ""}, 120, 3840, 4800, 3000, B::LightGrey, "", {"α e β in funzione della frequenza", "α and β against frequency"}},
    {K::Label, "Label55", {"Regime del mezzo", "Regime of the medium"}, 120, 6960, 4800, 255, B::ButtonFace, "Picture6", {"", ""}},
    {K::Surface, "Picture6", {"", ""}, 120, 7260, 4800, 390, B::LightGrey, "", {"Regime del mezzo", "Regime of the medium"}},
};

// The Tab order of the pictures, which take the focus to be read.
inline constexpr std::array<std::string_view, 3> FORM2_TAB_ORDER{"Picture4", "Picture5", "Picture6"};

// The regime names, in the order of model::Regime, as the course texts give them.
inline constexpr std::array<Phrase, 3> REGIME_NAMES{{
    {"buon dielettrico", "good dielectric"},
    {"mezzo dissipativo", "lossy medium"},
    {"buon conduttore", "good conductor"},
}};

// The words on the depth picture.
inline constexpr Phrase DEPTH_BY_SKIN_DEPTHS{"profondità 0–4δ", "depth 0–4δ"};
inline constexpr Phrase DEPTH_BY_WAVELENGTHS{"profondità 0–3λ, come l'onda", "depth 0–3λ, as the wave"};
inline constexpr Phrase NO_ATTENUATION{"nessuna attenuazione (δ = ∞)", "no attenuation (δ = ∞)"};

// The desktop's key and menu entry, the page's button.
inline constexpr Phrase ANALYSIS_ENTRY{"Analisi: profondità, frequenza, regime", "Analysis: depth, frequency, regime"};

// The analysis control of that name, or nullptr.
constexpr const AnalysisControl* analysisControl(std::string_view name) {
    for (const AnalysisControl& control : FORM2_CONTROLS)
        if (control.name == name) return &control;
    return nullptr;
}

// The words the views write, in the language, with the decimal separator.
model::AnalysisTexts analysisTexts(Language language, std::string_view decimalSeparator);

// What the pictures show, with their figures, for a screen reader:
// "The field falls to 1/e at δ = 0.553 m and to 5 % at 3δ = 1.66 m; ...".
std::string depthDescription(const model::WaveQuantities& quantities, Language language, std::string_view decimalSeparator);
std::string frequencyDescription(const model::TickData& tick, Language language, std::string_view decimalSeparator);
// "lossy medium, σ/ωε = 0.5995, n_eff = 1.041"
std::string regimeDescription(const model::WaveQuantities& quantities, Language language, std::string_view decimalSeparator);
// The description of the named picture, empty for any other name.
std::string analysisDescription(std::string_view picture, const model::TickData& tick, Language language,
                                std::string_view decimalSeparator);

// The rows the take-away adds after the 22 readouts: the loss tangent, the
// regime and n_eff, with the digits the panel shows.
std::vector<ReadoutRow> analysisRows(const model::WaveQuantities& quantities, Language language,
                                     std::string_view decimalSeparator);

}  // namespace form
