// The exercise builder's words and what it makes: a teacher ticks the
// readouts to hide and the controls to lock, and takes away the link, the
// snippet that embeds the page, and the questions for the course platform.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "form/language.h"

namespace form {

// Where the course publishes the page, for the links the desktop makes: the
// teacher writes it once in the builder, and it is kept under this key. Until
// then the link is the setup alone, after a '#', which a page address takes.
inline constexpr std::string_view PAGE_ADDRESS_KEY = "pageAddress";
inline constexpr std::string_view PAGE_ADDRESS_EXAMPLE = "https://\u2026/index.html";

enum class BuilderText : std::size_t {
    Entry,
    Title,
    Hide,
    Lock,
    Tolerance,
    Reveal,
    PageAddress,
    Link,
    Embed,
    Gift,
    Xml,
    Copy,
    Save,
    NoWarning,
};

struct BuilderPhrase {
    BuilderText id;
    std::string_view code;  // the objectName or id of the control it names
    Phrase text;
};

inline constexpr std::array<BuilderPhrase, 14> BUILDER_TEXTS{{
    {BuilderText::Entry, "exercise", {"Crea esercizio...", "Make an exercise..."}},
    {BuilderText::Title, "ExerciseBuilder", {"Crea esercizio", "Make an exercise"}},
    {BuilderText::Hide, "Hide", {"Valori da calcolare (nascosti)", "Values to compute (hidden)"}},
    {BuilderText::Lock, "Lock", {"Comandi bloccati", "Locked controls"}},
    {BuilderText::Tolerance, "Tolerance", {"Errore accettato (%)", "Accepted error (%)"}},
    {BuilderText::Reveal, "Reveal", {"Lo studente pu\u00f2 mostrare i valori", "The student may reveal the values"}},
    {BuilderText::PageAddress, "PageAddress", {"Indirizzo della pagina", "Address of the page"}},
    {BuilderText::Link, "Link", {"Collegamento", "Link"}},
    {BuilderText::Embed, "Embed", {"Da incorporare (iframe)", "To embed (iframe)"}},
    {BuilderText::Gift, "Gift", {"Domande GIFT", "GIFT questions"}},
    {BuilderText::Xml, "Xml", {"Domande XML (Moodle)", "XML questions (Moodle)"}},
    {BuilderText::Copy, "Copy", {"Copia", "Copy"}},
    {BuilderText::Save, "Save", {"Salva...", "Save..."}},
    {BuilderText::NoWarning, "Warning", {"Nessun valore mostrato rivela quelli nascosti.",
                                         "No shown value gives a hidden one away."}},
}};

static_assert(allTranslated(BUILDER_TEXTS, &BuilderPhrase::text), "every text of the builder is translated");

namespace builder_checks {
constexpr bool inOrder() {
    for (std::size_t i = 0; i < BUILDER_TEXTS.size(); ++i)
        if (static_cast<std::size_t>(BUILDER_TEXTS[i].id) != i) return false;
    return true;
}
}  // namespace builder_checks
static_assert(builder_checks::inOrder(), "BUILDER_TEXTS is indexed by BuilderText");

constexpr std::string_view builderText(BuilderText id, Language language) {
    return in(language, BUILDER_TEXTS[static_cast<std::size_t>(id)].text);
}
constexpr std::string_view builderCode(BuilderText id) { return BUILDER_TEXTS[static_cast<std::size_t>(id)].code; }

}  // namespace form
