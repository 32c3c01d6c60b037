// The page's entry points: the script builds the window from varnelo_layout(),
// calls varnelo_start() once, varnelo_tick() every 300 ms and varnelo_click()
// for a button, and paints each drawing surface from its draw list. The
// sliders stay in the page; a tick reads their positions through the hooks
// the script hands to the module as Module.page.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "form/accessibility.h"
#include "form/analysis_layout.h"
#include "form/animation.h"
#include "form/arrangement.h"
#include "form/commands.h"
#include "form/exercise.h"
#include "form/gif.h"
#include "form/layout.h"
#include "form/playback.h"
#include "form/profile.h"
#include "form/setup.h"
#include "form/take_away.h"
#include "form/windows.h"
#include "model/settings.h"
#include "model/tick_cycle.h"
#include "views/polarization_view.h"
#include "views/wave_view.h"
#include "web/analysis_panel.h"
#include "web/draw_list.h"
#include "web/layout_json.h"

EM_JS(double, page_slider_position, (int slider), { return Module.page.sliderPosition(slider); });
EM_JS(void, page_move_slider, (int slider, int position), { Module.page.moveSlider(slider, position); });
EM_JS(void, page_show_information, (), { Module.page.showInformation(); });
EM_JS(void, page_end_program, (), { Module.page.endProgram(); });

namespace web {

namespace {

std::size_t sliderIndex(std::string_view name) {
    return static_cast<std::size_t>(form::findRow(model::SLIDERS, name, &model::SliderSpec::name) - model::SLIDERS.begin());
}

// Into the slider's range as the model clamps it, whatever the page hands
// over: a position set from the console may be fractional, huge or NaN.
int clampedPosition(std::size_t slider, double position) {
    if (std::isnan(position)) return model::SLIDER_MINIMUM;
    const double inRange = std::clamp(position, double(model::SLIDER_MINIMUM),
                                      double(model::SLIDERS[slider].maximum));
    return static_cast<int>(std::lround(inRange));
}

// The drawing surfaces in the order of the layout table.
std::vector<DrawList> makeSurfaces() {
    std::vector<DrawList> surfaces;
    for (const form::ControlSpec& control : form::FORM1_CONTROLS) {
        if (control.kind == form::ControlKind::Surface) surfaces.push_back(insideOf(control));
    }
    return surfaces;
}

constexpr std::size_t LONGEST_SURFACE_NAME = 32;

// The main window's pictures first, then the analysis window's, each in the
// order of its table: the order of the module's draw lists.
int surfaceIndexOfPicture(std::string_view name) {
    int index = 0;
    for (const form::WindowSpec& window : form::WINDOWS) {
        for (const form::ControlSpec& control : window.controls) {
            if (control.kind != form::ControlKind::Surface) continue;
            if (control.name == name) return index;
            ++index;
        }
    }
    return -1;
}

// What the page's texts are in; the texts for a screen reader that the
// module makes follow it.
form::Language language = form::Language::Italian;

// The window of the page: its run state, surfaces and views, and what the
// buttons act on.
class Page : public form::CommandTarget {
public:
    explicit Page(std::string decimalSeparator)
        : surfaces_(makeSurfaces()),
          decimalSeparator_(decimalSeparator),
          analysis_(language, decimalSeparator),
          cycle_([this] { return readSettings(); },
                 [this](const model::Readouts& readouts) { keep(readouts); },
                 surfaceNamed("Picture2"),
                 {{waveView_, surfaceNamed("Picture1")}, {polarizationView_, surfaceNamed("Picture3")},
                  {analysis_, noSurface_}},
                 std::move(decimalSeparator)) {}

    void setSliderPosition(std::string_view slider, int position) override {
        const std::size_t index = sliderIndex(slider);
        if (index == model::SLIDERS.size()) return;
        ::page_move_slider(static_cast<int>(index), clampedPosition(index, position));
    }
    model::TickCycle& tickCycle() override { return cycle_; }
    void showInformation() override { ::page_show_information(); }
    void endProgram() override { ::page_end_program(); }

