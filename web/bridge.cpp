// The page's entry points: the script builds the window from varnelo_layout(),
// calls varnelo_start() once, varnelo_tick() every 300 ms and varnelo_click()
// for a button, and paints each drawing surface from its draw list. The
// sliders stay in the page; a tick reads their positions through the hooks
// the script hands to the module as Module.page.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/accessibility.h"
#include "form/commands.h"
#include "form/layout.h"
#include "model/settings.h"
#include "model/tick_cycle.h"
#include "views/polarization_view.h"
#include "views/wave_view.h"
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

std::size_t surfaceIndex(std::string_view name) {
    std::size_t index = 0;
    for (const form::ControlSpec& control : form::FORM1_CONTROLS) {
        if (control.kind != form::ControlKind::Surface) continue;
        if (control.name == name) return index;
        ++index;
    }
    return index;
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
          cycle_([this] { return readSettings(); },
                 [this](const model::Readouts& readouts) { keep(readouts); },
                 surfaceNamed("Picture2"),
                 {{waveView_, surfaceNamed("Picture1")}, {polarizationView_, surfaceNamed("Picture3")}},
                 std::move(decimalSeparator)) {}

    void setSliderPosition(std::string_view slider, int position) override {
        const std::size_t index = sliderIndex(slider);
        if (index == model::SLIDERS.size()) return;
        ::page_move_slider(static_cast<int>(index), clampedPosition(index, position));
    }
    model::TickCycle& tickCycle() override { return cycle_; }
    void showInformation() override { ::page_show_information(); }
    void endProgram() override { ::page_end_program(); }

    const std::string& readouts() const { return readouts_; }
    const std::string& decimalSeparator() const { return decimalSeparator_; }

    void tick() {
        cycle_.tick();
        drawnWith_ = cycle_.fieldMode();
        drawn_ = true;
    }

    // What the picture on a surface shows since the last tick, for a screen
    // reader; empty before the first tick and for the time readout.
    std::string description(int index) const {
        if (!drawn_ || index < 0 || index >= static_cast<int>(surfaces_.size())) return {};
        if (index == static_cast<int>(surfaceIndex("Picture1")))
            return std::string(form::waveDescription(drawnWith_, language));
        if (index == static_cast<int>(surfaceIndex("Picture3"))) {
            const model::WaveInputs inputs = model::scale(lastSettings_);
            return form::polarizationDescription(inputs.eox, inputs.eoy, inputs.deltaDegrees, language);
        }
        return {};
    }
    // Null for an index that names no surface.
    const DrawList* surface(int index) const {
        if (index < 0 || index >= static_cast<int>(surfaces_.size())) return nullptr;
        return &surfaces_[static_cast<std::size_t>(index)];
    }

private:
    model::Settings readSettings() {
        model::Settings settings{};
        for (std::size_t i = 0; i < model::SLIDERS.size(); ++i)
            settings.*model::SLIDERS[i].position = clampedPosition(i, ::page_slider_position(static_cast<int>(i)));
        lastSettings_ = settings;
        return settings;
    }

    // The texts in the order of READOUT_BOXES, each ended by a newline.
    void keep(const model::Readouts& readouts) {
        readouts_.clear();
        for (const form::ReadoutBox& box : form::READOUT_BOXES) {
            readouts_ += readouts.*box.text;
            readouts_ += '\n';
        }
    }

    DrawList& surfaceNamed(std::string_view name) { return surfaces_.at(surfaceIndex(name)); }

    std::vector<DrawList> surfaces_;
    views::WaveView waveView_;
    views::PolarizationView polarizationView_;
    std::string readouts_;
    std::string decimalSeparator_;
    model::Settings lastSettings_{};
    model::FieldMode drawnWith_ = model::FieldMode::ElectricAndMagnetic;
    bool drawn_ = false;
    model::TickCycle cycle_;
};

std::unique_ptr<Page> page;

}  // namespace

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* varnelo_layout() {
    static const std::string layout = web::layoutJson();
    return layout.c_str();
}

EMSCRIPTEN_KEEPALIVE void varnelo_start(const char* decimalSeparator) {
    web::page = std::make_unique<web::Page>(decimalSeparator);
}

// Before varnelo_start() there is nothing to tick, click or draw.
EMSCRIPTEN_KEEPALIVE void varnelo_tick() {
    if (web::page) web::page->tick();
}

// 1 when a button of that name exists and its command ran.
EMSCRIPTEN_KEEPALIVE int varnelo_click(const char* button) {
    return web::page && form::click(button, *web::page) ? 1 : 0;
}

// Moves a slider (by its index in the sliders' table) as a command would,
// clamped into its range; returns the position it took.
EMSCRIPTEN_KEEPALIVE int varnelo_set_slider(int slider, double position) {
    if (slider < 0 || slider >= static_cast<int>(model::SLIDERS.size())) return -1;
    const int clamped = web::clampedPosition(static_cast<std::size_t>(slider), position);
    page_move_slider(slider, clamped);
    return clamped;
}

EMSCRIPTEN_KEEPALIVE const char* varnelo_readouts() { return web::page ? web::page->readouts().c_str() : ""; }

// A surface is named by its index among the drawing surfaces of the layout table.
EMSCRIPTEN_KEEPALIVE int varnelo_line_count(int surface) {
    const web::DrawList* list = web::page ? web::page->surface(surface) : nullptr;
    return list ? static_cast<int>(list->lineCount()) : 0;
}

EMSCRIPTEN_KEEPALIVE const double* varnelo_lines(int surface) {
    const web::DrawList* list = web::page ? web::page->surface(surface) : nullptr;
    return list ? list->lines().data() : nullptr;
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
                                 web::page->decimalSeparator(), web::language);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* varnelo_description(int surface) {
    static std::string text;
    text = web::page ? web::page->description(surface) : std::string();
    return text.c_str();
}

// The texts of the window in the language of the code ("it", "en") as JSON,
// also before varnelo_start(); an empty text for a code that names no language.
EMSCRIPTEN_KEEPALIVE const char* varnelo_texts(const char* code) {
    static std::string texts;
    const auto language = code ? form::languageOfCode(code) : std::nullopt;
    texts = language ? web::textsJson(*language) : std::string();
    return texts.c_str();
}

// Slider values and picture descriptions in the language of the code from
// now on; 1 when the code names a language, 0 (and nothing changes) otherwise.
EMSCRIPTEN_KEEPALIVE int varnelo_set_language(const char* code) {
    const auto language = code ? form::languageOfCode(code) : std::nullopt;
    if (!language) return 0;
    web::language = *language;
    return 1;
}

EMSCRIPTEN_KEEPALIVE double varnelo_tick_counter() {
    return web::page ? static_cast<double>(web::page->tickCycle().tickCounter()) : 0;
}

}  // extern "C"
