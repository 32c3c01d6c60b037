// Every control has its accessible texts, and slider values are said with units.
#include "form/accessibility.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "form/layout.h"

namespace {

// Both columns use the default language, Italian. The italian column is the text with "," as the
// decimal separator, and the english column is the same words with ".".
struct ValueCase {
    const char* slider;
    int position;
    const char* italian;
    const char* english;
};

TEST(SliderValueText, SaysThePhysicalValueWithItsUnitAsTheBoxShowsIt) {
    // The cases trace the scaling rules. Slider2 at 0 reads as 1, and Slider7 at 0 reads as 12
    // vectors. Slider1 at 15 gives exponent 15 - 16 = -1. Slider3 at 1 gives 0.1. Slider9 at 0
    // reads as 1. Slider10 at 0 gives 1 + (0 - 5) / 10 = 0.5.
    const ValueCase cases[] = {
        {"Slider2", 30, "3 per 10 alla 8 hertz", "3 per 10 alla 8 hertz"},
        {"Slider2", 55, "5,5 per 10 alla 8 hertz", "5.5 per 10 alla 8 hertz"},
        {"Slider2", 0, "1 per 10 alla 8 hertz", "1 per 10 alla 8 hertz"},
        {"Slider7", 0, "12 vettori per lunghezza d'onda", "12 vettori per lunghezza d'onda"},
        {"Slider7", 10, "120 vettori per lunghezza d'onda", "120 vettori per lunghezza d'onda"},
        {"Slider5", 7, "7 volt al metro", "7 volt al metro"},
        {"Slider6", 0, "0 volt al metro", "0 volt al metro"},
        {"Slider8", 270, "270 gradi", "270 gradi"},
        {"Slider1", 15, "10 alla -1", "10 alla -1"},
        {"Slider1", 32, "10 alla 16", "10 alla 16"},
        {"Slider3", 1, "0,1", "0.1"},
        {"Slider9", 0, "1", "1"},
        {"Slider10", 0, "0,5", "0.5"},
        {"Slider10", 10, "1,5", "1.5"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " at " + std::to_string(c.position));
        // The same slider and position are checked with both separators. Only the decimal mark may
        // change, so integer values read the same in both columns.
        EXPECT_EQ(form::sliderValueText(c.slider, c.position, ","), c.italian);
        EXPECT_EQ(form::sliderValueText(c.slider, c.position, "."), c.english);
    }
}

TEST(SliderValueText, RefusesANameThatIsNoSlider) {
    // Text1 is not in the slider table, so it must throw rather than give an empty text.
    EXPECT_THROW(form::sliderValueText("Text1", 3, ","), std::invalid_argument);
}

struct ShapeCase {
    int eox, eoy, delta;
    const char* description;
};

TEST(PolarizationDescription, NamesTheShapeItsElevationAndItsTurn) {
    // A zero amplitude on one axis gives linear polarization whatever delta is. At delta 0 or 360
    // the elevation is positive, atan(4 / 2) ≈ 63.4 rounding to 63. At delta 180 it is negative,
    // giving -45 for equal amplitudes. Equal amplitudes at 90 or 270 give a circle. Any other mix
    // gives an ellipse. The cases at 45, 90 and 179 are right-handed, and those at 270 and 300
    // left-handed.
    const ShapeCase cases[] = {
        {0, 0, 90, "Nessun campo elettrico: la figura è un punto al centro"},
        {5, 0, 0, "Polarizzazione lineare, elevazione 0 gradi dall'asse x"},
        {5, 0, 90, "Polarizzazione lineare, elevazione 0 gradi dall'asse x"},
        {0, 5, 130, "Polarizzazione lineare, elevazione 90 gradi dall'asse x"},
        {2, 4, 0, "Polarizzazione lineare, elevazione 63 gradi dall'asse x"},
        {5, 5, 360, "Polarizzazione lineare, elevazione 45 gradi dall'asse x"},
        {5, 5, 180, "Polarizzazione lineare, elevazione -45 gradi dall'asse x"},
        {5, 5, 90, "Polarizzazione circolare destrogira"},
        {5, 5, 270, "Polarizzazione circolare levogira"},
        {5, 3, 90, "Polarizzazione ellittica destrogira"},
        {5, 5, 45, "Polarizzazione ellittica destrogira"},
        {5, 5, 300, "Polarizzazione ellittica levogira"},
        {1, 10, 179, "Polarizzazione ellittica destrogira"},
    };
    for (const ShapeCase& c : cases) {
        // The trace names the amplitudes and delta, so a failure shows which shape case broke.
        SCOPED_TRACE(std::to_string(c.eox) + " " + std::to_string(c.eoy) + " " + std::to_string(c.delta));
        EXPECT_EQ(form::polarizationDescription(c.eox, c.eoy, c.delta), c.description);
    }
}

TEST(AccessibleTexts, EveryReadoutBoxSaysItsUnitOrThatItHasNone) {
    for (const form::ReadoutBox& readout : form::READOUT_BOXES) {
        const std::string description(form::accessibleTextOf(readout.box).description);
        // A description passes if it names a unit, says the value is a pure number, counts per
        // wavelength, or starts with "Esponente" or "Mantissa".
        const bool saysUnit = description.find(", in ") != std::string::npos
                              || description.find(", per 10 alla ") != std::string::npos
                              || description.find("numero puro") != std::string::npos
                              || description.find("per lunghezza d'onda") != std::string::npos
                              || description.find("Esponente") == 0 || description.find("Mantissa") == 0;
        EXPECT_TRUE(saysUnit) << readout.box << ": " << description;
    }
    EXPECT_EQ(form::accessibleTextOf("Text3").description, "Lunghezza d'onda, in metri");
    // Label3 has no accessible name at all: an empty name, not a missing entry that would throw.
    EXPECT_TRUE(form::accessibleTextOf("Label3").name.empty());
}

}  // namespace

