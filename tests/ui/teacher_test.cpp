// Pause, step, setups and the files taken away, on the real window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "form/layout.h"
#include "form/setup.h"
#include "form/take_away.h"
#include "ui/form1.h"
#include "ui/teacher_tools.h"
#include "tests/ui/tool_window.h"

namespace {

using form::TeacherText;

using Window = ToolWindow;

// Every test runs under the Italian locale, so the readouts, CSV cells and shortcut names checked
// below come out in Italian wording and number format.
class TeacherTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    // Restoring the C locale keeps the Italian default from reaching other suites run later in the
    // same process.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(TeacherTest, PausedTheTimerRunsNoTickForTwoSeconds) {
    Window window;
    // The timer is started first, so the test shows that setPaused(true) stops a running timer
    // rather than finding it already idle.
    window.timer()->start();
    window.tools.setPaused(true);
    EXPECT_FALSE(window.timer()->isActive());
    const std::int64_t counter = window.counter();
    QTest::qWait(2000);
    // Two seconds with an unchanged counter show that no tick slipped through while paused.
    EXPECT_EQ(window.counter(), counter);
    // Toggling from paused must restart the timer. qWaitFor polls for up to two seconds until the
    // counter passes the snapshot, so a timer that runs without ticking still fails.
    window.tools.togglePause();
    EXPECT_TRUE(window.timer()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.counter() > counter; }, 2000));
}

TEST_F(TeacherTest, SteppingToACounterGivesTheDigitsAndPicturesOfRunningToIt) {
    Window running;
    Window stepped;
    running.slider("Slider2")->setValue(47);
    stepped.slider("Slider2")->setValue(47);
    // Both windows get the same slider first. One runs seven plain ticks; the other calls step
    // seven times, and each step must add exactly one to the counter.
    for (int i = 0; i < 7; ++i) running.tick();
    for (int i = 0; i < 7; ++i) {
        stepped.tools.step();
        EXPECT_EQ(stepped.counter(), i + 1);
    }
    // Stepping leaves the tools paused. Every readout box and all three pictures must then match
    // the window that ran.
    EXPECT_TRUE(stepped.tools.paused());
    for (const form::ReadoutBox& box : form::READOUT_BOXES) EXPECT_EQ(stepped.box(box.box), running.box(box.box));
    for (const char* surface : {"Picture1", "Picture2", "Picture3"})
        EXPECT_EQ(stepped.picture(surface), running.picture(surface)) << surface;

    // The same frame from a setup text that stands at that counter.
    Window fromText;
    // An empty returned message means the setup was accepted. The stepped window's setup text
    // carries its counter, so a fresh window lands on 7, shows the same picture and gives back the
    // same text.
    EXPECT_EQ(fromText.tools.applySetup(stepped.tools.setupText().toStdString()), "");
    EXPECT_EQ(fromText.counter(), 7);
    EXPECT_EQ(fromText.picture("Picture1"), running.picture("Picture1"));
    EXPECT_EQ(fromText.tools.setupText(), stepped.tools.setupText());
}

TEST_F(TeacherTest, MovingASliderWhilePausedRedrawsTheSameCounter) {
    Window paused;
    for (int i = 0; i < 5; ++i) paused.tick();
    paused.tools.setPaused(true);
    const QImage before = paused.picture("Picture1");
    // The window is paused after five ticks. Moving Slider2 must redraw without ticking: the
    // counter stays 5, Text1 shows 8 and the picture changes.
    paused.slider("Slider2")->setValue(80);
    EXPECT_EQ(paused.counter(), 5);
    EXPECT_EQ(paused.box("Text1"), "8");
    EXPECT_NE(paused.picture("Picture1"), before);

    Window reference;
    reference.slider("Slider2")->setValue(80);
    // The reference moves the slider before its five ticks. Equal pictures show that the paused
    // redraw depends only on the settings and the counter, not on when the slider moved.
    for (int i = 0; i < 5; ++i) reference.tick();
    EXPECT_EQ(paused.picture("Picture1"), reference.picture("Picture1"));

    // A button's command shows at once too: CE hides the magnetic vectors.
    QTest::mouseClick(paused.form.findChild<QWidget*>("Command4"), Qt::LeftButton);
    // Clicking Command4 while paused switches to ElectricOnly without a tick. The picture now
    // differs from the reference, which was drawn with both fields.
    EXPECT_EQ(paused.counter(), 5);
    EXPECT_EQ(paused.form.commandTarget().tickCycle().fieldMode(), model::FieldMode::ElectricOnly);
    EXPECT_NE(paused.picture("Picture1"), reference.picture("Picture1"));
}

