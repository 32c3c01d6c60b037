// The animated GIF of form/gif.h read back by Qt's own GIF reader, written
// by others, so a fault the writer shares with a reader of ours cannot hide.
#include "form/gif.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Frame = std::vector<std::uint32_t>;

// Filled by decode(); `read` stays false when the reader hands back a null image part way through.
struct Decoded {
    bool read = false;  // every frame read, none refused
    int loopCount = 0;
    QSize size;
    std::vector<QImage> frames;  // as ARGB32
    std::vector<int> delays;     // milliseconds
};

// Reads the bytes with Qt's own GIF reader, so the writer is checked against a decoder it shares
// no code with.
Decoded decode(const std::vector<std::uint8_t>& bytes) {
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    Decoded decoded;
    // Size and loop count are read from the header before any frame.
    decoded.size = reader.size();
    decoded.loopCount = reader.loopCount();
    // The cap of 1000 frames bounds the loop should canRead() never turn false.
    while (reader.canRead() && decoded.frames.size() < 1000) {
        const QImage image = reader.read();
        if (image.isNull()) return decoded;
        decoded.frames.push_back(image.convertToFormat(QImage::Format_ARGB32));
        // Asked after each read, so it is compared to that frame's delay: hundredths of a second
        // times ten.
        decoded.delays.push_back(reader.nextImageDelay());
    }
    decoded.read = true;
    return decoded;
}

// 0xRRGGBB of each pixel, row after row; the alpha is checked apart.
Frame colours(const QImage& image) {
    Frame out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y) & 0xFFFFFF);
    }
    return out;
}

// Counts any pixel not fully opaque; the writer's frames must carry no transparency.
int transparentPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) != 255;
    }
    return count;
}

std::vector<std::uint8_t> encode(int width, int height, int delay, const std::vector<Frame>& frames) {
    form::GifWriter writer(width, height, delay);
    // A refused frame fails the calling test, but encoding goes on, so later checks still report.
    for (const Frame& frame : frames) EXPECT_TRUE(writer.addFrame(frame));
    return writer.finish();
}

