// The commands behind the window's eleven buttons.
#include "form/commands.h"

namespace form {

namespace {

// The preset code is the phase in quarter turns: delta = 90 code degrees, so
// that the circular presets really are circular.
void setPolarization(CommandTarget& target, int eox, int eoy, int code) {
    target.setSliderPosition("Slider5", eox);
    target.setSliderPosition("Slider6", eoy);
    target.setSliderPosition("Slider8", 90 * code);
}

}  // namespace

void startAgain(CommandTarget& target) { target.tickCycle().restart(); }

void endProgram(CommandTarget& target) { target.endProgram(); }

void electricOnly(CommandTarget& target) {
    target.tickCycle().setFieldMode(model::FieldMode::ElectricOnly);
}

void electricAndMagnetic(CommandTarget& target) {
    target.tickCycle().setFieldMode(model::FieldMode::ElectricAndMagnetic);
}

void showInformation(CommandTarget& target) { target.showInformation(); }

void perfectDielectric(CommandTarget& target) { target.setSliderPosition("Slider3", 0); }

// Back to the starting conductivity, 10^-1 x 0.1 = 0.01 S/m.
void conductor(CommandTarget& target) {
    target.setSliderPosition("Slider1", 15);
    target.setSliderPosition("Slider3", 1);
}

void linearHorizontal(CommandTarget& target) { setPolarization(target, 5, 0, 0); }

void linearInclined(CommandTarget& target) { setPolarization(target, 2, 4, 0); }

void circularRightHanded(CommandTarget& target) { setPolarization(target, 5, 5, 1); }

void circularLeftHanded(CommandTarget& target) { setPolarization(target, 5, 5, 3); }

bool click(std::string_view button, CommandTarget& target) {
    for (const ButtonCommand& command : BUTTON_COMMANDS) {
        if (command.button == button) {
            command.run(target);
            return true;
        }
    }
    return false;
}

}  // namespace form