TEST_F(TeacherTest, TheKeysDoNotClashWithTheWindowsOwn) {
    Window window;
    window.tick();
    QSlider* frequency = window.slider("Slider2");
    frequency->setFocus();
    QTest::keyClick(frequency, Qt::Key_Right);
    // The slider keeps its own keys. Right arrow takes it to 31 and PageUp then to 36, and neither
    // key ticks.
    EXPECT_EQ(frequency->value(), 31);
    QTest::keyClick(frequency, Qt::Key_P);
    EXPECT_TRUE(window.tools.paused());
    // With the slider focused, P pauses and N steps the counter from 1 to 2.
    QTest::keyClick(frequency, Qt::Key_N);
    EXPECT_EQ(window.counter(), 2);
    QTest::keyClick(frequency, Qt::Key_PageUp);
    EXPECT_EQ(frequency->value(), 36);
    EXPECT_EQ(window.counter(), 2);
    // On a read-only readout box as well.
    auto* box = window.form.findChild<QLineEdit*>("Text3");
    box->setFocus();
    // P was already pressed once. A second P on the read-only box turning the pause off shows the
    // key reaches the tools there too.
    QTest::keyClick(box, Qt::Key_P);
    EXPECT_FALSE(window.tools.paused());

    // Each entry of the context menu names its key, and the window says them all.
    const QString keys = window.form.accessibleDescription();
    for (TeacherText entry : {TeacherText::Pause, TeacherText::Step, TeacherText::CopySetup, TeacherText::PasteSetup,
                              TeacherText::SavePicture, TeacherText::SaveCsv, TeacherText::CopyReadouts,
                              TeacherText::ExportGif, TeacherText::Smooth, TeacherText::Slower, TeacherText::Faster}) {
        // Each of the eleven entries must be an action on the form, so the ActionsContextMenu
        // policy lists it. It must also have a shortcut whose native text appears in its tooltip.
        QAction* action = window.tools.action(entry);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(window.form.actions().contains(action));
        const QString key = action->shortcut().toString(QKeySequence::NativeText);
        EXPECT_FALSE(key.isEmpty());
        EXPECT_TRUE(action->toolTip().contains(key)) << action->toolTip().toStdString();
    }
    // The form's accessible description lists the keys in the locale's wording; Ctrl+Shift+C is
    // checked here as it is named under Italian.
    EXPECT_TRUE(keys.contains("Ctrl+Maiusc+C")) << keys.toStdString();
    EXPECT_EQ(window.form.contextMenuPolicy(), Qt::ActionsContextMenu);
}

TEST_F(TeacherTest, CopyAndPasteASetupThroughTheClipboard) {
    Window source;
    source.slider("Slider8")->setValue(90);
    source.slider("Slider1")->setValue(0);
    // Ctrl+Shift+C puts setupText on the clipboard. With Slider8 at 90 and Slider1 at 0 that text
    // holds the pair checked next, and the status message confirms the copy.
    QTest::keyClick(&source.form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, source.tools.setupText());
    EXPECT_TRUE(copied.contains("delta=90&sexp=-16")) << copied.toStdString();
    EXPECT_EQ(source.tools.lastMessage(), "Impostazione copiata");

    Window target;
    // The setup is pasted after a web address and a '#'. Ctrl+V must still find it, restore both
    // sliders and clear the message.
    QGuiApplication::clipboard()->setText("http://example.org/varnelo/index.html#" + copied);
    QTest::keyClick(&target.form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(target.slider("Slider8")->value(), 90);
    EXPECT_EQ(target.slider("Slider1")->value(), 0);
    EXPECT_EQ(target.tools.lastMessage(), "");

    // Text that is no setup leaves the window as it was, and says so.
    QGuiApplication::clipboard()->setText("una lettera qualsiasi");
    // Text that is not a setup leaves Slider8 at 90 and leaves a non-empty message.
    QTest::keyClick(&target.form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(target.slider("Slider8")->value(), 90);
    EXPECT_FALSE(target.tools.lastMessage().isEmpty());
}

TEST_F(TeacherTest, ABadSetupStartsTheWindowClampedWithOneMessage) {
    Window window;
    // One setup holds an overflowing number, an unknown key, a NaN and a key of raw bytes. Slider2
    // clamps to 100 and Slider7 ends at 3.
    const QString message = window.tools.applySetup("f=1e308&colour=red&n=NaN&\xff\xfe=1");
    EXPECT_EQ(window.slider("Slider2")->value(), 100);
    EXPECT_EQ(window.slider("Slider7")->value(), 3);
    // The returned message names the unknown pair, and the window shows that same message with no
    // modal dialog.
    EXPECT_TRUE(message.contains("colour=red")) << message.toStdString();
    EXPECT_EQ(window.tools.lastMessage(), message);
    EXPECT_TRUE(window.form.isVisible());
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
}

TEST_F(TeacherTest, ThePictureIsAGrabOfTheWindow) {
    Window window;
    for (int i = 0; i < 3; ++i) window.tick();
    QTemporaryDir folder;
    const QString path = folder.filePath("window.png");
    ASSERT_TRUE(window.tools.savePicture(path));
    const QImage saved(path);
    const QImage grabbed = window.form.grab().toImage();
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), grabbed.size());
    // Both images are converted to RGB32 before comparing, so the file's pixel format does not
    // count. A path into a missing folder must make savePicture return false.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), grabbed.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(window.tools.savePicture(folder.filePath("no/such/folder/window.png")));
}