// Linear congruential generator modulo 2³². Its low bits repeat over short periods, so next()
// drops the lowest eight.
struct Lcg {
    std::uint32_t state;
    std::uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// One period of a wave over the picture's grey, as the wave picture draws
// it: an axis, the curve and a red vector every ten pixels.
std::vector<Frame> wavePeriod(int width, int height, int frames) {
    const double pi = std::acos(-1.0);
    std::vector<Frame> period;
    for (int f = 0; f < frames; ++f) {
        Frame frame(static_cast<std::size_t>(width * height), 0xC0C0C0);
        auto set = [&](int x, int y, std::uint32_t colour) {
            if (x >= 0 && x < width && y >= 0 && y < height) frame[static_cast<std::size_t>(y * width + x)] = colour;
        };
        const int axis = height / 2;
        for (int x = 0; x < width; ++x) {
            // Period 150 pixels across; frame f shifts the phase by f/frames, so frame `frames`
            // would equal frame 0 and the animation loops seamlessly.
            const int y = axis + static_cast<int>(std::lround(height * 0.3 * std::sin(2 * pi * (x / 150.0 - f / double(frames)))));
            // Red vectors are drawn first, then the axis and the curve over them.
            if (x % 10 == 0) {
                for (int v = std::min(axis, y); v <= std::max(axis, y); ++v) set(x, v, 0xFF0000);
            }
            set(x, axis, 0x000000);
            set(x, y, 0x0000FF);
            set(x, y + 1, 0x0000FF);
            set(x, y - 1, 0x8080FF);  // a shade of the curve's edge
        }
        // A dotted white row three pixels above the bottom; with grey, red, black and the two
        // blues, six colours in all.
        for (int x = 0; x < width; x += 4) set(x, height - 3, 0xFFFFFF);
        period.push_back(std::move(frame));
    }
    return period;
}

// Each pixel one of `count` distinct colours, at random.
Frame noise(int width, int height, int count, std::uint32_t seed) {
    Lcg lcg{seed};
    Frame frame;
    for (int i = 0; i < width * height; ++i) {
        // The index times 2654435761, kept to 24 bits, spreads small indices across the colour
        // range.
        frame.push_back((lcg.next() % static_cast<std::uint32_t>(count)) * 2654435761u & 0xFFFFFF);
    }
    return frame;
}

struct Case {
    const char* name;
    int width, height, delay;
    std::vector<Frame> frames;
};

// Sizes from one pixel to 640 x 480, one to 36 frames, 2 to 256 colours, and 65535, the largest
// delay.
std::vector<Case> cases() {
    return {
        {"WavePeriod", 300, 250, 8, wavePeriod(300, 250, 36)},
        {"OnePixel", 1, 1, 2, {{0x123456}}},
        {"OneColourLarge", 640, 480, 5, {Frame(640 * 480, 0xC0C0C0)}},
        {"TwoColours", 33, 17, 10, {noise(33, 17, 2, 1), noise(33, 17, 2, 2)}},
        {"ThreeColours", 97, 61, 65535, {noise(97, 61, 3, 3)}},
        {"SeventeenColours", 150, 90, 3, {noise(150, 90, 17, 4)}},
        // About a hundred thousand codes: the table fills and starts over
        // some thirty times in each frame.
        {"Noise256Colours", 400, 300, 4, {noise(400, 300, 256, 5), noise(400, 300, 256, 6)}},
        {"TallAndThin", 1, 700, 3, {noise(1, 700, 5, 7)}},
    };
}

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GifRoundTrip : public testing::TestWithParam<Case> {};

TEST_P(GifRoundTrip, QtReadsBackEveryFrameExactly) {
    const Case& c = GetParam();
    const Decoded decoded = decode(encode(c.width, c.height, c.delay, c.frames));
    ASSERT_TRUE(decoded.read);
    EXPECT_EQ(decoded.size, QSize(c.width, c.height));
    // Qt's reader says -1 for an animation that loops for ever (and 0 for one without the loop extension).
    EXPECT_EQ(decoded.loopCount, -1);
    ASSERT_EQ(decoded.frames.size(), c.frames.size());
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(decoded.delays[f], c.delay * 10);
        ASSERT_EQ(decoded.frames[f].size(), QSize(c.width, c.height));
        EXPECT_EQ(transparentPixels(decoded.frames[f]), 0);
        const Frame back = colours(decoded.frames[f]);
        std::size_t wrong = 0;
        // Counts mismatching pixels so a bad frame reports one number instead of thousands of
        // failures.
        for (std::size_t i = 0; i < back.size(); ++i) wrong += back[i] != c.frames[f][i];
        EXPECT_EQ(wrong, 0u);
    }
}

TEST_P(GifRoundTrip, TheSameFramesGiveTheSameBytes) {
    const Case& c = GetParam();
    // Two encodings of the same frames must match byte for byte.
    EXPECT_EQ(encode(c.width, c.height, c.delay, c.frames), encode(c.width, c.height, c.delay, c.frames));
}

// Names each case after its `name`; names must be unique.
INSTANTIATE_TEST_SUITE_P(Gif, GifRoundTrip, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Every length of a row of noise from 1 to 600 pixels: somewhere among them
// the stream ends just as the codes widen and just as the table fills.
TEST(Gif, EveryLengthOfARowReadsBack) {
    // Six colours in one row of each width; a narrow width is a short stream, so boundaries fall
    // at many places.
    for (int width = 1; width <= 600; ++width) {
        const Frame frame = noise(width, 1, 6, static_cast<std::uint32_t>(width));
        const Decoded decoded = decode(encode(width, 1, 5, {frame}));
        ASSERT_TRUE(decoded.read) << width;
        ASSERT_EQ(decoded.frames.size(), 1u) << width;
        ASSERT_EQ(colours(decoded.frames[0]), frame) << width;
    }
}

// Sum of squared channel differences; 0x102030 against 0x000000 gives 256 + 1024 + 2304 = 3584.
int squaredDistance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {16, 8, 0}) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

