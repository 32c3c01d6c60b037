/*
 * Tests the session that holds the window's choices of language, profile, zoom, analysis, motion,
 * speed, pause and exercise. A Session reads its starting state through a SessionPort, here a
 * map-backed fake that also records kept codes through remember and notices through say. Each
 * setter notifies subscribers with a bit for the part it changed, and window choices are kept
 * through the port unless held for this run only. applySetup takes a setup text against the
 * current setup and a cycle target and reports what it could not take. redrawAfter turns
 * changed-part bits into what the window redraws.
 */
#include "form/session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "form/presentation.h"
#include "tests/form/cycle_target.h"

namespace {

using form::Hold;
using form::Language;
using form::Profile;
using form::Session;

// A store of kept codes and the messages said, as a front end keeps them.
struct KeptPort : form::SessionPort {
    // Returns nullopt for a key that was never remembered, and the session then starts from the
    // default for that key.
    std::optional<std::string> recalled(std::string_view key) override {
        const auto found = kept.find(std::string(key));
        if (found == kept.end()) return std::nullopt;
        return found->second;
    }
    // Overwrites any earlier code for the key, so the map holds only the latest choice.
    void remember(std::string_view key, std::string_view code) override { kept[std::string(key)] = code; }
    void say(std::string_view message) override { said.emplace_back(message); }
    std::map<std::string, std::string> kept;
    std::vector<std::string> said;
};

// Each case seeds the store, builds a session, then compares the state, the messages said and the
// store, which must be untouched.
TEST(Session, StartsFromTheKeptChoicesAndTheDefaultsForTheRest) {
    struct Case {
        std::map<std::string, std::string> kept;
        form::SessionState expected;
        std::vector<std::string> said;
    };
    // A SessionState built from fewer fields takes the defaults for the rest, so {} is Italian,
    // Classic and zoom 1 with analysis off. An invalid value is reported in the language already
    // read from the store, with control characters shown as "?". The valid keys beside it still
    // apply, and profile codes are case-sensitive: "Projector" is refused.
    const Case cases[] = {
        {{}, {}, {}},
        {{{"language", "en"}, {"profile", "projector"}, {"zoom", "1.5"}, {"analysis", "true"}},
         {Language::English, Profile::Projector, 1.5, true},
         {}},
        // What names nothing is said in the kept language, and the default stands.
        {{{"language", "en"}, {"zoom", "9"}, {"analysis", "yes"}},
         {Language::English},
         {"Saved choice not valid, keeping the default: zoom=9",
          "Saved choice not valid, keeping the default: analysis=yes"}},
        {{{"language", "klingon\x01"}, {"profile", "Projector"}},
         {},
         {"Scelta salvata non valida, resta quella predefinita: language=klingon?",
          "Scelta salvata non valida, resta quella predefinita: profile=Projector"}},
        {{{"analysis", "0"}, {"zoom", "3"}}, {Language::Italian, Profile::Classic, 3, false}, {}},
        {{{"motion", "smooth"}, {"speed", "0.25"}},
         {Language::Italian, Profile::Classic, 1, false, false, false, form::Motion::Smooth, form::Speed::Quarter},
         {}},
        {{{"motion", "fluid"}, {"speed", "3"}},
         {},
         {"Scelta salvata non valida, resta quella predefinita: motion=fluid",
          "Scelta salvata non valida, resta quella predefinita: speed=3"}},
    };
    for (const Case& c : cases) {
        KeptPort port;
        port.kept = c.kept;
        const Session session(port);
        EXPECT_EQ(session.state(), c.expected);
        EXPECT_EQ(port.said, c.said);
        // Starting up only reads the store; nothing is written back, not even the defaults.
        EXPECT_EQ(port.kept, c.kept) << "reading keeps nothing";
    }
}

// One change reaches every subscriber once, with the part it touched; the same
// value again, or a subscriber that has left, hears nothing.
TEST(Session, EachChangeReachesEverySubscriberOnce) {
    KeptPort port;
    Session session(port);
    std::vector<unsigned> first, second;
    session.subscribe([&](const form::SessionState&, unsigned parts) { first.push_back(parts); });
    const int leaving = session.subscribe([&](const form::SessionState&, unsigned parts) { second.push_back(parts); });

    session.setLanguage(Language::English);
    // Setting the same value again notifies nobody, so each part appears only once in the list.
    session.setLanguage(Language::English);
    session.setProfile(Profile::Projector);
    session.setZoom(2);
    session.showAnalysis(true);
    session.setMotion(form::Motion::Smooth);
    session.setSpeed(form::Speed::Half);
    session.setSpeed(form::Speed::Half);
    session.setPaused(true);
    session.setPaused(true);
    // The second subscriber leaves before end, so it hears every part except ENDED_PART.
    session.unsubscribe(leaving);
    session.end();
    // A second end changes nothing and notifies nobody.
    session.end();

    const std::vector<unsigned> parts{form::LANGUAGE_PART, form::PROFILE_PART, form::ZOOM_PART, form::ANALYSIS_PART,
                                      form::MOTION_PART,   form::SPEED_PART,   form::PAUSED_PART, form::ENDED_PART};
    EXPECT_EQ(first, parts);
    EXPECT_EQ(second, std::vector<unsigned>(parts.begin(), parts.end() - 1));
    EXPECT_EQ(session.state(), (form::SessionState{Language::English, Profile::Projector, 2, true, true, true,
                                                   form::Motion::Smooth, form::Speed::Half}));
}

// A choice made in the window is kept for the next run, one asked for this
// run only is not; a zoom outside its range takes the nearest end.
TEST(Session, KeepsWhatIsChosenInTheWindowOnly) {
    KeptPort port;
    Session session(port);
    // A zoom of 7 is clamped to MAX_ZOOM. ThisRun changes the state but writes nothing to the
    // store, as the empty map below shows.
    session.setZoom(7, Hold::ThisRun);
    session.setProfile(Profile::Projector, Hold::ThisRun);
    session.setLanguage(Language::English, Hold::ThisRun);
    session.showAnalysis(true, Hold::ThisRun);
    session.setMotion(form::Motion::Smooth, Hold::ThisRun);
    session.setSpeed(form::Speed::Double, Hold::ThisRun);
    EXPECT_EQ(session.state().zoom, form::MAX_ZOOM);
    EXPECT_TRUE(port.kept.empty());

    // The later 0 replaces the kept 1.25 and is clamped to the minimum, which is kept as the text
    // "1".
    session.setZoom(1.25);
    session.setZoom(0);
    session.setProfile(Profile::Projector);
    session.setLanguage(Language::English);
    session.showAnalysis(false);
    session.setMotion(form::Motion::Stepped);
    session.setSpeed(form::Speed::Half);
    const std::map<std::string, std::string> kept{{"zoom", "1"},         {"profile", "projector"}, {"language", "en"},
                                                  {"analysis", "false"}, {"motion", "stepped"},   {"speed", "0.5"}};
    EXPECT_EQ(port.kept, kept);

    // What was kept is what the next run starts from.
    KeptPort next;
    // A new session over the same store must start from exactly what was kept.
    next.kept = port.kept;
    EXPECT_EQ(Session(next).state(), (form::SessionState{Language::English, Profile::Projector, 1, false, false, false,
                                                         form::Motion::Stepped, form::Speed::Half}));
}

// A subscriber may leave, or change the state, while it is told: the others
// are still told, each once a change.
TEST(Session, ASubscriberMayChangeTheSessionWhileItIsTold) {
    KeptPort port;
    Session session(port);
    std::vector<unsigned> heard;
    int own = -1;
    // The first subscriber unsubscribes itself and pauses the session from inside its
    // notification. own is assigned before any change, so the lambda reads the right id.
    own = session.subscribe([&](const form::SessionState& state, unsigned) {
        session.unsubscribe(own);
        if (!state.paused) session.setPaused(true);
    });
    session.subscribe([&](const form::SessionState&, unsigned parts) { heard.push_back(parts); });
    session.setLanguage(Language::English);
    // The pause made during the language notification reaches the second subscriber first, before
    // the language change it was being told of. Each part is still heard only once.
    EXPECT_EQ(heard, (std::vector<unsigned>{form::PAUSED_PART, form::LANGUAGE_PART}));
    EXPECT_TRUE(session.state().paused);
}

TEST(Session, ASetupSetsThePauseAndTellsWhatItCouldNotTake) {
    KeptPort port;
    Session session(port);
    session.setLanguage(Language::English, Hold::ThisRun);
    CycleTarget target;
    // A setup with a pause key pauses the session and asks for an immediate draw. A setup taken in
    // full gives an empty message.
    form::SetupApplied applied = session.applySetup(
        "f=7&pause=12", form::currentSetup(target.settings, target.cycle, false), target);
    EXPECT_TRUE(session.state().paused);
    EXPECT_TRUE(applied.drawNow);
    EXPECT_EQ(applied.message, "");

    // The unknown key is reported in English, the language set for this run, quoting the key and
    // its value. The pause from before stays.
    applied = session.applySetup("colour=red", form::currentSetup(target.settings, target.cycle, true), target);
    EXPECT_TRUE(session.state().paused) << "a setup that took nothing leaves the pause";
    EXPECT_EQ(applied.message, "Setup, not taken: \"colour=red\" unknown key; no setting in it.");
}

// A setup's speed holds for this run; one that leaves it out keeps the speed
// the wave runs at, whatever the caller's current setup says.
TEST(Session, ASetupsSpeedHoldsForThisRunAndALeftOutSpeedStays) {
    KeptPort port;
    Session session(port);
    session.setSpeed(form::Speed::Double);
    CycleTarget target;
    // The setup's speed 0.25 becomes the state, but the store keeps the "2" chosen in the window,
    // so a setup's speed holds for this run only.
    session.applySetup("f=7&speed=0.25", form::currentSetup(target.settings, target.cycle, false), target);
    EXPECT_EQ(session.state().speed, form::Speed::Quarter);
    EXPECT_EQ(port.kept.at("speed"), "2") << "not kept";
    // Without a speed key, and with the invalid "speed=fast", the quarter speed stays, even though
    // the current setup passed in is built without the session's speed.
    session.applySetup("f=8", form::currentSetup(target.settings, target.cycle, false), target);
    EXPECT_EQ(session.state().speed, form::Speed::Quarter);
    session.applySetup("speed=fast", form::currentSetup(target.settings, target.cycle, false), target);
    EXPECT_EQ(session.state().speed, form::Speed::Quarter);
}

// An exercise comes with a setup and holds for this run only; a setup
// without its keys leaves it, and a copied link carries it on.
TEST(Session, ASetupsExerciseHoldsForThisRunAndTravelsWithTheLink) {
    KeptPort port;
    Session session(port);
    std::vector<unsigned> told;
    session.subscribe([&](const form::SessionState&, unsigned parts) { told.push_back(parts); });
    CycleTarget target;
    const auto current = [&] {
        // The current setup carries the session's speed and exercise, so a link written from it
        // includes the exercise.
        return form::currentSetup(target.settings, target.cycle, false, session.state().speed, session.state().exercise);
    };
    // The hide list names readouts by short name: depth and alpha hide boxes Text19 and Text14,
    // while Text3 stays shown. tol=5 is stored as 500, and reveal=0 turns reveal off.
    session.applySetup("f=7&hide=depth,alpha&lock=Slider2&tol=5&reveal=0", current(), target);
    const form::Exercise& exercise = session.state().exercise;
    EXPECT_TRUE(form::isHidden(exercise, "Text19"));
    EXPECT_TRUE(form::isHidden(exercise, "Text14"));
    EXPECT_FALSE(form::isHidden(exercise, "Text3"));
    EXPECT_TRUE(form::isLocked(exercise, "Slider2"));
    EXPECT_EQ(exercise.tolerance, 500);
    EXPECT_FALSE(exercise.reveal);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told.back() & form::EXERCISE_PART);
    // No kept code contains the hidden name, so the exercise never reaches the store.
    for (const auto& [key, code] : port.kept) EXPECT_EQ(code.find("depth"), std::string::npos) << key;

