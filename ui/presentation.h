// How large and in which colours the desktop windows are shown.
#pragma once

#include <QObject>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

#include "form/profile.h"

class QWidget;

namespace ui {

// The session's zoom (form::MIN_ZOOM..MAX_ZOOM) and colour profile, which
// every window of the program is shown at, as a Qt signal windows follow.
// `set…` keeps the choice for the next runs, `show…` holds it for this run.
class Presentation : public QObject {
    Q_OBJECT
public:
    double zoom() const;
    form::Profile profile() const;

    void showZoom(double zoom);
    void setZoom(double zoom);
    void showProfile(form::Profile profile);
    void setProfile(form::Profile profile);

signals:
    void changed(double zoom, form::Profile profile);

private:
    friend Presentation& presentation();
    Presentation();
};

Presentation& presentation();

// A window built at zoom 1, shown at the presentation's zoom and colours:
// every control's place and size and every font times the zoom, the pictures
// drawn at that size, never past the screen. Full screen or maximized, it
// takes the largest zoom at which the whole window fits, centred. Follows presentation() from the start.
class PresentedWindow : public QObject {
    Q_OBJECT
public:
    explicit PresentedWindow(QWidget& window);

    // Filling its room whatever the window's state says: full screen where
    // no window manager keeps that state.
    void setFilling(bool filling);

    // Shown at this zoom, its own area `offset` from its top-left corner,
    // whatever the presentation's zoom: the window and the analysis window
    // arranged side by side on one screen. Nothing: back to the presentation.
    struct Arranged {
        double zoom;
        QPoint offset;
    };
    void setArranged(std::optional<Arranged> arranged);

    // The zoom the window is shown at now: the presentation's, or the
    // largest step at which it fits its screen when that is smaller.
    double shownZoom() const { return shownZoom_; }
    double largestZoom() const;
    // The zoom it shows when it does not fill its screen.
    double windowedZoom() const;
    QRect zoomedRect(const QRect& atOne) const;

signals:
    // After the window has taken a new zoom or profile: its pictures hold
    // what was drawn before, stretched, until drawn again.
    void applied();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    struct Placed {
        QPointer<QWidget> widget;
        QRect atOne;
        bool inPicture;  // placed inside a picture's border
        bool ownFont;
        QFont font;
        QPalette palette;
    };
    QWidget& window_;
    QSize sizeAtOne_;
    QFont fontAtOne_;
    std::vector<Placed> placed_;
    double shownZoom_ = 1;
    QPoint offset_;
    form::Profile shownProfile_ = form::Profile::Classic;
    bool applying_ = false;
    bool filling_ = false;
    std::optional<Arranged> arranged_;
};

// A font `zoom` times the size.
QFont zoomedFont(const QFont& font, double zoom);

}  // namespace ui
