// What the page says on the browser's console: a choice it could not take, a
// host page's message it ignores, a call from the console it refuses. Each
// notice names what it fills in between braces ({value}, {codes}); the page
// fills them in and prints the notice in the language it speaks.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "form/language.h"

namespace form {

struct PageNotice {
    std::string_view code;
    Phrase text;
};

inline constexpr std::array PAGE_NOTICES{
    PageNotice{"rememberedUnknown", {"Varnelo: il valore ricordato di {parameter}, {value}, non è tra {codes}",
                                     "Varnelo: the remembered {parameter} {value} is not one of {codes}"}},
    PageNotice{"addressUnknown", {"{parameter}={value} non è tra {codes}: resta {choice}",
                                  "{parameter}={value} is not one of {codes}: {choice} stands"}},
    PageNotice{"setOpenTakes", {"varneloAnalysis.setOpen accetta true o false, non un valore di tipo {type}",
                                "varneloAnalysis.setOpen takes true or false, not a value of type {type}"}},
    PageNotice{"noLanguage", {"Varnelo: nessuna lingua {value}; il messaggio è ignorato",
                              "Varnelo: no language {value}; the message is ignored"}},
    PageNotice{"beforeReady", {"Varnelo: \"{type}\" è arrivato prima di \"ready\"; il messaggio è ignorato",
                               "Varnelo: \"{type}\" came before \"ready\"; the message is ignored"}},
    PageNotice{"wrongField", {"Varnelo: \"{type}\" vuole {field} di tipo {kind}; il messaggio è ignorato",
                              "Varnelo: \"{type}\" needs {field} as a {kind}; the message is ignored"}},
    PageNotice{"fieldTooLong", {"Varnelo: \"{type}\" ha {field} più lungo di {bound} caratteri; il messaggio è ignorato",
                                "Varnelo: \"{type}\" has a {field} longer than {bound} characters; the message is ignored"}},
    PageNotice{"tooManyWaiting", {"Varnelo: più di {count} messaggi in attesa; i più vecchi sono lasciati cadere",
                                  "Varnelo: more than {count} messages waiting; the oldest are left out"}},
    PageNotice{"notOffline", {"Varnelo: non conservata per la lettura senza rete ({reason})",
                              "Varnelo: not kept for reading offline ({reason})"}},
    PageNotice{"fragmentInFrame", {"Varnelo: in un riquadro un nuovo frammento non si applica; la pagina ospite "
                                   "invia un messaggio \"setup\"",
                                   "Varnelo: in a frame a new fragment is not applied; the host page sends a "
                                   "\"setup\" message"}},
};

// The names a text fills in, each as often as it appears, in the order of
// the text; at most eight. An opening brace left unclosed counts as a name
// that no other text has, so that it never matches.
struct Placeholders {
    std::array<std::string_view, 8> names{};
    std::size_t count = 0;
    bool broken = false;
};

constexpr Placeholders placeholdersOf(std::string_view text) {
    Placeholders found;
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        const std::size_t end = text.find('}', at);
        if (end == std::string_view::npos || found.count == found.names.size()) {
            found.broken = true;
            break;
        }
        found.names[found.count++] = text.substr(at + 1, end - at - 1);
    }
    return found;
}

// The same names in both texts, in any order.
constexpr bool samePlaceholders(const Phrase& phrase) {
    Placeholders italian = placeholdersOf(phrase.italian);
    Placeholders english = placeholdersOf(phrase.english);
    if (italian.broken || english.broken || italian.count != english.count) return false;
    std::sort(italian.names.begin(), italian.names.begin() + italian.count);
    std::sort(english.names.begin(), english.names.begin() + english.count);
    return std::equal(italian.names.begin(), italian.names.begin() + italian.count, english.names.begin());
}

constexpr bool allSamePlaceholders(const auto& table) {
    return std::all_of(table.begin(), table.end(),
                       [](const PageNotice& notice) { return samePlaceholders(notice.text); });
}

static_assert(allTranslated(PAGE_NOTICES, &PageNotice::text), "every page notice in Italian and English");
static_assert(allSamePlaceholders(PAGE_NOTICES), "every page notice fills in the same names in both languages");

}  // namespace form
