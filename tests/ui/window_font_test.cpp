// The window's font: every caption fits its control.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/form1.h"
#include "form/layout.h"
#include "ui/window_font.h"

namespace {

// The rule written the slow, obvious way: every caption measured in the
// platform's font, then in the narrow face at every size from 8 pt down.
QFont everySizeMeasured(const QFont& platform, const std::vector<ui::Caption>& captions, int dpiY) {
    // The platform font is kept outright when every caption already fits it, and only then is the
    // narrow face tried.
    if (ui::captionsFit(platform, captions)) return platform;
    QFont narrow("Liberation Sans");
    // The first size tried is 8 pt turned into pixels and truncated: 8 × 96 / 72 = 10.67 gives 10
    // px at 96 dpi, and 144 dpi gives 16 px. The loop stops above 6, so 7 px is the last size
    // measured.
    for (int size = static_cast<int>(8.0 * dpiY / 72.0); size > 6; --size) {
        narrow.setPixelSize(size);
        if (ui::captionsFit(narrow, captions)) return narrow;
    }
    // When no size from the start down to 7 px fits, 6 px is returned without being measured, so
    // this result may still overflow.
    narrow.setPixelSize(6);
    return narrow;
}

// The captions that do not fit their room in the font, measured here as the
// window's labels and buttons draw them.
std::vector<std::string> overflowing(const QFont& font, const std::vector<ui::Caption>& captions) {
    // Captions are measured here with QFontMetrics directly rather than through ui::captionsFit,
    // so the check does not just repeat the rule that chose the font.
    const QFontMetrics metrics(font);
    std::vector<std::string> over;
    for (const ui::Caption& caption : captions) {
        const QRect room({0, 0}, caption.room);
        // A wrapping caption is laid out word-wrapped in a box as wide as its room, so it
        // overflows by height when it needs too many lines, or by width when one word is longer
        // than the room. A one-line caption needs its full advance and one line's height.
        const QRect needed = caption.wraps
                                 ? metrics.boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                        caption.text)
                                 : QRect(0, 0, metrics.horizontalAdvance(caption.text), metrics.height());
        // Overflow in either dimension counts, and a caption exactly the size of its room fits.
        if (needed.width() > room.width() || needed.height() > room.height())
            over.push_back(caption.text.toStdString());
    }
    return over;
}

// Shows the requested font next to the family and pixel size that QFontInfo reports were resolved,
// so a failure shows any substitution of a missing family.
std::string describe(const QFont& font) {
    return font.toString().toStdString() + " (" + QFontInfo(font).family().toStdString() + ", "
           + std::to_string(QFontInfo(font).pixelSize()) + " px)";
}

// The size is set in pixels, not points, so a font built here measures the same whatever the
// screen density.
QFont fontOf(const char* family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

class WindowFontTest : public ::testing::Test {
protected:
    // One window and its caption list are shared by every test in the suite, and the captions are
    // taken from the window as first built, before any test changes its language.
    static void SetUpTestSuite() {
        window = new ui::Form1;
        captions = new std::vector<ui::Caption>(ui::captionsOf(*window));
    }
    // Deletes in the reverse order of creation.
    static void TearDownTestSuite() {
        delete captions;
        delete window;
    }
    static ui::Form1* window;
    static std::vector<ui::Caption>* captions;
};

// These stay null until SetUpTestSuite runs.
ui::Form1* WindowFontTest::window = nullptr;
std::vector<ui::Caption>* WindowFontTest::captions = nullptr;

TEST_F(WindowFontTest, EveryLabelAndButtonIsACaptionInItsOwnRoom) {
    const auto labels = window->findChildren<QLabel*>();
    const auto buttons = window->findChildren<QPushButton*>();
    // Each label and button gives exactly one caption, and there are no other captions.
    ASSERT_EQ(captions->size(), static_cast<std::size_t>(labels.size() + buttons.size()));
    // Labels are matched by text and by a room equal to their whole size. Buttons, further down,
    // are matched by text alone because their room is smaller than the button.
    auto captionOf = [](const QString& text, QSize room) {
        return std::ranges::find_if(*captions, [&](const ui::Caption& c) { return c.text == text && c.room == room; });
    };
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        const auto caption = captionOf(label->text(), label->size());
        ASSERT_NE(caption, captions->end());
        // A label's caption wraps exactly when the label's object name is listed in
        // form::TWO_LINE_LABELS.
        EXPECT_EQ(caption->wraps, std::ranges::find(form::TWO_LINE_LABELS, label->objectName().toStdString())
                                      != form::TWO_LINE_LABELS.end());
    }
    for (const QPushButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        const auto caption = std::ranges::find(*captions, button->text(), &ui::Caption::text);
        ASSERT_NE(caption, captions->end());
        EXPECT_FALSE(caption->wraps);
        // Inside the button, short of its bevel.
        EXPECT_LT(caption->room.width(), button->width());
        // Taken together with the previous check, the room's width lies strictly between the
        // button's width less 12 and the button's width.
        EXPECT_GT(caption->room.width(), button->width() - 12);
        EXPECT_LE(caption->room.height(), button->height());
    }
}

