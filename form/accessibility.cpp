#include "form/accessibility.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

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
    std::string_view slider;
    std::string model::Readouts::*readout;
    std::string_view before;
    std::string_view after;
};

constexpr SliderValue SLIDER_VALUES[] = {
    {"Slider2", &model::Readouts::frequency, "", " per 10 alla 8 hertz"},
    {"Slider7", &model::Readouts::vectorCount, "", " vettori per lunghezza d'onda"},
    {"Slider5", &model::Readouts::eox, "", " volt al metro"},
    {"Slider6", &model::Readouts::eoy, "", " volt al metro"},
    {"Slider8", &model::Readouts::deltaDegrees, "", " gradi"},
    {"Slider1", &model::Readouts::conductivityExponent, "10 alla ", ""},
    {"Slider3", &model::Readouts::conductivityMantissa, "", ""},
    {"Slider9", &model::Readouts::epsR, "", ""},
    {"Slider10", &model::Readouts::muR, "", ""},
};

static_assert(std::all_of(model::SLIDERS.begin(), model::SLIDERS.end(), [](const model::SliderSpec& slider) {
                  return findRow(SLIDER_VALUES, slider.name, &SliderValue::slider)
                         != std::end(SLIDER_VALUES);
              }),
              "every slider says its value");

}  // namespace

AccessibleText accessibleTextOf(std::string_view control) {
    const auto* found = findRow(ACCESSIBLE_TEXTS, control, &AccessibleText::control);
    if (found == std::end(ACCESSIBLE_TEXTS)) return {control, "", ""};
    return *found;
}

// Each slider's value depends on its own position only, so the others may
// stand anywhere; the readout makes the same digits the box will show.
std::string sliderValueText(std::string_view slider, int position, std::string_view decimalSeparator) {
    const auto* value = findRow(SLIDER_VALUES, slider, &SliderValue::slider);
    const auto* range = findRow(model::SLIDERS, slider, &model::SliderSpec::name);
    if (value == std::end(SLIDER_VALUES) || range == model::SLIDERS.end())
        throw std::invalid_argument("no slider named " + std::string(slider));
    model::Settings settings = model::startingSettings();
    settings.*range->position = position;
    const model::WaveInputs inputs = model::scale(settings);
    const model::Readouts readouts =
        model::makeReadouts(inputs, model::computeQuantities(inputs), decimalSeparator);
    return std::string(value->before) + readouts.*value->readout + std::string(value->after);
}

std::string_view waveDescription(model::FieldMode mode) {
    return mode == model::FieldMode::ElectricAndMagnetic
               ? "Vista obliqua dell'onda che avanza lungo l'asse z: vettori rossi del campo elettrico "
                 "e blu del campo magnetico, sempre più corti con la profondità"
               : "Vista obliqua dell'onda che avanza lungo l'asse z: vettori rossi del campo elettrico, "
                 "sempre più corti con la profondità; campo magnetico nascosto";
}

std::string polarizationDescription(int eox, int eoy, int deltaDegrees) {
    const int delta = ((deltaDegrees % 360) + 360) % 360;
    if (eox == 0 && eoy == 0) return "Nessun campo elettrico: la figura è un punto al centro";
    if (eox == 0 || eoy == 0 || delta % 180 == 0) {
        // Along (Eox, Eoy) in phase, along (Eox, -Eoy) in opposition.
        const double y = delta == 180 ? -eoy : eoy;
        const double radians = eox == 0 ? (y < 0 ? -1 : 1) * (PI / 2) : exact::arcTangent(y / eox);
        const long elevation = std::lround(radians * (180 / PI));
        return "Polarizzazione lineare, elevazione " + model::formatInteger(elevation)
               + " gradi dall'asse x";
    }
    const std::string turn = delta < 180 ? "destrogira" : "levogira";
    if (eox == eoy && delta % 180 == 90) return "Polarizzazione circolare " + turn;
    return "Polarizzazione ellittica " + turn;
}

}  // namespace form
