#include "form/accessibility.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "form/layout.h"

namespace {

struct ValueCase {
    const char* slider;
    int position;
    const char* italian;
    const char* english;
};

TEST(SliderValueText, SaysThePhysicalValueWithItsUnitAsTheBoxShowsIt) {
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
        EXPECT_EQ(form::sliderValueText(c.slider, c.position, ","), c.italian);
        EXPECT_EQ(form::sliderValueText(c.slider, c.position, "."), c.english);
    }
}

TEST(SliderValueText, RefusesANameThatIsNoSlider) {
    EXPECT_THROW(form::sliderValueText("Text1", 3, ","), std::invalid_argument);
}

struct ShapeCase {
    int eox, eoy, delta;
    const char* description;
};

TEST(PolarizationDescription, NamesTheShapeItsElevationAndItsTurn) {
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
        SCOPED_TRACE(std::to_string(c.eox) + " " + std::to_string(c.eoy) + " " + std::to_string(c.delta));
        EXPECT_EQ(form::polarizationDescription(c.eox, c.eoy, c.delta), c.description);
    }
}

TEST(AccessibleTexts, EveryReadoutBoxSaysItsUnitOrThatItHasNone) {
    for (const form::ReadoutBox& readout : form::READOUT_BOXES) {
        const std::string description(form::accessibleTextOf(readout.box).description);
        const bool saysUnit = description.find(", in ") != std::string::npos
                              || description.find(", per 10 alla ") != std::string::npos
                              || description.find("numero puro") != std::string::npos
                              || description.find("per lunghezza d'onda") != std::string::npos
                              || description.find("Esponente") == 0 || description.find("Mantissa") == 0;
        EXPECT_TRUE(saysUnit) << readout.box << ": " << description;
    }
    EXPECT_EQ(form::accessibleTextOf("Text3").description, "Lunghezza d'onda, in metri");
    EXPECT_TRUE(form::accessibleTextOf("Label3").name.empty());
}

}  // namespace