// Platform fonts of every kind: this machine's, ones that fit, and ones that
// overflow the window as the platform font of some desktops does; at the
// screen densities of common desktops.
TEST_F(WindowFontTest, SameChoiceAsMeasuringEverySizeAndEveryCaptionFits) {
    // Mixes this machine's application font with fixed families at 6 to 16 px.
    const QFont platforms[] = {
        QApplication::font(),
        fontOf("Liberation Sans", 9),
        fontOf("Liberation Serif", 10),
        fontOf("DejaVu Sans", 12),
        fontOf("DejaVu Sans", 16),
        fontOf("Liberation Mono", 12),
        fontOf("DejaVu Sans", 6),
    };
    // These counters let the end of the test prove that the table reaches both the platform-font
    // branch and the narrow-face branch.
    int platformChosen = 0, narrowChosen = 0;
    for (const QFont& platform : platforms) {
        // These densities give start sizes of 8, 10, 13, 16 and 21 px.
        for (const int dpiY : {72, 96, 120, 144, 192}) {
            SCOPED_TRACE(describe(platform) + " at " + std::to_string(dpiY) + " dpi");
            const QFont chosen = ui::chooseFont(platform, *captions, dpiY);
            const QFont expected = everySizeMeasured(platform, *captions, dpiY);
            // chooseFont must give exactly the font the slow reference gives.
            EXPECT_EQ(chosen, expected) << describe(chosen) << " instead of " << describe(expected);
            // The chosen font must also fit by the independent measure, which holds the 6 px
            // fallback to fitting as well.
            EXPECT_EQ(overflowing(chosen, *captions), std::vector<std::string>{});
            if (chosen == platform) {
                ++platformChosen;
            } else {
                // Any other choice must be the narrow face at a size no larger than the start
                // size.
                EXPECT_EQ(QFontInfo(chosen).family(), "Liberation Sans");
                EXPECT_LE(chosen.pixelSize(), static_cast<int>(8.0 * dpiY / 72.0));
                // As large as fits: one pixel more overflows.
                if (chosen.pixelSize() < static_cast<int>(8.0 * dpiY / 72.0)) {
                    // Skipped at the start size, because no larger size is ever tried there.
                    EXPECT_NE(overflowing(fontOf("Liberation Sans", chosen.pixelSize() + 1), *captions),
                              std::vector<std::string>{});
                }
                ++narrowChosen;
            }
        }
    }
    // The table reaches both outcomes.
    EXPECT_GT(platformChosen, 0);
    EXPECT_GT(narrowChosen, 0);
}

// The window chooses its font for the Italian captions and keeps it in every
// language, so each language's captions must fit every font it may choose.
TEST_F(WindowFontTest, EveryLanguagesCaptionsFitEveryFontTheWindowMayChoose) {
    // Adds more sizes of the same families, so the fonts the window may choose cover more sizes.
    const QFont platforms[] = {
        QApplication::font(),           fontOf("Liberation Sans", 9), fontOf("Liberation Serif", 10),
        fontOf("DejaVu Sans", 12),      fontOf("DejaVu Sans", 16),    fontOf("Liberation Mono", 12),
        fontOf("DejaVu Sans", 6),       fontOf("DejaVu Sans", 9),     fontOf("DejaVu Sans", 11),
        fontOf("Liberation Sans", 11),  fontOf("Liberation Sans", 13),
    };
    for (const form::Language language : form::LANGUAGES) {
        window->showInLanguage(language);
        const std::vector<ui::Caption> shown = ui::captionsOf(*window);
        // Every language must give as many captions as the window first gave.
        ASSERT_EQ(shown.size(), captions->size());
        for (const ui::Caption& caption : shown) EXPECT_FALSE(caption.text.trimmed().isEmpty());
        for (const QFont& platform : platforms) {
            for (int dpiY = 72; dpiY <= 192; dpiY += 12) {
                SCOPED_TRACE(std::string(form::codeOf(language)) + ", " + describe(platform) + " at "
                             + std::to_string(dpiY) + " dpi");
                // The font is chosen from the captions first captured, but it is tested against
                // the captions that this language shows.
                EXPECT_EQ(overflowing(ui::chooseFont(platform, *captions, dpiY), shown), std::vector<std::string>{});
            }
        }
    }
    // Puts back the language of the first build, because the window is shared by later tests.
    // Comparing the first caption shows that the captions are back.
    window->showInLanguage(form::Language::Italian);
    EXPECT_EQ(ui::captionsOf(*window).front().text, captions->front().text);
}

