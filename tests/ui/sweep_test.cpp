// The pictures of every slider corner match their recorded digests.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QStringList>
#include <QTextStream>
#include <QWindow>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/ui/sweep.h"

// Every picture the window draws over the sweep, against digests of what it
// drew before its lines were drawn any faster. VARNELO_WRITE_SWEEP_DIGESTS=path
// writes the digests of the code under test there instead.
namespace {

constexpr const char* PICTURES[] = {"Picture1", "Picture3"};

std::vector<QStringList> readDigests() {
    std::vector<QStringList> rows;
    QFile file(QStringLiteral(SWEEP_DIGESTS));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.startsWith('#')) rows.push_back(line.split(' '));
    }
    return rows;
}

TEST(DrawingSweep, AtPixelRatioOneEveryPictureIsTheSameAsBefore) {
    sweep::Window window;
    if (window.form.devicePixelRatioF() != 1) GTEST_SKIP() << "the digests are of pictures at pixel ratio 1";
    const std::vector<sweep::Case> cases = sweep::cases();

    const QString writeTo = qEnvironmentVariable("VARNELO_WRITE_SWEEP_DIGESTS");
    if (!writeTo.isEmpty()) {
        QFile file(writeTo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        out << "# " << PICTURES[0] << ' ' << PICTURES[1] << " after one tick of each case in turn\n";
        for (const sweep::Case& c : cases) {
            window.set(c);
            window.tick();
            out << sweep::digest(window.picture(PICTURES[0])) << ' '
                << sweep::digest(window.picture(PICTURES[1])) << '\n';
        }
        GTEST_SKIP() << "wrote " << writeTo.toStdString();
    }

    const std::vector<QStringList> expected = readDigests();
    ASSERT_EQ(expected.size(), cases.size()) << SWEEP_DIGESTS;
    // Every case is ticked, as when the digests were taken; with
    // VARNELO_SWEEP_STRIDE=n only every nth is compared.
    const int stride = std::max(1, qEnvironmentVariableIntValue("VARNELO_SWEEP_STRIDE"));
    int differences = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        window.set(cases[i]);
        window.tick();
        if (i % stride != 0) continue;
        for (int p = 0; p < 2; ++p) {
            if (sweep::digest(window.picture(PICTURES[p])) == expected[i].value(p)) continue;
            if (++differences <= 5)
                ADD_FAILURE() << PICTURES[p] << " differs at case " << i << ": " << sweep::describe(cases[i]);
        }
    }
    EXPECT_EQ(differences, 0);
}

// Which pixels hold a line, one byte a pixel; a pixel of any colour but the
// background and the views' white, red and blue fails.
std::vector<std::uint8_t> inkOf(const QImage& image) {
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(image.width()) * image.height());
    int shaded = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = row[x] & 0xffffff;
            const bool line = pixel == 0xffffff || pixel == 0xff0000 || pixel == 0x0000ff;
            if (!line && pixel != 0xc0c0c0 && shaded++ == 0)
                ADD_FAILURE() << "shaded pixel " << std::hex << pixel << " at " << std::dec << x << "," << y;
            ink[static_cast<std::size_t>(y) * image.width() + x] = line;
        }
    }
    return ink;
}

// Ink on a grid of `cell` x `cell` pixels of the image, grown by two cells
// on every side: where ink at another pixel ratio may lie. At ratio 1 Qt
// may end a line up to a pixel and a half from where the band's square
// end reaches at ratio 2.
std::vector<std::uint8_t> nearInk(const std::vector<std::uint8_t>& ink, int width, int height, int cell) {
    constexpr int REACH = 2;
    const int columns = width / cell, rows = height / cell;
    std::vector<std::uint8_t> near(static_cast<std::size_t>(columns) * rows);
    for (int y = 0; y < rows * cell; ++y)
        for (int x = 0; x < columns * cell; ++x) {
            if (!ink[static_cast<std::size_t>(y) * width + x]) continue;
            for (int j = std::max(0, y / cell - REACH); j <= std::min(rows - 1, y / cell + REACH); ++j)
                for (int i = std::max(0, x / cell - REACH); i <= std::min(columns - 1, x / cell + REACH); ++i)
                    near[static_cast<std::size_t>(j) * columns + i] = 1;
        }
    return near;
}

// How many pixels of `ink` (an image of `cell` device pixels a pixel) lie
// where `near` has none, leaving out the outermost `edge` pixels.
int strayPixels(const std::vector<std::uint8_t>& ink, int width, int height, int cell,
                const std::vector<std::uint8_t>& near, int nearColumns, int edge) {
    int stray = 0;
    for (int y = edge; y < height - edge; ++y)
        for (int x = edge; x < width - edge; ++x)
            stray += ink[static_cast<std::size_t>(y) * width + x]
                     && !near[static_cast<std::size_t>(y / cell) * nearColumns + x / cell];
    return stray;
}

// Two windows ticked alike, one on a screen of pixel ratio 1 and one on a
// screen of ratio 2: ctest gives this test such an offscreen pair.
TEST(DrawingSweep, AtPixelRatioTwoThePicturesAreSolidAndWhereTheyAreAtOne) {
    QScreen* twice = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == 2) twice = screen;
    if (!twice || QGuiApplication::primaryScreen()->devicePixelRatio() != 1)
        GTEST_SKIP() << "needs screens of pixel ratio 1 and 2";
    sweep::Window one;
    sweep::Window two;
    ASSERT_EQ(one.form.devicePixelRatioF(), 1);
    two.form.windowHandle()->setScreen(twice);
    QApplication::processEvents();
    ASSERT_EQ(two.form.devicePixelRatioF(), 2);

    const int stride = std::max(1, qEnvironmentVariableIntValue("VARNELO_SWEEP_STRIDE"));
    const std::vector<sweep::Case> cases = sweep::cases();
    int failures = 0;
    for (std::size_t i = 0; i < cases.size() && failures < 5; ++i) {
        for (sweep::Window* window : {&one, &two}) {
            window->set(cases[i]);
            window->tick();
        }
        if (i % stride != 0) continue;
        for (const char* name : PICTURES) {
            const QImage& low = one.picture(name);
            const QImage& high = two.picture(name);
            ASSERT_EQ(high.size(), low.size() * 2);
            const int w = low.width(), h = low.height();
            const std::vector<std::uint8_t> inkLow = inkOf(low);
            const std::vector<std::uint8_t> inkHigh = inkOf(high);
            // A line just outside the picture lights a pixel beyond its edge at
            // ratio 1, but half its band may lie inside at ratio 2.
            const int strayHigh = strayPixels(inkHigh, 2 * w, 2 * h, 2, nearInk(inkLow, w, h, 1), w, 2);
            const int strayLow = strayPixels(inkLow, w, h, 1, nearInk(inkHigh, 2 * w, 2 * h, 2), w, 0);
            if (strayHigh == 0 && strayLow == 0) continue;
            ++failures;
            ADD_FAILURE() << name << " at case " << i << ", " << sweep::describe(cases[i]) << ": " << strayHigh
                          << " pixels at ratio 2 and " << strayLow << " at ratio 1 away from the other's lines";
        }
    }
}

}  // namespace
