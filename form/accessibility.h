// The accessible names and descriptions of the window's controls.
#pragma once

#include <string>
#include <string_view>

#include "form/language.h"
#include "model/tick_cycle.h"

namespace form {

struct Exercise;

// What a screen reader says of a control: a short name, usually the caption
// beside it, and a description of the quantity with its unit in words.
struct AccessibleText {
    std::string_view control;
    Phrase name;
    Phrase description;  // empty in both languages where a function describes the control
};

// The same in one language.
struct SpokenText {
    std::string_view control;
    std::string_view name;
    std::string_view description;
};

inline constexpr AccessibleText ACCESSIBLE_TEXTS[] = {
    {"Slider2",
     {"Frequenza", "Frequency"},
     {"Frequenza dell'onda, per 10 alla 8 hertz", "Frequency of the wave, times 10 to the 8 hertz"}},
    {"Slider7",
     {"n° vett. ce-cm", "E-H vectors"},
     {"Vettori di campo disegnati per lunghezza d'onda", "Field vectors drawn per wavelength"}},
    {"Slider5",
     {"Eox", "Eox"},
     {"Ampiezza Eox della componente x del campo elettrico, in volt al metro", "Amplitude Eox of the x component of the electric field, in volts per metre"}},
    {"Slider6",
     {"Eoy", "Eoy"},
     {"Ampiezza Eoy della componente y del campo elettrico, in volt al metro", "Amplitude Eoy of the y component of the electric field, in volts per metre"}},
    {"Slider8",
     {"delta", "delta"},
     {"Sfasamento delta tra le componenti y e x del campo elettrico, in gradi", "Phase difference delta between the y and x components of the electric field, in degrees"}},
    {"Slider1",
     {"Conducibilità, esponente di 10", "Conductivity, power of 10"},
     {"Esponente della potenza di 10 della conducibilità", "Exponent of the power of 10 of the conductivity"}},
    {"Slider3",
     {"Conducibilità, mantissa", "Conductivity, mantissa"},
     {"Mantissa della conducibilità", "Mantissa of the conductivity"}},
    {"Slider9",
     {"Permeabilità elettrica relativa", "Relative permittivity"},
     {"Permittività relativa del mezzo, numero puro", "Relative permittivity of the medium, a pure number"}},
    {"Slider10",
     {"Permeabilità magnetica relativa", "Relative permeability"},
     {"Permeabilità magnetica relativa del mezzo, numero puro", "Relative magnetic permeability of the medium, a pure number"}},

    {"Text1",
     {"Frequenza", "Frequency"},
     {"Frequenza, per 10 alla 8 hertz", "Frequency, times 10 to the 8 hertz"}},
    {"Text2",
     {"c", "c"},
     {"Velocità della luce nel vuoto, per 10 alla 8 metri al secondo", "Speed of light in vacuum, times 10 to the 8 metres per second"}},
    {"Text7",
     {"n° vett. ce-cm", "E-H vectors"},
     {"Vettori di campo disegnati per lunghezza d'onda", "Field vectors drawn per wavelength"}},
    {"Text3",
     {"Lungh. d'onda", "Wavelength"},
     {"Lunghezza d'onda, in metri", "Wavelength, in metres"}},
    {"Text4",
     {"Pulsazione", "Angular frequency"},
     {"Pulsazione, per 10 alla 8 radianti al secondo", "Angular frequency, times 10 to the 8 radians per second"}},
    {"Text5",
     {"Periodo", "Period"},
     {"Periodo, per 10 alla meno 8 secondi", "Period, times 10 to the minus 8 seconds"}},
    {"Text9",
     {"Conducibilità, esponente di 10", "Conductivity, power of 10"},
     {"Esponente della potenza di 10 della conducibilità", "Exponent of the power of 10 of the conductivity"}},
    {"Text16",
     {"Conducibilità, mantissa", "Conductivity, mantissa"},
     {"Mantissa della conducibilità", "Mantissa of the conductivity"}},
    {"Text18",
     {"Conducibilità", "Conductivity"},
     {"Conducibilità del mezzo, in siemens al metro", "Conductivity of the medium, in siemens per metre"}},
    {"Text10",
     {"Permeabilità elettrica relativa", "Relative permittivity"},
     {"Permittività relativa del mezzo, numero puro", "Relative permittivity of the medium, a pure number"}},
    {"Text19",
     {"Prof. pen.", "Skin depth"},
     {"Profondità di penetrazione, in metri", "Skin depth, in metres"}},
    {"Text8",
     {"Indice di rifrazione", "Refractive index"},
     {"Indice di rifrazione, numero puro", "Refractive index, a pure number"}},
    {"Text11",
     {"Permeabilità magnetica relativa", "Relative permeability"},
     {"Permeabilità magnetica relativa del mezzo, numero puro", "Relative magnetic permeability of the medium, a pure number"}},
    {"Text12",
     {"Velocità di fase", "Phase velocity"},
     {"Velocità di fase, per 10 alla 8 metri al secondo", "Phase velocity, times 10 to the 8 metres per second"}},
    {"Text14",
     {"alfa", "alpha"},
     {"Coefficiente di attenuazione alfa, in metri alla meno 1", "Attenuation constant alpha, in metres to the minus 1"}},
    {"Text20",
     {"beta", "beta"},
     {"Costante di propagazione reale beta, in radianti al metro", "Phase constant beta, in radians per metre"}},
    {"Text13",
     {"gamma", "gamma"},
     {"Sfasamento gamma tra campo elettrico e campo magnetico, in radianti", "Phase shift gamma between electric and magnetic field, in radians"}},
    {"Text25",
     {"delta", "delta"},
     {"Sfasamento delta tra le componenti y e x del campo elettrico, in gradi", "Phase difference delta between the y and x components of the electric field, in degrees"}},
    {"Text21",
     {"Eox", "Eox"},
     {"Ampiezza Eox del campo elettrico, in volt al metro", "Amplitude Eox of the electric field, in volts per metre"}},
    {"Text22",
     {"Eoy", "Eoy"},
     {"Ampiezza Eoy del campo elettrico, in volt al metro", "Amplitude Eoy of the electric field, in volts per metre"}},
    {"Text23",
     {"Hox", "Hox"},
     {"Ampiezza Hox del campo magnetico, in ampere al metro", "Amplitude Hox of the magnetic field, in amperes per metre"}},
    {"Text24",
     {"Hoy", "Hoy"},
     {"Ampiezza Hoy del campo magnetico, in ampere al metro", "Amplitude Hoy of the magnetic field, in amperes per metre"}},
    {"Text15",
     {"C.E.", "E"},
     {"Legenda: in rosso il campo elettrico", "Legend: the electric field in red"}},
    {"Text17",
     {"C.M.", "H"},
     {"Legenda: in azzurro il campo magnetico", "Legend: the magnetic field in light blue"}},

    {"Picture1",
     {"Onda piana nel mezzo", "Plane wave in the medium"},
     {"", ""}},  // described by waveDescription
    {"Picture2",
     {"t", "t"},
     {"Tempo trascorso, per 10 alla meno 8 secondi", "Elapsed time, times 10 to the minus 8 seconds"}},
    {"Picture3",
     {"Figura di polarizzazione", "Polarization figure"},
     {"", ""}},  // described by polarizationDescription
};

static_assert(allTranslated(ACCESSIBLE_TEXTS, &AccessibleText::name)
                  && allTranslatedOrAbsent(ACCESSIBLE_TEXTS, &AccessibleText::description),
              "every accessible name and description is given in every language");

// Captions tied to the control they name, so that the control is read by them.
struct Caption {
    std::string_view label;
    std::string_view control;
};

inline constexpr Caption CAPTIONS[] = {
    {"Label1", "Text1"},   {"Label17", "Picture2"}, {"Label2", "Text2"},   {"Label11", "Text7"},
    {"Label3", "Text3"},   {"Label4", "Text4"},     {"Label5", "Text5"},   {"Label19", "Text9"},
    {"Label20", "Text10"}, {"Label29", "Text19"},   {"Label22", "Text8"}, {"Label21", "Text11"},
    {"Label24", "Text12"}, {"Label27", "Text14"},   {"Label31", "Text20"}, {"Label26", "Text13"},
    {"Label9", "Slider5"}, {"Label10", "Slider6"},  {"Label52", "Text25"}, {"Label39", "Text21"},
    {"Label40", "Text22"}, {"Label37", "Text23"},   {"Label38", "Text24"},
};

// The accessible texts of a control in the language; empty texts when it has none.
SpokenText accessibleTextOf(std::string_view control, Language language = Language::Italian);

// A slider's position said as the physical value its readout box shows, with
// the unit in words: "3 per 10 alla 8 hertz" for the frequency at 30. The
// digits are the box's whatever the language.
std::string sliderValueText(std::string_view slider, int position, std::string_view decimalSeparator,
                            Language language = Language::Italian);

// The description of a control under an exercise: a hidden box's keeps its
// quantity and unit and adds "nascosto", a locked control's adds "bloccato".
std::string exerciseDescription(std::string_view control, const Exercise& exercise,
                                Language language = Language::Italian);

// The same as sliderValueText, but "nascosto" where the box that shows the
// slider's value is hidden: the slider would say it.
std::string sliderValueText(std::string_view slider, int position, std::string_view decimalSeparator,
                            const Exercise& exercise, Language language = Language::Italian);

// What the wave picture shows in each field mode.
std::string_view waveDescription(model::FieldMode mode, Language language = Language::Italian);

// The shape the tip of E traces: a point, a line and its elevation from the
// x axis, or a circle or an ellipse turning right (destrogira, 0 < delta < 180,
// as "POL.CIR. destrogira" sets it) or left (levogira, 180 < delta < 360).
std::string polarizationDescription(int eox, int eoy, int deltaDegrees, Language language = Language::Italian);

}  // namespace form
