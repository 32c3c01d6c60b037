#include "ui/picture_surface.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QtGlobal>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

#include "form/clip.h"

namespace ui {

PictureSurface::PictureSurface(QColor background, QWidget* parent)
    : QWidget(parent), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

PictureSurface::~PictureSurface() = default;

void PictureSurface::clear() {
    finishPainting();
    matchBackingToScreen();
    backing_.fill(background_);
    textTop_ = 0;
    repaintLater();
}

void PictureSurface::line(double x0, double y0, double x1, double y1, model::Rgb colour) {
    const QSize size = drawableSize();
    if (size.isEmpty()) return;
    // One pixel beyond the drawable on each side, so that the pixels at its
    // edges follow from the line itself and not from where it was cut.
    const double margin = TWIPS_PER_PIXEL;
    const form::Rect area{-margin, -margin, size.width() * TWIPS_PER_PIXEL + margin,
                    size.height() * TWIPS_PER_PIXEL + margin};
    const std::optional<form::Segment> part = form::clipSegment({{x0, y0}, {x1, y1}}, area);
    if (!part) return;

    auto channel = [](int value) { return std::clamp(value, 0, 255); };
    QPainter& p = painter();
    p.setPen(QPen(QColor(channel(colour.red), channel(colour.green), channel(colour.blue)), 1));
    p.drawLine(QLineF(part->from.x / TWIPS_PER_PIXEL, part->from.y / TWIPS_PER_PIXEL,
                      part->to.x / TWIPS_PER_PIXEL, part->to.y / TWIPS_PER_PIXEL));
    repaintLater();
}

void PictureSurface::print(std::string_view text) {
    if (drawableSize().isEmpty()) return;
    const QFontMetricsF metrics(font());
    QPainter& p = painter();
    p.setFont(font());
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(QPointF(0, textTop_ + metrics.ascent()),
               QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    textTop_ += metrics.lineSpacing();
    repaintLater();
}

const QImage& PictureSurface::image() const {
    finishPainting();
    matchBackingToScreen();
    return backing_;
}

bool PictureSurface::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        matchBackingToScreen();
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PictureSurface::paintEvent(QPaintEvent*) {
    repaintAsked_ = false;
    finishPainting();
    // A pixel ratio change does not always announce itself with an event.
    matchBackingToScreen();
    QPainter p(this);
    qDrawWinPanel(&p, rect(), palette(), true);
    if (!backing_.isNull()) p.drawImage(QPoint(BORDER, BORDER), backing_);
}

void PictureSurface::resizeEvent(QResizeEvent* event) {
    matchBackingToScreen();
    QWidget::resizeEvent(event);
}

QSize PictureSurface::drawableSize() const {
    return QSize(std::max(0, width() - 2 * BORDER), std::max(0, height() - 2 * BORDER));
}

// Keeps one backing pixel per device pixel. What was drawn is carried over,
// rescaled if the ratio changed, so nothing blinks until the next clear.
void PictureSurface::matchBackingToScreen() const {
    const QSize size = drawableSize();
    const double ratio = devicePixelRatioF();
    if (size == backingSize_ && ratio == backingRatio_) return;

    finishPainting();
    backingSize_ = size;
    backingRatio_ = ratio;
    if (size.isEmpty()) {
        backing_ = QImage();
        return;
    }
    const QSize devicePixels(static_cast<int>(std::ceil(size.width() * ratio)),
                             static_cast<int>(std::ceil(size.height() * ratio)));
    QImage next(devicePixels, QImage::Format_RGB32);
    next.setDevicePixelRatio(ratio);
    next.fill(background_);
    if (!backing_.isNull()) {
        QPainter p(&next);
        p.drawImage(QRectF(QPointF(0, 0), backing_.deviceIndependentSize()), backing_);
    }
    backing_ = std::move(next);
}

QPainter& PictureSurface::painter() {
    if (painter_ && drawableSize() != backingSize_) finishPainting();
    if (!painter_) {
        matchBackingToScreen();
        painter_ = std::make_unique<QPainter>(&backing_);
    }
    return *painter_;
}

// Asking once per batch is enough: the whole surface is already due for
// repainting, and a tick draws hundreds of lines.
void PictureSurface::repaintLater() {
    if (repaintAsked_) return;
    repaintAsked_ = true;
    update();
}

void PictureSurface::finishPainting() const {
    painter_.reset();
}

}  // namespace ui
