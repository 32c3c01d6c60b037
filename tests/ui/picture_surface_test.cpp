// The Qt drawing surface: clearing, lines, text and repaints.
#include "ui/picture_surface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "form/layout.h"

namespace ui {
namespace {

// Built from the same classic grey that the surfaces are made with, so a pixel compares equal to
// the background exactly.
const QColor GREY(form::CLASSIC_GREY.red, form::CLASSIC_GREY.green, form::CLASSIC_GREY.blue);
constexpr model::Rgb RED{255, 0, 0};
// Drawable 100 x 80 pixels, that is 1500 x 1200 twips.
const QSize OUTSIDE(104, 84);
// Endpoints such as 450 ± S are whole numbers below 2^53, so doubles hold them exactly and each
// case's slope through its centre stays exactly 1, -2 or 1/2.
constexpr double S = 8796093022208.0;  // 2^43 twips, about 9 x 10^12

// QColor built from a QRgb ignores the alpha, so only red, green and blue decide.
bool isBackground(QRgb pixel) { return QColor(pixel) == GREY; }

int countPixels(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == colour;
    return count;
}

// Rows (device pixels) holding anything but the background.
std::vector<int> inkRows(const QImage& image) {
    // Each row is pushed once, at its first ink pixel, so the rows come out in ascending order
    // with no repeats.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isBackground(image.pixel(x, y))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

int leftmostInk(const QImage& image) {
    // The scan never looks past the best column found so far. The result is the leftmost ink
    // column, or the width when there is none.
    int left = image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < left; ++x)
            if (!isBackground(image.pixel(x, y))) left = x;
    return left;
}

class PictureSurfaceTest : public ::testing::Test {
protected:
    // Each surface is held by a unique_ptr, so the reference returned stays valid as later calls
    // grow the vector. Clearing it first gives every test a picture of pure background.
    PictureSurface& fresh() {
        auto& surface = surfaces.emplace_back(std::make_unique<PictureSurface>(GREY));
        surface->resize(OUTSIDE);
        surface->clear();
        return *surface;
    }
    std::vector<std::unique_ptr<PictureSurface>> surfaces;
};

// What holds whatever the screen's pixel ratio; ctest runs these a second
// time with QT_SCALE_FACTOR=2.
using PictureSurfaceAtAnyRatio = PictureSurfaceTest;

// Endpoints in twips, 15 to a logical pixel, so the 100 x 80 drawable area is 1500 x 1200.
struct Drawn {
    double x0, y0, x1, y1;
};

struct HugeCase {
    std::string name;
    Drawn huge;
    Drawn byHand;  // the part inside the 1500 x 1200 twips, worked out on paper
};

// Each by-hand segment is where the huge line crosses the area's edges. Slope 1 through (450, 300)
// meets y = 0 at x = 150 and y = 1200 at x = 1350. Slope -2 through (750, 600) meets them at x =
// 1050 and x = 450. Slope 1/2 through (750, 600) meets x = 0 at y = 225 and x = 1500 at y = 975.
TEST_F(PictureSurfaceAtAnyRatio, EnormousLinesDrawTheSamePixelsAsTheirVisiblePart) {
    const double big = 1e300;
    const HugeCase cases[] = {
        {"slope 1", {450 - S, 300 - S, 450 + S, 300 + S}, {150, 0, 1350, 1200}},
        {"slope -2", {750 - S, 600 + 2 * S, 750 + S, 600 - 2 * S}, {450, 1200, 1050, 0}},
        {"slope 1/2", {750 - 2 * S, 600 - S, 750 + 2 * S, 600 + S}, {0, 225, 1500, 975}},
        {"from inside to far away", {300, 300, 300 + 2 * S, 300 + 2 * S}, {300, 300, 1200, 1200}},
        {"horizontal 1e300", {-big, 600, big, 600}, {0, 600, 1500, 600}},
        {"vertical 1e300", {300, big, 300, -big}, {300, 1200, 300, 0}},
    };
    for (const HugeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PictureSurface& huge = fresh();
        huge.line(c.huge.x0, c.huge.y0, c.huge.x1, c.huge.y1, RED);
        PictureSurface& byHand = fresh();
        byHand.line(c.byHand.x0, c.byHand.y0, c.byHand.x1, c.byHand.y1, RED);

        // At least 60 red pixels, so two empty pictures can't pass as equal.
        EXPECT_GE(countPixels(byHand.image(), Qt::red), 60);
        EXPECT_EQ(huge.image(), byHand.image());
    }
}

TEST_F(PictureSurfaceTest, LinesAreOnePixelAtFifteenTwipsAPixel) {
    PictureSurface& surface = fresh();
    surface.line(150, 300, 1350, 300, RED);  // pixels 10 to 90 of row 20
    const QImage& image = surface.image();
    ASSERT_EQ(image.size(), QSize(100, 80));
    EXPECT_EQ(QColor(image.pixel(50, 20)), Qt::red);
    // Pixels 11 and 89 lie just inside the ends, so the check holds however the exact end pixels
    // fall.
    EXPECT_EQ(QColor(image.pixel(11, 20)), Qt::red);
    EXPECT_EQ(QColor(image.pixel(89, 20)), Qt::red);
    EXPECT_EQ(QColor(image.pixel(5, 20)), GREY);
    EXPECT_EQ(QColor(image.pixel(95, 20)), GREY);
    // Exactly one row holds ink, so the line is one pixel thick.
    EXPECT_EQ(inkRows(image), std::vector<int>{20});
}

TEST_F(PictureSurfaceAtAnyRatio, UndrawableCoordinatesDrawNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PictureSurface& surface = fresh();
    surface.line(-inf, 600, inf, 600, RED);
    surface.line(0, 0, nan, 1200, RED);
    surface.line(1e13, -1e13, 2e13, 1e13, RED);  // misses the area
    EXPECT_TRUE(inkRows(surface.image()).empty());
}

TEST_F(PictureSurfaceTest, ClearFillsWithTheBackground) {
    PictureSurface& surface = fresh();
    // Ten blue lines fanning across the area, plus printed text, leave ink for clear to remove.
    for (int i = 0; i < 10; ++i) surface.line(0, i * 100.0, 1500, 1200 - i * 100.0, {0, 0, 255});
    surface.print("0,01");
    ASSERT_FALSE(inkRows(surface.image()).empty());
    surface.clear();
    // 100 × 80 is every pixel of the drawable image.
    EXPECT_EQ(countPixels(surface.image(), GREY), 100 * 80);
}

TEST_F(PictureSurfaceTest, PrintWritesLinesDownFromTheTopLeftInButtonTextColour) {
    PictureSurface& once = fresh();
    QPalette palette = once.palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 128, 0));
    once.setPalette(palette);
    once.print("0,01");
    const std::vector<int> first = inkRows(once.image());
    ASSERT_FALSE(first.empty());
    const int lineSpacing = QFontMetrics(once.font()).lineSpacing();
    EXPECT_LT(first.front(), lineSpacing / 2);
    EXPECT_LT(first.back(), lineSpacing);
    EXPECT_LT(leftmostInk(once.image()), 5);
    EXPECT_GT(countPixels(once.image(), QColor(0, 128, 0)), 0);