namespace {

// Here the two columns really are languages, unlike in ValueCase.
struct SpokenCase {
    const char* what;
    std::string italian;
    std::string english;
};

// The words change with the language, the digits and the separator do not.
TEST(SpokenInEachLanguage, WordsFollowTheLanguageAndDigitsTheSeparator) {
    using form::Language;
    // Each case passes the same separator to both languages. The "mantissa" row therefore reads
    // "0,1" in English too, because the digits follow the separator and not the language.
    const SpokenCase cases[] = {
        {"frequency", form::sliderValueText("Slider2", 55, ",", Language::Italian),
         form::sliderValueText("Slider2", 55, ",", Language::English)},
        {"exponent", form::sliderValueText("Slider1", 15, ".", Language::Italian),
         form::sliderValueText("Slider1", 15, ".", Language::English)},
        {"vectors", form::sliderValueText("Slider7", 10, ".", Language::Italian),
         form::sliderValueText("Slider7", 10, ".", Language::English)},
        {"mantissa", form::sliderValueText("Slider3", 1, ",", Language::Italian),
         form::sliderValueText("Slider3", 1, ",", Language::English)},
        {"point", form::polarizationDescription(0, 0, 0, Language::Italian),
         form::polarizationDescription(0, 0, 0, Language::English)},
        {"line", form::polarizationDescription(5, 5, 180, Language::Italian),
         form::polarizationDescription(5, 5, 180, Language::English)},
        {"circle", form::polarizationDescription(5, 5, 270, Language::Italian),
         form::polarizationDescription(5, 5, 270, Language::English)},
        {"ellipse", form::polarizationDescription(5, 3, 90, Language::Italian),
         form::polarizationDescription(5, 3, 90, Language::English)},
        {"wave", std::string(form::waveDescription(model::FieldMode::ElectricOnly, Language::Italian)),
         std::string(form::waveDescription(model::FieldMode::ElectricOnly, Language::English))},
        {"box", std::string(form::accessibleTextOf("Text3", Language::Italian).description),
         std::string(form::accessibleTextOf("Text3", Language::English).description)},
    };
    // Matched to the cases by index, so both arrays must keep the same order.
    const SpokenCase expected[] = {
        {"frequency", "5,5 per 10 alla 8 hertz", "5,5 times 10 to the 8 hertz"},
        {"exponent", "10 alla -1", "10 to the -1"},
        {"vectors", "120 vettori per lunghezza d'onda", "120 vectors per wavelength"},
        {"mantissa", "0,1", "0,1"},
        {"point", "Nessun campo elettrico: la figura è un punto al centro",
         "No electric field: the figure is a point at the centre"},
        {"line", "Polarizzazione lineare, elevazione -45 gradi dall'asse x",
         "Linear polarization, elevation -45 degrees from the x axis"},
        {"circle", "Polarizzazione circolare levogira", "Left-handed circular polarization"},
        {"ellipse", "Polarizzazione ellittica destrogira", "Right-handed elliptical polarization"},
        {"wave",
         "Vista obliqua dell'onda che avanza lungo l'asse z: vettori rossi del campo elettrico, "
         "sempre più corti con la profondità; campo magnetico nascosto",
         "Oblique view of the wave advancing along the z axis: red vectors of the electric field, "
         "shorter and shorter with depth; magnetic field hidden"},
        {"box", "Lunghezza d'onda, in metri", "Wavelength, in metres"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(cases[i].italian, expected[i].italian);
        EXPECT_EQ(cases[i].english, expected[i].english);
    }
}

// Every control a reader sees has its text, every control a screen reader
// names has its name, in each language; Italian is the default.
TEST(SpokenInEachLanguage, EveryControlHasItsTextsInEachLanguage) {
    for (const form::Language language : form::LANGUAGES) {
        SCOPED_TRACE(std::string(form::codeOf(language)));
        // Labels, buttons and text boxes must have a visible text in every language. Every other
        // kind, such as a slider, must have none.
        for (const form::ControlSpec& control : form::FORM1_CONTROLS) {
            const bool shown = control.kind == form::ControlKind::Label || control.kind == form::ControlKind::Button
                               || control.kind == form::ControlKind::TextBox;
            EXPECT_EQ(form::textOf(language, control.name).empty(), !shown) << control.name;
        }
        // Every control listed in ACCESSIBLE_TEXTS needs a non-empty accessible name in each
        // language.
        for (const form::AccessibleText& text : form::ACCESSIBLE_TEXTS)
            EXPECT_FALSE(form::accessibleTextOf(text.control, language).name.empty()) << text.control;
    }
    // Called without a language, accessibleTextOf gives the Italian text.
    EXPECT_EQ(form::accessibleTextOf("Text19").name, "Prof. pen.");
    EXPECT_EQ(form::accessibleTextOf("Text19", form::Language::English).name, "Skin depth");
    EXPECT_EQ(form::textOf(form::Language::Italian, "Label48"), "Sfasamento tra C.E. e C.M.");
    EXPECT_EQ(form::textOf(form::Language::English, "Label48"), "Phase shift between E and H");
    EXPECT_TRUE(form::textOf(form::Language::English, "Slider2").empty());
    // An unknown control name yields an empty text instead of throwing, unlike sliderValueText.
    EXPECT_TRUE(form::textOf(form::Language::English, "NoSuchControl").empty());
}

TEST(LanguageCodes, OnlyTheExactCodesNameALanguage) {
    EXPECT_EQ(form::languageOfCode("it"), form::Language::Italian);
    EXPECT_EQ(form::languageOfCode("en"), form::Language::English);
    // Only the exact lowercase codes are accepted. Empty strings, upper case, region suffixes,
    // three-letter codes, leading spaces and other languages all give no language.
    for (const char* code : {"", "EN", "en-GB", "eng", " it", "fr"})
        EXPECT_EQ(form::languageOfCode(code), std::nullopt) << code;
    // Every language must survive the round trip through its own code.
    for (const form::Language language : form::LANGUAGES)
        EXPECT_EQ(form::languageOfCode(form::codeOf(language)), language);
}

}  // namespace
