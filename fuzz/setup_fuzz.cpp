// The setup reader: any bytes give a setup in range, whatever is not taken is
// named in a printable message, and what is written of the setup reads back
// to the same setup without a word.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "form/setup.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const form::SetupRead read = form::readSetup(text);
    for (const model::SliderSpec& slider : model::SLIDERS) {
        const int position = read.setup.settings.*slider.position;
        fuzz::require(position >= model::SLIDER_MINIMUM && position <= slider.maximum, "a position out of range",
                      slider.name);
    }
    fuzz::require(read.setup.counter >= 0 && read.setup.counter <= form::MAX_SETUP_COUNTER, "a counter out of range");
    fuzz::require(read.tookSomething || !read.issues.empty(), "nothing taken and nothing said");
    for (const form::Language language : form::LANGUAGES) {
        const std::string message = form::describeIssues(read.issues, language);
        fuzz::require(message.empty() == read.issues.empty(), "a message without issues, or issues without one",
                      message);
        fuzz::require(fuzz::printableLine(message), "a message that is no printable line", message);
        fuzz::require(message.size() < 600, "a message without bound", message);
    }

    const std::string written = form::writeSetup(read.setup);
    const form::SetupRead again = form::readSetup(written);
    fuzz::require(again.issues.empty(), "the written setup does not read back silently", written);
    fuzz::require(again.setup == read.setup, "the written setup reads back to another", written);
    fuzz::require(form::writeSetup(again.setup) == written, "written twice, two texts", written);
    return 0;
}
