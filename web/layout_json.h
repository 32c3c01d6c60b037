#pragma once

#include <string>

namespace web {

// Everything the page's script needs to build the window, as one JSON
// object: caption, size and colours of the window, every control with its
// twips geometry, texts and colours, the sliders' ranges, the Tab order, the
// readout boxes in delivery order, what a screen reader says of each control
// and which caption names it, the compact arrangement's rows, the texts of
// the page's bar in each language, and the information message. Read once
// at start-up.
std::string layoutJson();

}  // namespace web
