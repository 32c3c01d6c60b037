// The languages the window speaks and a text given in each of them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace form {

// Italian is the window as the course knows it and always the default.
enum class Language { Italian, English };

inline constexpr std::array<Language, 2> LANGUAGES{Language::Italian, Language::English};

// One text in every language; a table of these is checked at compile time
// with allTranslated, so a missing translation fails the build.
struct Phrase {
    std::string_view italian;
    std::string_view english;
};

constexpr std::string_view in(Language language, const Phrase& phrase) {
    return language == Language::English ? phrase.english : phrase.italian;
}

// The short code used in addresses, on the command line and in settings.
constexpr std::string_view codeOf(Language language) {
    return language == Language::English ? "en" : "it";
}

// The language of a code ("it", "en"); nothing for any other text.
constexpr std::optional<Language> languageOfCode(std::string_view code) {
    for (Language language : LANGUAGES) {
        if (codeOf(language) == code) return language;
    }
    return std::nullopt;
}

template <typename Table, typename Member>
constexpr bool allTranslated(const Table& table, Member member) {
    for (const auto& row : table) {
        const Phrase& phrase = row.*member;
        if (phrase.italian.empty() || phrase.english.empty()) return false;
    }
    return true;
}

// For tables where some rows have no text at all: translated when the text
// is there in every language or in none.
template <typename Table, typename Member>
constexpr bool allTranslatedOrAbsent(const Table& table, Member member) {
    for (const auto& row : table) {
        const Phrase& phrase = row.*member;
        if (phrase.italian.empty() != phrase.english.empty()) return false;
    }
    return true;
}

// Each language by its own name, as a reader of it looks for it.
constexpr std::string_view nativeNameOf(Language language) {
    return language == Language::English ? "English" : "Italiano";
}

constexpr bool translated(const Phrase& phrase) { return !phrase.italian.empty() && !phrase.english.empty(); }

// The texts of choosing a language: the name of the page's language control,
// the message for a code that names no language (the code follows it), and
// what the desktop window says of its shortcut.
inline constexpr Phrase LANGUAGE_CONTROL{"Lingua", "Language"};
inline constexpr Phrase UNKNOWN_LANGUAGE{"Lingua sconosciuta (lingue: it, en): ",
                                         "Unknown language (languages: it, en): "};
inline constexpr Phrase LANGUAGE_SHORTCUT{"Ctrl+L cambia la lingua", "Ctrl+L switches the language"};

static_assert(translated(LANGUAGE_CONTROL) && translated(UNKNOWN_LANGUAGE) && translated(LANGUAGE_SHORTCUT),
              "every text of choosing a language is translated");

// "Lingua / Language": the name of a control that every reader must find.
inline std::string bothLanguages(const Phrase& phrase) {
    return std::string(phrase.italian) + " / " + std::string(phrase.english);
}

}  // namespace form
