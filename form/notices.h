// What the program says outside its window: why it cannot open one, and on the
// page that End has stopped it and how to start again.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "form/language.h"
#include "form/layout.h"

namespace form {

struct Notice {
    std::string_view name;
    Phrase text;
};

inline constexpr std::array NOTICES{
    Notice{"ended", {"Il programma è terminato: l'animazione è ferma.",
                     "The program has ended: the animation has stopped."}},
    Notice{"restartHint", {"Per ricominciare premi «Ricomincia» oppure ricarica la pagina.",
                           "To start again, press “Start again” or reload the page."}},
    Notice{"restart", {"Ricomincia", "Start again"}},
    Notice{"cannotOpenWindow", {"varnelo: impossibile aprire la finestra", "varnelo: cannot open the window"}},
    Notice{"noDisplaySet", {"DISPLAY e WAYLAND_DISPLAY non sono impostate",
                            "neither DISPLAY nor WAYLAND_DISPLAY is set"}},
    Notice{"noXServer", {"nessun server X risponde su DISPLAY=", "no X server answers on DISPLAY="}},
    Notice{"noWaylandCompositor", {"nessun compositore Wayland risponde su WAYLAND_DISPLAY=",
                                   "no Wayland compositor answers on WAYLAND_DISPLAY="}},
    Notice{"platformFailed", {"la piattaforma grafica di Qt non si avvia: QT_QPA_PLATFORM=",
                              "Qt's graphics platform does not start: QT_QPA_PLATFORM="}},
    Notice{"displayNeeded", {"serve una sessione X o Wayland (via ssh: ssh -X), oppure "
                             "QT_QPA_PLATFORM=offscreen per funzionare senza schermo",
                             "it needs an X or Wayland session (over ssh: ssh -X), or "
                             "QT_QPA_PLATFORM=offscreen to run without a screen"}},
};

// The terminal line holds these texts as they are: no quotes, backslashes or
// control characters.
constexpr bool plainText(std::string_view text) {
    for (const char c : text) {
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

constexpr bool allPlain(const auto& table) {
    for (const Notice& notice : table) {
        if (!plainText(notice.text.italian) || !plainText(notice.text.english)) return false;
    }
    return true;
}

static_assert(allTranslated(NOTICES, &Notice::text), "every notice in Italian and English");
static_assert(allPlain(NOTICES), "notices hold no quotes, backslashes or control characters");

// The notice of that name; a name missing from the table does not compile
// where it is used in a constant expression.
constexpr const Phrase& notice(std::string_view name) {
    const auto row = findRow(NOTICES, name, &Notice::name);
    if (row == NOTICES.end()) throw "no notice of that name";
    return row->text;
}

// The one line the desktop program writes when Qt cannot open a window. The
// arguments are the values of QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY,
// null when unset; they are shortened and their control characters replaced,
// so the line stays one line whatever the environment holds.
std::string noDisplayLine(Language language, const char* platform, const char* display, const char* wayland);

}  // namespace form
