#include "form/gif.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace form {
namespace {

constexpr int LARGEST = 65535;
constexpr std::uint8_t TRAILER = 0x3B;

void putByte(std::vector<std::uint8_t>& out, int byte) { out.push_back(static_cast<std::uint8_t>(byte)); }

void putWord(std::vector<std::uint8_t>& out, int word) {
    putByte(out, word & 0xFF);
    putByte(out, (word >> 8) & 0xFF);
}

void putText(std::vector<std::uint8_t>& out, std::string_view text) {
    for (char c : text) putByte(out, static_cast<unsigned char>(c));
}

// A frame as indices into its colour table.
struct IndexedFrame {
    std::vector<std::uint32_t> table;  // 1..256 colours, in the order of the header's comment
    std::vector<std::uint8_t> pixels;
};

int squaredDistance(std::uint32_t a, std::uint32_t b) {
    int distance = 0;
    for (int shift : {16, 8, 0}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        distance += d * d;
    }
    return distance;
}

IndexedFrame indexed(std::span<const std::uint32_t> pixels) {
    struct Count {
        std::uint32_t colour;
        std::size_t count;
    };
    // The distinct colours by value, with how often each is drawn.
    std::vector<std::uint32_t> sorted(pixels.size());
    std::transform(pixels.begin(), pixels.end(), sorted.begin(), [](std::uint32_t p) { return p & 0xFFFFFF; });
    std::sort(sorted.begin(), sorted.end());
    std::vector<Count> distinct;
    for (std::uint32_t colour : sorted) {
        if (distinct.empty() || distinct.back().colour != colour) distinct.push_back({colour, 0});
        ++distinct.back().count;
    }

    std::vector<Count> byFrequency = distinct;
    std::sort(byFrequency.begin(), byFrequency.end(), [](const Count& a, const Count& b) {
        return a.count != b.count ? a.count > b.count : a.colour < b.colour;
    });
    IndexedFrame frame;
    for (std::size_t i = 0; i < byFrequency.size() && i < 256; ++i) frame.table.push_back(byFrequency[i].colour);

    // Each distinct colour's index: itself when kept (distance 0), else the
    // nearest kept colour.
    std::vector<std::uint8_t> indexOfDistinct(distinct.size());
    for (std::size_t d = 0; d < distinct.size(); ++d) {
        std::size_t best = 0;
        int bestDistance = squaredDistance(distinct[d].colour, frame.table[0]);
        for (std::size_t k = 1; k < frame.table.size() && bestDistance > 0; ++k) {
            const int distance = squaredDistance(distinct[d].colour, frame.table[k]);
            if (distance < bestDistance) {
                best = k;
                bestDistance = distance;
            }
        }
        indexOfDistinct[d] = static_cast<std::uint8_t>(best);
    }

    frame.pixels.reserve(pixels.size());
    for (std::uint32_t p : pixels) {
        const auto at = std::lower_bound(distinct.begin(), distinct.end(), p & 0xFFFFFF,
                                         [](const Count& c, std::uint32_t colour) { return c.colour < colour; });
        frame.pixels.push_back(indexOfDistinct[static_cast<std::size_t>(at - distinct.begin())]);
    }
    return frame;
}

// Codes written least significant bit first, as GIF packs them.
class BitPacker {
public:
    void put(int code, int bits) {
        pending_ |= static_cast<std::uint32_t>(code) << pendingBits_;
        pendingBits_ += bits;
        while (pendingBits_ >= 8) {
            putByte(bytes_, static_cast<int>(pending_ & 0xFF));
            pending_ >>= 8;
            pendingBits_ -= 8;
        }
    }
    std::vector<std::uint8_t> finish() {
        if (pendingBits_ > 0) putByte(bytes_, static_cast<int>(pending_));
        pending_ = 0;
        pendingBits_ = 0;
        return std::move(bytes_);
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t pending_ = 0;
    int pendingBits_ = 0;
};

// GIF's LZW. The table starts with one code per colour index, then the clear
// and the end code; each code written adds "that string + the next index" as
// a new code. The decoder builds the same table one code later, and its codes
// widen by a bit as soon as its newest code needs it, so the writer widens
// when the code it just added no longer fits. At 4096 codes the table is
// full: a clear code starts it over.
std::vector<std::uint8_t> lzw(std::span<const std::uint8_t> indices, int minCodeSize) {
    constexpr int MAX_CODES = 4096;
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;

    // The strings as a tree: each code's first longer string, the next
    // string of the same prefix, and the index that ends it. A map would do
    // the same; this keeps the page's module small.
    std::array<std::int16_t, MAX_CODES> firstChild;
    std::array<std::int16_t, MAX_CODES> nextSibling;
    std::array<std::uint8_t, MAX_CODES> lastIndex;
    int codeSize = 0;
    int nextCode = 0;
    auto startOver = [&] {
        std::fill(firstChild.begin(), firstChild.begin() + clearCode, std::int16_t{-1});
        codeSize = minCodeSize + 1;
        nextCode = endCode + 1;
    };

    BitPacker out;
    startOver();
    out.put(clearCode, codeSize);
    int prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        int longer = firstChild[static_cast<std::size_t>(prefix)];
        while (longer >= 0 && lastIndex[static_cast<std::size_t>(longer)] != indices[i])
            longer = nextSibling[static_cast<std::size_t>(longer)];
        if (longer >= 0) {
            prefix = longer;
            continue;
        }
        out.put(prefix, codeSize);
        if (nextCode < MAX_CODES) {
            const auto added = static_cast<std::size_t>(nextCode);
            firstChild[added] = -1;
            lastIndex[added] = indices[i];
            nextSibling[added] = firstChild[static_cast<std::size_t>(prefix)];
            firstChild[static_cast<std::size_t>(prefix)] = static_cast<std::int16_t>(nextCode);
            if (nextCode == 1 << codeSize) ++codeSize;
            ++nextCode;
        } else {
            out.put(clearCode, codeSize);
            startOver();
        }
        prefix = indices[i];
    }
    out.put(prefix, codeSize);
    // Reading that last code, the decoder adds its code and may widen:
    // the end code comes at the width it reads then.
    if (nextCode < MAX_CODES && nextCode == 1 << codeSize) ++codeSize;
    out.put(endCode, codeSize);
    return out.finish();
}

// Data in sub-blocks of at most 255 bytes, each after its length, then an
// empty one.
void putSubBlocks(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& data) {
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - at);
        putByte(out, static_cast<int>(length));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    putByte(out, 0);
}

}  // namespace

