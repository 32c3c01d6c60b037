// The words the analysis pictures write, in the front end's language.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace model {

// The figures an exercise leaves the student to find: a view writes no
// number and draws no mark that states one of them. The curves stay, to be
// read off.
struct WithheldFigures {
    bool skinDepth = false;       // delta, its marks, and the depth shown as four of them
    bool wavelength = false;      // the depth shown as three wavelengths
    bool freeSpaceWavelength = false;  // c / f, in front of the boundary
    bool lossTangent = false;     // sigma / omega epsilon, and the frequency where it is 1
    bool effectiveIndex = false;  // n_eff
    bool losslessIndex = false;   // n_0
    bool frequency = false;
    bool alpha = false;
    bool beta = false;
    friend bool operator==(const WithheldFigures&, const WithheldFigures&) = default;
};

// Given by the front end from the form's phrases (form::analysisTexts); the views
// only place them.
struct AnalysisTexts {
    std::string_view depthBySkinDepths;   // the depth shown is four skin depths
    std::string_view depthByWavelengths;  // the depth shown is the wave view's three wavelengths
    std::string_view noAttenuation;       // instead of the skin-depth marks
    std::array<std::string_view, 3> regimeNames;  // in the order of model::Regime
    std::string_view fieldOverIncident;   // the boundary picture's fractions are of the incident amplitude
    std::string_view envelope;            // the envelope's legend
    std::string_view freeSpace;           // in front of the boundary
    std::string_view medium;              // behind it
    std::string_view standingWaveRatio;   // its short name
    std::string_view lossless;            // before n_0, the index the medium would have without losses
    std::string_view currentPoint;        // the frequency picture's square: the wave's own frequency
    std::string decimalSeparator;
    WithheldFigures withheld;
};

}  // namespace model
