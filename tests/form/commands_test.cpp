// Each button runs its command on the target.
#include "form/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "form/layout.h"
#include "model/settings.h"
#include "tests/support/recording_surface.h"

namespace {

using Moves = std::vector<std::pair<std::string, int>>;

// Records what a command asks of the window, over a real tick cycle.
class RecordingTarget : public form::CommandTarget {
public:
    // Each call is appended in order, so a test compares the whole sequence of moves a command
    // makes, repeats included, against its expected list.
    void setSliderPosition(std::string_view slider, int position) override {
        moves.emplace_back(std::string(slider), position);
    }
    // Hands out the real cycle, so commands that reset the counter or switch the field mode act on
    // it, and the tests read the result back through tickCounter and fieldMode.
    model::TickCycle& tickCycle() override { return cycle; }
    void showInformation() override { ++informationShown; }
    void endProgram() override { ++ended; }

    Moves moves;
    int informationShown = 0;
    int ended = 0;
    testing_support::RecordingSurface time;
    // The cycle always reads the starting settings, drops every readout it delivers and draws no
    // views. time is declared above it, so it is already built when this initializer uses it.
    model::TickCycle cycle{[] { return model::startingSettings(); }, [](const model::Readouts&) {},
                           time, {}, ","};
};

// informationShown and ended default to zero, so only the rows for the information and end buttons
// need to set them.
struct CommandCase {
    const char* button;
    Moves moves;
    int informationShown = 0;
    int ended = 0;
};

// Each case gets a fresh target, so moves and counters never carry over from the button before.
TEST(Commands, EachButtonMovesItsSlidersInOrderAndNothingElse) {
    const CommandCase cases[] = {
        {"Command10", {{"Slider3", 0}}},
        {"Command9", {{"Slider1", 15}, {"Slider3", 1}}},
        {"Command11", {{"Slider5", 5}, {"Slider6", 0}, {"Slider8", 0}}},
        {"Command7", {{"Slider5", 2}, {"Slider6", 4}, {"Slider8", 0}}},
        {"Command6", {{"Slider5", 5}, {"Slider6", 5}, {"Slider8", 90}}},
        {"Command5", {{"Slider5", 5}, {"Slider6", 5}, {"Slider8", 270}}},
        {"Command8", {}, 1, 0},
        {"Command2", {}, 0, 1},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.button);
        RecordingTarget target;
        // Two ticks first, so a command that wrongly reset the counter would read 0 here instead
        // of 2.
        target.cycle.tick();
        target.cycle.tick();
        // This is an ASSERT: if the name is not a known button, the checks below would say nothing
        // useful.
        ASSERT_TRUE(form::click(c.button, target));
        EXPECT_EQ(target.moves, c.moves);
        EXPECT_EQ(target.informationShown, c.informationShown);
        EXPECT_EQ(target.ended, c.ended);
        EXPECT_EQ(target.cycle.tickCounter(), 2);
        // The mode a fresh cycle starts in, so this shows that none of these buttons switches it.
        EXPECT_EQ(target.cycle.fieldMode(), model::FieldMode::ElectricAndMagnetic);
    }
}

// Command3 resets the counter, Command4 switches to the electric field only and Command1 switches
// back. None of them moves a slider.
TEST(Commands, StartSetsTheCounterBackAndTheFieldButtonsSwitchTheMode) {
    RecordingTarget target;
    target.cycle.tick();
    target.cycle.tick();
    form::click("Command3", target);
    EXPECT_EQ(target.cycle.tickCounter(), 0);
    form::click("Command4", target);
    EXPECT_EQ(target.cycle.fieldMode(), model::FieldMode::ElectricOnly);
    form::click("Command1", target);
    EXPECT_EQ(target.cycle.fieldMode(), model::FieldMode::ElectricAndMagnetic);
    EXPECT_TRUE(target.moves.empty());
}

TEST(Commands, EveryButtonHasACommandAndOnlyButtonsDo) {
    RecordingTarget target;
    for (const form::ButtonCommand& command : form::BUTTON_COMMANDS)
        EXPECT_TRUE(form::click(command.button, target)) << command.button;
    // A slider's name and the empty string are not buttons, so click refuses them and returns
    // false.
    EXPECT_FALSE(form::click("Slider3", target));
    EXPECT_FALSE(form::click("", target));
}

// Every slider a command moves exists and the position lies in its range.
TEST(Commands, PresetsStayWithinTheSlidersRanges) {
    // Each command runs directly through run on a fresh target, so the moves checked below come
    // from that command alone.
    for (const form::ButtonCommand& command : form::BUTTON_COMMANDS) {
        RecordingTarget target;
        command.run(target);
        for (const auto& [slider, position] : target.moves) {
            // Looks the slider up by its name column. The ASSERT fails on a name that no slider
            // has before its range is read.
            const auto range = form::findRow(model::SLIDERS, slider, &model::SliderSpec::name);
            ASSERT_NE(range, model::SLIDERS.end()) << slider;
            // Every slider shares the same lower bound, while the upper bound is that slider's own
            // maximum.
            EXPECT_GE(position, model::SLIDER_MINIMUM) << slider;
            EXPECT_LE(position, range->maximum) << slider;
        }
    }
}

}  // namespace
