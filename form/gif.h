// The animated GIF both front ends export: frames added one at a time, so a
// front end can show its progress and stay responsive between them, and the
// same bytes on every platform and in the page.
//
// The file: GIF89a, no global colour table, the NETSCAPE2.0 extension asking
// to loop forever, and for each frame a graphic control extension (the delay,
// disposal "do not dispose", no transparent colour) and a full-size image with
// its own colour table, LZW-coded with codes of up to 12 bits.
//
// A frame's colour table: its colours from the most to the least frequent,
// equal counts by smaller 0xRRGGBB value first. A frame of at most 256
// colours keeps them all and comes back exactly. A frame of more keeps the
// first 256 of that order, and every other colour is drawn as the kept one
// at the smallest squared RGB distance, equal distances by the kept colour
// that comes first in the table. Counting, ordering and distances are integer
// arithmetic, so no platform or compiler changes a byte.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "form/language.h"

namespace form {

inline constexpr Phrase GIF_BAD_SIZE{"Dimensioni dell'animazione non valide: larghezza e altezza vanno da 1 a 65535 pixel",
                                     "Animation size not valid: width and height go from 1 to 65535 pixels"};
inline constexpr Phrase GIF_BAD_DELAY{"Durata di un fotogramma non valida: va da 1 a 65535 centesimi di secondo",
                                      "Frame duration not valid: it goes from 1 to 65535 hundredths of a second"};
inline constexpr Phrase GIF_WRONG_PIXEL_COUNT{"Fotogramma scartato: il numero di pixel non è larghezza per altezza",
                                              "Frame left out: its pixel count is not width times height"};
inline constexpr Phrase GIF_NO_FRAMES{"Animazione vuota: nessun fotogramma aggiunto",
                                      "Empty animation: no frame was added"};

static_assert(translated(GIF_BAD_SIZE) && translated(GIF_BAD_DELAY) && translated(GIF_WRONG_PIXEL_COUNT) &&
                  translated(GIF_NO_FRAMES),
              "every text of the GIF export is translated");

class GifWriter {
public:
    // Width and height in pixels, each 1..65535; the delay of every frame
    // in hundredths of a second, 1..65535. Anything else makes a writer that
    // is not ok(), whose error() says why and which takes no frame.
    GifWriter(int width, int height, int delayHundredths);

    // Whether the size and the delay were taken.
    bool ok() const { return ok_; }

    // Why the writer is not ok, or why the last call was refused; nothing
    // when the last call did what was asked.
    std::optional<Phrase> error() const { return error_; }

    // One frame: 0xRRGGBB per pixel (the top byte ignored), row after row,
    // exactly width*height of them. A wrong count is refused (false, and
    // error() says so) and nothing is written: the frames before stay.
    bool addFrame(std::span<const std::uint32_t> pixels);

    // The whole file with the frames added so far. Without a frame (or when
    // not ok) nothing, and error() says why. Frames can still follow and a
    // later finish() holds them too.
    std::vector<std::uint8_t> finish();

    int frameCount() const { return frames_; }

private:
    bool ok_ = false;
    std::optional<Phrase> error_;
    int width_ = 0;
    int height_ = 0;
    int delay_ = 0;
    int frames_ = 0;
    std::vector<std::uint8_t> bytes_;  // everything but the trailer
};

// The delay, in hundredths of a second, that makes `frames` frames last
// about `seconds`: the nearest whole number, at least 2 (browsers draw
// shorter delays much slower than asked) and at most 65535. Fewer than one
// frame counts as one; a duration that is not a positive number gives 2.
int gifDelayForPeriod(int frames, double seconds);

}  // namespace form