// 256 colours drawn eight times each and 2048 others drawn once: the 256
// are kept exactly and each of the others is drawn as the nearest of them.
TEST(Gif, MoreThan256ColoursKeepTheMostFrequentAndMapTheRestToTheNearest) {
    std::vector<std::uint32_t> frequent;
    // Red (i % 16) * 17 and green (i / 16) * 17 over a blue of 0x40; i = 17 gives 0x111140.
    for (std::uint32_t i = 0; i < 256; ++i) frequent.push_back((i % 16 * 17) << 16 | (i / 16 * 17) << 8 | 0x40);
    const std::set<std::uint32_t> kept(frequent.begin(), frequent.end());
    Lcg lcg{99};
    Frame frame;
    // 4096 pixels: the 2048 even ones run through the 256 frequent colours, eight times each.
    for (int i = 0; i < 64 * 64; ++i) {
        if (i % 2 == 0) {
            frame.push_back(frequent[static_cast<std::size_t>(i / 2 % 256)]);
        } else {
            std::uint32_t rare = lcg.next() & 0xFFFFFF;
            while (kept.count(rare)) rare = lcg.next() & 0xFFFFFF;
            frame.push_back(rare);
        }
    }

    const Decoded decoded = decode(encode(64, 64, 5, {frame}));
    ASSERT_TRUE(decoded.read);
    ASSERT_EQ(decoded.frames.size(), 1u);
    const Frame back = colours(decoded.frames[0]);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (kept.count(frame[i])) {
            ASSERT_EQ(back[i], frame[i]) << i;
            continue;
        }
        // A rare pixel must come back as a frequent colour at the least distance; a tie may pick
        // any of the nearest.
        ASSERT_TRUE(kept.count(back[i])) << i;
        int nearest = std::numeric_limits<int>::max();
        for (std::uint32_t k : frequent) nearest = std::min(nearest, squaredDistance(frame[i], k));
        ASSERT_EQ(squaredDistance(frame[i], back[i]), nearest) << i;
    }
}

// 257 colours drawn once each: the one of largest value is left out, and
// drawn as its neighbour.
TEST(Gif, AmongEquallyFrequentColoursTheSmallerValuesAreKept) {
    Frame frame;
    // Red 0 to 255 over green and blue 0x10, then 0xFF1011, the largest of 257 values.
    for (std::uint32_t i = 0; i < 256; ++i) frame.push_back(i << 16 | 0x1010);
    frame.push_back(0xFF1011);
    // Reversing puts the colour left out first, so appearing first does not keep it.
    std::reverse(frame.begin(), frame.end());
    Frame expected = frame;
    // Its nearest kept colour is 0xFF1010, one step away in blue.
    expected[0] = 0xFF1010;

    const Decoded decoded = decode(encode(257, 1, 5, {frame}));
    ASSERT_TRUE(decoded.read);
    ASSERT_EQ(decoded.frames.size(), 1u);
    EXPECT_EQ(colours(decoded.frames[0]), expected);
}