    // The texts in the order of READOUT_BOXES, each ended by a newline; a
    // box whose readout is hidden gets none.
    const std::string& readouts(const std::array<bool, form::READOUT_COUNT>& hidden) {
        readouts_.clear();
        for (std::size_t i = 0; i < form::READOUT_COUNT; ++i) {
            if (!hidden[i]) readouts_ += lastReadouts_.*form::READOUT_BOXES[i].text;
            readouts_ += '\n';
        }
        return readouts_;
    }
    const model::Readouts& lastReadouts() const { return lastReadouts_; }

    // The sliders as the page shows them now.
    model::Settings currentSettings() const {
        model::Settings settings{};
        for (std::size_t i = 0; i < model::SLIDERS.size(); ++i)
            settings.*model::SLIDERS[i].position = clampedPosition(i, ::page_slider_position(static_cast<int>(i)));
        return settings;
    }
    const std::string& decimalSeparator() const { return decimalSeparator_; }

    void tick() {
        cycle_.tick();
        drawnWith_ = cycle_.fieldMode();
        drawn_ = true;
    }

    // A frame of smooth motion at `now`, milliseconds of the page's clock.
    void frame(double now) {
        cycle_.tickAt(smooth_.framePosition(now));
        drawnWith_ = cycle_.fieldMode();
        drawn_ = true;
    }
    form::SmoothPlayback& smooth() { return smooth_; }

    form::Speed speed() const { return speed_; }
    // The phase goes on: the smooth clock keeps its position, the counter its value.
    void setSpeed(form::Speed speed, double now) {
        speed_ = speed;
        smooth_.setSpeed(speed, now);
        cycle_.setTimeMark(std::string(form::timeMark(speed)));
    }

    // The wave picture's draw list at the instant of an animation frame, as
    // the last tick drew it otherwise; false before a first tick.
    bool drawWaveAt(int frame) {
        if (!cycle_.lastTick()) return false;
        model::TickData tick = *cycle_.lastTick();
        tick.elapsed = form::animationInstant(tick.inputs.frequency, frame);
        drawWave(tick);
        return true;
    }
    void drawLastTickAgain() {
        if (cycle_.lastTick()) drawWave(*cycle_.lastTick());
    }
    // Every picture and the time readout at the instant of an animation
    // frame, as the whole window shows it; false before a first tick.
    // momentDrawn() then draws the tick the window stood at again.
    bool drawMomentAt(int frame) {
        if (!cycle_.lastTick()) return false;
        if (!keptCounter_) keptCounter_ = cycle_.tickCounter();
        cycle_.tickAt(form::animationInstant(cycle_.lastTick()->inputs.frequency, frame) * 100);
        return true;
    }
    void momentDrawn() {
        if (!keptCounter_) return;
        cycle_.restart(*keptCounter_ - 1);
        keptCounter_.reset();
        tick();
    }

    // What the picture on a surface shows since the last tick, for a screen
    // reader; empty before the first tick and for the time readout.
    std::string description(int index) const {
        if (!drawn_ || index < 0) return {};
        if (index >= static_cast<int>(surfaces_.size()))
            return analysis_.description(static_cast<std::size_t>(index) - surfaces_.size());
        if (index == surfaceIndexOfPicture("Picture1"))
            return std::string(form::waveDescription(drawnWith_, language));
        if (index == surfaceIndexOfPicture("Picture3")) {
            const model::WaveInputs inputs = model::scale(lastSettings_);
            return form::polarizationDescription(inputs.eox, inputs.eoy, inputs.deltaDegrees, language);
        }
        return {};
    }
    // Null for an index that names no surface. The analysis panel's pictures
    // follow the window's.
    const DrawList* surface(int index) const {
        if (index < 0) return nullptr;
        const auto at = static_cast<std::size_t>(index);
        return at < surfaces_.size() ? &surfaces_[at] : analysis_.picture(at - surfaces_.size());
    }
    AnalysisPanel& analysis() { return analysis_; }

private:
    model::Settings readSettings() {
        lastSettings_ = currentSettings();
        return lastSettings_;
    }

    // The texts in the order of READOUT_BOXES, each ended by a newline.
    void keep(const model::Readouts& readouts) {
        lastReadouts_ = readouts;
    }

