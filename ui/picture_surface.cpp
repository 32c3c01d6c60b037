// Drawing on a picture of the window, pixel-exact at every ratio.
#include "ui/picture_surface.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QtGlobal>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <utility>

#include "form/clip.h"
#include "form/layout.h"

namespace ui {

namespace {

using form::TWIPS_PER_PIXEL;

// An RGB32 image's pixels, taken once for a batch of lines, and where to
// note each pixel lit when a clear should put back only those.
struct Raster {
    QRgb* first;
    qsizetype stride;  // pixels from a row to the next
    int width, height;
    std::vector<qsizetype>* lit;
};

// A line as a band `thickness` pixels across, drawn one pixel step at a time
// along its major axis u; v runs across. Pixel (u, v) is lit when its centre
// lies within the band, so every step lights the same count of pixels, next
// to one another, and steps overlap: no gaps, no shades. The band reaches
// half its thickness past each end, as a square end of a pen would. Across
// the band, positions are counted in 2^-32 pixels, so that a step costs a
// few integer operations.
template <typename Plot>
void drawBand(double u0, double v0, double u1, double v1, double thickness, int uCount, int vCount,
              Plot plot) {
    if (u1 < u0) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const double slope = u1 > u0 ? (v1 - v0) / (u1 - u0) : 0;
    const double half = thickness / 2;
    const int uBegin = std::max(0, static_cast<int>(std::ceil(u0 - half - 0.5)));
    const int uEnd = std::min(uCount, static_cast<int>(std::ceil(u1 + half - 0.5)));
    if (uBegin >= uEnd) return;

    constexpr double UNIT = 4294967296.0;  // 2^32
    constexpr std::int64_t BELOW_ONE = (std::int64_t{1} << 32) - 1;
    auto fixed = [&](double x) { return static_cast<std::int64_t>(std::llround(x * UNIT)); };
    // Pixel w across step u is lit when near <= w + 0.5 < near + thickness,
    // near being the band's edge nearer to 0.
    std::int64_t near = fixed(v0 + slope * ((uBegin + 0.5) - u0) - half - 0.5);
    const std::int64_t across = fixed(thickness);
    const std::int64_t step = fixed(slope);
    for (int u = uBegin; u < uEnd; ++u, near += step) {
        const int first = std::max(0, static_cast<int>((near + BELOW_ONE) >> 32));
        const int end = std::min(vCount, static_cast<int>((near + across + BELOW_ONE) >> 32));
        for (int w = first; w < end; ++w) plot(u, w);
    }
}

// The line at `ratio` device pixels a pixel, into the image's pixels: a band
// about the line `thickness` device pixels across (`ratio` for one pixel).
// That is the band Qt's painter fills for a one-pixel pen at that ratio,
// measured across the major axis instead of square to the line, and filled
// several times faster than Qt strokes that pen as a polygon. At ratio 1 Qt
// lights the pixels the line passes through, which lie in such a band too.
void drawDeviceLine(const Raster& raster, double ratio, double thickness, QPointF from, QPointF to, QRgb colour) {
    const double x0 = from.x() * ratio, y0 = from.y() * ratio;
    const double x1 = to.x() * ratio, y1 = to.y() * ratio;
    auto set = [&](int x, int y) {
        const qsizetype at = y * raster.stride + x;
        raster.first[at] = colour;
        if (raster.lit) raster.lit->push_back(at);
    };
    if (std::abs(x1 - x0) >= std::abs(y1 - y0)) {
        drawBand(x0, y0, x1, y1, thickness, raster.width, raster.height, set);
    } else {
        drawBand(y0, x0, y1, x1, thickness, raster.height, raster.width, [&](int y, int x) { set(x, y); });
    }
}

QColor qcolour(model::Rgb colour) { return {colour.red, colour.green, colour.blue}; }

}  // namespace

PictureSurface::PictureSurface(QColor background, QWidget* parent)
    : QWidget(parent), classicBackground_(background), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

PictureSurface::~PictureSurface() = default;

void PictureSurface::clear() {
    finishPainting();
    matchBackingToScreen();
    if (kept_.isNull()) {
        backing_.fill(background_);
    } else if (touchedAll_ || backing_.size() != kept_.size() || backing_.format() != kept_.format()) {
        backing_ = kept_;
        backing_.detach();
    } else if (!painted_ && !litTooMany_) {
        // Only the pixels the bands lit since the last clear: the rest is the kept background still.
        QRgb* const to = reinterpret_cast<QRgb*>(backing_.bits());
        const QRgb* const from = reinterpret_cast<const QRgb*>(kept_.constBits());
        for (const qsizetype at : lit_) to[at] = from[at];
    } else {
        // Only what the lines since the last clear covered.
        const QRect area = touched_.intersected(backing_.rect());
        const qsizetype bytes = static_cast<qsizetype>(area.width()) * (backing_.depth() / 8);
        const qsizetype offset = static_cast<qsizetype>(area.left()) * (backing_.depth() / 8);
        for (int y = area.top(); y <= area.bottom() && bytes > 0; ++y)
            std::memcpy(backing_.scanLine(y) + offset, kept_.constScanLine(y) + offset, static_cast<std::size_t>(bytes));
    }
    forgetLit();
    textTop_ = 0;
    repaintLater();
}

bool PictureSurface::keepBackground() {
    finishPainting();
    matchBackingToScreen();
    if (backing_.isNull()) return false;
    kept_ = backing_;
    kept_.detach();
    forgetLit();
    return true;
}

void PictureSurface::forgetBackground() { kept_ = QImage(); }

// Nothing drawn since the backing last equalled what a clear leaves.
void PictureSurface::forgetLit() {
    touched_ = QRect();
    touchedAll_ = false;
    painted_ = false;
    lit_.clear();
    litTooMany_ = false;
}

void PictureSurface::setPresentation(double zoom, form::Profile profile) {
    if (zoom == zoom_ && profile == profile_) return;
    zoom_ = zoom;
    profile_ = profile;
    kept_ = QImage();
    const QColor classic = classicBackground_;
    background_ = qcolour(form::shownColour(profile, {classic.red(), classic.green(), classic.blue()}));
    clear();
}

// What every line of a batch in one colour shares.
struct PictureSurface::Pen {
    form::Rect area;  // twips, a pixel beyond the drawable on each side
    QRgb rgb;
    double scale;      // device pixels a pixel of zoom 1
    double thickness;  // device pixels across
    bool bands;        // drawn by the band, not by Qt's one-pixel pen
    Raster raster;     // the backing's pixels, for the band
};

std::optional<PictureSurface::Pen> PictureSurface::penFor(model::Rgb colour) {
    const QSize size = drawableSize();
    if (size.isEmpty()) return std::nullopt;
    // One pixel beyond the drawable on each side, so that the pixels at its
    // edges follow from the line itself and not from where it was cut.
    const double margin = TWIPS_PER_PIXEL;
    const form::Rect area{-margin, -margin, size.width() / zoom_ * TWIPS_PER_PIXEL + margin,
                          size.height() / zoom_ * TWIPS_PER_PIXEL + margin};
    colour = form::shownColour(profile_, colour);
    auto channel = [](int value) { return std::clamp(value, 0, 255); };
    // Once a batch: a resize or a new screen in between matches the backing itself.
    if (!repaintAsked_) matchBackingToScreen();
    const double scale = backingRatio_ * zoom_;
    const double thickness = std::max(scale, static_cast<double>(form::thinnestStroke(profile_)));
    Pen pen{area, qRgb(channel(colour.red), channel(colour.green), channel(colour.blue)), scale, thickness,
            scale > 1 || thickness > 1 || bandsAtEveryRatio_, {}};
    if (pen.bands && !backing_.isNull()) {
        // Past a quarter of the pixels, copying back the touched rectangle costs less than noting each.
        if (!kept_.isNull() && !litTooMany_ && lit_.size() > static_cast<std::size_t>(backing_.width()) * backing_.height() / 4) {
            litTooMany_ = true;
            lit_.clear();
        }
        pen.raster = {reinterpret_cast<QRgb*>(backing_.bits()), backing_.bytesPerLine() / qsizetype{sizeof(QRgb)},
                      backing_.width(), backing_.height(), kept_.isNull() || litTooMany_ ? nullptr : &lit_};
    }
    return pen;
}

// The pixels of zoom 1 that drawn segments' ends span.
struct PictureSurface::Reach {
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    void add(QPointF point) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    bool empty() const { return left > right; }
};

// The segment's part inside the pen's area, drawn; `reach` grows to hold it.
void PictureSurface::drawSegment(const Pen& pen, form::Segment segment, Reach& reach) {
    const std::optional<form::Segment> part = form::clipSegment(segment, pen.area);
    if (!part) return;
    const QPointF from(part->from.x / TWIPS_PER_PIXEL, part->from.y / TWIPS_PER_PIXEL);
    const QPointF to(part->to.x / TWIPS_PER_PIXEL, part->to.y / TWIPS_PER_PIXEL);
    reach.add(from);
    reach.add(to);
    if (pen.bands) {
        if (pen.raster.first) drawDeviceLine(pen.raster, pen.scale, pen.thickness, from, to, pen.rgb);
    } else {
        painted_ = true;
        QPainter& p = painter();
        if (penColour_ != pen.rgb) {
            p.setPen(QPen(QColor(pen.rgb), 1));
            penColour_ = pen.rgb;
        }
        p.drawLine(QLineF(from, to));
    }
}

// The device pixels the pen may have lit about `reach`, for the next clear.
void PictureSurface::touch(const Pen& pen, const Reach& reach) {
    if (touchedAll_ || reach.empty()) return;
    const int grown = static_cast<int>(std::ceil(pen.thickness)) + 2;
    const QPoint first(static_cast<int>(std::floor(reach.left * pen.scale)) - grown,
                       static_cast<int>(std::floor(reach.top * pen.scale)) - grown);
    const QPoint last(static_cast<int>(std::ceil(reach.right * pen.scale)) + grown,
                      static_cast<int>(std::ceil(reach.bottom * pen.scale)) + grown);
    touched_ = touched_.united(QRect(first, last));
}

void PictureSurface::line(double x0, double y0, double x1, double y1, model::Rgb colour) {
    const std::optional<Pen> pen = penFor(colour);
    if (!pen) return;
    Reach reach;
    drawSegment(*pen, {{x0, y0}, {x1, y1}}, reach);
    if (reach.empty()) return;
    touch(*pen, reach);
    repaintLater();
}

void PictureSurface::polyline(std::span<const model::Point> points, model::Rgb colour) {
    const std::optional<Pen> pen = penFor(colour);
    if (!pen) return;
    Reach reach;
    for (std::size_t j = 1; j < points.size(); ++j)
        drawSegment(*pen, {{points[j - 1].x, points[j - 1].y}, {points[j].x, points[j].y}}, reach);
    if (reach.empty()) return;
    touch(*pen, reach);
    repaintLater();
}

void PictureSurface::print(std::string_view text) {
    if (drawableSize().isEmpty()) return;
    const QFontMetricsF metrics(font());
    touchedAll_ = true;
    QPainter& p = painter();
    p.setFont(font());
    p.setPen(palette().color(QPalette::ButtonText));
    penColour_.reset();
    p.drawText(QPointF(0, textTop_ + metrics.ascent()),
               QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    textTop_ += metrics.lineSpacing();
    repaintLater();
}

void PictureSurface::text(double x, double y, std::string_view text, model::Rgb colour, model::TextAnchor anchor) {
    if (drawableSize().isEmpty()) return;
    const QString words = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetricsF metrics(font());
    // The painter counts the shown widget's pixels; the font is already zoomed.
    double left = x / TWIPS_PER_PIXEL * zoom_;
    if (anchor == model::TextAnchor::Centre) left -= metrics.horizontalAdvance(words) / 2;
    if (anchor == model::TextAnchor::Right) left -= metrics.horizontalAdvance(words);
    const model::Rgb shown = form::shownColour(profile_, colour);
    touchedAll_ = true;
    QPainter& p = painter();
    p.setFont(font());
    p.setPen(QColor(shown.red, shown.green, shown.blue));
    penColour_.reset();
    p.drawText(QPointF(left, y / TWIPS_PER_PIXEL * zoom_ + metrics.ascent()), words);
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
    kept_ = QImage();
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
        // With a clip rectangle Qt's one-pixel line drawer writes the pixels
        // itself; without one, each goes through a general fill, several
        // times slower.
        painter_->setClipRect(QRectF(QPointF(0, 0), backing_.deviceIndependentSize()));
        penColour_.reset();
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
