// CPU time of the window's tick over the sweep of slider corners, at one
// pixel ratio:
//
//   draw_sweep [--ratio R] [--zoom Z] [--profile P] [--ticks N] [--repeats K] [--case I] [--analysis 1]
//
// --zoom shows the window at that zoom (1 to 3), as Ctrl+plus does;
// --profile projector in the projector's colours and strokes.
// Every case (tests/ui/sweep.h) gets one tick to settle and N timed ticks
// (default 9). The whole sweep runs K times (default 3) in fresh windows,
// which draw the very same pictures, and each tick counts with the least of
// its K times: what other programs on the machine add is not the tick's.
// Prints the median, the 99th percentile and the worst of those tick times,
// the case with the slowest median tick, and the targets. --case runs only
// the case numbered I (from 0), to look at one closely. --analysis 1 times
// the tick with the analysis window open, drawing at every tick.
#include <QApplication>
#include <QtGlobal>

#include <memory>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "form/presentation.h"
#include "tests/ui/sweep.h"
#include "ui/form2.h"
#include "ui/presentation.h"

namespace {

double threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The value below which the fraction q of the sorted values lie.
double quantile(const std::vector<double>& sorted, double q) {
    const auto at = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return quantile(values, 0.5);
}

struct Target {
    double ratio;
    double worstMicroseconds;
    double medianMicroseconds;  // the median before lines were drawn faster
};
constexpr Target TARGETS[] = {{1, 1000, 150}, {2, 1500, 214}};

}  // namespace

int main(int argc, char** argv) {
    std::string ratio = "1";
    double zoom = 1;
    form::Profile profile = form::Profile::Classic;
    int ticks = 9;
    int repeats = 3;
    int only = -1;
    bool analysis = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--ratio") ratio = argv[i + 1];
        else if (option == "--zoom") zoom = form::zoomOfText(argv[i + 1]).value_or(1);
        else if (option == "--profile") profile = form::profileOfCode(argv[i + 1]).value_or(form::Profile::Classic);
        else if (option == "--ticks") ticks = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--repeats") repeats = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--case") only = std::atoi(argv[i + 1]);
        else if (option == "--analysis") analysis = std::atoi(argv[i + 1]) != 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BENCH_SCREEN);
    qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(ratio));
    QApplication app(argc, argv);
    ui::presentation().showZoom(zoom);
    ui::presentation().showProfile(profile);

    std::vector<sweep::Case> cases = sweep::cases();
    if (only >= 0 && only < static_cast<int>(cases.size())) cases = {cases[static_cast<std::size_t>(only)]};
    const auto perCase = static_cast<std::size_t>(ticks);
    std::vector<double> least(cases.size() * perCase, 1e300);
    double devicePixelRatio = 0;
    for (int r = 0; r < repeats; ++r) {
        sweep::Window window;
        ui::PresentedWindow presented(window.form);
        devicePixelRatio = window.form.devicePixelRatioF();
        std::unique_ptr<ui::AnalysisTools> analysisTools;
        if (analysis) {
            analysisTools = std::make_unique<ui::AnalysisTools>(window.form);
            analysisTools->setOpen(true);
            QApplication::processEvents();
        }
        for (std::size_t i = 0; i < cases.size(); ++i) {
            window.set(cases[i]);
            window.tick();
            for (std::size_t k = 0; k < perCase; ++k) {
                const double start = threadCpuMicroseconds();
                window.tick();
                double& time = least[i * perCase + k];
                time = std::min(time, threadCpuMicroseconds() - start);
            }
            // The repaints the ticks asked for, untimed, as the event loop would.
            QApplication::processEvents();
        }
    }

    double slowestMedian = 0;
    std::size_t slowest = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const double m = median({least.begin() + static_cast<long>(i * perCase),
                                 least.begin() + static_cast<long>((i + 1) * perCase)});
        if (m > slowestMedian) {
            slowestMedian = m;
            slowest = i;
        }
    }
    const auto worst = static_cast<std::size_t>(std::max_element(least.begin(), least.end()) - least.begin());
    std::vector<double> all = least;
    std::sort(all.begin(), all.end());

    std::printf("pixel ratio %g, zoom %g, %s%s: %zu cases, %d timed ticks each, least CPU time per tick of %d sweeps\n",
                devicePixelRatio, zoom, std::string(form::codeOf(profile)).c_str(),
                analysis ? ", analysis window open" : "", cases.size(), ticks, repeats);
    std::printf("  median %.0f us, p99 %.0f us, worst %.0f us, at %s\n", quantile(all, 0.5),
                quantile(all, 0.99), all.back(), sweep::describe(cases[worst / perCase]).c_str());
    std::printf("  slowest case, median of its ticks %.0f us: %s\n", slowestMedian,
                sweep::describe(cases[slowest]).c_str());
    auto verdict = [](bool met) { return met ? "met" : "missed"; };
    // A zoomed window draws as many device pixels as a screen of that ratio.
    for (const Target& target : TARGETS) {
        if (target.ratio != devicePixelRatio * zoom) continue;
        std::printf("  target: worst tick <= %.0f us: %s\n", target.worstMicroseconds,
                    verdict(all.back() <= target.worstMicroseconds));
        std::printf("  target: median tick <= %.0f us: %s\n", target.medianMicroseconds,
                    verdict(quantile(all, 0.5) <= target.medianMicroseconds));
    }
    return 0;
}
