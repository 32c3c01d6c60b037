// The one-line notices when no window can open, and what the page says after End.
#include "form/notices.h"

#include <algorithm>
#include <cstring>

namespace form {

namespace {

constexpr std::size_t LONGEST_SHOWN_VALUE = 80;

// Keeps at most 80 bytes and turns each control byte and DEL into '?', so the value cannot break
// the line; a 100-byte value becomes its first 80 bytes plus "...".
std::string shown(const char* value) {
    // Counting up to 81 bytes tells a value of exactly 80 from a longer one without reading
    // further.
    const std::size_t length = strnlen(value, LONGEST_SHOWN_VALUE + 1);
    std::string text(value, std::min(length, LONGEST_SHOWN_VALUE));
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    if (length > LONGEST_SHOWN_VALUE) text += "...";
    return text;
}

bool set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

// Only the first set variable is reported, QT_QPA_PLATFORM before DISPLAY before WAYLAND_DISPLAY;
// null and empty both count as unset.
std::string noDisplayLine(Language language, const char* platform, const char* display, const char* wayland) {
    std::string line(in(language, notice("cannotOpenWindow")));
    line += ": ";
    if (set(platform)) {
        line += in(language, notice("platformFailed"));
        line += shown(platform);
    } else if (set(display)) {
        line += in(language, notice("noXServer"));
        line += shown(display);
    } else if (set(wayland)) {
        line += in(language, notice("noWaylandCompositor"));
        line += shown(wayland);
    } else {
        line += in(language, notice("noDisplaySet"));
    }
    line += "; ";
    line += in(language, notice("displayNeeded"));
    line += '.';
    return line;
}

}  // namespace form