// A period of the wave picture at 1x, 36 frames, stays well under the
// megabyte a course page can take.
TEST(Gif, APeriodOfFlatColoursIsSmall) {
    const auto bytes = encode(300, 250, 8, wavePeriod(300, 250, 36));
    // Written to the test report, so the size can be followed over runs.
    RecordProperty("bytes", std::to_string(bytes.size()));
    EXPECT_LT(bytes.size(), 200'000u);
}

struct Refusal {
    int width, height, delay;
    form::Phrase message;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.width << "x" << r.height << ", delay " << r.delay;
}

class GifRefusal : public testing::TestWithParam<Refusal> {};

// A writer refused at construction takes no frame, writes no bytes and keeps the same error
// throughout.
TEST_P(GifRefusal, ASizeOrDelayOutOfRangeTakesNoFrame) {
    const Refusal& r = GetParam();
    form::GifWriter writer(r.width, r.height, r.delay);
    EXPECT_FALSE(writer.ok());
    ASSERT_TRUE(writer.error().has_value());
    EXPECT_EQ(writer.error()->english, r.message.english);
    EXPECT_FALSE(writer.addFrame(Frame(1, 0)));
    EXPECT_TRUE(writer.finish().empty());
    EXPECT_EQ(writer.error()->english, r.message.english);
}

// Width, height and delay must each lie in 1 to 65535, the range of GIF's 16-bit fields.
INSTANTIATE_TEST_SUITE_P(Gif, GifRefusal,
                         testing::Values(Refusal{0, 10, 5, form::GIF_BAD_SIZE}, Refusal{10, 0, 5, form::GIF_BAD_SIZE},
                                         Refusal{-1, 10, 5, form::GIF_BAD_SIZE},
                                         Refusal{65536, 1, 5, form::GIF_BAD_SIZE},
                                         Refusal{1, 65536, 5, form::GIF_BAD_SIZE},
                                         Refusal{10, 10, 0, form::GIF_BAD_DELAY},
                                         Refusal{10, 10, -3, form::GIF_BAD_DELAY},
                                         Refusal{10, 10, 65536, form::GIF_BAD_DELAY}));

TEST(Gif, TheLargestSizeAndDelayAreTaken) {
    EXPECT_TRUE(form::GifWriter(65535, 65535, 65535).ok());
    form::GifWriter writer(1, 1, 1);
    EXPECT_TRUE(writer.ok());
    EXPECT_FALSE(writer.error().has_value());
}

TEST(Gif, AFrameOfTheWrongPixelCountIsLeftOutAndTheOthersStay) {
    const Frame good = noise(4, 3, 3, 11);
    form::GifWriter writer(4, 3, 7);
    ASSERT_TRUE(writer.addFrame(good));
    // Each count misses 4 x 3 = 12; every refusal sets the error and takes no frame.
    for (std::size_t count : {0u, 11u, 13u, 24u}) {
        EXPECT_FALSE(writer.addFrame(Frame(count, 0xFF0000))) << count;
        ASSERT_TRUE(writer.error().has_value());
        EXPECT_EQ(writer.error()->english, form::GIF_WRONG_PIXEL_COUNT.english);
    }
    EXPECT_EQ(writer.frameCount(), 1);
    // Finishing gives the bytes of the good frame alone and clears the error.
    EXPECT_EQ(writer.finish(), encode(4, 3, 7, {good}));
    EXPECT_FALSE(writer.error().has_value());

    // And the writer goes on.
    ASSERT_TRUE(writer.addFrame(noise(4, 3, 3, 12)));
    EXPECT_FALSE(writer.error().has_value());
    EXPECT_EQ(decode(writer.finish()).frames.size(), 2u);
}

TEST(Gif, NoFrameNoFile) {
    form::GifWriter writer(10, 10, 5);
    // A writer with no frames writes no file and says why.
    EXPECT_TRUE(writer.finish().empty());
    ASSERT_TRUE(writer.error().has_value());
    EXPECT_EQ(writer.error()->english, form::GIF_NO_FRAMES.english);
}

struct Period {
    int frames;
    double seconds;
    int delay;
};

void PrintTo(const Period& p, std::ostream* os) { *os << p.frames << " frames in " << p.seconds << " s"; }

class GifDelay : public testing::TestWithParam<Period> {};

TEST_P(GifDelay, FramesLastAboutThePeriod) {
    EXPECT_EQ(form::gifDelayForPeriod(GetParam().frames, GetParam().seconds), GetParam().delay);
}

// Delay in hundredths is about seconds * 100 / frames, rounded: 36 frames in 3 s gives 8.33, so 8;
// 8 in 0.3 s gives 3.75, so 4. It is at least 2 (1000 frames in 3 s would be 0.3) and at most
// 65535. No frames counts as one, so 3 s gives 300; zero, negative or NaN seconds give 2.
INSTANTIATE_TEST_SUITE_P(Gif, GifDelay,
                         testing::Values(Period{36, 3.0, 8}, Period{10, 3.0, 30}, Period{8, 0.3, 4},
                                         Period{100, 3.0, 3}, Period{200, 3.0, 2}, Period{1000, 3.0, 2},
                                         Period{0, 3.0, 300}, Period{-5, 3.0, 300}, Period{36, 0.0, 2},
                                         Period{36, -1.0, 2}, Period{36, std::nan(""), 2},
                                         Period{1, 1e9, 65535},
                                         Period{1, std::numeric_limits<double>::infinity(), 65535}));

}  // namespace
