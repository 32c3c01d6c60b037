// The zoom and colour profile, remembered, and windows shown at them.
#include "ui/presentation.h"

#include <QEvent>
#include <QScreen>
#include <QTextStream>
#include <QWidget>

#include <cmath>

#include "form/layout.h"
#include "form/presentation.h"
#include "form/profile_look.h"
#include "form/windows.h"
#include "form/setup.h"
#include "ui/session.h"
#include "ui/picture_surface.h"
#include "ui/text.h"

namespace ui {

namespace {

// QColor's three-component constructor makes the colour fully opaque.
QColor qcolour(model::Rgb colour) { return {colour.red, colour.green, colour.blue}; }

// The inverse of qcolour; any alpha the QColor carries is dropped.
model::Rgb rgbOf(const QColor& colour) { return {colour.red(), colour.green(), colour.blue()}; }

// A text box or caption of either window in the colours the profile shows it
// in, as the page shows it: the same form::shownLook.
bool showLook(QWidget& widget, form::Profile profile) {
    // The widget's object name is looked up as a control name in every window spec, and the first
    // window that has it wins.
    const std::string name = widget.objectName().toStdString();
    const form::ControlSpec* row = nullptr;
    for (const form::WindowSpec& window : form::WINDOWS)
        if (!row) row = form::controlOf(window, name);
    if (!row) return false;
    const bool box = row->kind == form::ControlKind::TextBox;
    // Unknown names and controls other than text boxes and labels return false, so apply falls
    // back to its own handling.
    if (!box && row->kind != form::ControlKind::Label) return false;
    const form::Look look = form::shownLook(profile, *row);
    QPalette palette = widget.palette();
    // A text box paints its field from Base and Text, a label from Window and WindowText, so the
    // two kinds set different roles.
    palette.setColor(box ? QPalette::Base : QPalette::Window, qcolour(look.background));
    palette.setColor(box ? QPalette::Text : QPalette::WindowText, qcolour(look.text));
    widget.setPalette(palette);
    return true;
}

// Rounds half away from zero: 15 pixels at zoom 1.5 are 22.5, which become 23.
int zoomed(int atOne, double zoom) { return static_cast<int>(std::lround(atOne * zoom)); }

}  // namespace

// Other session changes, such as pause or speed, reach this follower too but emit nothing.
Presentation::Presentation() {
    followSession(*this, [this](const form::SessionState& state, unsigned parts) {
        if (parts & (form::ZOOM_PART | form::PROFILE_PART)) emit changed(state.zoom, state.profile);
    });
}

Presentation& presentation() {
    // Made on first call and never deleted, so it outlives every window that connects to it.
    static Presentation* const one = new Presentation;
    return *one;
}

double Presentation::zoom() const { return session().state().zoom; }

form::Profile Presentation::profile() const { return session().state().profile; }

// show… holds the choice only for this run; set… also keeps it for later runs.
void Presentation::showZoom(double zoom) { session().setZoom(zoom, form::Hold::ThisRun); }

void Presentation::setZoom(double zoom) { session().setZoom(zoom); }

void Presentation::showProfile(form::Profile profile) { session().setProfile(profile, form::Hold::ThisRun); }

void Presentation::setProfile(form::Profile profile) { session().setProfile(profile); }

// A pixel size is rounded and kept at least 1 (12 px at 1.25 become 15). A point size is scaled
// exactly (8 pt at 1.5 become 12 pt). A font with neither is returned unchanged.
QFont zoomedFont(const QFont& font, double zoom) {
    QFont result = font;
    if (font.pixelSize() > 0) {
        result.setPixelSize(std::max(1, zoomed(font.pixelSize(), zoom)));
    } else if (font.pointSizeF() > 0) {
        result.setPointSizeF(font.pointSizeF() * zoom);
    }
    return result;
}

// The window's size and font are taken as they are now, so it must still be at zoom 1 when this is
// built.
PresentedWindow::PresentedWindow(QWidget& window)
    : QObject(&window), window_(window), sizeAtOne_(window.size()), fontAtOne_(window.font()) {
    // Only direct children, and the direct children of pictures, are recorded. Deeper widgets move
    // with their parents but are not scaled here.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        std::vector<QWidget*> level{child};
        if (qobject_cast<PictureSurface*>(child) != nullptr) {
            for (QWidget* inside : child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) level.push_back(inside);
        }
        for (QWidget* widget : level) {
            const bool inPicture = widget != child;
            const QPoint border = inPicture ? QPoint(PictureSurface::BORDER, PictureSurface::BORDER) : QPoint();
            // A widget inside a picture is stored relative to the picture's inner area, so only
            // its distance from the border is zoomed. WA_SetFont records whether it has a font of
            // its own or inherits the window's.
            placed_.push_back({widget, widget->geometry().translated(-border), inPicture,
                               widget->testAttribute(Qt::WA_SetFont), widget->font(), widget->palette()});
        }
    }
    window.installEventFilter(this);
    connect(&presentation(), &Presentation::changed, this, &PresentedWindow::apply);
    // Shown at the presentation's zoom whatever it is, 1 included, on every path.
    shownZoom_ = 0;
    apply();
}

