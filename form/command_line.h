// The desktop program's command line, read without the toolkit: each option
// taken or named, never one bad option costing the others.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/language.h"
#include "form/playback.h"
#include "form/profile.h"

namespace form {

// What a start asks for. An option left out, or one that could not be
// taken, is nothing here: the remembered choice, else the default, stands.
struct CommandLine {
    std::optional<Language> language;
    std::optional<double> zoom;
    std::optional<Profile> profile;
    std::optional<Motion> motion;
    std::optional<std::string> setup;  // as given; its own reader names its parts
    std::optional<std::string> gif;    // the file to write one period to, then end
    bool gifOfWindow = false;          // of the whole window rather than the wave picture
    bool analysis = false;
    bool help = false;
    // The language of the messages and of --help: --lang's when it names one,
    // else the remembered language.
    Language speaks = Language::Italian;
    // One printable line for each thing not taken, at most
    // MAX_COMMAND_LINE_MESSAGES and then how many more.
    std::vector<std::string> messages;
};

inline constexpr std::size_t MAX_COMMAND_LINE_MESSAGES = 8;

// The arguments after the program's name. Options are written --name value
// or --name=value; --analysis may be --analysis=1 or =0.
CommandLine readCommandLine(const std::vector<std::string_view>& arguments, Language remembered);

// What --help prints, in one language, several lines ending in '\n'.
std::string commandLineHelp(Language language);

inline constexpr Phrase USAGE{"Uso: varnelo [opzioni]", "Usage: varnelo [options]"};
inline constexpr Phrase SETUP_OPTION{"Parte da un'impostazione: il suo testo, o l'indirizzo di una pagina che la contiene",
                                     "Start at a setup: its text, or a page address holding it"};
inline constexpr Phrase ANALYSIS_OPTION{"Apre la finestra di analisi accanto alla finestra",
                                        "Open the analysis window beside the window"};
inline constexpr Phrase HELP_OPTION{"Mostra questo aiuto", "Show this help"};
inline constexpr Phrase GIF_OPTION{"Scrive in FILE un periodo dell'immagine dell'onda come GIF animata, ed esce",
                                   "Write one period of the wave picture to FILE as an animated GIF, and exit"};
inline constexpr Phrase GIF_WINDOW_OPTION{"Scrive in FILE un periodo dell'intera finestra come GIF animata, ed esce",
                                          "Write one period of the whole window to FILE as an animated GIF, and exit"};
inline constexpr Phrase MOTION_OPTION{"Movimento dell'onda", "How the wave moves"};
inline constexpr Phrase UNKNOWN_MOTION{"Movimento sconosciuto (movimenti: stepped, smooth): ",
                                       "Unknown motion (motions: stepped, smooth): "};
inline constexpr Phrase OPTION_VALUE_FILE{"FILE", "FILE"};
inline constexpr Phrase OPTION_VALUE_CODE{"CODICE", "CODE"};
inline constexpr Phrase OPTION_VALUE_TEXT{"TESTO", "TEXT"};
inline constexpr Phrase OPTION_VALUE_NAME{"NOME", "NAME"};
// The option or argument follows, made printable.
inline constexpr Phrase UNKNOWN_OPTION{"Opzione sconosciuta, ignorata: ", "Unknown option, ignored: "};
inline constexpr Phrase MISSING_VALUE{"Opzione senza il suo valore, ignorata: ", "Option without its value, ignored: "};
inline constexpr Phrase UNWANTED_VALUE{"Valore non previsto, opzione ignorata: ", "Value not expected, option ignored: "};
inline constexpr Phrase UNEXPECTED_ARGUMENT{"Argomento non previsto, ignorato: ", "Unexpected argument, ignored: "};
// A choice kept in the settings that is none: "key=value" follows, made printable.
inline constexpr Phrase BAD_SAVED_CHOICE{"Scelta salvata non valida, resta quella predefinita: ",
                                         "Saved choice not valid, keeping the default: "};
// The count follows.
inline constexpr Phrase MORE_NOT_TAKEN{"Altri argomenti non presi: ", "More arguments not taken: "};

static_assert(translated(USAGE) && translated(SETUP_OPTION) && translated(ANALYSIS_OPTION) && translated(HELP_OPTION) &&
                  translated(GIF_OPTION) && translated(GIF_WINDOW_OPTION) && translated(MOTION_OPTION) && translated(UNKNOWN_MOTION) &&
                  translated(OPTION_VALUE_FILE) &&
                  translated(OPTION_VALUE_CODE) && translated(OPTION_VALUE_TEXT) && translated(OPTION_VALUE_NAME) &&
                  translated(UNKNOWN_OPTION) && translated(MISSING_VALUE) && translated(UNWANTED_VALUE) &&
                  translated(UNEXPECTED_ARGUMENT) && translated(MORE_NOT_TAKEN) && translated(BAD_SAVED_CHOICE),
              "every text of the command line is translated");

}  // namespace form