    const form::Exercise before = exercise;
    // A setup with only f leaves the exercise exactly as it was.
    session.applySetup("f=8", current(), target);
    EXPECT_EQ(session.state().exercise, before) << "a setup without the exercise's keys keeps it";
    const std::string link = form::writeSetup(current());
    for (const char* part : {"hide=", "depth", "lock=Slider2", "tol=5", "reveal=0"})
        EXPECT_NE(link.find(part), std::string::npos) << link;

    told.clear();
    // A new hide list replaces the old one instead of adding to it: n hides Text8 and depth is no
    // longer hidden. Only EXERCISE_PART is told, since f is already 8.
    session.applySetup("f=8&hide=n", current(), target);
    EXPECT_TRUE(form::isHidden(session.state().exercise, "Text8"));
    EXPECT_FALSE(form::isHidden(session.state().exercise, "Text19"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], form::EXERCISE_PART);

    // The next run copies the store, and its exercise must be the default.
    KeptPort nextPort = port;
    Session nextRun(nextPort);
    EXPECT_EQ(nextRun.state().exercise, form::Exercise{}) << "never kept for the runs to come";
}

TEST(Session, RedrawsWhatAChangeTouched) {
    struct Case {
        unsigned parts;
        form::Redraw expected;
    };
    // Analysis, end, motion and speed changes, even taken together, ask for none of these redraws;
    // each of the other parts is checked on its own.
    const Case cases[] = {
        {form::LANGUAGE_PART, {true, false, false, true, true}},
        {form::PROFILE_PART, {false, true, false, true, false}},
        {form::ZOOM_PART, {false, false, true, true, false}},
        {form::PAUSED_PART, {false, false, false, false, true}},
        {form::EXERCISE_PART, {true, false, false, true, false}},
        {form::ANALYSIS_PART | form::ENDED_PART | form::MOTION_PART | form::SPEED_PART, {}},
    };
    for (const Case& c : cases) {
        // redrawAfter takes a bitmask, so several parts can be asked about at once, as the last
        // case does.
        const form::Redraw redraw = form::redrawAfter(c.parts);
        EXPECT_EQ(redraw.texts, c.expected.texts) << c.parts;
        EXPECT_EQ(redraw.looks, c.expected.looks) << c.parts;
        EXPECT_EQ(redraw.places, c.expected.places) << c.parts;
        EXPECT_EQ(redraw.pictures, c.expected.pictures) << c.parts;
        EXPECT_EQ(redraw.title, c.expected.title) << c.parts;
    }
}

TEST(Session, ZoomTextReadsBackAsTheSameZoom) {
    // Walks the whole grid from MIN_ZOOM. The break is needed because zoomedIn at MAX_ZOOM returns
    // MAX_ZOOM again, so the loop condition alone would never end it.
    for (double zoom = form::MIN_ZOOM; zoom <= form::MAX_ZOOM; zoom = form::zoomedIn(zoom)) {
        EXPECT_EQ(form::zoomOfText(form::zoomText(zoom)), zoom);
        if (zoom == form::MAX_ZOOM) break;
    }
    // The text drops trailing zeros: 2 stays "2", and values off the grid such as 1.3 and 1.05
    // keep their digits.
    EXPECT_EQ(form::zoomText(2), "2");
    EXPECT_EQ(form::zoomText(1.25), "1.25");
    EXPECT_EQ(form::zoomText(1.3), "1.3");
    EXPECT_EQ(form::zoomText(1.05), "1.05");
}

}  // namespace