GifWriter::GifWriter(int width, int height, int delayHundredths) {
    if (width < 1 || width > LARGEST || height < 1 || height > LARGEST) {
        error_ = GIF_BAD_SIZE;
        return;
    }
    if (delayHundredths < 1 || delayHundredths > LARGEST) {
        error_ = GIF_BAD_DELAY;
        return;
    }
    ok_ = true;
    width_ = width;
    height_ = height;
    delay_ = delayHundredths;

    putText(bytes_, "GIF89a");
    putWord(bytes_, width_);
    putWord(bytes_, height_);
    putByte(bytes_, 0x70);  // no global colour table, 8 bits per primary
    putByte(bytes_, 0);     // background colour index
    putByte(bytes_, 0);     // pixel aspect ratio: not given

    // Loop forever.
    putByte(bytes_, 0x21);
    putByte(bytes_, 0xFF);
    putByte(bytes_, 11);
    putText(bytes_, "NETSCAPE2.0");
    putByte(bytes_, 3);
    putByte(bytes_, 1);
    putWord(bytes_, 0);  // loop count: 0 is for ever
    putByte(bytes_, 0);
}

bool GifWriter::addFrame(std::span<const std::uint32_t> pixels) {
    if (!ok_) return false;
    if (pixels.size() != static_cast<std::uint64_t>(width_) * static_cast<std::uint64_t>(height_)) {
        error_ = GIF_WRONG_PIXEL_COUNT;
        return false;
    }
    const IndexedFrame frame = indexed(pixels);
    int tableBits = 1;
    while ((std::size_t{1} << tableBits) < frame.table.size()) ++tableBits;

    // Graphic control extension: do not dispose, no transparent colour.
    putByte(bytes_, 0x21);
    putByte(bytes_, 0xF9);
    putByte(bytes_, 4);
    putByte(bytes_, 1 << 2);
    putWord(bytes_, delay_);
    putByte(bytes_, 0);
    putByte(bytes_, 0);

    // The image, the whole size, with its own colour table.
    putByte(bytes_, 0x2C);
    putWord(bytes_, 0);
    putWord(bytes_, 0);
    putWord(bytes_, width_);
    putWord(bytes_, height_);
    putByte(bytes_, 0x80 | (tableBits - 1));
    for (int i = 0; i < 1 << tableBits; ++i) {
        const std::uint32_t colour = i < static_cast<int>(frame.table.size()) ? frame.table[static_cast<std::size_t>(i)] : 0;
        putByte(bytes_, static_cast<int>((colour >> 16) & 0xFF));
        putByte(bytes_, static_cast<int>((colour >> 8) & 0xFF));
        putByte(bytes_, static_cast<int>(colour & 0xFF));
    }
    const int minCodeSize = std::max(2, tableBits);
    putByte(bytes_, minCodeSize);
    putSubBlocks(bytes_, lzw(frame.pixels, minCodeSize));

    ++frames_;
    error_.reset();
    return true;
}

std::vector<std::uint8_t> GifWriter::finish() {
    if (!ok_) return {};
    if (frames_ == 0) {
        error_ = GIF_NO_FRAMES;
        return {};
    }
    error_.reset();
    std::vector<std::uint8_t> file = bytes_;
    file.push_back(TRAILER);
    return file;
}

int gifDelayForPeriod(int frames, double seconds) {
    constexpr int SHORTEST = 2;
    if (!(seconds > 0)) return SHORTEST;
    const double hundredths = seconds * 100.0 / std::max(frames, 1);
    if (hundredths >= LARGEST) return LARGEST;
    return std::max(SHORTEST, static_cast<int>(hundredths + 0.5));
}

}  // namespace form