TEST_F(TeacherTest, TheCsvHasTwentyTwoRowsEqualToTheBoxesThenTheAnalysis) {
    Window window;
    window.slider("Slider3")->setValue(37);
    window.tick();
    QTemporaryDir folder;
    const QString path = folder.filePath("readouts.csv");
    ASSERT_TRUE(window.tools.saveCsv(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Rows end in CRLF, so splitting leaves an empty last element. The 33 rows left are the "#
    // setup" header, 22 box rows and 10 analysis rows.
    QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    ASSERT_EQ(lines.takeLast(), "");
    ASSERT_EQ(lines.size(), 33);
    EXPECT_EQ(lines.takeFirst(), "# " + window.tools.setupText());
    // sigma = 0.37 S/m at 3 x 10^8 Hz: x = 22.18, a lossy medium, n_eff = 3.406,
    // then the boundary; every number with fifteen significant digits.
    EXPECT_TRUE(lines[22].startsWith("Tangente di perdita σ/ωε;22,179")) << lines[22].toStdString();
    EXPECT_EQ(lines[23], "Regime del mezzo;mezzo dissipativo;");
    EXPECT_TRUE(lines[24].startsWith("Indice efficace n_eff;3,40")) << lines[24].toStdString();
    EXPECT_TRUE(lines[25].startsWith("Modulo del coefficiente di riflessione |Γ|;0,")) << lines[25].toStdString();
    EXPECT_TRUE(lines[31].startsWith("Potenza trasmessa T;0,")) << lines[31].toStdString();
    // Analysis rows 22 to 31 need at least 14 characters in the value cell, enough for fifteen
    // significant digits with a comma. Row 23 is skipped because its value is text.
    for (int i = 22; i < 32; ++i) {
        if (i == 23) continue;
        EXPECT_GE(lines[i].split(';')[1].size(), 14) << lines[i].toStdString();
    }
    for (int i = 0; i < 22; ++i) {
        const QStringList cells = lines[i].split(';');  // Italian decimal commas
        ASSERT_EQ(cells.size(), 3) << lines[i].toStdString();
        EXPECT_EQ(cells[1], window.box(form::READOUT_BOXES[std::size_t(i)].box));
    }
    // Slider3 at 37 shows as 3,7 in the eighth box row.
    EXPECT_EQ(lines[7].split(';')[1], "3,7");

    // The clipboard gets the same rows, tab-separated, and the window says so.
    window.tools.copyReadouts();
    EXPECT_EQ(window.tools.lastMessage(), "Valori copiati");
    // The clipboard rows end in '\n', not CRLF. The trailing newline leaves one empty element
    // after the 22 rows.
    QStringList rows = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_EQ(rows.takeLast(), "");
    ASSERT_EQ(rows.size(), 22);
    for (int i = 0; i < 22; ++i) {
        const QStringList cells = rows[i].split('\t');
        ASSERT_EQ(cells.size(), 3);
        EXPECT_EQ(cells[1], window.box(form::READOUT_BOXES[std::size_t(i)].box));
    }
}

// The menu, its tooltips and the values taken away follow the window's language.
TEST_F(TeacherTest, TheToolsSpeakTheLanguageOfTheWindow) {
    Window window;
    window.tick();
    // The window is paused before switching to English, so the Pause entry must read as Resume.
    // The other entries keep their own text, and each tooltip starts with that text.
    window.tools.setPaused(true);
    window.form.showInLanguage(form::Language::English);
    const std::pair<TeacherText, TeacherText> shown[] = {
        {TeacherText::Pause, TeacherText::Resume}, {TeacherText::Step, TeacherText::Step},
        {TeacherText::CopySetup, TeacherText::CopySetup}, {TeacherText::SavePicture, TeacherText::SavePicture},
        {TeacherText::SaveCsv, TeacherText::SaveCsv}, {TeacherText::CopyReadouts, TeacherText::CopyReadouts},
    };
    for (const auto& [entry, text] : shown) {
        const QString english = QString::fromUtf8(form::teacherText(text, form::Language::English).data());
        EXPECT_EQ(window.tools.action(entry)->text(), english);
        EXPECT_TRUE(window.tools.action(entry)->toolTip().startsWith(english));
    }
    const std::string firstQuantity = form::readoutRows(model::Readouts{}, form::Language::English).front().quantity;
    // The tab-separated readouts begin with the English name of the first quantity of a default
    // Readouts, then a tab.
    EXPECT_TRUE(window.tools.readoutsTabSeparated().startsWith(QString::fromStdString(firstQuantity + "\t")));

    QAction* language = window.form.findChild<QAction*>("language");
    ASSERT_NE(language, nullptr);
    // The language action offers the other language, so in English its text ends with "Italiano".
    // Triggering it switches the form back to Italian, where the paused Pause entry reads the
    // Italian Resume text.
    EXPECT_TRUE(language->text().endsWith("Italiano"));
    language->trigger();
    EXPECT_EQ(window.form.language(), form::Language::Italian);
    EXPECT_EQ(window.tools.action(TeacherText::Pause)->text(),
              QString::fromUtf8(form::teacherText(TeacherText::Resume, form::Language::Italian).data()));
}

}  // namespace
