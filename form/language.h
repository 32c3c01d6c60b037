// The languages the window speaks and a text given in each of them.
#pragma once

#include <array>
#include <optional>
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

}  // namespace form