    void drawWave(const model::TickData& tick) {
        DrawList& picture = surfaceNamed("Picture1");
        picture.clear();
        views::WaveView().draw(tick, picture);
    }

    DrawList& surfaceNamed(std::string_view name) { return surfaces_.at(static_cast<std::size_t>(surfaceIndexOfPicture(name))); }

    std::vector<DrawList> surfaces_;
    views::WaveView waveView_;
    views::PolarizationView polarizationView_;
    std::string readouts_;
    model::Readouts lastReadouts_;
    std::string decimalSeparator_;
    model::Settings lastSettings_{};
    model::FieldMode drawnWith_ = model::FieldMode::ElectricAndMagnetic;
    bool drawn_ = false;
    AnalysisPanel analysis_;
    NoSurface noSurface_;
    model::TickCycle cycle_;
    form::SmoothPlayback smooth_{cycle_};
    form::Speed speed_ = form::Speed::One;
    std::optional<std::int64_t> keptCounter_;  // the window's tick while a moment of the GIF is drawn
};

std::unique_ptr<Page> page;

std::uintptr_t memoryEnd() { return __builtin_wasm_memory_size(0) * std::uintptr_t{65536}; }

// At most `longest` + 1 bytes of the text a pointer from the page names, up
// to its NUL and never past the end of the module's memory; nothing for a
// pointer outside it. The console can hand over any number as a pointer and
// any string.
std::optional<std::string_view> readableText(const char* text, std::size_t longest) {
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    if (address == 0 || address >= memoryEnd()) return std::nullopt;
    return std::string_view(text, strnlen(text, std::min<std::uintptr_t>(longest + 1, memoryEnd() - address)));
}

// The whole text, when it ends by a NUL within `longest` bytes.
std::optional<std::string_view> textAt(const char* text, std::size_t longest) {
    const auto readable = readableText(text, longest);
    // Shorter than asked for, and not cut off by the end of memory: it ended at its NUL.
    if (!readable || readable->size() > longest
        || reinterpret_cast<std::uintptr_t>(text) + readable->size() >= memoryEnd())
        return std::nullopt;
    return readable;
}

constexpr std::size_t LONGEST_BUTTON_NAME = 32;
// One character in UTF-8.
constexpr std::size_t LONGEST_DECIMAL_SEPARATOR = 4;
constexpr std::size_t LONGEST_LANGUAGE_CODE = 8;

// A setup handed over from the page, read no further than a setup is read:
// the rest would only be reported as too long.
std::string_view bounded(const char* text) {
    return readableText(text, form::MAX_SETUP_LENGTH).value_or(std::string_view{});
}

// The language a code from the page names ("it", "en"), if any.
std::optional<form::Language> languageAt(const char* code) {
    const auto text = textAt(code, LONGEST_LANGUAGE_CODE);
    return text ? form::languageOfCode(*text) : std::nullopt;
}

form::Language languageOf(int language) {
    return language == static_cast<int>(form::Language::English) ? form::Language::English : form::Language::Italian;
}

// The window's exercise, from the setups applied; the boxes of hidden
// readouts the student has answered right or asked to see show again.
form::Exercise exercise;
std::array<bool, form::READOUT_COUNT> answered{};

form::Setup currentSetup(int paused) {
    return form::currentSetup(page->currentSettings(), page->tickCycle(), paused != 0, page->speed(), exercise);
}

bool stillHidden(std::size_t readout) { return exercise.hidden[readout] && !answered[readout]; }

form::Exercise stillHiddenExercise() {
    form::Exercise still = exercise;
    for (std::size_t i = 0; i < form::READOUT_COUNT; ++i) still.hidden[i] = stillHidden(i);
    return still;
}

// What the page may show from now on: the analysis panel follows.
void followExercise() {
    if (page) page->analysis().setExercise(stillHiddenExercise());
}

constexpr std::size_t LONGEST_BOX_NAME = 16;
constexpr std::size_t LONGEST_BASE_ADDRESS = 2048;

// The hidden readout of a box's name from the page.
std::optional<form::Readout> hiddenReadoutAt(const char* box) {
    const auto name = textAt(box, LONGEST_BOX_NAME);
    const auto readout = name ? form::readoutNamed(*name) : std::nullopt;
    if (!readout || !exercise.hidden[static_cast<std::size_t>(*readout)]) return std::nullopt;
    return readout;
}

std::string setupMessage;
form::Speed appliedSpeed = form::Speed::One;

constexpr std::size_t LONGEST_SPEED_CODE = 8;

// The GIF being made, its frame's pixels as the page hands them over, and
// the finished file.
std::optional<form::GifWriter> gif;
std::vector<std::uint32_t> gifPixels;
std::vector<std::uint8_t> gifFile;
std::optional<form::Phrase> gifError;

constexpr std::size_t LONGEST_PROFILE_CODE = 16;
form::Profile profile = form::Profile::Classic;

// A surface's lines in the colours of the profile shown; the window's own
// colours are the list's.
const double* shownLines(const DrawList& list) {
    if (profile == form::Profile::Classic) return list.lines().data();
    static std::vector<double> shown;
    shown = list.lines();
    for (std::size_t at = 4; at < shown.size(); at += 5) {
        const auto packed = static_cast<int>(shown[at]);
        const model::Rgb colour{packed / 65536, packed / 256 % 256, packed % 256};
        shown[at] = packedColour(form::shownColour(profile, colour));
    }
    return shown.data();
}

// The same for the words placed on a surface.
std::vector<PlacedText> shownWords(const DrawList& list) {
    std::vector<PlacedText> shown = list.placedTexts();
    if (profile == form::Profile::Classic) return shown;
    for (PlacedText& words : shown) {
        const auto packed = static_cast<int>(words.colour);
        words.colour = packedColour(form::shownColour(profile, {packed / 65536, packed / 256 % 256, packed % 256}));
    }
    return shown;
}

}  // namespace

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* varnelo_layout() {
    static const std::string layout = web::layoutJson();
    return layout.c_str();
}

// Sets the tick cycle up once, with the decimal separator of the page's
// language; 1 when it did, 0 for a second call or a separator that is not
// one short text.
EMSCRIPTEN_KEEPALIVE int varnelo_start(const char* decimalSeparator) {
    const auto separator = web::textAt(decimalSeparator, web::LONGEST_DECIMAL_SEPARATOR);
    if (web::page || !separator || separator->empty()) return 0;
    web::page = std::make_unique<web::Page>(std::string(*separator));
    return 1;
}

// Before varnelo_start() there is nothing to tick, click or draw.
EMSCRIPTEN_KEEPALIVE void varnelo_tick() {
    if (web::page) web::page->tick();
}

// 1 when a button of that name exists and its command ran.
EMSCRIPTEN_KEEPALIVE int varnelo_click(const char* button) {
    const auto name = web::textAt(button, web::LONGEST_BUTTON_NAME);
    return web::page && name && form::click(*name, *web::page) ? 1 : 0;
}

// Moves a slider (by its index in the sliders' table) as a command would,
// clamped into its range; returns the position it took.
EMSCRIPTEN_KEEPALIVE int varnelo_set_slider(int slider, double position) {
    if (slider < 0 || slider >= static_cast<int>(model::SLIDERS.size())) return -1;
    const int clamped = web::clampedPosition(static_cast<std::size_t>(slider), position);
    page_move_slider(slider, clamped);
    return clamped;
}

EMSCRIPTEN_KEEPALIVE const char* varnelo_readouts() {
    if (!web::page) return "";
    std::array<bool, form::READOUT_COUNT> hidden{};
    for (std::size_t i = 0; i < form::READOUT_COUNT; ++i) hidden[i] = web::stillHidden(i);
    return web::page->readouts(hidden).c_str();
}

// A surface is named by its index among the drawing surfaces of the layout table.
EMSCRIPTEN_KEEPALIVE int varnelo_line_count(int surface) {
    const web::DrawList* list = web::page ? web::page->surface(surface) : nullptr;
    return list ? static_cast<int>(list->lineCount()) : 0;
}

EMSCRIPTEN_KEEPALIVE const double* varnelo_lines(int surface) {
    const web::DrawList* list = web::page ? web::page->surface(surface) : nullptr;
    return list ? web::shownLines(*list) : nullptr;
}

EMSCRIPTEN_KEEPALIVE const char* varnelo_text(int surface) {
    const web::DrawList* list = web::page ? web::page->surface(surface) : nullptr;
    return list ? list->text().c_str() : "";
}

// What a screen reader says of a slider's position: the physical value with
// its unit, in the page's decimal separator.
EMSCRIPTEN_KEEPALIVE const char* varnelo_slider_value_text(int slider, double position) {
    static std::string text;
    if (!web::page || slider < 0 || slider >= static_cast<int>(model::SLIDERS.size())) return "";
    const auto index = static_cast<std::size_t>(slider);
    text = form::sliderValueText(model::SLIDERS[index].name, web::clampedPosition(index, position),
                                 web::page->decimalSeparator(), web::stillHiddenExercise(), web::language);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* varnelo_description(int surface) {
    static std::string text;
    text = web::page ? web::page->description(surface) : std::string();
    return text.c_str();
}

// The number the functions above take for the named picture of either window
// ("Picture1" … "Picture7", unique across both); -1 for any other name.
EMSCRIPTEN_KEEPALIVE int varnelo_surface_index(const char* name) {
    const auto text = web::textAt(name, web::LONGEST_SURFACE_NAME);
    return text ? web::surfaceIndexOfPicture(*text) : -1;
}

// What the page says after End, in every language, as JSON.
EMSCRIPTEN_KEEPALIVE const char* varnelo_ended_notices() {
    static const std::string notices = web::endedNoticesJson();
    return notices.c_str();
}

// The texts of the window in the language of the code ("it", "en") as JSON,
// also before varnelo_start(); an empty text for a code that names no language.
EMSCRIPTEN_KEEPALIVE const char* varnelo_texts(const char* code) {
    static std::string texts;
    const auto language = web::languageAt(code);
    texts = language ? web::textsJson(*language) : std::string();
    return texts.c_str();
}

// Slider values and picture descriptions in the language of the code from
// now on; 1 when the code names a language, 0 (and nothing changes) otherwise.
EMSCRIPTEN_KEEPALIVE int varnelo_set_language(const char* code) {
    const auto language = web::languageAt(code);
    if (!language) return 0;
    web::language = *language;
    if (web::page) web::page->analysis().setLanguage(*language);
    return 1;
}

// The pictures' lines in the colours of the profile of the code ("classic",
// "projector") from now on; 1 when the code names a profile, 0 (and nothing
// changes) otherwise.
EMSCRIPTEN_KEEPALIVE int varnelo_set_profile(const char* code) {
    const auto text = web::textAt(code, web::LONGEST_PROFILE_CODE);
    const auto profile = text ? form::profileOfCode(*text) : std::nullopt;
    if (!profile) return 0;
    web::profile = *profile;
    return 1;
}

EMSCRIPTEN_KEEPALIVE double varnelo_tick_counter() {
    return web::page ? static_cast<double>(web::page->tickCycle().tickCounter()) : 0;
}

// The tools for class beside the window. `paused` is the page's own state:
// the page's timer stands still while it is not 0.

EMSCRIPTEN_KEEPALIVE const char* varnelo_setup(int paused) {
    static std::string text;
    text = web::page ? form::writeSetup(web::currentSetup(paused)) : std::string();
    return text.c_str();
}

// Applies a setup text or page address over the current setting; with
// `keepsPause` not 0 (a host page's message) a text without a pause keeps the
// page's. Returns bits: 1 it set something, 2 the setup is paused, 4 a tick
// should run now to show its counter. What could not be taken is in
// varnelo_setup_message().
EMSCRIPTEN_KEEPALIVE int varnelo_apply_setup(const char* text, int paused, int language, int keepsPause) {
    web::setupMessage.clear();
    if (!web::page) return 0;
    const form::SetupApplied applied =
        form::applySetupText(web::bounded(text), web::currentSetup(paused), *web::page, web::languageOf(language),
                             keepsPause ? form::LeftOutPause::Keeps : form::LeftOutPause::Runs);
    web::setupMessage = applied.message;
    web::appliedSpeed = applied.speed;
    if (!(applied.exercise == web::exercise)) web::answered = {};
    web::exercise = applied.exercise;
    web::followExercise();
    if (!applied.tookSomething) return 0;
    return 1 | (applied.paused ? 2 : 0) | (applied.drawNow ? 4 : 0);
}

EMSCRIPTEN_KEEPALIVE const char* varnelo_setup_message() { return web::setupMessage.c_str(); }

// The speed's code (form::SPEEDS) that the last setup applied asks for: its
// own, or the current one when it says none.
EMSCRIPTEN_KEEPALIVE const char* varnelo_setup_speed() { return form::codeOf(web::appliedSpeed).data(); }

// Motion and speed. `now` is the page's steady clock in milliseconds
// (performance.now()); the module's playback clock is the only one.

// The speed of a code of form::SPEEDS from now on; 1 when the code names one,
// 0 (and nothing changes) otherwise.
EMSCRIPTEN_KEEPALIVE int varnelo_set_speed(const char* code, double now) {
    const auto text = web::textAt(code, web::LONGEST_SPEED_CODE);
    const auto speed = text ? form::speedOfCode(*text) : std::nullopt;
    if (!web::page || !speed) return 0;
    web::page->setSpeed(*speed, now);
    return 1;
}

// Whether the smooth clock runs: it stands still while the page is paused.
EMSCRIPTEN_KEEPALIVE void varnelo_set_running(int running, double now) {
    if (web::page) web::page->smooth().setRunning(running != 0, now);
}

// The smooth clock starts again from the tick the cycle stands at, as when
// smooth motion is chosen.
EMSCRIPTEN_KEEPALIVE void varnelo_resume_smooth(double now) {
    if (web::page) web::page->smooth().resume(now);
}

// One frame of smooth motion: the moment the clock stands at `now`.
EMSCRIPTEN_KEEPALIVE void varnelo_frame(double now) {
    if (web::page) web::page->frame(now);
}

// One period of the wave picture as an animated GIF, frame by frame: begin
// with the canvas's size in pixels, then for each frame draw it (the wave
// picture's draw list at form::animationInstant), paint it, write its pixels
// (0xRRGGBB) at varnelo_gif_pixels() and add it; finish, and end, which draws
// the last tick again. A step refused returns 0 and varnelo_gif_error() says why.
EMSCRIPTEN_KEEPALIVE int varnelo_gif_begin(int width, int height) {
    web::gifFile.clear();
    web::gifPixels.clear();
    web::gif.emplace(width, height, form::gifDelayForPeriod(form::ANIMATION_FRAMES, form::ANIMATION_PERIOD_SECONDS));
    web::gifError = web::gif->error();
    if (!web::gif->ok()) {
        web::gif.reset();
        return 0;
    }
    web::gifPixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return 1;
}

EMSCRIPTEN_KEEPALIVE std::uint32_t* varnelo_gif_pixels() { return web::gifPixels.data(); }

EMSCRIPTEN_KEEPALIVE int varnelo_gif_frames() { return form::ANIMATION_FRAMES; }

EMSCRIPTEN_KEEPALIVE int varnelo_gif_draw(int frame) {
    return web::page && frame >= 0 && frame < form::ANIMATION_FRAMES && web::page->drawWaveAt(frame) ? 1 : 0;
}

// The same frame of the whole window: every picture and the time readout.
EMSCRIPTEN_KEEPALIVE int varnelo_gif_draw_window(int frame) {
    return web::page && frame >= 0 && frame < form::ANIMATION_FRAMES && web::page->drawMomentAt(frame) ? 1 : 0;
}

// The frame's pixels taken, the pictures are the last tick's again.
EMSCRIPTEN_KEEPALIVE int varnelo_gif_add() {
    if (web::page) {
        web::page->momentDrawn();
        web::page->drawLastTickAgain();
    }
    if (!web::gif) return 0;
    const bool added = web::gif->addFrame(web::gifPixels);
    web::gifError = web::gif->error();
    return added ? 1 : 0;
}

// The file's bytes, varnelo_gif_size() of them; null when it could not be made.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* varnelo_gif_finish() {
    if (!web::gif) return nullptr;
    web::gifFile = web::gif->finish();
    web::gifError = web::gif->error();
    return web::gifFile.empty() ? nullptr : web::gifFile.data();
}

EMSCRIPTEN_KEEPALIVE int varnelo_gif_size() { return static_cast<int>(web::gifFile.size()); }

EMSCRIPTEN_KEEPALIVE void varnelo_gif_end() {
    web::gif.reset();
    web::gifPixels = {};
    web::gifFile = {};
    if (web::page) {
        web::page->momentDrawn();
        web::page->drawLastTickAgain();
    }
}

// Why the last step of the GIF was refused, in the page's language; empty when it was not.
EMSCRIPTEN_KEEPALIVE const char* varnelo_gif_error() {
    return web::gifError ? form::in(web::language, *web::gifError).data() : "";
}

// While paused, the same counter drawn again with the current setting;
// 1 when a tick ran and the page should repaint.
EMSCRIPTEN_KEEPALIVE int varnelo_draw_again() {
    if (!web::page) return 0;
    bool ran = false;
    form::drawAgainAtSameCounter(web::page->tickCycle(), [&] {
        web::page->tick();
        ran = true;
    });
    return ran ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* varnelo_readouts_csv(int paused) {
    static std::string text;
    if (!web::page) return "";
    const form::Exercise still = web::stillHiddenExercise();
    text = form::readoutsCsvOfWindow(form::maskedReadouts(web::page->lastReadouts(), still, web::language), web::page->tickCycle(), web::page->currentSettings(),
                                     form::writeSetup(web::currentSetup(paused)), web::language,
                                     web::page->decimalSeparator(), still);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* varnelo_readouts_tab_separated() {
    static std::string text;
    text = web::page ? form::readoutsTabSeparated(form::readoutRows(form::maskedReadouts(web::page->lastReadouts(), web::stillHiddenExercise(), web::language), web::language)) : std::string();
    return text.c_str();
}

// The name of a saved file: kind 0 the picture, 1 the readouts, 2 the animation.
EMSCRIPTEN_KEEPALIVE const char* varnelo_file_name(int kind, int year, int month, int day, int hour, int minute,
                                                   int second) {
    static std::string text;
    text = form::takeAwayFileName({year, month, day, hour, minute, second}, kind == 1 ? "csv" : kind == 2 ? "gif" : "png");
    return text.c_str();
}

// The tools' texts in a language, as a JSON object by code.
EMSCRIPTEN_KEEPALIVE const char* varnelo_teacher_texts(int language) {
    static std::string json;
    json = web::teacherTextsJson(web::languageOf(language));
    return json.c_str();
}

// The analysis panel: its table, both languages' texts, as JSON.
EMSCRIPTEN_KEEPALIVE const char* varnelo_analysis_layout() {
    static const std::string layout = web::analysisLayoutJson();
    return layout.c_str();
}

// Shows the analysis panel's pictures (any value but 0) or stops drawing
// them (0); 1 when they were drawn now, from the last tick.
EMSCRIPTEN_KEEPALIVE int varnelo_set_analysis(int shown) {
    return web::page && web::page->analysis().show(shown != 0) ? 1 : 0;
}

// The analysis pictures `width` twips wide inside, as the compact column
// shows them; 0 for the window's own sizes.
EMSCRIPTEN_KEEPALIVE void varnelo_set_analysis_width(double width) {
    if (web::page) web::page->analysis().setWidth(width);
}

// The inside of the analysis picture numbered `index` (0 for Picture4), in
// twips: its width, or its height (any value but 0); 0 past them.
EMSCRIPTEN_KEEPALIVE double varnelo_analysis_inside(int index, int height) {
    if (!web::page || index < 0) return 0;
    const web::DrawList* picture = web::page->analysis().picture(static_cast<std::size_t>(index));
    if (picture == nullptr) return 0;
    return height != 0 ? picture->height() : picture->width();
}

// Where the window and the analysis panel go in a room of the given pixels,
// for a window text of textPixels at scale 1, the arrangement chosen (0
// automatic, 1 the window, 2 the compact column) and the panel open (not 0):
// {"arrangement":"window","windowScale":…,"side":"beside","panelScale":…}.
EMSCRIPTEN_KEEPALIVE const char* varnelo_fit(double roomWidth, double roomHeight, double textPixels, int choice,
                                             int analysisOpen) {
    static std::string json;
    const form::ArrangementChoice chosen = choice == 1   ? form::ArrangementChoice::Window
                                           : choice == 2 ? form::ArrangementChoice::Compact
                                                         : form::ArrangementChoice::Automatic;
    const form::Fit fit = form::fitToRoom({roomWidth, roomHeight}, textPixels, chosen, analysisOpen != 0);
    char scales[96];
    std::snprintf(scales, sizeof scales, "\"windowScale\":%.17g,\"panelScale\":%.17g", fit.windowScale, fit.panelScale);
    json = "{\"arrangement\":\"" + std::string(form::codeOf(fit.arrangement)) + "\",\"side\":\""
           + std::string(form::codeOf(fit.side)) + "\"," + scales + "}";
    return json.c_str();
}

// The words placed on a surface, as web::placedTextLines writes them.
EMSCRIPTEN_KEEPALIVE const char* varnelo_placed_texts(int surface) {
    static std::string text;
    const web::DrawList* list = web::page ? web::page->surface(surface) : nullptr;
    text = list ? web::placedTextLines(web::shownWords(*list)) : std::string();
    return text.c_str();
}

// The exercise as the page shows it, in a language (exerciseJson).
EMSCRIPTEN_KEEPALIVE const char* varnelo_exercise(int language) {
    static std::string json;
    json = web::exerciseJson(web::exercise, web::languageOf(language));
    return json.c_str();
}

// What the student typed into a hidden box, checked against the readout at
// the sliders' setting: {"verdict":…,"text":…}, with the box's "value" once
// right; "" for a box that hides nothing.
EMSCRIPTEN_KEEPALIVE const char* varnelo_check(const char* box, const char* typed, int language) {
    static std::string json;
    json.clear();
    const auto readout = web::hiddenReadoutAt(box);
    if (!web::page || !readout) return "";
    const auto answer = web::readableText(typed, form::MAX_ANSWER_LENGTH).value_or(std::string_view{});
    const form::AnswerCheck check = form::checkReadout(answer, *readout, web::page->currentSettings(), web::exercise);
    static constexpr const char* CODES[] = {"correct", "tooLarge", "tooSmall", "notANumber"};
    json = std::string("{\"verdict\":\"") + CODES[static_cast<int>(check.verdict)] + "\",\"text\":\""
           + std::string(form::verdictText(check.verdict, web::languageOf(language))) + "\"";
    if (check.verdict == form::Verdict::Correct) {
        const auto at = static_cast<std::size_t>(*readout);
        web::answered[at] = true;
        web::followExercise();
        json += ",\"value\":\"" + web::page->lastReadouts().*form::READOUT_BOXES[at].text + "\"";
    }
    json += "}";
    return json.c_str();
}

// A hidden box's value, shown from now on, where the exercise lets the student ask; "" otherwise.
EMSCRIPTEN_KEEPALIVE const char* varnelo_reveal(const char* box) {
    const auto readout = web::hiddenReadoutAt(box);
    if (!web::page || !readout || !web::exercise.reveal) return "";
    const auto at = static_cast<std::size_t>(*readout);
    web::answered[at] = true;
    web::followExercise();
    return (web::page->lastReadouts().*form::READOUT_BOXES[at].text).c_str();
}

// The builder's exercise (a setup text of its keys only: hide=, lock=, tol=,
// reveal=) over the window's setting, with the link from `base`, the page's
// address without its fragment (builtExerciseJson). Not in the hand-out's
// module, which leaves the builder out.
#ifndef VARNELO_HANDOUT
EMSCRIPTEN_KEEPALIVE const char* varnelo_build_exercise(const char* keys, int paused, const char* base, int language) {
    static std::string json;
    json.clear();
    if (!web::page) return "";
    form::Setup over = web::currentSetup(paused);
    over.exercise = {};
    const form::Setup built = form::readSetup(web::bounded(keys), over, form::LeftOutPause::Keeps).setup;
    json = web::builtExerciseJson(built, web::readableText(base, web::LONGEST_BASE_ADDRESS).value_or(std::string_view{}),
                                  web::languageOf(language), web::page->decimalSeparator());
    return json.c_str();
}
#endif

}  // extern "C"
