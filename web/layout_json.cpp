// The form's tables as JSON for the page.
#include "web/layout_json.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/accessibility.h"
#include "form/arrangement.h"
#include "form/analysis_layout.h"
#include "form/commands.h"
#include "form/compact_layout.h"
#include "form/layout.h"
#include "form/notices.h"
#include "form/page_notices.h"
#include "form/playback.h"
#include "form/profile_look.h"
#include "form/quiz.h"
#include "form/teacher_texts.h"
#include "form/windows.h"
#include "model/settings.h"
#include "model/tick_cycle.h"
#include "web/draw_list.h"

namespace web {

namespace {

// Appends JSON text to one growing string. Every method returns the same object, so calls chain,
// and nothing checks the structure: callers write their own braces, brackets and the comma before
// each member after the first.
class Json {
public:
    Json& raw(std::string_view text) {
        out_ += text;
        return *this;
    }
    Json& string(std::string_view text) {
        out_ += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                // Here c is below 0x20 and not negative, so %04x prints just its value, and the
                // eight bytes hold the six characters with room to spare.
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
        return *this;
    }
    // A bare decimal integer, written with no quotes.
    Json& number(long long value) { return raw(std::to_string(value)); }
    // The quoted name and its colon. The caller must write the value straight after it.
    Json& key(std::string_view name) { return string(name).raw(":"); }
    // A quoted CSS-style colour string. The channels are written as given, with no clamping to
    // 0..255 as packedColour does, so {255, 128, 0} becomes "rgb(255,128,0)".
    Json& colour(model::Rgb rgb) {
        return string("rgb(" + std::to_string(rgb.red) + "," + std::to_string(rgb.green) + ","
                      + std::to_string(rgb.blue) + ")");
    }
    // Each element of the range written by the function, comma-separated.
    template <typename Range, typename Write>
    Json& array(const Range& elements, Write write) {
        // A comma goes before every element but the first, so an empty range gives "[]" and a
        // single element gives "[x]". The write function receives only the element, so it must
        // write into this same object, which the callers do by capturing it by reference.
        raw("[");
        bool first = true;
        for (const auto& element : elements) {
            if (!first) raw(",");
            first = false;
            write(element);
        }
        return raw("]");
    }
    // Moves the text out and leaves the object holding a moved-from string, so call this once,
    // after the last write.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// The kind's name as the page's script reads it. A value that matches none of the five cases falls
// through to the empty string.
std::string_view kindName(form::ControlKind kind) {
    switch (kind) {
    case form::ControlKind::Button: return "button";
    case form::ControlKind::Slider: return "slider";
    case form::ControlKind::TextBox: return "text";
    case form::ControlKind::Surface: return "surface";
    case form::ControlKind::Label: return "label";
    }
    return "";
}

// A control's place in twips: its left, top, width and height, after a comma.
template <typename Control>
void writePlace(Json& json, const Control& control) {
    // Each member starts with its own comma, so this must follow at least one member inside an
    // object that is already open.
    json.raw(",").key("left").number(control.left);
    json.raw(",").key("top").number(control.top);
    json.raw(",").key("width").number(control.width);
    json.raw(",").key("height").number(control.height);
}

}  // namespace

// Builds one object with its keys in a fixed order. The first key has no comma, and every later
// key writes its comma before itself.
std::string layoutJson() {
    Json json;
    json.raw("{").key("caption").string(form::WINDOW_CAPTION);
    json.raw(",").key("programName").string(form::PROGRAM_NAME);
    json.raw(",").key("width").number(form::WINDOW_WIDTH);
    json.raw(",").key("height").number(form::WINDOW_HEIGHT);
    json.raw(",").key("twipsPerPixel").number(form::TWIPS_PER_PIXEL);
    json.raw(",").key("surfaceBorder").number(SURFACE_BORDER);
    json.raw(",").key("windowColour").colour(form::CLASSIC_GREY);
    json.raw(",").key("textColour").colour(form::BLACK);

    // Every control of the main form, in table order. Only labels also get a "colour" member, so
    // the page must not expect it on other kinds.
    json.raw(",").key("controls").array(form::FORM1_CONTROLS, [&](const form::ControlSpec& control) {
        json.raw("{").key("kind").string(kindName(control.kind));
        json.raw(",").key("name").string(control.name);
        json.raw(",").key("text").string(control.text.italian);
        writePlace(json, control);
        json.raw(",").key("container").string(control.container);
        json.raw(",").key("background").colour(form::colourOf(control.background));
        if (control.kind == form::ControlKind::Label)
            json.raw(",").key("colour").colour(form::captionColour(control));
        json.raw("}");
    });
    // The minimum and both change steps are shared constants, written into each slider's object.
    // Only the maximum, start and tick spacing differ from slider to slider.
    json.raw(",").key("sliders").array(model::SLIDERS, [&](const model::SliderSpec& slider) {
        json.raw("{").key("name").string(slider.name);
        json.raw(",").key("minimum").number(model::SLIDER_MINIMUM);
        json.raw(",").key("maximum").number(slider.maximum);
        json.raw(",").key("start").number(slider.start);
        json.raw(",").key("tickSpacing").number(slider.tickSpacing);
        json.raw(",").key("smallChange").number(model::SLIDER_SMALL_CHANGE);
        json.raw(",").key("largeChange").number(model::SLIDER_LARGE_CHANGE);
        json.raw("}");
    });
    json.raw(",").key("twoLineLabels").array(form::TWO_LINE_LABELS, [&](std::string_view name) { json.string(name); });
    json.raw(",").key("tabOrder").array(form::FORM1_TAB_ORDER, [&](std::string_view name) { json.string(name); });
    // Only the box names of the readout table, as plain strings in table order.
    json.raw(",").key("readoutBoxes").array(form::READOUT_BOXES, [&](const form::ReadoutBox& readout) {
        json.string(readout.box);
    });
    // Only the name of each command's button. The commands themselves stay in C++.
    json.raw(",").key("buttons").array(form::BUTTON_COMMANDS, [&](const form::ButtonCommand& command) {
        json.string(command.button);
    });
    json.raw(",").key("accessibleTexts").array(form::ACCESSIBLE_TEXTS, [&](const form::AccessibleText& text) {
        json.raw("{").key("control").string(text.control);
        json.raw(",").key("name").string(text.name.italian);
        json.raw(",").key("description").string(text.description.italian).raw("}");
    });
    json.raw(",").key("captions").array(form::CAPTIONS, [&](const form::Caption& caption) {
        json.raw("{").key("label").string(caption.label);
        json.raw(",").key("control").string(caption.control).raw("}");
    });
    json.raw(",").key("compactColumns").number(form::COMPACT_COLUMNS);
    // The cells of each row are written only up to the first cell with an empty control name, and
    // the loop stops there. Cells {"a",2},{"b",1},{"",0} give
    // [{"control":"a","span":2},{"control":"b","span":1}].
    json.raw(",").key("compactRows").array(form::COMPACT_ROWS, [&](const form::CompactRow& row) {
        json.raw("{").key("group").number(static_cast<int>(row.group));
        json.raw(",").key("cells").raw("[");
        bool first = true;
        for (const form::CompactCell& cell : row.cells) {
            if (cell.control.empty()) break;
            if (!first) json.raw(",");
            first = false;
            json.raw("{").key("control").string(cell.control).raw(",").key("span").number(cell.span).raw("}");
        }
        // Closes the row's cell array and then the row object.
        json.raw("]}");
    });
    json.raw(",").key("barTexts").array(form::BAR_TEXTS, [&](const form::BarText& text) {
        json.raw("{").key("key").string(text.key);
        json.raw(",").key("it").string(text.text.italian);
        json.raw(",").key("en").string(text.text.english).raw("}");
    });
    // Each profile: the pictures' backgrounds in the order of the surfaces,
    // the colour of their text, the thinnest stroke in device pixels, and the
    // controls it shows otherwise than the window does.
    json.raw(",").key("profiles").array(form::PROFILES, [&](form::Profile profile) {
        json.raw("{").key("code").string(form::codeOf(profile));
        json.raw(",").key("thinnestStroke").number(form::thinnestStroke(profile));
        json.raw(",").key("textColour").colour(form::shownColour(profile, form::BLACK));
        // One colour for each control of kind Surface, in the order of FORM1_CONTROLS, so the page
        // can match them to its canvases by position.
        json.raw(",").key("surfaces").raw("[");
        bool first = true;
        for (const form::ControlSpec& control : form::FORM1_CONTROLS) {
            if (control.kind != form::ControlKind::Surface) continue;
            if (!first) json.raw(",");
            first = false;
            json.colour(form::shownColour(profile, form::colourOf(control.background)));
        }
        json.raw("],").key("controls").raw("[");
        first = true;
        for (const form::ControlSpec& control : form::FORM1_CONTROLS) {
            const form::Look look = form::shownLook(profile, control);
            const form::Look classic = form::classicLook(control);
            // A control is left out when its profile look matches the classic look in both
            // background and text. A profile that changes nothing therefore gives "controls":[].
            if (look.background == classic.background && look.text == classic.text) continue;
            if (!first) json.raw(",");
            first = false;
            json.raw("{").key("name").string(control.name);
            json.raw(",").key("background").colour(look.background);
            json.raw(",").key("colour").colour(look.text).raw("}");
        }
        json.raw("]}");
    });
    // The profile's switch in the bar, by language code.
    json.raw(",").key("profileSwitch").raw("{");
    // The comma is left out for any language equal to the first. This needs each language to
    // appear only once in LANGUAGES.
    for (const form::Language language : form::LANGUAGES) {
        if (language != form::LANGUAGES.front()) json.raw(",");
        json.key(form::codeOf(language)).raw("{").key("name").string(form::in(language, form::PROFILE_CONTROL));
        json.raw(",").key("description").string(form::in(language, form::PROFILE_DESCRIPTION)).raw("}");
    }
    json.raw("}");
    json.raw(",").key("languages").array(form::LANGUAGES, [&](form::Language language) {
        json.string(form::codeOf(language));
    });
    // How the wave moves and how fast, for the bar and the page's state: the
    // motions' codes, the window's own first; the speeds slowest first, each
    // with its step in ms; and the controls' texts by language code.
    json.raw(",").key("motions").array(form::MOTIONS, [&](form::Motion motion) { json.string(form::codeOf(motion)); });
    // The default is the code of Speed::One, whatever its place in SPEEDS.
    json.raw(",").key("defaultSpeed").string(form::codeOf(form::Speed::One));
    json.raw(",").key("speeds").array(form::SPEEDS, [&](const form::SpeedChoice& choice) {
        json.raw("{").key("code").string(choice.code).raw(",").key("shown").string(choice.shown);
        char stepMs[32];
        // %.17g prints enough digits for the double to read back exactly, and the result is
        // written raw as a JSON number. For example, 62.5 prints as 62.5.
        std::snprintf(stepMs, sizeof stepMs, "%.17g", form::stepIntervalMs(choice.speed));
        json.raw(",").key("stepMs").raw(stepMs).raw("}");
    });
    json.raw(",").key("playbackTexts").raw("{");
    for (const form::Language language : form::LANGUAGES) {
        if (language != form::LANGUAGES.front()) json.raw(",");
        json.key(form::codeOf(language)).raw("{").key("smooth").string(form::in(language, form::SMOOTH_CONTROL));
        json.raw(",").key("speed").string(form::in(language, form::SPEED_CONTROL));
        json.raw(",").key("gif").string(form::in(language, form::GIF_BUTTON));
        json.raw(",").key("windowGif").string(form::in(language, form::WINDOW_GIF_BUTTON));
        json.raw(",").key("speedDescription").string(form::in(language, form::SPEED_DESCRIPTION)).raw("}");
    }
    json.raw("}");
    // The page's console notices by code, each by language code with its
    // {placeholders}; the unknown language's is the window's own notice.
    const auto byLanguage = [&](const auto& text) {
        json.raw("{");
        for (const form::Language language : form::LANGUAGES) {
            if (language != form::LANGUAGES.front()) json.raw(",");
            json.key(form::codeOf(language)).string(text(language));
        }
        json.raw("}");
    };
    json.raw(",").key("pageNotices").raw("{").key("unknownLanguage");
    // The literal placeholder {value} is appended after the translated text, so the page replaces
    // it with the code that named no language.
    byLanguage([](form::Language language) { return std::string(form::in(language, form::UNKNOWN_LANGUAGE)) + "{value}"; });
    // Each notice becomes a key after unknownLanguage, so it needs its leading comma.
    for (const form::PageNotice& notice : form::PAGE_NOTICES) {
        json.raw(",").key(notice.code);
        byLanguage([&](form::Language language) { return std::string(form::in(language, notice.text)); });
    }
    json.raw("}");
    // The analysis window's table, as varnelo_analysis_layout gives it.
    json.raw(",").key("analysis").raw(analysisLayoutJson());
    json.raw(",").key("infoTitle").string(form::INFO_TITLE);
    json.raw(",").key("infoText").string(form::INFO_TEXT.italian);
    json.raw("}");
    return json.take();
}

// An object for one language, built in fixed key order like layoutJson.
std::string textsJson(form::Language language) {
    Json json;
    json.raw("{").key("code").string(form::codeOf(language));
    json.raw(",").key("controls").raw("{");
    bool first = true;
    for (const form::ControlSpec& control : form::FORM1_CONTROLS) {
        // Controls whose Italian text is empty get no entry in the "controls" map.
        if (control.text.italian.empty()) continue;
        if (!first) json.raw(",");
        first = false;
        json.key(control.name).string(form::in(language, control.text));
    }
    json.raw("}");
    json.raw(",").key("accessibleTexts").array(form::ACCESSIBLE_TEXTS, [&](const form::AccessibleText& text) {
        json.raw("{").key("control").string(text.control);
        json.raw(",").key("name").string(form::in(language, text.name));
        json.raw(",").key("description").string(form::in(language, text.description)).raw("}");
    });
    json.raw(",").key("infoText").string(form::in(language, form::INFO_TEXT));
    // Both languages joined into one text, so this value is the same whatever language is asked
    // for.
    json.raw(",").key("languageControl").string(form::bothLanguages(form::LANGUAGE_CONTROL));
    json.raw(",").key("unknownLanguage").string(form::in(language, form::UNKNOWN_LANGUAGE));
    json.raw(",").key("languages").array(form::LANGUAGES, [&](form::Language each) {
        json.raw("{").key("code").string(form::codeOf(each));
        json.raw(",").key("name").string(form::nativeNameOf(each)).raw("}");
    });
    json.raw("}");
    return json.take();
}

// A flat object mapping each phrase code to its text, in table order. An empty table gives "{}".
std::string teacherTextsJson(form::Language language) {
    Json json;
    json.raw("{");
    bool first = true;
    for (const form::TeacherPhrase& phrase : form::TEACHER_TEXTS) {
        if (!first) json.raw(",");
        first = false;
        json.key(phrase.code).string(form::in(language, phrase.text));
    }
    json.raw("}");
    return json.take();
}

// The outer object is keyed by language code, and the inner one holds the same three notices for
// each language.
std::string endedNoticesJson() {
    Json json;
    json.raw("{");
    bool firstLanguage = true;
    for (const form::Language language : form::LANGUAGES) {
        if (!firstLanguage) json.raw(",");
        firstLanguage = false;
        json.key(form::codeOf(language)).raw("{");
        bool first = true;
        // The three notice names are fixed here. Each is looked up through form::notice and then
        // translated for the current language.
        for (const std::string_view name : {"ended", "restartHint", "restart"}) {
            if (!first) json.raw(",");
            first = false;
            json.key(name).string(form::in(language, form::notice(name)));
        }
        json.raw("}");
    }
    json.raw("}");
    return json.take();
}

// Texts are written in both languages at once, so the result does not depend on a chosen language.
std::string analysisLayoutJson() {
    Json json;
    // Writes {"it":…,"en":…} for one phrase, with no key before it, so the caller writes the key
    // first.
    const auto both = [&](const form::Phrase& phrase) {
        json.raw("{").key("it").string(phrase.italian).raw(",").key("en").string(phrase.english).raw("}");
    };
    json.raw("{").key("width").number(form::FORM2.width);
    json.raw(",").key("height").number(form::FORM2.height);
    json.raw(",").key("caption");
    both(form::FORM2.caption);
    json.raw(",").key("entry");
    both(form::ANALYSIS_ENTRY);
    json.raw(",").key("controls").array(form::FORM2.controls, [&](const form::ControlSpec& control) {
        json.raw("{").key("kind").string(kindName(control.kind));
        json.raw(",").key("name").string(control.name);
        writePlace(json, control);
        json.raw(",").key("background").colour(form::colourOf(control.background));
        // The picture's background in each profile, by its code.
        json.raw(",").key("backgrounds").raw("{");
        // The same background converted for each profile and keyed by the profile's code. The
        // comma is left out only for a profile equal to the first.
        for (const form::Profile profile : form::PROFILES) {
            if (profile != form::PROFILES.front()) json.raw(",");
            json.key(form::codeOf(profile)).colour(form::shownColour(profile, form::colourOf(control.background)));
        }
        json.raw("}");
        // The result of form::namedBy for this control name in FORM2, written as one string.
        json.raw(",").key("names").string(form::namedBy(form::FORM2, control.name));
        json.raw(",").key("text");
        both(control.text);
        json.raw(",").key("accessibleName");
        both(form::accessibleNameOf(form::FORM2, control.name));
        json.raw("}");
    });
    // The panel's two shapes: its groups as the window places them, and in a row.
    const auto shape = [&](const form::PanelShape& panel) {
        json.raw("{").key("width").number(panel.width);
        json.raw(",").key("height").number(panel.height);
        json.raw(",").key("at").array(panel.groups, [&](const form::Place& place) {
            json.raw("{").key("left").number(place.left).raw(",").key("top").number(place.top).raw("}");
        });
        json.raw("}");
    };
    json.raw(",").key("column");
    shape(form::panelColumn());
    json.raw(",").key("row");
    shape(form::panelRow());
    // form::PANEL_TITLE, written as a bare number.
    json.raw(",").key("title").number(form::PANEL_TITLE);
    json.raw("}");
    return json.take();
}

namespace {

// The builder's words, beside the exercise's own texts.
struct BuilderPhrase {
    std::string_view code;
    form::Phrase text;
};

// The builder's own phrases, each in Italian and then English. They are merged into the exercise
// texts by code.
constexpr BuilderPhrase BUILDER_TEXTS[] = {
    {"exercise", {"Esercizio", "Exercise"}},
    {"hide", {"Valori da calcolare (nascosti)", "Values to compute (hidden)"}},
    {"lock", {"Comandi bloccati", "Locked controls"}},
    {"tolerance", {"Tolleranza (%)", "Tolerance (%)"}},
    {"mayReveal", {"Lo studente pu\u00f2 mostrare i valori", "The student may reveal the values"}},
    {"link", {"Collegamento", "Link"}},
    {"embedCode", {"Codice per incorporare", "Embedding code"}},
    {"gift", {"Domande (GIFT)", "Questions (GIFT)"}},
    {"xml", {"Domande (XML)", "Questions (XML)"}},
    {"copy", {"Copia", "Copy"}},
    {"download", {"Scarica", "Download"}},
    {"revealed", {"mostrato", "revealed"}},
};
// The build fails if form::allTranslated rejects any phrase of this table.
static_assert(form::allTranslated(BUILDER_TEXTS, &BuilderPhrase::text), "every text of the builder is translated");

// A surface that drops every call, so a tick cycle can be built without anything on screen. Only
// these three methods are overridden.
class NoDrawing : public model::Surface {
public:
    void clear() override {}
    void line(double, double, double, double, model::Rgb) override {}
    void print(std::string_view) override {}
};

// Runs a button's command on a window of its own and notes the sliders it moves.
class SliderRecorder : public form::CommandTarget {
public:
    // Keeps only the slider's name and ignores the position. A command that moves the same slider
    // twice records it twice.
    void setSliderPosition(std::string_view slider, int) override { moved.emplace_back(slider); }
    // Commands that need the cycle get this one, which draws nowhere and ignores its readouts.
    model::TickCycle& tickCycle() override { return cycle_; }
    void showInformation() override {}
    void endProgram() override {}
    std::vector<std::string> moved;

private:
    // Declared before cycle_ so it is constructed first. cycle_ receives it while being built, so
    // the members must stay in this order.
    NoDrawing noDrawing_;
    // Starts from the starting settings and ignores every readouts callback, so a command changes
    // nothing beyond this object.
    model::TickCycle cycle_{[] { return model::startingSettings(); }, [](const model::Readouts&) {}, noDrawing_, {},
                            "."};
};

// Locked as named, and a button that would move a locked slider.
bool lockedOnPage(const form::Exercise& exercise, std::string_view control) {
    // A control the exercise locks by name is locked on the page.
    if (form::isLocked(exercise, control)) return true;
    for (const form::ButtonCommand& command : form::BUTTON_COMMANDS) {
        if (command.button != control) continue;
        // A fresh recorder for each matching command, so the sliders moved by one command never
        // mix with another's.
        SliderRecorder recorder;
        // The command runs only against the recorder. The page's window is never touched.
        command.run(recorder);
        for (const std::string& slider : recorder.moved)
            if (form::isLocked(exercise, slider)) return true;
    }
    return false;
}

}  // namespace

// Builds the exercise object for one language: hidden readouts first, then locks, their
// descriptions, the reveal flag and the texts.
std::string exerciseJson(const form::Exercise& exercise, form::Language language) {
    Json json;
    json.raw("{\"hidden\":[");
    bool first = true;
    for (const form::ExerciseReadout& row : form::EXERCISE_READOUTS) {
        if (!form::isHidden(exercise, row.box)) continue;
        if (!first) json.raw(",");
        first = false;
        json.raw("{").key("box").string(row.box).raw(",").key("alias").string(row.alias).raw(",").key("name");
        json.string(form::accessibleTextOf(row.box, language).name).raw(",").key("unit");
        json.string(form::unitText(row.readout, language)).raw("}");
    }
    // A copy whose locked flags include the buttons that would move a locked slider. Slot i
    // belongs to LOCKABLE_CONTROLS[i].
    form::Exercise onPage = exercise;
    // lockedOnPage reads the original exercise, not onPage, so a button locked this way does not
    // in turn lock anything else.
    for (std::size_t i = 0; i < form::LOCKABLE_CONTROLS.size(); ++i)
        onPage.locked[i] = lockedOnPage(exercise, form::LOCKABLE_CONTROLS[i]);
    json.raw("],\"locked\":[");
    first = true;
    for (const std::string_view control : form::LOCKABLE_CONTROLS) {
        if (!form::isLocked(onPage, control)) continue;
        if (!first) json.raw(",");
        first = false;
        json.string(control);
    }
    json.raw("],\"descriptions\":{");
    first = true;
    for (const std::string_view control : form::LOCKABLE_CONTROLS) {
        if (!form::isLocked(onPage, control)) continue;
        if (!first) json.raw(",");
        first = false;
        // Each description is built from onPage, so it reflects the locks added through buttons.
        json.key(control).string(form::exerciseDescription(control, onPage, language));
    }
    json.raw("}");
    // The flag is written as a bare JSON true or false.
    json.raw(",\"reveal\":").raw(exercise.reveal ? "true" : "false").raw(",\"texts\":{");
    // Every text is followed by a comma. This is safe here because the "readouts" key always comes
    // after both loops.
    for (const form::ExercisePhrase& phrase : form::EXERCISE_TEXTS) json.key(phrase.code).string(form::in(language, phrase.text)).raw(",");
    for (const BuilderPhrase& phrase : BUILDER_TEXTS) json.key(phrase.code).string(form::in(language, phrase.text)).raw(",");
    // The builder's lists: every readout and every lockable control, by name, as a reader hears it.
    json.key("readouts").array(form::EXERCISE_READOUTS, [&](const form::ExerciseReadout& row) {
        json.raw("[").string(row.box).raw(",").string(form::accessibleTextOf(row.box, language).name).raw("]");
    });
    json.raw(",").key("controls").array(form::LOCKABLE_CONTROLS, [&](std::string_view control) {
        json.raw("[").string(control).raw(",").string(form::accessibleTextOf(control, language).name).raw("]");
    });
    // Closes the "texts" object and then the outer object.
    json.raw("}}");
    return json.take();
}

// Builds the object the builder shows for a setup: the quiz link, the warnings, and the quiz in
// GIFT and XML in the chosen language and decimal separator.
std::string builtExerciseJson(const form::Setup& setup, std::string_view baseAddress, form::Language language,
                              std::string_view decimalSeparator) {
    Json json;
    json.raw("{").key("link").string(form::quizLink(setup, baseAddress)).raw(",").key("warnings");
    // One warning string for each result of form::givenAway over the hidden readouts, the settings
    // and the exercise's tolerance. No results give "warnings":[].
    json.array(form::givenAway(setup.exercise.hidden, setup.settings, form::tolerancePercent(setup.exercise)),
               [&](const form::GivenAway& found) { json.string(form::giveAwayWarning(found, language)); });
    json.raw(",").key("gift").string(form::giftQuiz(setup, baseAddress, language, decimalSeparator));
    json.raw(",").key("xml").string(form::xmlQuiz(setup, baseAddress, language, decimalSeparator)).raw("}");
    return json.take();
}

}  // namespace web
