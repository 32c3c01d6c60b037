// The page's analysis panel: its pictures drawn from the last tick, while the
// panel is shown.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "form/analysis_window.h"
#include "form/language.h"
#include "model/tick_cycle.h"
#include "web/draw_list.h"

namespace web {

// A view of the tick cycle that keeps every tick and, while shown, has
// form::AnalysisWindow draw it into the pictures' draw lists. The surface the
// cycle hands it is not drawn on.
class AnalysisPanel : public model::TickView {
public:
    // The analysis window's pictures, in the order of its table.
    static constexpr std::size_t PICTURES = 4;

    AnalysisPanel(form::Language language, std::string decimalSeparator);

    void draw(const model::TickData& tick, model::Surface& unused) override;

    // Shown, the last tick is drawn at once; hidden, nothing is drawn until
    // it is shown again. True when it drew.
    bool show(bool shown);
    bool shown() const { return shown_; }
    // The words in the language from now on, the last tick drawn again with
    // them while shown.
    void setLanguage(form::Language language);
    // The figures the exercise hides neither drawn nor said from now on.
    void setExercise(const form::Exercise& exercise);

    // The pictures `width` twips wide inside, as a narrow column shows them,
    // or at the window's own sizes (0): see form::AnalysisWindow::setWidth.
    // The last tick is drawn again at once while shown.
    void setWidth(double width);

    // Picture4, Picture5, Picture6, Picture7 by index; null past them.
    const DrawList* picture(std::size_t index) const;
    // What the picture shows, with its figures; empty before the first tick.
    std::string description(std::size_t index) const;

private:
    bool drawLast(bool everything);

    form::AnalysisWindow window_;
    std::array<DrawList, PICTURES> pictures_;
    model::TickData last_{};
    bool ticked_ = false;
    bool shown_ = false;
};

// A surface that keeps nothing.
class NoSurface : public model::Surface {
public:
    void clear() override {}
    void line(double, double, double, double, model::Rgb) override {}
    void print(std::string_view) override {}
};

}  // namespace web
