// The program's state beyond the tick cycle, held once for both front ends:
// the reader's choices that outlive a run (language, colour profile, zoom,
// analysis window) and the run's own (paused, ended). Every route to a change
// (a key, a menu entry, the bar, the command line, the address, a host page's
// message) calls the one setter here; a front end follows the changes by
// subscribing, and reads and keeps choices through a SessionPort.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "form/command_line.h"
#include "form/language.h"
#include "form/playback.h"
#include "form/profile.h"
#include "form/setup.h"

namespace form {

// What a front end does for the session: its store of kept choices and its
// way of telling the reader something.
class SessionPort {
public:
    virtual ~SessionPort() = default;
    // The code kept under `key`, if any.
    virtual std::optional<std::string> recalled(std::string_view key) = 0;
    virtual void remember(std::string_view key, std::string_view code) = 0;
    virtual void say(std::string_view message) = 0;
};

struct SessionState {
    Language language = Language::Italian;
    Profile profile = Profile::Classic;
    double zoom = 1;  // the desktop's; the page fits its room instead
    bool analysisShown = false;
    bool paused = false;
    bool ended = false;
    Motion motion = Motion::Stepped;
    Speed speed = Speed::One;
    Exercise exercise{};  // from the setup this run came with, never kept

    friend bool operator==(const SessionState&, const SessionState&) = default;
};

// Which parts of the state a change touched, as bits.
enum SessionPart : unsigned {
    LANGUAGE_PART = 1u << 0,
    PROFILE_PART = 1u << 1,
    ZOOM_PART = 1u << 2,
    ANALYSIS_PART = 1u << 3,
    PAUSED_PART = 1u << 4,
    ENDED_PART = 1u << 5,
    MOTION_PART = 1u << 6,
    SPEED_PART = 1u << 7,
    EXERCISE_PART = 1u << 8,
};

// The keys the kept choices go under, the same on every front end.
inline constexpr std::string_view LANGUAGE_KEY = "language";
inline constexpr std::string_view PROFILE_KEY = "profile";
inline constexpr std::string_view ZOOM_KEY = "zoom";
inline constexpr std::string_view ANALYSIS_KEY = "analysis";
inline constexpr std::string_view MOTION_KEY = "motion";

// How long a choice holds: kept for the runs to come (made in the window),
// or for this run only (asked on the command line or in the address).
enum class Hold { Kept, ThisRun };

// What must be drawn again after a change of these parts.
struct Redraw {
    bool texts = false;     // every caption, tooltip and accessible text
    bool looks = false;     // every control's colours
    bool places = false;    // every control's place and size, and the fonts
    bool pictures = false;  // every picture, at once, even while paused
    bool title = false;     // the window's title
};
Redraw redrawAfter(unsigned parts);

// A zoom as it is kept: "1", "1.25", "2".
std::string zoomText(double zoom);

class Session {
public:
    using Subscriber = std::function<void(const SessionState& state, unsigned parts)>;

    // The kept choices, read once; one that names nothing is said through
    // the port, in the kept language, and the default stands.
    explicit Session(SessionPort& port);

    const SessionState& state() const { return state_; }

    // Called with the parts changed, once a change; a setter that changes
    // nothing calls no one. The number given back ends the subscription.
    int subscribe(Subscriber subscriber);
    void unsubscribe(int subscription);

    void setLanguage(Language language, Hold hold = Hold::Kept);
    void setProfile(Profile profile, Hold hold = Hold::Kept);
    // Within MIN_ZOOM..MAX_ZOOM.
    void setZoom(double zoom, Hold hold = Hold::Kept);
    void showAnalysis(bool shown, Hold hold = Hold::Kept);
    void setMotion(Motion motion, Hold hold = Hold::Kept);
    void setSpeed(Speed speed, Hold hold = Hold::Kept);
    void setPaused(bool paused);
    void end();
    // For this run only: an exercise is never kept.
    void setExercise(const Exercise& exercise);

    // A setup from any route over the window as it stands (`current`): the
    // sliders move through `target`, the pause follows the setup, and the
    // message on what could not be taken is in the session's language, for
    // the front end to say where the setup came in. A text with an exercise's
    // keys sets the exercise for this run; one without keeps the current.
    SetupApplied applySetup(std::string_view text, const Setup& current, CommandTarget& target,
                            LeftOutPause leftOut = LeftOutPause::Runs);

private:
    void changed(unsigned parts);

    SessionPort& port_;
    SessionState state_;
    std::map<int, Subscriber> subscribers_;
    int nextSubscription_ = 0;
};

// A start as the command line asks: what it names holds for this run, over
// the kept choice.
void startAsAsked(Session& session, const CommandLine& line);

}  // namespace form
