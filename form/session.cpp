/*
 * Keeps one SessionState and fills it from kept codes when the session is built; each setter then
 * changes one part of it. A setter given Hold::Kept first stores the choice through the port, then
 * returns if nothing differs, or else tells every subscriber that part's bit. redrawAfter turns
 * those bits into the drawing a front end owes. zoomText writes a zoom so that zoomOfText reads it
 * back. applySetup sends a setup's pause, speed and exercise through the same setters, and
 * startAsAsked applies the command line for this run only.
 */
#include "form/session.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "form/command_line.h"
#include "form/presentation.h"

namespace form {

// The ANALYSIS, ENDED, MOTION and SPEED parts ask for no redraw here. As an example, PROFILE_PART
// | PAUSED_PART gives looks, pictures and title.
Redraw redrawAfter(unsigned parts) {
    Redraw redraw;
    redraw.texts = parts & LANGUAGE_PART;
    redraw.looks = parts & PROFILE_PART;
    redraw.places = parts & ZOOM_PART;
    // Pictures hold words in the language and lines in the profile's colours,
    // and are drawn at the zoom's size.
    redraw.pictures = parts & (LANGUAGE_PART | PROFILE_PART | ZOOM_PART);
    redraw.title = parts & (LANGUAGE_PART | PAUSED_PART);
    // What is hidden changes what boxes, texts and the analysis pictures say.
    if (parts & EXERCISE_PART) redraw.texts = redraw.pictures = true;
    return redraw;
}

// The shortest text of up to six decimals that reads back as the same zoom,
// written without the locale's decimal separator.
std::string zoomText(double zoom) {
    // Tries 0 to 6 decimals. For 1.25 it writes "1", then "1.3" (12.5 rounds to 13), then "1.25",
    // which reads back. For 1.05 the fraction "5" is padded to "05". If no text reads back, the
    // six-decimal text is kept.
    std::string text;
    long scale = 1;
    for (int decimals = 0; decimals <= 6; ++decimals, scale *= 10) {
        const long scaled = std::lround(zoom * static_cast<double>(scale));
        text = std::to_string(scaled / scale);
        if (decimals > 0) {
            std::string fraction = std::to_string(scaled % scale);
            text += '.' + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
        }
        if (zoomOfText(text) == zoom) break;
    }
    return text;
}

namespace {

// Only these exact spellings count, so "True" or "yes" names nothing.
std::optional<bool> shownOfCode(std::string_view code) {
    if (code == "true" || code == "1") return true;
    if (code == "false" || code == "0") return false;
    return std::nullopt;
}

}  // namespace

Session::Session(SessionPort& port) : port_(port) {
    // A kept code that names nothing is said in the kept language, Italian
    // until that is read.
    auto kept = [this](std::string_view key, auto read) -> decltype(read(std::string_view())) {
        const std::optional<std::string> code = port_.recalled(key);
        if (!code) return std::nullopt;
        auto value = read(*code);
        if (!value) {
            port_.say(std::string(in(state_.language, BAD_SAVED_CHOICE)) + std::string(key) + '=' +
                      printable(*code));
        }
        return value;
    };
    // Language is read first, so that any later bad code is reported in the kept language.
    if (const auto language = kept(LANGUAGE_KEY, languageOfCode)) state_.language = *language;
    if (const auto profile = kept(PROFILE_KEY, profileOfCode)) state_.profile = *profile;
    if (const auto zoom = kept(ZOOM_KEY, zoomOfText)) state_.zoom = *zoom;
    if (const auto shown = kept(ANALYSIS_KEY, shownOfCode)) state_.analysisShown = *shown;
    if (const auto motion = kept(MOTION_KEY, motionOfCode)) state_.motion = *motion;
    if (const auto speed = kept(SPEED_KEY, speedOfCode)) state_.speed = *speed;
}

int Session::subscribe(Subscriber subscriber) {
    // Numbers start at 0 and only grow, so the number of an ended subscription is never given out
    // again.
    subscribers_.emplace(nextSubscription_, std::move(subscriber));
    return nextSubscription_++;
}

void Session::unsubscribe(int subscription) { subscribers_.erase(subscription); }

void Session::changed(unsigned parts) {
    // A subscriber may end its own or another's subscription, or change the
    // state again, while it is told.
    std::vector<int> told;
    for (const auto& [subscription, subscriber] : subscribers_) told.push_back(subscription);
    for (int subscription : told) {
        const auto subscriber = subscribers_.find(subscription);
        if (subscriber == subscribers_.end()) continue;
        // Calls a copy, so a subscriber that ends its own subscription is not destroyed while it
        // runs. A subscriber added during this round is not in `told` and waits for the next
        // change. Later subscribers see the state as it stands now, told with these parts.
        const Subscriber call = subscriber->second;
        call(state_, parts);
    }
}

void Session::setLanguage(Language language, Hold hold) {
    // The choice is remembered before the comparison, so picking in the window a choice that holds
    // only for this run still keeps it.
    if (hold == Hold::Kept) port_.remember(LANGUAGE_KEY, codeOf(language));
    if (language == state_.language) return;
    state_.language = language;
    changed(LANGUAGE_PART);
}

void Session::setProfile(Profile profile, Hold hold) {
    if (hold == Hold::Kept) port_.remember(PROFILE_KEY, codeOf(profile));
    if (profile == state_.profile) return;
    state_.profile = profile;
    changed(PROFILE_PART);
}

void Session::setZoom(double zoom, Hold hold) {
    // Clamped before keeping, so the kept text is in range and zoomOfText reads it back.
    zoom = std::clamp(zoom, MIN_ZOOM, MAX_ZOOM);
    if (hold == Hold::Kept) port_.remember(ZOOM_KEY, zoomText(zoom));
    if (zoom == state_.zoom) return;
    state_.zoom = zoom;
    changed(ZOOM_PART);
}

void Session::showAnalysis(bool shown, Hold hold) {
    if (hold == Hold::Kept) port_.remember(ANALYSIS_KEY, shown ? "true" : "false");
    if (shown == state_.analysisShown) return;
    state_.analysisShown = shown;
    changed(ANALYSIS_PART);
}

void Session::setMotion(Motion motion, Hold hold) {
    if (hold == Hold::Kept) port_.remember(MOTION_KEY, codeOf(motion));
    if (motion == state_.motion) return;
    state_.motion = motion;
    changed(MOTION_PART);
}

void Session::setSpeed(Speed speed, Hold hold) {
    if (hold == Hold::Kept) port_.remember(SPEED_KEY, codeOf(speed));
    if (speed == state_.speed) return;
    state_.speed = speed;
    changed(SPEED_PART);
}

void Session::setExercise(const Exercise& exercise) {
    if (exercise == state_.exercise) return;
    state_.exercise = exercise;
    changed(EXERCISE_PART);
}

void Session::setPaused(bool paused) {
    if (paused == state_.paused) return;
    state_.paused = paused;
    changed(PAUSED_PART);
}

void Session::end() {
    // A session ends only once; later calls tell no one.
    if (state_.ended) return;
    state_.ended = true;
    changed(ENDED_PART);
}

SetupApplied Session::applySetup(std::string_view text, const Setup& current, CommandTarget& target,
                                 LeftOutPause leftOut) {
    // A text that leaves the speed out keeps the one the wave runs at.
    Setup base = current;
    base.speed = state_.speed;
    base.exercise = state_.exercise;
    SetupApplied applied = applySetupText(text, base, target, state_.language, leftOut);
    // Only a text that took something moves the session. Each setter then tells the subscribers on
    // its own, so up to three changes go out, and the speed holds for this run only.
    if (applied.tookSomething) {
        setPaused(applied.paused);
        setSpeed(applied.speed, Hold::ThisRun);
        setExercise(applied.exercise);
    }
    return applied;
}

void startAsAsked(Session& session, const CommandLine& line) {
    // Every choice here holds for this run, so nothing is stored. The analysis window can only be
    // turned on here, and the speed is not taken from the line.
    if (line.language) session.setLanguage(*line.language, Hold::ThisRun);
    if (line.profile) session.setProfile(*line.profile, Hold::ThisRun);
    if (line.zoom) session.setZoom(*line.zoom, Hold::ThisRun);
    if (line.analysis) session.showAnalysis(true, Hold::ThisRun);
    if (line.motion) session.setMotion(*line.motion, Hold::ThisRun);
}

}  // namespace form
