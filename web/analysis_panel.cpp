// The page's analysis panel, drawn from the last tick while shown.
#include "web/analysis_panel.h"

#include <string_view>
#include <utility>

#include "form/analysis_layout.h"

namespace web {

namespace {

constexpr std::array<std::string_view, AnalysisPanel::PICTURES> NAMES{"Picture4", "Picture5", "Picture6"};

DrawList insideOfPicture(std::string_view name) {
    const form::AnalysisControl& picture = *form::analysisControl(name);
    const int border = SURFACE_BORDER * form::TWIPS_PER_PIXEL;
    return DrawList(picture.width - 2 * border, picture.height - 2 * border);
}

}  // namespace

AnalysisPanel::AnalysisPanel(form::Language language, std::string decimalSeparator)
    : language_(language),
      decimalSeparator_(std::move(decimalSeparator)),
      texts_(form::analysisTexts(language_, decimalSeparator_)),
      pictures_{insideOfPicture(NAMES[0]), insideOfPicture(NAMES[1]), insideOfPicture(NAMES[2])},
      depthView_(pictures_[0].width(), pictures_[0].height(), texts_),
      frequencyView_(pictures_[1].width(), pictures_[1].height(), texts_),
      regimeView_(texts_) {}

void AnalysisPanel::draw(const model::TickData& tick, model::Surface&) {
    last_ = tick;
    ticked_ = true;
    if (shown_) drawLast();
}

bool AnalysisPanel::show(bool shown) {
    shown_ = shown;
    return shown_ && drawLast();
}

void AnalysisPanel::setLanguage(form::Language language) {
    language_ = language;
    texts_ = form::analysisTexts(language_, decimalSeparator_);
    depthView_.setTexts(texts_);
    frequencyView_.setTexts(texts_);
    regimeView_.setTexts(texts_);
    if (shown_) drawLast();
}

bool AnalysisPanel::drawLast() {
    if (!ticked_) return false;
    for (DrawList& picture : pictures_) picture.clear();
    depthView_.draw(last_, pictures_[0]);
    frequencyView_.draw(last_, pictures_[1]);
    regimeView_.draw(last_, pictures_[2]);
    return true;
}

const DrawList* AnalysisPanel::picture(std::size_t index) const {
    return index < PICTURES ? &pictures_[index] : nullptr;
}

std::string AnalysisPanel::description(std::size_t index) const {
    if (!ticked_ || index >= PICTURES) return {};
    return form::analysisDescription(NAMES[index], last_, language_, decimalSeparator_);
}

}  // namespace web
