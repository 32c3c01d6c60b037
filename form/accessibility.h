#pragma once

#include <string>
#include <string_view>

#include "model/tick_cycle.h"

namespace form {

// What a screen reader says of a control: a short name, usually the caption
// beside it, and a description of the quantity with its unit in words.
struct AccessibleText {
    std::string_view control;
    std::string_view name;
    std::string_view description;
};

inline constexpr AccessibleText ACCESSIBLE_TEXTS[] = {
    {"Slider2", "Frequenza", "Frequenza dell'onda, per 10 alla 8 hertz"},
    {"Slider7", "n° vett. ce-cm", "Vettori di campo disegnati per lunghezza d'onda"},
    {"Slider5", "Eox", "Ampiezza Eox della componente x del campo elettrico, in volt al metro"},
    {"Slider6", "Eoy", "Ampiezza Eoy della componente y del campo elettrico, in volt al metro"},
    {"Slider8", "delta", "Sfasamento delta tra le componenti y e x del campo elettrico, in gradi"},
    {"Slider1", "Conducibilità, esponente di 10", "Esponente della potenza di 10 della conducibilità"},
    {"Slider3", "Conducibilità, mantissa", "Mantissa della conducibilità"},
    {"Slider9", "Permeabilità elettrica relativa", "Permittività relativa del mezzo, numero puro"},
    {"Slider10", "Permeabilità magnetica relativa", "Permeabilità magnetica relativa del mezzo, numero puro"},

    {"Text1", "Frequenza", "Frequenza, per 10 alla 8 hertz"},
    {"Text2", "c", "Velocità della luce nel vuoto, per 10 alla 8 metri al secondo"},
    {"Text7", "n° vett. ce-cm", "Vettori di campo disegnati per lunghezza d'onda"},
    {"Text3", "Lungh. d'onda", "Lunghezza d'onda, in metri"},
    {"Text4", "Pulsazione", "Pulsazione, per 10 alla 8 radianti al secondo"},
    {"Text5", "Periodo", "Periodo, per 10 alla meno 8 secondi"},
    {"Text9", "Conducibilità, esponente di 10", "Esponente della potenza di 10 della conducibilità"},
    {"Text16", "Conducibilità, mantissa", "Mantissa della conducibilità"},
    {"Text18", "Conducibilità", "Conducibilità del mezzo, in siemens al metro"},
    {"Text10", "Permeabilità elettrica relativa", "Permittività relativa del mezzo, numero puro"},
    {"Text19", "Prof. pen.", "Profondità di penetrazione, in metri"},
    {"Text8", "Indice di rifrazione", "Indice di rifrazione, numero puro"},
    {"Text11", "Permeabilità magnetica relativa", "Permeabilità magnetica relativa del mezzo, numero puro"},
    {"Text12", "Velocità di fase", "Velocità di fase, per 10 alla 8 metri al secondo"},
    {"Text14", "alfa", "Coefficiente di attenuazione alfa, in metri alla meno 1"},
    {"Text20", "beta", "Costante di propagazione reale beta, in radianti al metro"},
    {"Text13", "gamma", "Sfasamento gamma tra campo elettrico e campo magnetico, in radianti"},
    {"Text25", "delta", "Sfasamento delta tra le componenti y e x del campo elettrico, in gradi"},
    {"Text21", "Eox", "Ampiezza Eox del campo elettrico, in volt al metro"},
    {"Text22", "Eoy", "Ampiezza Eoy del campo elettrico, in volt al metro"},
    {"Text23", "Hox", "Ampiezza Hox del campo magnetico, in ampere al metro"},
    {"Text24", "Hoy", "Ampiezza Hoy del campo magnetico, in ampere al metro"},
    {"Text15", "C.E.", "Legenda: in rosso il campo elettrico"},
    {"Text17", "C.M.", "Legenda: in azzurro il campo magnetico"},

    {"Picture1", "Onda piana nel mezzo", ""},  // described by waveDescription
    {"Picture2", "t", "Tempo trascorso, per 10 alla meno 8 secondi"},
    {"Picture3", "Figura di polarizzazione", ""},  // described by polarizationDescription
};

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

// The accessible texts of a control; empty texts when it has none.
AccessibleText accessibleTextOf(std::string_view control);

// A slider's position said as the physical value its readout box shows, with
// the unit in words: "3 per 10 alla 8 hertz" for the frequency at 30.
std::string sliderValueText(std::string_view slider, int position, std::string_view decimalSeparator);

// What the wave picture shows in each field mode.
std::string_view waveDescription(model::FieldMode mode);

// The shape the tip of E traces: a point, a line and its elevation from the
// x axis, or a circle or an ellipse turning right (destrogira, 0 < delta < 180,
// as "POL.CIR. destrogira" sets it) or left (levogira, 180 < delta < 360).
std::string polarizationDescription(int eox, int eoy, int deltaDegrees);

}  // namespace form
