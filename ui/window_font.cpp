// The largest font up to 8 pt in which every caption fits.
#include "ui/window_font.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "form/layout.h"

namespace ui {

namespace {

// The area a button leaves for its caption.
QRect captionArea(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.rect = button.rect();
    if (button.isDefault() || button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

bool fits(const QFontMetrics& metrics, const Caption& caption) {
    if (caption.wraps) {
        const QRect needed = metrics.boundingRect(QRect({0, 0}, caption.room),
                                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption.text);
        return needed.width() <= caption.room.width() && needed.height() <= caption.room.height();
    }
    return metrics.height() <= caption.room.height()
           && metrics.horizontalAdvance(caption.text) <= caption.room.width();
}

// More characters for each pixel of room: the likelier to overflow.
bool tighter(const Caption& a, const Caption& b) {
    return a.text.size() * b.room.width() > b.text.size() * a.room.width();
}

}  // namespace

std::vector<Caption> captionsOf(const QWidget& window) {
    std::vector<Caption> captions;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const bool wraps = std::ranges::find(form::TWO_LINE_LABELS, label->objectName().toStdString())
                           != form::TWO_LINE_LABELS.end();
        captions.push_back({label->text(), label->contentsRect().size(), wraps});
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        captions.push_back({button->text(), captionArea(*button).size(), false});
    return captions;
}

bool captionsFit(const QFont& font, const std::vector<Caption>& captions) {
    const QFontMetrics metrics(font);
    return std::ranges::all_of(captions, [&metrics](const Caption& caption) { return fits(metrics, caption); });
}

QFont chooseFont(const QFont& platform, std::vector<Caption> captions, int dpiY) {
    // Shaping a caption is what costs. The tightest captions are measured
    // first and one that overflows moves to the front, so that a font which
    // does not fit is given up after a measurement or two; only the font
    // chosen has every caption measured.
    std::ranges::stable_sort(captions, tighter);
    auto everyCaptionFits = [&captions](const QFont& font) {
        const QFontMetrics metrics(font);
        const auto overflowing =
            std::ranges::find_if_not(captions, [&metrics](const Caption& caption) { return fits(metrics, caption); });
        if (overflowing == captions.end()) return true;
        std::rotate(captions.begin(), overflowing, overflowing + 1);
        return false;
    };

    if (everyCaptionFits(platform)) return platform;
    QFont narrow("Liberation Sans");
    const int largest = static_cast<int>(8.0 * dpiY / 72.0);
    for (int size = largest; size > 6; --size) {
        narrow.setPixelSize(size);
        if (everyCaptionFits(narrow)) return narrow;
    }
    narrow.setPixelSize(6);
    return narrow;
}

QFont windowFont(const QWidget& window) {
    return chooseFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont), captionsOf(window),
                      window.logicalDpiY());
}

}  // namespace ui
