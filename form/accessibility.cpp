// What a screen reader says of each control, picture and slider value.
#include "form/accessibility.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "form/exercise.h"
#include "form/layout.h"
#include "exact/exact_math.h"
#include "model/number_text.h"
#include "model/quantities.h"
#include "model/settings.h"

namespace form {

namespace {

// Only to round an angle to whole degrees for speech.
constexpr double PI = 3.14159265358979323846;

// Which readout shows a slider's value, and the words around it.
struct SliderValue {
    // Matched against model::SLIDERS and the ACCESSIBLE_TEXTS rows; the static_assert below stops
    // the build when a slider in model::SLIDERS has no row here.
    std::string_view slider;
    // Pointer to the model::Readouts member shown in the slider's box; sliderValueText reads it,
    // and the exercise overload matches it against READOUT_BOXES.
    std::string model::Readouts::*readout;
    // Joined straight onto the digits with no added space; either may be empty in both languages,
    // as for Slider3, Slider9 and Slider10.
    Phrase before;
    Phrase after;
};

// Each Phrase gives Italian first and English second; Slider1 shows an exponent, so its words come
// before the digits.
constexpr SliderValue SLIDER_VALUES[] = {
    {"Slider2", &model::Readouts::frequency, {}, {" per 10 alla 8 hertz", " times 10 to the 8 hertz"}},
    {"Slider7", &model::Readouts::vectorCount, {}, {" vettori per lunghezza d'onda", " vectors per wavelength"}},
    {"Slider5", &model::Readouts::eox, {}, {" volt al metro", " volts per metre"}},
    {"Slider6", &model::Readouts::eoy, {}, {" volt al metro", " volts per metre"}},
    {"Slider8", &model::Readouts::deltaDegrees, {}, {" gradi", " degrees"}},
    {"Slider1", &model::Readouts::conductivityExponent, {"10 alla ", "10 to the "}, {}},
    {"Slider3", &model::Readouts::conductivityMantissa, {}, {}},
    {"Slider9", &model::Readouts::epsR, {}, {}},
    {"Slider10", &model::Readouts::muR, {}, {}},
};

// Each before and after phrase must be given in every language or be empty in every one.
static_assert(allTranslatedOrAbsent(SLIDER_VALUES, &SliderValue::before)
                  && allTranslatedOrAbsent(SLIDER_VALUES, &SliderValue::after),
              "every slider says its value's unit in every language");

// What the pictures say.
struct PictureTexts {
    // waveDescription chooses between these two by field mode; polarizationDescription uses the
    // other seven.
    Phrase waveWithMagnetic;
    Phrase waveElectricOnly;
    Phrase noField;
    Phrase linearBefore;  // then the elevation in degrees
    Phrase linearAfter;
    Phrase circularRight;
    Phrase circularLeft;
    Phrase ellipticRight;
    Phrase ellipticLeft;
};

constexpr PictureTexts PICTURE_TEXTS{
    {"Vista obliqua dell'onda che avanza lungo l'asse z: vettori rossi del campo elettrico "
     "e blu del campo magnetico, sempre più corti con la profondità",
     "Oblique view of the wave advancing along the z axis: red vectors of the electric field "
     "and blue ones of the magnetic field, shorter and shorter with depth"},
    {"Vista obliqua dell'onda che avanza lungo l'asse z: vettori rossi del campo elettrico, "
     "sempre più corti con la profondità; campo magnetico nascosto",
     "Oblique view of the wave advancing along the z axis: red vectors of the electric field, "
     "shorter and shorter with depth; magnetic field hidden"},
    {"Nessun campo elettrico: la figura è un punto al centro", "No electric field: the figure is a point at the centre"},
    {"Polarizzazione lineare, elevazione ", "Linear polarization, elevation "},
    {" gradi dall'asse x", " degrees from the x axis"},
    {"Polarizzazione circolare destrogira", "Right-handed circular polarization"},
    {"Polarizzazione circolare levogira", "Left-handed circular polarization"},
    {"Polarizzazione ellittica destrogira", "Right-handed elliptical polarization"},
    {"Polarizzazione ellittica levogira", "Left-handed elliptical polarization"},
};

// Lists all nine members by hand, so a field added to PictureTexts needs its own term here to be
// checked.
static_assert(translated(PICTURE_TEXTS.waveWithMagnetic) && translated(PICTURE_TEXTS.waveElectricOnly)
                  && translated(PICTURE_TEXTS.noField) && translated(PICTURE_TEXTS.linearBefore)
                  && translated(PICTURE_TEXTS.linearAfter) && translated(PICTURE_TEXTS.circularRight)
                  && translated(PICTURE_TEXTS.circularLeft) && translated(PICTURE_TEXTS.ellipticRight)
                  && translated(PICTURE_TEXTS.ellipticLeft),
              "every picture description is given in every language");

// A slider added to model::SLIDERS without a row in SLIDER_VALUES stops the build here rather than
// reaching the throw in sliderValueText.
static_assert(std::all_of(model::SLIDERS.begin(), model::SLIDERS.end(), [](const model::SliderSpec& slider) {
                  return findRow(SLIDER_VALUES, slider.name, &SliderValue::slider)
                         != std::end(SLIDER_VALUES);
              }),
              "every slider says its value");

}  // namespace

SpokenText accessibleTextOf(std::string_view control, Language language) {
    const auto* found = findRow(ACCESSIBLE_TEXTS, control, &AccessibleText::control);
    // An unknown control gives itself back with empty name and description, not an error; that
    // view refers to the caller's string, which must outlive the result.
    if (found == std::end(ACCESSIBLE_TEXTS)) return {control, "", ""};
    return {found->control, in(language, found->name), in(language, found->description)};
}

// Each slider's value depends on its own position only, so the others may
// stand anywhere; the readout makes the same digits the box will show.
std::string sliderValueText(std::string_view slider, int position, std::string_view decimalSeparator,
                            Language language) {
    const auto* value = findRow(SLIDER_VALUES, slider, &SliderValue::slider);
    const auto* range = findRow(model::SLIDERS, slider, &model::SliderSpec::name);
    if (value == std::end(SLIDER_VALUES) || range == model::SLIDERS.end())
        throw std::invalid_argument("no slider named " + std::string(slider));
    model::Settings settings = model::startingSettings();
    // Only the field that range->position names moves off the starting settings; scale,
    // computeQuantities and makeReadouts then run as they do for the window, with the caller's
    // separator.
    settings.*range->position = position;
    const model::WaveInputs inputs = model::scale(settings);
    const model::Readouts readouts =
        model::makeReadouts(inputs, model::computeQuantities(inputs), decimalSeparator);
    return std::string(in(language, value->before)) + readouts.*value->readout
           + std::string(in(language, value->after));
}

std::string exerciseDescription(std::string_view control, const Exercise& exercise, Language language) {
    const SpokenText spoken = accessibleTextOf(control, language);
    // Falls back to the short name where the description is empty, as for Picture1 and Picture3;
    // an unknown control leaves both empty, and the exercise words then stand alone without a
    // leading separator.
    std::string description(spoken.description.empty() ? spoken.name : spoken.description);
    // Hidden is tried before Locked, so a control that is both reads its description, then the
    // hidden word, then the locked word, joined by semicolon and space.
    for (const auto& [applies, text] : {std::pair{isHidden(exercise, control), ExerciseText::Hidden},
                                        std::pair{lockedInExercise(exercise, control), ExerciseText::Locked}}) {
        if (!applies) continue;
        if (!description.empty()) description += "; ";
        description += exerciseText(text, language);
    }
    return description;
}

std::string sliderValueText(std::string_view slider, int position, std::string_view decimalSeparator,
                            const Exercise& exercise, Language language) {
    const auto* value = findRow(SLIDER_VALUES, slider, &SliderValue::slider);
    if (value != std::end(SLIDER_VALUES)) {
        const auto box = std::find_if(READOUT_BOXES.begin(), READOUT_BOXES.end(),
                                      [&](const ReadoutBox& each) { return each.text == value->readout; });
        // A hidden box silences the slider too, which then says only the hidden word; a slider
        // whose readout has no entry in READOUT_BOXES still speaks its value.
        if (box != READOUT_BOXES.end() && isHidden(exercise, box->box))
            return std::string(exerciseText(ExerciseText::Hidden, language));
    }
    return sliderValueText(slider, position, decimalSeparator, language);
}

std::string_view waveDescription(model::FieldMode mode, Language language) {
    return in(language, mode == model::FieldMode::ElectricAndMagnetic ? PICTURE_TEXTS.waveWithMagnetic
                                                                      : PICTURE_TEXTS.waveElectricOnly);
}

std::string polarizationDescription(int eox, int eoy, int deltaDegrees, Language language) {
    // Brings any degree count into 0..359, negatives included: -90 gives (-90 + 360) % 360 = 270
    // and 450 gives (90 + 360) % 360 = 90.
    const int delta = ((deltaDegrees % 360) + 360) % 360;
    if (eox == 0 && eoy == 0) return std::string(in(language, PICTURE_TEXTS.noField));
    // One amplitude zero, or delta 0 or 180, keeps the tip on a line; both amplitudes zero were
    // handled above.
    if (eox == 0 || eoy == 0 || delta % 180 == 0) {
        // Along (Eox, Eoy) in phase, along (Eox, -Eoy) in opposition.
        const double y = delta == 180 ? -eoy : eoy;
        // An eox of zero cannot divide, so the elevation is plus or minus 90 degrees by the sign
        // of y: eox 0, eoy -5, delta 0 gives -90.
        const double radians = eox == 0 ? (y < 0 ? -1 : 1) * (PI / 2) : exact::arcTangent(y / eox);
        const long elevation = std::lround(radians * (180 / PI));
        return std::string(in(language, PICTURE_TEXTS.linearBefore)) + model::formatInteger(elevation)
               + std::string(in(language, PICTURE_TEXTS.linearAfter));
    }
    // Past the linear cases delta is neither 0 nor 180, so below 180 is right-handed and above it
    // left-handed.
    const bool right = delta < 180;
    // Circular only when the signed amplitudes are equal and delta is 90 or 270: eox 4, eoy 4,
    // delta 270 is left-handed circular; eox 4, eoy 5, delta 90 is right-handed elliptic.
    if (eox == eoy && delta % 180 == 90)
        return std::string(in(language, right ? PICTURE_TEXTS.circularRight : PICTURE_TEXTS.circularLeft));
    return std::string(in(language, right ? PICTURE_TEXTS.ellipticRight : PICTURE_TEXTS.ellipticLeft));
}

}  // namespace form