TEST_F(WindowFontTest, TheWindowTakesTheChosenFont) {
    // The window should have applied the font that the rule chooses for the system's general font
    // at the window's own logical DPI.
    const QFont chosen = ui::chooseFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont), *captions,
                                        window->logicalDpiY());
    EXPECT_EQ(window->font(), chosen) << describe(window->font());
    EXPECT_EQ(ui::windowFont(*window), chosen);
}

// A named set of captions for the table below.
struct Rooms {
    const char* what;
    std::vector<ui::Caption> captions;
};

// Rooms where the caption that decides is not the one that looks tightest.
TEST(ChooseFont, AsLargeAsEveryCaptionFitsWhicheverCaptionDecides) {
    // Six identical captions of narrow letters, so the caption that decides is the seventh one
    // appended after them.
    const std::vector<ui::Caption> decoys(6, {"iiiiiiiiiiii", {40, 40}, false});
    // Copies the decoys and appends the caption that decides.
    auto with = [&decoys](ui::Caption caption) {
        auto captions = decoys;
        captions.push_back(std::move(caption));
        return captions;
    };
    const Rooms table[] = {
        {"wide letters, few of them", with({"WWWW", {30, 40}, false})},
        {"a single letter in a low room", with({"x", {100, 10}, false})},
        {"a word that wraps in a narrow room", with({"Permeabilità elettrica", {50, 40}, true})},
        {"no size fits", with({"WWWWWWWWWW", {20, 20}, false})},
    };
    for (const auto& [what, captions] : table) {
        for (const int dpiY : {96, 144}) {
            SCOPED_TRACE(std::string(what) + " at " + std::to_string(dpiY) + " dpi");
            // A 40 px platform font is too large for every entry, so each entry must fall to the
            // narrow face, as the next checks require.
            const QFont platform = fontOf("DejaVu Sans", 40);
            const QFont chosen = ui::chooseFont(platform, captions, dpiY);
            EXPECT_EQ(chosen, everySizeMeasured(platform, captions, dpiY)) << describe(chosen);
            EXPECT_EQ(QFontInfo(chosen).family(), "Liberation Sans");
            const int largest = static_cast<int>(8.0 * dpiY / 72.0);
            // When the 6 px fallback was taken, every size from 7 px up to the start size must
            // overflow, which proves the fallback was forced.
            if (chosen.pixelSize() == 6) {
                for (int size = 7; size <= largest; ++size)
                    EXPECT_NE(overflowing(fontOf("Liberation Sans", size), captions), std::vector<std::string>{});
                continue;
            }
            // Otherwise the choice fits, is below the start size, and one pixel more overflows.
            EXPECT_EQ(overflowing(chosen, captions), std::vector<std::string>{});
            EXPECT_LT(chosen.pixelSize(), largest);
            EXPECT_NE(overflowing(fontOf("Liberation Sans", chosen.pixelSize() + 1), captions),
                      std::vector<std::string>{});
        }
    }
}

// A caption that may wrap fits when its lines fit the room's width and
// together its height; one that may not must fit on one line.
TEST(ChooseFont, ACaptionThatWrapsFitsOnAsManyLinesAsItsRoomHolds) {
    const QString text = "Permeabilità elettrica relativa";
    // 10 px is the start size at 96 dpi: 8 × 96 / 72 = 10.67, truncated.
    const QFont largest = fontOf("Liberation Sans", 10);  // 8 pt at 96 dpi
    const QFontMetrics metrics(largest);
    // One pixel wider than the first two words, so the wrap puts only the third word on a second
    // line.
    const int width = metrics.horizontalAdvance("Permeabilità elettrica") + 1;
    // A box 1000 px high lets the wrapped text take its natural two-line size.
    const QSize twoLines =
        metrics.boundingRect(QRect(0, 0, width, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text).size();
    // Guards the premise: the text really takes more than one line at this width.
    ASSERT_GT(twoLines.height(), metrics.height());
    const QFont platform = fontOf("DejaVu Sans", 40);
    // A room of exactly that size fits at the start size, so the start size is chosen.
    EXPECT_EQ(ui::chooseFont(platform, {{text, twoLines, true}}, 96), largest);
    // One pixel less height no longer holds two lines at 10 px.
    EXPECT_LT(ui::chooseFont(platform, {{text, twoLines - QSize(0, 1), true}}, 96).pixelSize(), 10);
    // A word cannot be broken, so a width under the longest word rejects 10 px even with ample
    // height.
    const QSize shortOfTheLongestWord(metrics.horizontalAdvance("Permeabilità") - 1, 1000);
    EXPECT_LT(ui::chooseFont(platform, {{text, shortOfTheLongestWord, true}}, 96).pixelSize(), 10);
    // The same room without wrapping needs everything on one line, which is wider than the room.
    EXPECT_LT(ui::chooseFont(platform, {{text, twoLines, false}}, 96).pixelSize(), 10);
}

}  // namespace