    PictureSurface& twice = fresh();
    twice.setPalette(palette);
    twice.print("0,01");
    twice.print("0,02");
    const std::vector<int> both = inkRows(twice.image());
    ASSERT_GT(both.back(), first.back());
    // The second line's rows are those after as many rows as the first print inked. This holds
    // because the top band is checked equal below and the two lines share no row.
    std::vector<int> second(both.begin() + static_cast<long>(first.size()), both.end());
    ASSERT_FALSE(second.empty());
    EXPECT_GE(second.front(), lineSpacing);
    EXPECT_LT(second.back(), 2 * lineSpacing);
    // The second print leaves the first line's band untouched.
    EXPECT_EQ(twice.image().copy(0, 0, 100, lineSpacing), once.image().copy(0, 0, 100, lineSpacing));
}

TEST_F(PictureSurfaceAtAnyRatio, ClearPutsTheTextBackAtTheTop) {
    PictureSurface& once = fresh();
    once.print("0,01");
    PictureSurface& again = fresh();
    again.print("0,01");
    again.print("0,02");
    // After clear the next print starts at the top again, so the picture matches a single print.
    again.clear();
    again.print("0,01");
    EXPECT_EQ(again.image(), once.image());
}

// Ink columns of an image, device pixels: the first and one past the last.
std::pair<int, int> inkColumns(const QImage& image) {
    // With no ink, first stays at the width and end at 0, which the ASSERT_LT on each case
    // catches.
    int first = image.width(), end = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isBackground(image.pixel(x, y))) {
                first = std::min(first, x);
                end = std::max(end, x + 1);
            }
    return {first, end};
}

