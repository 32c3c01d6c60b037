// The tools of the compile-time checks of the form's tables: a control's name
// carried in a type, so that a failed check shows it in the compiler's error.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace form::checks {

template <std::size_t N>
struct Name {
    char text[N]{};
    constexpr explicit Name(std::string_view name) { std::copy_n(name.begin(), N - 1, text); }
};

// True when the name is empty; otherwise Problem<name>, defined nowhere, stops
// the build with the name inside the type it could not complete.
template <auto name, template <auto> class Problem>
constexpr bool none() {
    if constexpr (name.text[0] == '\0') return true;
    else return sizeof(Problem<name>) == 0;
}

}  // namespace form::checks
