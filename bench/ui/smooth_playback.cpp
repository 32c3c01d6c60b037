// What smooth motion costs the desktop: the window drawn at every frame of a
// 60 Hz display, against the same window stepping at its own 300 ms, in turns:
//
//   smooth_playback [--seconds S] [--rounds K] [--hz H]
//
// Each round runs the stepping window, then the smooth one, S seconds each
// (default 5), K rounds (default 3). A frame is what the program's frame
// timer does (the moment the steady clock stands at, drawn as a tick draws)
// and the window's repaint, timed as one. Prints per round the process's CPU
// as a share of one core for both, the frames a second, the median and worst
// frame, and the frames that came later than 1.5 display periods after the
// one before; then the medians and the targets. Run it on a real display or
// under xvfb-run: offscreen, nothing is put on a screen.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "form/playback.h"
#include "ui/form1.h"

namespace {

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Round {
    double steppedShare = 0, smoothShare = 0, framesPerSecond = 0, medianFrameMs = 0, worstFrameMs = 0;
    int late = 0;
};

// Runs the event loop for `seconds`.
void runFor(double seconds) {
    QTimer::singleShot(static_cast<int>(seconds * 1000), qApp, &QCoreApplication::quit);
    QApplication::exec();
}

Round runRound(ui::Form1& form, QTimer& stepTimer, double seconds, double hz) {
    Round round;
    // The window's own stepping.
    stepTimer.start();
    QElapsedTimer wall;
    wall.start();
    double cpu = processCpuSeconds();
    runFor(seconds);
    round.steppedShare = (processCpuSeconds() - cpu) / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
    stepTimer.stop();

    // Smooth, as the program's frame timer draws it.
    form::SmoothPlayback playback(form.commandTarget().tickCycle());
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    frames.setInterval(std::max(1, static_cast<int>(1000 / hz)));
    std::vector<double> frameMs, startedAt;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&frames, &QTimer::timeout, [&] {
        const double begun = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        form.drawMoment(playback.framePosition(begun));
        form.repaint();
        frameMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6 - begun);
        startedAt.push_back(begun);
    });
    frames.start();
    wall.restart();
    cpu = processCpuSeconds();
    runFor(seconds);
    const double wallSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    round.smoothShare = (processCpuSeconds() - cpu) / wallSeconds;
    frames.stop();
    round.framesPerSecond = static_cast<double>(frameMs.size()) / wallSeconds;
    round.medianFrameMs = median(frameMs);
    round.worstFrameMs = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
    for (std::size_t i = 1; i < startedAt.size(); ++i) round.late += startedAt[i] - startedAt[i - 1] > 1.5 * 1000 / hz;
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    double seconds = 5, hz = 60;
    int rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--seconds") seconds = std::max(0.5, std::atof(argv[i + 1]));
        else if (option == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--hz") hz = std::clamp(std::atof(argv[i + 1]), 24.0, 240.0);
        else {
            std::fprintf(stderr, "smooth_playback: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    ui::Form1 form;
    QTimer& stepTimer = *form.findChild<QTimer*>("Timer1");
    stepTimer.stop();
    form.show();
    runFor(0.5);

    std::vector<double> stepped, smooth, fps, medianMs, worstMs;
    int late = 0;
    std::printf("round  stepped CPU  smooth CPU  frames/s  median frame  worst frame  late frames\n");
    for (int r = 0; r < rounds; ++r) {
        const Round round = runRound(form, stepTimer, seconds, hz);
        std::printf("%5d  %10.2f%%  %9.2f%%  %8.1f  %9.3f ms  %8.3f ms  %11d\n", r + 1, 100 * round.steppedShare,
                    100 * round.smoothShare, round.framesPerSecond, round.medianFrameMs, round.worstFrameMs, round.late);
        stepped.push_back(round.steppedShare);
        smooth.push_back(round.smoothShare);
        fps.push_back(round.framesPerSecond);
        medianMs.push_back(round.medianFrameMs);
        worstMs.push_back(round.worstFrameMs);
        late += round.late;
    }
    std::printf("median  %9.2f%%  %9.2f%%  %8.1f  %9.3f ms  %8.3f ms  %11d (all rounds)\n", 100 * median(stepped),
                100 * median(smooth), median(fps), median(medianMs), *std::max_element(worstMs.begin(), worstMs.end()),
                late);
    std::printf("targets: smooth CPU <= 10%% of a core, worst frame <= 4 ms at pixel ratio 1, no late frame\n");
    return 0;
}