TEST_F(PictureSurfaceAtAnyRatio, PlacedTextStandsByItsAnchorInItsColour) {
    // 750, 300 twips: 50 pixels across, 20 down.
    const struct {
        model::TextAnchor anchor;
        const char* name;
    } cases[] = {{model::TextAnchor::Left, "left"}, {model::TextAnchor::Centre, "centre"}, {model::TextAnchor::Right, "right"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureSurface& surface = fresh();
        surface.text(750, 300, "00", RED, c.anchor);
        const QImage& image = surface.image();
        // Pixel positions scale by the device ratio. With the left anchor the ink starts at 50·r,
        // with centre half the text's advance earlier, and with right a whole advance earlier; at
        // r = 1 and an advance of 14, centre expects 43.
        const double r = image.devicePixelRatio();
        const auto [first, end] = inkColumns(image);
        ASSERT_LT(first, end);
        const double width = QFontMetricsF(surface.font()).horizontalAdvance("00") * r;
        const double expectedLeft = 50 * r - (c.anchor == model::TextAnchor::Left ? 0 : c.anchor == model::TextAnchor::Centre ? width / 2 : width);
        EXPECT_NEAR(first, expectedLeft, 2 * r);
        EXPECT_LE(end, expectedLeft + width + r);
        const std::vector<int> rows = inkRows(image);
        // The text's top sits at the anchor's row, 20·r, allowing one pixel above it.
        EXPECT_GE(rows.front(), 20 * r - 1);
        EXPECT_LT(rows.back(), (20 + QFontMetrics(surface.font()).lineSpacing()) * r);
        // Red is counted loosely, because antialiased glyph pixels blend toward the grey.
        int reddish = 0;
        for (int y = rows.front(); y <= rows.back(); ++y)
            for (int x = first; x < end; ++x) {
                const QColor pixel(image.pixel(x, y));
                reddish += pixel.red() > 200 && pixel.green() < 120 && pixel.blue() < 120;
            }
        EXPECT_GT(reddish, 0);
    }
}

// Over a kept background, each clear leaves exactly the background again,
// whatever moved since: lines across it, along its edges, partly or wholly
// outside it, curves, one so dense that its pixels are too many to note one
// by one, and words; so a tick's picture is the one drawn from nothing. With
// Qt's pen and with the band at ratio 1.
TEST_F(PictureSurfaceAtAnyRatio, AClearLeavesTheKeptBackgroundWhateverMovedOverIt) {
    // Drawn before keepBackground, so these parts become the background that each clear restores.
    const auto still = [](PictureSurface& surface) {
        surface.text(150, 150, "E/E0", RED, model::TextAnchor::Left);
        surface.line(0, 600, 1500, 600, {0, 0, 255});
        surface.line(750, 0, 750, 1200, {0, 0, 0});
    };
    std::vector<model::Point> dense;
    // 101 points, one pixel apart, alternating just above the top and just below the bottom, so
    // each of the 100 segments crosses the whole height.
    for (int j = 0; j <= 100; ++j) dense.push_back({j * 15.0, j % 2 == 0 ? -30.0 : 1230.0});
    // The last point, at x = 1600, lies past the right edge.
    const std::vector<model::Point> wave{{0, 600}, {300, 200}, {600, 1000}, {900, 100}, {1200, 1100}, {1600, 600}};
    struct Round {
        std::vector<Drawn> lines;
        std::vector<model::Point> curve;
        bool words = false;
    };
    // In order: two diagonals; a line partly outside, a vertical one pixel in, and the wave; lines
    // along the last column (1485) and row (1185) with words; the S-long diagonal; a short line
    // with the dense zigzag; the wave alone; and an empty round, where clear must leave the
    // background alone.
    const std::vector<Round> rounds = {
        {{{0, 0, 1500, 1200}, {0, 1200, 1500, 0}}, {}},
        {{{-300, 300, 1800, 330}, {15, -15, 15, 1500}}, wave},
        {{{1485, 0, 1485, 1185}, {0, 1185, 1485, 1185}}, {}, true},
        {{{-S, -S, S, S}}, {}},
        {{{300, 900, 315, 915}}, dense},
        {{}, wave},
        {},
    };
    for (const bool bands : {false, true}) {
        SCOPED_TRACE(bands ? "band at every ratio" : "Qt's pen at ratio 1");
        const auto made = [&] {
            PictureSurface& surface = fresh();
            if (bands) surface.drawBandsAtEveryRatio();
            return &surface;
        };
        PictureSurface& moving = *made();
        still(moving);
        // Keeping must succeed, or clear would not restore the still parts.
        ASSERT_TRUE(moving.keepBackground());
        // The moving surface is reused through every round while drawnAnew is made fresh, so equal
        // pictures mean clear removed all of the last round.
        for (std::size_t round = 0; round < rounds.size(); ++round) {
            moving.clear();
            PictureSurface& drawnAnew = *made();
            still(drawnAnew);
            for (PictureSurface* surface : {&moving, &drawnAnew}) {
                surface->polyline(rounds[round].curve, RED);
                for (const Drawn& l : rounds[round].lines) surface->line(l.x0, l.y0, l.x1, l.y1, RED);
                if (rounds[round].words) surface->text(900, 300, "words", RED, model::TextAnchor::Left);
            }
            EXPECT_EQ(moving.image(), drawnAnew.image()) << "round " << round;
        }
    }
}

TEST_F(PictureSurfaceTest, GrowingKeepsWhatWasDrawn) {
    PictureSurface& surface = fresh();
    surface.line(0, 300, 1500, 300, RED);
    // Growth by 50 × 20 gives a 150 × 100 picture. The old line stays, and the new part at column
    // 120 is background, not a longer line.
    surface.resize(OUTSIDE + QSize(50, 20));
    const QImage& image = surface.image();
    ASSERT_EQ(image.size(), QSize(150, 100));
    EXPECT_EQ(QColor(image.pixel(50, 20)), Qt::red);
    EXPECT_EQ(QColor(image.pixel(120, 20)), GREY);
}

TEST_F(PictureSurfaceTest, TakesTheKeyboardFocusByTabAndByClick) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* surface = new PictureSurface(GREY, &window);
    surface->setGeometry(0, 30, OUTSIDE.width(), OUTSIDE.height());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), surface);

    before->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), before);
    QTest::mouseClick(surface, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), surface);
}

