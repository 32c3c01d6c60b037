// What each button does, on any front end that implements CommandTarget.
#pragma once

#include <array>
#include <string_view>

#include "form/language.h"
#include "model/tick_cycle.h"

namespace form {

// What the buttons act on. Each front end implements it over its own
// controls; a command changes only slider positions and the run state, so
// what it does shows at the next tick.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Moves the thumb as the user would; nothing reacts until the next tick.
    virtual void setSliderPosition(std::string_view slider, int position) = 0;
    virtual model::TickCycle& tickCycle() = 0;
    // A modal message titled INFO_TITLE with INFO_TEXT in the window's language and an OK button.
    virtual void showInformation() = 0;
    virtual void endProgram() = 0;
};

// The program's own name: the information message's title and the page's.
inline constexpr std::string_view PROGRAM_NAME = "Varnelo";
inline constexpr std::string_view INFO_TITLE = PROGRAM_NAME;
inline constexpr Phrase INFO_TEXT{
    "Il programma è stato sviluppato da ARVEDO TRUSSEL - arvedo.trussel@example.org"
    " - per il corso di Campi Elettromagnetici a.a. 2002-2003, Prof. Dravenzi.",
    "The program was developed by ARVEDO TRUSSEL - arvedo.trussel@example.org"
    " - for the course of Electromagnetic Fields, academic year 2002-2003, Prof. Dravenzi."};
static_assert(translated(INFO_TEXT), "the information text is given in every language");

void startAgain(CommandTarget& target);                   // "Start"
void endProgram(CommandTarget& target);                   // "End"
void electricOnly(CommandTarget& target);                 // "CE"
void electricAndMagnetic(CommandTarget& target);          // "CE-CM"
void showInformation(CommandTarget& target);              // "Info..."
void perfectDielectric(CommandTarget& target);            // "Dielettrico Perf."
void conductor(CommandTarget& target);                    // "Conduttore"
void linearHorizontal(CommandTarget& target);             // "POL. LIN. elev. nulla"
void linearInclined(CommandTarget& target);               // "POL.LIN. elev.gener."
void circularRightHanded(CommandTarget& target);          // "POL.CIR. destrogira"
void circularLeftHanded(CommandTarget& target);           // "POL. CIR. levogira"

struct ButtonCommand {
    std::string_view button;
    void (*run)(CommandTarget&);
};

// The command behind each of the eleven buttons.
inline constexpr std::array<ButtonCommand, 11> BUTTON_COMMANDS{{
    {"Command3", &startAgain},
    {"Command2", &endProgram},
    {"Command4", &electricOnly},
    {"Command1", &electricAndMagnetic},
    {"Command8", &showInformation},
    {"Command10", &perfectDielectric},
    {"Command9", &conductor},
    {"Command11", &linearHorizontal},
    {"Command7", &linearInclined},
    {"Command6", &circularRightHanded},
    {"Command5", &circularLeftHanded},
}};

// Runs the command of the named button; false when no button has that name.
bool click(std::string_view button, CommandTarget& target);

}  // namespace form
