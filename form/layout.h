// The window as data: every control with its place, size, text and colour, the Tab order, the readout boxes.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "form/language.h"
#include "model/surface.h"
#include "model/tick_cycle.h"

namespace form {

enum class ControlKind { Button, Slider, TextBox, Surface, Label };

enum class Background {
    Default,     // the control's own system colour, white in the classic scheme
    ScrollBar,   // the classic scroll-bar grey
    ButtonFace,  // the window's button face, the classic grey
    LightGrey,   // 192, 192, 192
    Red,         // 255, 0, 0
    LightBlue,   // 128, 128, 255
};

// One control of the main window. Positions and sizes are in twips, measured
// from the inner top-left corner of the container: the window when container
// is empty, otherwise the named drawing surface.
struct ControlSpec {
    ControlKind kind;
    std::string_view name;
    Phrase text;  // caption, or a text box's design-time text; empty in every language or in none
    int left, top, width, height;
    std::string_view container;
    Background background;
};

// 1440 twips make an inch, 96 pixels make an inch on a classic screen.
inline constexpr int TWIPS_PER_PIXEL = 15;

// Both front ends draw a sunken border of this many pixels inside a drawing
// surface's box; the pictures draw inside it.
inline constexpr int PICTURE_BORDER = 2;

// The inside of a drawing surface along one side, twips.
constexpr int insideOf(int twips) { return twips - 2 * PICTURE_BORDER * TWIPS_PER_PIXEL; }

// The window itself: its caption and client area; resizing it moves nothing.
inline constexpr std::string_view WINDOW_CAPTION = "Ondivex_1.10_ARVEDO_TRUSSEL";
inline constexpr int WINDOW_WIDTH = 11880;   // twips
inline constexpr int WINDOW_HEIGHT = 8595;   // twips

// The classic window and button face; the whole layout was drawn on it, and
// the white captions on the drawing surfaces need it behind them.
inline constexpr model::Rgb CLASSIC_GREY{192, 192, 192};
inline constexpr model::Rgb WHITE{255, 255, 255};
inline constexpr model::Rgb BLACK{0, 0, 0};

constexpr model::Rgb colourOf(Background background) {
    switch (background) {
    case Background::Default: return WHITE;
    case Background::ScrollBar:
    case Background::ButtonFace:
    case Background::LightGrey: return CLASSIC_GREY;
    case Background::Red: return {255, 0, 0};
    case Background::LightBlue: return {128, 128, 255};
    }
    return WHITE;
}

// Captions on the window are in the button-text colour, those lying on a
// drawing surface in white.
constexpr model::Rgb captionColour(const ControlSpec& label) {
    return label.container.empty() ? BLACK : WHITE;
}

using K = ControlKind;
using B = Background;

// Containers come before the controls they hold.
inline constexpr ControlSpec FORM1_CONTROLS[] = {
    {K::Button, "Command3", {"Start", "Start"}, 120, 360, 735, 375, "", B::Default},
    {K::Button, "Command1", {"CE-CM", "E-H"}, 1080, 360, 735, 375, "", B::Default},
    {K::Button, "Command8", {"Info...", "Info..."}, 2160, 360, 735, 375, "", B::Default},
    {K::Button, "Command2", {"End", "End"}, 120, 960, 735, 375, "", B::Default},
    {K::Button, "Command4", {"CE", "E"}, 1080, 960, 735, 375, "", B::Default},
    {K::Button, "Command10", {"Dielettrico Perf.", "Perfect dielectric"}, 2400, 8040, 1335, 255, "", B::Default},
    {K::Button, "Command9", {"Conduttore", "Conductor"}, 3960, 8040, 1335, 255, "", B::Default},
    {K::Button, "Command5", {"POL. CIR. levogira", "CIRC. POL. left-handed"}, 9480, 2880, 1815, 255, "", B::Default},
    {K::Button, "Command6", {"POL.CIR. destrogira", "CIRC. POL. right-handed"}, 9480, 3240, 1815, 255, "", B::Default},
    {K::Button, "Command7", {"POL.LIN. elev.gener.", "LIN. POL. any elev."}, 9480, 3600, 1815, 255, "", B::Default},
    {K::Button, "Command11", {"POL. LIN. elev. nulla", "LIN. POL. zero elev."}, 9480, 3960, 1815, 255, "", B::Default},

    {K::Slider, "Slider2", {"", ""}, 480, 2040, 1335, 255, "", B::Default},
    {K::Slider, "Slider7", {"", ""}, 360, 3840, 1215, 255, "", B::Default},
    {K::Slider, "Slider1", {"", ""}, 960, 6120, 1455, 255, "", B::Default},
    {K::Slider, "Slider3", {"", ""}, 2400, 6120, 1455, 255, "", B::Default},
    {K::Slider, "Slider9", {"", ""}, 120, 6960, 1335, 255, "", B::Default},
    {K::Slider, "Slider10", {"", ""}, 120, 7920, 1335, 255, "", B::Default},
    {K::Slider, "Slider5", {"", ""}, 10200, 480, 1455, 255, "", B::Default},
    {K::Slider, "Slider6", {"", ""}, 10200, 840, 1455, 255, "", B::Default},
    {K::Slider, "Slider8", {"", ""}, 10080, 1920, 1455, 255, "", B::Default},

    {K::TextBox, "Text1", {"Text1", "Text1"}, 1560, 1680, 615, 285, "", B::Default},
    {K::TextBox, "Text2", {"Text2", "Text2"}, 1560, 3000, 615, 285, "", B::ScrollBar},
    {K::TextBox, "Text7", {"Text7", "Text7"}, 1560, 3480, 615, 285, "", B::Default},
    {K::TextBox, "Text3", {"Text3", "Text3"}, 1200, 4320, 975, 285, "", B::Default},
    {K::TextBox, "Text4", {"Text4", "Text4"}, 1200, 4680, 975, 285, "", B::Default},
    {K::TextBox, "Text5", {"Text5", "Text5"}, 1200, 5040, 975, 285, "", B::Default},
    {K::TextBox, "Text9", {"Text9", "Text9"}, 1560, 5760, 615, 285, "", B::Default},
    {K::TextBox, "Text16", {"Text16", "Text16"}, 2400, 5760, 615, 285, "", B::Default},
    {K::TextBox, "Text18", {"Text18", "Text18"}, 3360, 5760, 1935, 285, "", B::Default},
    {K::TextBox, "Text10", {"Text10", "Text10"}, 1560, 6600, 615, 285, "", B::Default},
    {K::TextBox, "Text19", {"Text19", "Text19"}, 3360, 6600, 1935, 285, "", B::Default},
    {K::TextBox, "Text8", {"Text8", "Text8"}, 4680, 7080, 615, 285, "", B::Default},
    {K::TextBox, "Text11", {"Text11", "Text11"}, 1560, 7560, 615, 285, "", B::Default},
    {K::TextBox, "Text12", {"Text12", "Text12"}, 4680, 7560, 615, 285, "", B::Default},
    {K::TextBox, "Text15", {"C.E.", "E"}, 3600, 5280, 495, 285, "", B::Red},
    {K::TextBox, "Text17", {"C.M.", "H"}, 4320, 5280, 495, 285, "", B::LightBlue},
    {K::TextBox, "Text14", {"Text14", "Text14"}, 6960, 5760, 1935, 285, "", B::Default},
    {K::TextBox, "Text20", {"Text20", "Text20"}, 6960, 6600, 1935, 285, "", B::Default},
    {K::TextBox, "Text13", {"Text13", "Text13"}, 6960, 7560, 1935, 285, "", B::Default},
    {K::TextBox, "Text25", {"0", "0"}, 10200, 1440, 615, 285, "", B::Default},
    {K::TextBox, "Text21", {"Text21", "Text21"}, 9960, 4440, 735, 285, "", B::Default},
    {K::TextBox, "Text22", {"Text22", "Text22"}, 9960, 4800, 735, 285, "", B::Default},
    {K::TextBox, "Text23", {"Text23", "Text23"}, 9960, 5160, 1815, 285, "", B::Default},
    {K::TextBox, "Text24", {"Text24", "Text24"}, 9960, 5520, 1815, 285, "", B::Default},

    {K::Surface, "Picture1", {"", ""}, 3480, 120, 5775, 5055, "", B::LightGrey},
    {K::Surface, "Picture2", {"", ""}, 1560, 2520, 615, 255, "", B::ButtonFace},
    {K::Surface, "Picture3", {"", ""}, 9600, 6240, 2055, 2055, "", B::ButtonFace},

    {K::Label, "Label6", {"x", "x"}, 2640, 480, 495, 255, "Picture1", B::ButtonFace},
    {K::Label, "Label45", {"y", "y"}, 4320, 2280, 615, 255, "Picture1", B::ButtonFace},
    {K::Label, "Label12", {"z", "z"}, 720, 4440, 495, 255, "Picture1", B::ButtonFace},
    {K::Label, "Label49", {"] => 1 V/m         __ => 5 *10 ^ -3 A/m    ", "] => 1 V/m         __ => 5 *10 ^ -3 A/m    "}, 2880, 4560, 2775, 375, "Picture1", B::ButtonFace},
    {K::Label, "Label50", {"x", "x"}, 1080, 0, 255, 255, "Picture3", B::ButtonFace},
    {K::Label, "Label42", {"y", "y"}, 1800, 720, 255, 255, "Picture3", B::ButtonFace},

    {K::Label, "Label1", {"Frequenza ", "Frequency "}, 120, 1680, 975, 255, "", B::ButtonFace},
    {K::Label, "Label13", {"*10^8 Hz", "*10^8 Hz"}, 2280, 1680, 855, 255, "", B::ButtonFace},
    {K::Label, "Label17", {"t ", "t "}, 960, 2520, 375, 255, "", B::ButtonFace},
    {K::Label, "Label18", {"*10^ - 8 sec", "*10^ - 8 sec"}, 2280, 2520, 1095, 255, "", B::ButtonFace},
    {K::Label, "Label2", {"c ", "c "}, 960, 3000, 375, 255, "", B::ButtonFace},
    {K::Label, "Label14", {"*10^8 m/s", "*10^8 m/s"}, 2280, 3000, 975, 255, "", B::ButtonFace},
    {K::Label, "Label11", {"n° vett. ce-cm", "E-H vectors"}, 240, 3480, 1095, 255, "", B::ButtonFace},
    {K::Label, "Label3", {"Lungh. d'onda", "Wavelength"}, 120, 4320, 1095, 255, "", B::ButtonFace},
    {K::Label, "Label7", {"m", "m"}, 2760, 4320, 375, 255, "", B::ButtonFace},
    {K::Label, "Label4", {"Pulsazione", "Ang. freq."}, 120, 4680, 855, 255, "", B::ButtonFace},
    {K::Label, "Label15", {"*10^8 rad/sec", "*10^8 rad/sec"}, 2280, 4680, 1215, 255, "", B::ButtonFace},
    {K::Label, "Label5", {"Periodo", "Period"}, 120, 5040, 735, 255, "", B::ButtonFace},
    {K::Label, "Label16", {"*10^ - 8 sec", "*10^ - 8 sec"}, 2280, 5040, 1095, 255, "", B::ButtonFace},
    {K::Label, "Label19", {"Conducibilità  10 ^", "Conductivity  10 ^"}, 120, 5760, 1335, 255, "", B::ButtonFace},
    {K::Label, "Label28", {"*", "*"}, 2280, 5760, 135, 255, "", B::ButtonFace},
    {K::Label, "Label34", {"=", "="}, 3120, 5760, 255, 255, "", B::ButtonFace},
    {K::Label, "Label23", {"S/m", "S/m"}, 5400, 5760, 495, 255, "", B::ButtonFace},
    {K::Label, "Label20", {"Permeabilità elettrica relativa", "Relative permittivity"}, 120, 6480, 1335, 495, "", B::ButtonFace},
    {K::Label, "Label29", {"Prof. pen.", "Skin depth"}, 2520, 6600, 735, 255, "", B::ButtonFace},
    {K::Label, "Label35", {"m", "m"}, 5520, 6600, 375, 255, "", B::ButtonFace},
    {K::Label, "Label22", {"Indice di rifrazione", "Refractive index"}, 3120, 7080, 1335, 255, "", B::ButtonFace},
    {K::Label, "Label21", {"Permeabilità magnetica relativa", "Relative permeability"}, 120, 7440, 1335, 495, "", B::ButtonFace},
    {K::Label, "Label24", {"Velocità di fase", "Phase velocity"}, 3360, 7560, 1215, 255, "", B::ButtonFace},
    {K::Label, "Label25", {"* 10^8 m/s", "* 10^8 m/s"}, 5400, 7560, 855, 255, "", B::ButtonFace},

    {K::Label, "Label41", {" C.E : C.M. = 1: 200", " E : H = 1: 200"}, 5160, 5280, 1695, 255, "", B::ButtonFace},
    {K::Label, "Label27", {"alfa", "alpha"}, 6360, 5760, 375, 255, "", B::ButtonFace},
    {K::Label, "Label30", {"m^ -1", "m^ -1"}, 9000, 5760, 495, 255, "", B::ButtonFace},
    {K::Label, "Label46", {"Coefficiente di attenuazione", "Attenuation constant"}, 6840, 6120, 2295, 255, "", B::ButtonFace},
    {K::Label, "Label31", {"beta", "beta"}, 6360, 6600, 495, 255, "", B::ButtonFace},
    {K::Label, "Label32", {"rad/m", "rad/m"}, 9000, 6600, 495, 255, "", B::ButtonFace},
    {K::Label, "Label47", {"Costante di propagazione reale", "Phase constant"}, 6840, 6960, 2415, 255, "", B::ButtonFace},
    {K::Label, "Label26", {"gamma", "gamma"}, 6360, 7560, 735, 255, "", B::ButtonFace},
    {K::Label, "Label33", {"rad", "rad"}, 9000, 7560, 495, 255, "", B::ButtonFace},
    {K::Label, "Label48", {"Sfasamento tra C.E. e C.M.", "Phase shift between E and H"}, 6840, 7920, 2175, 255, "", B::ButtonFace},
    {K::Label, "Label36", {"POLARIZZAZIONE:", "POLARIZATION:"}, 9480, 120, 1575, 255, "", B::ButtonFace},
    {K::Label, "Label9", {"Eox", "Eox"}, 9600, 480, 495, 255, "", B::ButtonFace},
    {K::Label, "Label10", {"Eoy", "Eoy"}, 9600, 840, 495, 255, "", B::ButtonFace},
    {K::Label, "Label52", {"delta", "delta"}, 9600, 1440, 615, 255, "", B::ButtonFace},
    {K::Label, "Label51", {"gradi", "degrees"}, 11160, 1440, 615, 255, "", B::ButtonFace},
    {K::Label, "Label39", {"Eox", "Eox"}, 9480, 4440, 375, 255, "", B::ButtonFace},
    {K::Label, "Label43", {"V/m", "V/m"}, 10920, 4680, 615, 255, "", B::ButtonFace},
    {K::Label, "Label40", {"Eoy", "Eoy"}, 9480, 4800, 375, 255, "", B::ButtonFace},
    {K::Label, "Label37", {"Hox", "Hox"}, 9480, 5160, 495, 255, "", B::ButtonFace},
    {K::Label, "Label38", {"Hoy", "Hoy"}, 9480, 5520, 375, 255, "", B::ButtonFace},
    {K::Label, "Label44", {"A/m", "A/m"}, 11160, 5880, 615, 255, "", B::ButtonFace},
};

// Labels whose captions take two lines; every other caption fits on one.
inline constexpr std::array<std::string_view, 2> TWO_LINE_LABELS{"Label20", "Label21"};

// The order in which the Tab key visits the controls that take the focus.
inline constexpr std::array<std::string_view, 47> FORM1_TAB_ORDER{
    "Picture1", "Command2", "Text1",   "Text2",   "Text3",    "Text4",    "Command8", "Text5",
    "Slider1",  "Slider2",  "Command3", "Picture2", "Slider5", "Slider6", "Command1", "Command4",
    "Slider3",  "Slider7",  "Text7",   "Slider9", "Slider10", "Text8",    "Text9",    "Text10",
    "Text11",   "Text12",   "Text13",  "Text14",  "Text16",   "Text18",   "Text19",   "Text20",
    "Command5", "Command6", "Command7", "Command9", "Command10", "Command11", "Text21", "Text22",
    "Text23",   "Text24",   "Text15",  "Text17",  "Picture3", "Slider8",  "Text25",
};

// The caption, button text or design-time text of the named control in the
// language; empty for a control that has none.
constexpr std::string_view textOf(Language language, std::string_view control) {
    for (const ControlSpec& entry : FORM1_CONTROLS)
        if (entry.name == control) return in(language, entry.text);
    return {};
}

// Which text box shows which readout of a tick.
struct ReadoutBox {
    std::string model::Readouts::*text;
    std::string_view box;
};

inline constexpr std::array<ReadoutBox, 22> READOUT_BOXES{{
    {&model::Readouts::lightSpeed, "Text2"},
    {&model::Readouts::frequency, "Text1"},
    {&model::Readouts::vectorCount, "Text7"},
    {&model::Readouts::deltaDegrees, "Text25"},
    {&model::Readouts::omega, "Text4"},
    {&model::Readouts::period, "Text5"},
    {&model::Readouts::conductivityExponent, "Text9"},
    {&model::Readouts::conductivityMantissa, "Text16"},
    {&model::Readouts::conductivity, "Text18"},
    {&model::Readouts::epsR, "Text10"},
    {&model::Readouts::muR, "Text11"},
    {&model::Readouts::indexLossless, "Text8"},
    {&model::Readouts::phaseVelocity, "Text12"},
    {&model::Readouts::wavelength, "Text3"},
    {&model::Readouts::beta, "Text20"},
    {&model::Readouts::alpha, "Text14"},
    {&model::Readouts::impedanceAngle, "Text13"},
    {&model::Readouts::skinDepth, "Text19"},
    {&model::Readouts::eox, "Text21"},
    {&model::Readouts::eoy, "Text22"},
    {&model::Readouts::hox, "Text23"},
    {&model::Readouts::hoy, "Text24"},
}};

// The row of a table whose member equals the name, or the table's end: what
// std::ranges::find with a projection does, which the WebAssembly build's
// standard library (libc++ 13) lacks.
template <typename Table, typename Member>
constexpr auto findRow(const Table& table, std::string_view name, Member member) {
    return std::find_if(std::begin(table), std::end(table), [&](const auto& row) { return row.*member == name; });
}

}  // namespace form