TEST_F(PictureSurfaceAtAnyRatio, KeepsOneBackingPixelPerDevicePixel) {
    // The ratio is taken from QT_SCALE_FACTOR when it is set, and is 1 otherwise.
    const double ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    PictureSurface surface(GREY);
    surface.resize(OUTSIDE);
    surface.show();
    ASSERT_EQ(surface.devicePixelRatioF(), ratio);

    surface.clear();
    surface.line(0, 600, 1500, 600, RED);  // logical row 40
    const QImage& image = surface.image();
    EXPECT_EQ(image.size(), QSize(100, 80) * ratio);
    EXPECT_EQ(image.devicePixelRatio(), ratio);
    // A one-logical-pixel line covers as many device rows as the ratio, two at a scale factor of
    // 2.
    EXPECT_EQ(inkRows(image).size(), static_cast<std::size_t>(ratio));

    // On screen: the sunken border, then the picture copied inside it.
    const QImage shown = surface.grab().toImage();
    ASSERT_EQ(shown.size(), OUTSIDE * ratio);
    // The border's logical width, converted to device pixels.
    const int border = static_cast<int>(PictureSurface::BORDER * ratio);
    // The corner pixel belongs to the border, not the picture.
    EXPECT_NE(QColor(shown.pixel(0, 0)), GREY);
    // The grab is converted to the picture's format so that the comparison looks only at pixels.
    EXPECT_EQ(shown.copy(border, border, image.width(), image.height()).convertToFormat(image.format()),
              image);
}

}  // namespace
}  // namespace ui
