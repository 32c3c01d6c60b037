// The analysis window's words: the views' texts, the pictures' descriptions and the take-away's rows.
#include "form/analysis_layout.h"

#include <algorithm>
#include <iterator>

#include "model/boundary.h"
#include "model/dispersion.h"
#include "model/number_text.h"

namespace form {

namespace {

// Where the pictures stand on their own, unnamed, a screen reader's user
// cannot tell them apart.
constexpr bool everyPictureCaptioned() {
    // Only Surface controls need a caption; other kinds are skipped, and a surface counts as
    // captioned when any FORM2_CAPTIONS row names it as its control.
    for (const ControlSpec& picture : FORM2_CONTROLS) {
        if (picture.kind != ControlKind::Surface) continue;
        if (std::none_of(std::begin(FORM2_CAPTIONS), std::end(FORM2_CAPTIONS),
                         [&](const Caption& caption) { return caption.control == picture.name; }))
            return false;
    }
    return true;
}

// Checks each regime name and each shared label that analysisTexts and the descriptions use.
constexpr bool allWordsTranslated() {
    for (const Phrase& phrase : REGIME_NAMES)
        if (!translated(phrase)) return false;
    return translated(FORM2_CAPTION) && translated(DEPTH_BY_SKIN_DEPTHS) && translated(DEPTH_BY_WAVELENGTHS)
           && translated(NO_ATTENUATION) && translated(ANALYSIS_ENTRY) && translated(FIELD_OVER_INCIDENT)
           && translated(ENVELOPE) && translated(FREE_SPACE) && translated(MEDIUM) && translated(STANDING_WAVE_RATIO)
           && translated(LOSSLESS) && translated(CURRENT_POINT);
}

// Both checks run at compile time, so a picture added without a caption or a label missing a
// language stops the build.
static_assert(everyPictureCaptioned(), "every analysis picture has a caption");
static_assert(allWordsTranslated(), "every word of the analysis window is given in every language");

// Sentences in each language, with the figures in their places.
struct DescriptionWords {
    // The pieces are concatenated with the figures and nothing else, so each carries its own
    // spaces and punctuation; δ goes after fallsTo and 3δ after andTo.
    Phrase fallsTo{"Il campo scende a 1/e a δ = ", "The field falls to 1/e at δ = "};
    // The 5 % follows from 1/e at δ: at 3δ the field is (1/e)^3 ≈ 0.0498 of its starting value.
    Phrase andTo{" e al 5 % a 3δ = ", " and to 5 % at 3δ = "};
    Phrase keeps{"Nessuna attenuazione (δ = ∞): il campo mantiene la sua ampiezza",
                 "No attenuation (δ = ∞): the field keeps its amplitude"};
    // depthDescription ends with this piece or the next by the basis depthRange chooses; only the
    // wavelength form adds asTheWave.
    Phrase shownBySkinDepths{"; profondità mostrata da 0 a 4δ = ", "; depth shown from 0 to 4δ = "};
    Phrase shownByWavelengths{"; profondità mostrata da 0 a 3λ = ", "; depth shown from 0 to 3λ = "};
    Phrase asTheWave{", come nell'onda", ", as in the wave picture"};
    // 10 MHz to 1 GHz is 0.1 to 10 in the 10^8 Hz units the figures use; frequencyDescription
    // places the crossover only inside that span.
    Phrase frequencyLead{"α e β da 10 MHz a 1 GHz, scale logaritmiche; a f = ",
                         "α and β from 10 MHz to 1 GHz, logarithmic scales; at f = "};
    Phrase alphaZero{"α = 0", "α = 0"};
    Phrase crossoverAt{"; σ = ωε a f = ", "; σ = ωε at f = "};
    Phrase noCrossover{"; σ = ωε fuori dall'intervallo", "; σ = ωε outside the range"};
    Phrase lossTangent{"Tangente di perdita σ/ωε", "Loss tangent σ/ωε"};
    Phrase regime{"Regime del mezzo", "Regime of the medium"};
    Phrase effectiveIndex{"Indice efficace n_eff", "Effective index n_eff"};
    // Follows |Γ| as a percentage of the field amplitude; enters follows the transmitted power as
    // a percentage.
    Phrase reflected{" % del campo è riflesso; ", " % of the field is reflected; "};
    Phrase enters{" % della potenza entra nel mezzo; ", " % of the power enters the medium; "};
    Phrase firstMinimum{", primo minimo a ", ", first minimum at "};
    Phrase inFront{" davanti all'interfaccia", " in front of the boundary"};
    Phrase noReflection{"Nessuna riflessione: tutta la potenza entra nel mezzo.",
                        "No reflection: all the power enters the medium."};
    // These labels title the take-away rows built by analysisRows, which also go into the CSV.
    Phrase reflectionMagnitude{"Modulo del coefficiente di riflessione |Γ|", "Magnitude of the reflection coefficient |Γ|"};
    Phrase reflectionAngle{"Fase del coefficiente di riflessione arg Γ", "Phase of the reflection coefficient arg Γ"};
    Phrase transmissionMagnitude{"Modulo del coefficiente di trasmissione |τ|", "Magnitude of the transmission coefficient |τ|"};
    Phrase transmissionAngle{"Fase del coefficiente di trasmissione arg τ", "Phase of the transmission coefficient arg τ"};
    Phrase standingWaveRatio{"Rapporto d'onda stazionaria ROS", "Standing-wave ratio SWR"};
    Phrase reflectedPower{"Potenza riflessa R = |Γ|²", "Reflected power R = |Γ|²"};
    Phrase transmittedPower{"Potenza trasmessa T", "Transmitted power T"};
};
constexpr DescriptionWords WORDS{};

// Copies the chosen language's text into a std::string so sentences can be built with +.
std::string said(Language language, const Phrase& phrase) { return std::string(in(language, phrase)); }

// Every length in these sentences passes through here, so all share model::LENGTH_DIGITS.
std::string metres(double value, std::string_view separator) {
    return model::formatMetres(value, model::LENGTH_DIGITS, separator);
}

std::string significant(double value, int digits, std::string_view separator) {
    return model::formatSignificant(value, digits, separator);
}

// Replaces any figure an exercise withholds, in the same place the digits would go.
std::string hidden(Language language) { return std::string(exerciseText(ExerciseText::Hidden, language)); }

}  // namespace

// Gathers the window's labels in one language; the separator is copied into a std::string so the
// texts do not refer to the caller's buffer. regimeNames is filled by index in step with
// REGIME_NAMES, so it must hold at least as many entries.
model::AnalysisTexts analysisTexts(Language language, std::string_view decimalSeparator,
                                   const model::WithheldFigures& withheld) {
    model::AnalysisTexts texts;
    texts.depthBySkinDepths = in(language, DEPTH_BY_SKIN_DEPTHS);
    texts.depthByWavelengths = in(language, DEPTH_BY_WAVELENGTHS);
    texts.noAttenuation = in(language, NO_ATTENUATION);
    for (std::size_t i = 0; i < REGIME_NAMES.size(); ++i) texts.regimeNames[i] = in(language, REGIME_NAMES[i]);
    texts.fieldOverIncident = in(language, FIELD_OVER_INCIDENT);
    texts.envelope = in(language, ENVELOPE);
    texts.freeSpace = in(language, FREE_SPACE);
    texts.medium = in(language, MEDIUM);
    texts.standingWaveRatio = in(language, STANDING_WAVE_RATIO);
    texts.lossless = in(language, LOSSLESS);
    texts.currentPoint = in(language, CURRENT_POINT);
    texts.decimalSeparator = std::string(decimalSeparator);
    texts.withheld = withheld;
    return texts;
}

std::string depthDescription(const model::WaveQuantities& q, Language language, std::string_view separator,
                             const model::WithheldFigures& withheld) {
    // δ and 3δ share the skinDepth flag, since 3δ would give δ away; the shown depth is withheld
    // under skinDepth or wavelength by the basis, since 4δ or 3λ would reveal that length.
    const model::DepthRange range = model::depthRange(q);
    const bool bySkinDepths = range.basis == model::DepthRange::Basis::SkinDepths;
    const auto length = [&](double value, bool withholding) {
        return withholding ? hidden(language) : metres(value, separator);
    };
    std::string text;
    // Only a positive alpha gets the decay sentence; otherwise the keeps phrase is said without
    // any figure.
    if (q.alpha > 0) {
        text = said(language, WORDS.fallsTo) + length(q.skinDepth, withheld.skinDepth) + said(language, WORDS.andTo)
               + length(q.skinDepth * 3, withheld.skinDepth);
    } else {
        text = said(language, WORDS.keeps);
    }
    const std::string shown = length(range.depth, bySkinDepths ? withheld.skinDepth : withheld.wavelength);
    if (bySkinDepths) return text + said(language, WORDS.shownBySkinDepths) + shown + ".";
    return text + said(language, WORDS.shownByWavelengths) + shown + said(language, WORDS.asTheWave) + ".";
}

std::string frequencyDescription(const model::TickData& tick, Language language, std::string_view separator,
                                 const model::WithheldFigures& withheld) {
    const model::WaveQuantities& q = tick.quantities;
    const auto figure = [&](double value, int digits, bool withholding) {
        return withholding ? hidden(language) : significant(value, digits, separator);
    };
    std::string text =
        said(language, WORDS.frequencyLead) + figure(tick.inputs.frequency, 3, withheld.frequency) + " × 10^8 Hz: ";
    // α is written as a symbol in both languages, so only the zero case needs a Phrase.
    text += q.alpha > 0 ? "α = " + figure(q.alpha, 4, withheld.alpha) + " 1/m" : said(language, WORDS.alphaZero);
    text += ", β = " + figure(q.beta, 4, withheld.beta) + " rad/m";
    const double crossover = model::crossoverFrequency(tick.inputs);
    // The crossover is spoken only within 0.1..10, the plotted range, so 0.05 falls to
    // noCrossover; its figure is withheld under the loss-tangent flag.
    if (crossover >= 0.1 && crossover <= 10)
        text += said(language, WORDS.crossoverAt) + figure(crossover, 3, withheld.lossTangent) + " × 10^8 Hz";
    else
        text += said(language, WORDS.noCrossover);
    return text + ".";
}

std::string regimeDescription(const model::WaveQuantities& q, Language language, std::string_view separator,
                              const model::WithheldFigures& withheld) {
    // The enum from regimeOf indexes REGIME_NAMES directly, so its values must follow that array's
    // order.
    const Phrase& name = REGIME_NAMES[static_cast<std::size_t>(model::regimeOf(q.lossTangent))];
    const auto figure = [&](double value, int digits, bool withholding) {
        return withholding ? hidden(language) : significant(value, digits, separator);
    };
    return said(language, name) + ", σ/ωε = " + figure(q.lossTangent, model::LOSS_TANGENT_DIGITS, withheld.lossTangent)
           + ", n_eff = " + figure(q.indexEffective, model::INDEX_DIGITS, withheld.effectiveIndex);
}

std::string boundaryDescription(const model::TickData& tick, Language language, std::string_view separator) {
    const model::Boundary b = model::boundaryOf(tick.inputs, tick.quantities);
    // Boundary figures are never withheld here. An exact zero magnitude gives the no-reflection
    // sentence; otherwise |Γ| = 0.5 is passed to significant as 50 for the percentage.
    if (b.reflectionMagnitude == 0) return said(language, WORDS.noReflection);
    // The ratio's label is the shared STANDING_WAVE_RATIO phrase, with a space added before its
    // figure.
    return significant(b.reflectionMagnitude * 100, 3, separator) + said(language, WORDS.reflected)
           + significant(b.transmittedPower * 100, 3, separator) + said(language, WORDS.enters)
           + said(language, STANDING_WAVE_RATIO) + " " + significant(b.standingWaveRatio, 3, separator)
           + said(language, WORDS.firstMinimum) + metres(b.firstMinimum, separator) + said(language, WORDS.inFront) + ".";
}

std::string analysisDescription(std::string_view picture, const model::TickData& tick, Language language,
                                std::string_view separator, const model::WithheldFigures& withheld) {
    // Dispatches by the analysis picture's control name; any other name gets an empty description.
    if (picture == "Picture4") return depthDescription(tick.quantities, language, separator, withheld);
    if (picture == "Picture5") return frequencyDescription(tick, language, separator, withheld);
    if (picture == "Picture6") return regimeDescription(tick.quantities, language, separator, withheld);
    if (picture == "Picture7") return boundaryDescription(tick, language, separator);
    return {};
}

std::vector<ReadoutRow> analysisRows(const model::WaveInputs& inputs, const model::WaveQuantities& q, Language language,
                                     std::string_view separator, const model::WithheldFigures& withheld) {
    const Phrase& name = REGIME_NAMES[static_cast<std::size_t>(model::regimeOf(q.lossTangent))];
    const model::Boundary b = model::boundaryOf(inputs, q);
    // Only the loss tangent and the effective index can be withheld; the boundary figures take the
    // default false.
    const auto general = [&](double value, bool withholding = false) {
        return withholding ? hidden(language) : model::formatGeneral(value, separator);
    };
    // Ten rows in fixed order of label, value and unit; the unit column holds ° only for the two
    // angles that model::degrees converts.
    return {
        {said(language, WORDS.lossTangent), general(q.lossTangent, withheld.lossTangent), ""},
        {said(language, WORDS.regime), said(language, name), ""},
        {said(language, WORDS.effectiveIndex), general(q.indexEffective, withheld.effectiveIndex), ""},
        {said(language, WORDS.reflectionMagnitude), general(b.reflectionMagnitude), ""},
        {said(language, WORDS.reflectionAngle), general(model::degrees(b.reflectionAngle)), "°"},
        {said(language, WORDS.transmissionMagnitude), general(b.transmissionMagnitude), ""},
        {said(language, WORDS.transmissionAngle), general(model::degrees(b.transmissionAngle)), "°"},
        {said(language, WORDS.standingWaveRatio), general(b.standingWaveRatio), ""},
        {said(language, WORDS.reflectedPower), general(b.reflectedPower), ""},
        {said(language, WORDS.transmittedPower), general(b.transmittedPower), ""},
    };
}

std::vector<ReadoutRow> csvRows(const model::Readouts& readouts, const model::WaveInputs& inputs,
                                const model::WaveQuantities& quantities, Language language,
                                std::string_view decimalSeparator, const Exercise& exercise) {
    // Main-window readouts come first, masked for the exercise, then the analysis rows with that
    // exercise's withheld figures, so both halves of the CSV follow the one exercise.
    std::vector<ReadoutRow> rows = readoutRows(maskedReadouts(readouts, exercise, language), language);
    for (ReadoutRow& row : analysisRows(inputs, quantities, language, decimalSeparator, withheldFigures(exercise)))
        rows.push_back(std::move(row));
    return rows;
}

std::string readoutsCsvOfWindow(const model::Readouts& shown, const model::TickCycle& cycle,
                                const model::Settings& settings, std::string_view setup, Language language,
                                std::string_view decimalSeparator, const Exercise& exercise) {
    // The last tick's inputs and quantities keep the CSV in step with what was drawn; before any
    // tick they are computed from the settings, so exporting works from the start. The readouts
    // passed in are used as shown, not recomputed.
    const auto& last = cycle.lastTick();
    const model::WaveInputs inputs = last ? last->inputs : model::scale(settings);
    const model::WaveQuantities quantities = last ? last->quantities : model::computeQuantities(inputs);
    return readoutsCsv(csvRows(shown, inputs, quantities, language, decimalSeparator, exercise), setup,
                       decimalSeparator);
}

}  // namespace form