QRect PresentedWindow::zoomedRect(const QRect& atOne) const {
    const int left = zoomed(atOne.left(), shownZoom_);
    const int top = zoomed(atOne.top(), shownZoom_);
    return {left, top, zoomed(atOne.left() + atOne.width(), shownZoom_) - left,
            zoomed(atOne.top() + atOne.height(), shownZoom_) - top};
}

bool PresentedWindow::eventFilter(QObject* watched, QEvent* event) {
    // apply's own resize sends a Resize event; applying_ keeps that from calling apply again
    // inside itself.
    if (watched == &window_ && !applying_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)) {
        apply();
    }
    return QObject::eventFilter(watched, event);
}

void PresentedWindow::setFilling(bool filling) {
    filling_ = filling;
    apply();
}

double PresentedWindow::largestZoom() const {
    const QScreen* screen = window_.screen();
    // Without a screen nothing limits the zoom but the program's maximum.
    if (!screen) return form::MAX_ZOOM;
    const QRect room = screen->availableGeometry();
    // The frame the window manager adds, known once the window has been shown.
    const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
    return form::largestFittingZoom(room.width(), room.height(), sizeAtOne_.width(), sizeAtOne_.height(),
                                    std::max(0, frame.width()), std::max(0, frame.height()));
}

double PresentedWindow::windowedZoom() const { return std::min(presentation().zoom(), largestZoom()); }

void PresentedWindow::setArranged(std::optional<Arranged> arranged) {
    arranged_ = arranged;
    shownZoom_ = 0;  // placed again, whatever stays the same
    apply();
}

void PresentedWindow::apply() {
    const bool filling = filling_ || window_.isFullScreen() || window_.isMaximized();
    // An arrangement wins over filling, and filling wins over the windowed zoom. A filling zoom is
    // fitted to the window's current size.
    const double zoom = arranged_ ? arranged_->zoom
                        : filling ? form::fittingZoom(window_.width(), window_.height(), sizeAtOne_.width(),
                                                      sizeAtOne_.height())
                                  : windowedZoom();
    const form::Profile profile = presentation().profile();
    applying_ = true;
    const QSize size(zoomed(sizeAtOne_.width(), zoom), zoomed(sizeAtOne_.height(), zoom));
    // Resized to the zoom when it changes; a window the user resized stays so.
    if (!filling && (zoom != shownZoom_ || offset_ != QPoint())) window_.resize(size);
    const QPoint offset = arranged_ ? arranged_->offset
                          : filling ? QPoint((window_.width() - size.width()) / 2, (window_.height() - size.height()) / 2)
                                    : QPoint();
    // With nothing changed, the early return skips the widgets, and applied is not emitted.
    if (zoom == shownZoom_ && offset == offset_ && profile == shownProfile_) {
        applying_ = false;
        return;
    }
    shownZoom_ = zoom;
    offset_ = offset;
    shownProfile_ = profile;

    window_.setFont(zoomedFont(fontAtOne_, zoom));
    for (const Placed& entry : placed_) {
        // QPointer is null once a recorded widget has been deleted.
        if (entry.widget.isNull()) continue;
        QWidget& widget = *entry.widget;
        // A widget inside a picture moves with the picture, which already carries the offset; only
        // the unzoomed border is added.
        const QPoint shift = entry.inPicture ? QPoint(PictureSurface::BORDER, PictureSurface::BORDER) : offset;
        widget.setGeometry(zoomedRect(entry.atOne).translated(shift));
        if (entry.ownFont) widget.setFont(zoomedFont(entry.font, zoom));
        // setPresentation clears what the picture drew; listeners of applied draw it again.
        if (auto* picture = qobject_cast<PictureSurface*>(&widget)) picture->setPresentation(zoom, profile);
        if (showLook(widget, profile)) continue;
        if (entry.inPicture) {
            // A caption on a picture takes the picture's colours.
            QPalette palette = entry.palette;
            for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText}) {
                // Colours come from the palette saved at construction, not the current one, so
                // switching profile back and forth never maps an already mapped colour.
                palette.setColor(role, qcolour(form::shownColour(profile, rgbOf(entry.palette.color(role)))));
            }
            widget.setPalette(palette);
        }
    }
    applying_ = false;
    // Emitted after applying_ is cleared, so resizes caused by listeners are followed again.
    emit applied();
}

}  // namespace ui
