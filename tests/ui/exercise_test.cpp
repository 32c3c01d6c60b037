// An exercise on the real window: answer boxes, locks and the builder.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "form/analysis_layout.h"
#include "form/exercise.h"
#include "form/exercise_builder.h"
#include "form/setup.h"
#include "model/dispersion.h"
#include "model/number_text.h"
#include "tests/ui/tool_window.h"
#include "ui/exercise_builder.h"
#include "ui/exercise_tools.h"
#include "ui/form2.h"
#include "ui/session.h"

namespace {

struct ExerciseWindow : ToolWindow {
    ui::ExerciseTools exercise{form};
    QLineEdit* answer(const char* name) const { return form.findChild<QLineEdit*>(name); }
    QImage boxPicture(const char* name) const { return answer(name)->grab().toImage(); }
};

class ExerciseTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        ui::session().setExercise({});
        ui::session().setLanguage(form::Language::Italian, form::Hold::ThisRun);
    }
    void TearDown() override {
        ui::session().setExercise({});
        QLocale::setDefault(QLocale::c());
    }
};

// The skin depth the box would show at the window's setting, with the decimal comma.
QString skinDepthText(const ToolWindow& window) {
    const model::WaveInputs inputs = model::scale(window.form.readSettings());
    return QString::fromStdString(model::makeReadouts(inputs, model::computeQuantities(inputs), ",").skinDepth);
}

double skinDepth(const ToolWindow& window) {
    return form::valueOf(form::readoutValues(window.form.readSettings()), form::Readout::SkinDepth);
}

QString typed(double value) { return QString::fromStdString(model::formatGeneral(value, ",")); }

void answerWith(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Hiding the skin depth must blank Text19 and keep its value out of every way the window reports
// it: tooltip, accessible description, CSV and tab-separated exports, the clipboard, the drawn
// pixels and the analysis window's picture description.
TEST_F(ExerciseTest, AHiddenReadoutIsNotOnTheBoxTheTextsTheFilesOrThePicture) {
    ExerciseWindow window;
    ui::Form2 analysis(window.form);
    analysis.show();
    // The setup is applied and ticked first so that the box shows the value, which gives the text
    // and the picture that the hidden state is later compared against.
    window.tools.applySetup("sexp=1&smant=1");
    window.tick();
    const QString value = skinDepthText(window);
    ASSERT_EQ(window.box("Text19"), value);
    const QImage shownBefore = window.boxPicture("Text19");

    window.tools.applySetup("hide=depth");
    window.tick();
    QLineEdit* box = window.answer("Text19");
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(box->placeholderText(), "?");
    // A hidden readout turns into an answer box, so it must accept typing rather than stay
    // read-only.
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_EQ(box->accessibleName(), "Prof. pen.");
    EXPECT_TRUE(box->accessibleDescription().startsWith("Profondità di penetrazione, in metri; nascosto"))
        << box->accessibleDescription().toStdString();
    // Each of these texts must lack the digits of the value; a single leak anywhere fails the
    // test.
    for (const QString& text : {box->toolTip(), box->accessibleDescription(), window.tools.readoutsCsv(),
                                window.tools.readoutsTabSeparated()})
        EXPECT_FALSE(text.contains(value)) << text.toStdString();
    window.tools.copyReadouts();
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(value));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("nascosto"));
    // Text14 is expected to show exactly what maskedReadouts yields under an empty exercise, so
    // hiding one readout leaves the others written as usual.
    EXPECT_EQ(window.box("Text14"), QString::fromStdString(form::maskedReadouts(
                                        model::makeReadouts(model::scale(window.form.readSettings()),
                                                            model::computeQuantities(model::scale(window.form.readSettings())),
                                                            ","),
                                        {}, form::Language::Italian)
                                        .alpha))
        << "the others are written";

    // The picture of the box is the same whatever the value: no digit of it is drawn.
    const QRect place(box->mapTo(&window.form, QPoint(0, 0)), box->size());
    // The box's place is in logical pixels while the grabbed form image is in device pixels, so
    // both corner and size are multiplied by devicePixelRatio before cropping; otherwise a
    // high-DPI screen would crop the wrong region.
    const auto inThePng = [&] {
        const QImage png = window.form.grab().toImage();
        return png.copy(QRect(place.topLeft() * png.devicePixelRatio(), place.size() * png.devicePixelRatio()));
    };
    const QImage hidden = window.boxPicture("Text19");
    const QImage hiddenInThePng = inThePng();
    // This first shows that the hidden box really changed its look; the equalities below then show
    // that the look no longer depends on the value.
    EXPECT_NE(hidden, shownBefore);
    // Moving Slider2 by 7 changes the skin depth, as the assert just after it checks, so any digit
    // drawn in the box would change the picture.
    window.slider("Slider2")->setValue(window.slider("Slider2")->value() + 7);
    window.tick();
    ASSERT_NE(skinDepthText(window), value);
    EXPECT_EQ(window.boxPicture("Text19"), hidden);
    EXPECT_EQ(inThePng(), hiddenInThePng) << "the window's PNG holds the answer box, whatever the value";

    // The analysis window's Picture4 description is checked as well, using the depth formatted to
    // LENGTH_DIGITS in metres.
    const std::string metres = model::formatMetres(skinDepth(window), model::LENGTH_DIGITS, ",");
    const QString depthPicture = analysis.findChild<QWidget*>("Picture4")->accessibleDescription();
    EXPECT_TRUE(depthPicture.contains("nascosto")) << depthPicture.toStdString();
    EXPECT_FALSE(depthPicture.contains(QString::fromStdString(metres))) << depthPicture.toStdString();
}

// With tol=2, an answer 1.5 percent over the true depth is accepted, while 50 percent over and 10
// percent under are not.
TEST_F(ExerciseTest, AnAnswerWithinTheToleranceIsCorrectAndTurnsTheBoxGreen) {
    ExerciseWindow window;
    window.tools.applySetup("sexp=1&smant=1&hide=depth&tol=2");
    window.tick();
    QLineEdit* box = window.answer("Text19");
    const QColor ownText = box->palette().color(QPalette::Text);
    const double depth = skinDepth(window);

    // A wrong answer says whether it is too large or too small and counts attempts, with the
    // singular form after one attempt and the plural after two.
    answerWith(box, typed(depth * 1.5));
    EXPECT_EQ(window.exercise.lastMessage(), "Non ancora: troppo grande (1 tentativo)");
    answerWith(box, typed(depth * 0.9));
    EXPECT_EQ(window.exercise.lastMessage(), "Non ancora: troppo piccolo (2 tentativi)");
    EXPECT_EQ(window.exercise.answer("Text19").attempts, 2);
    EXPECT_TRUE(box->accessibleDescription().endsWith("troppo piccolo (2 tentativi)"));
    // A wrong answer stays in the box for the learner to correct, and the tick that follows must
    // not overwrite it with the readout.
    EXPECT_EQ(box->text(), typed(depth * 0.9)) << "the answer stays to be mended";
    window.tick();
    EXPECT_EQ(box->text(), typed(depth * 0.9)) << "the tick leaves the answer alone";

    // Since 1.015 times the depth is within tolerance, the box then shows the true readout,
    // becomes read-only and turns green (0, 128, 0).
    answerWith(box, typed(depth * 1.015));
    EXPECT_EQ(window.exercise.lastMessage(), "Corretto (3 tentativi)");
    EXPECT_EQ(box->text(), skinDepthText(window));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_TRUE(box->accessibleDescription().contains("Corretto"));
    // Once answered correctly, the box tracks the setting again: after Slider2 moves by 5 and a
    // tick, it shows the new readout.
    window.slider("Slider2")->setValue(window.slider("Slider2")->value() + 5);
    window.tick();
    EXPECT_EQ(box->text(), skinDepthText(window)) << "a right answer's box follows the setting";

    // Clearing the session's exercise restores the palette saved before the exercise and the plain
    // accessible description; the box stays read-only, as an ordinary readout is.
    ui::session().setExercise({});
    EXPECT_EQ(box->palette().color(QPalette::Text), ownText) << "the box's own looks come back";
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->accessibleDescription(), "Profondità di penetrazione, in metri");
}

TEST_F(ExerciseTest, RevealOnlyWhereTheExerciseAllowsIt) {
    ExerciseWindow window;
    window.tools.applySetup("hide=depth&reveal=0");
    window.tick();
    QLineEdit* box = window.answer("Text19");
    // An entry counts as offered when one of the box's QActions has that object name.
    const auto offered = [&](const char* entry) {
        for (QAction* action : box->actions())
            if (action->objectName() == entry) return true;
        return false;
    };
    EXPECT_TRUE(offered("check"));
    EXPECT_FALSE(offered("reveal"));
    box->setFocus();
    // With reveal=0, neither the Ctrl+R shortcut nor a direct call to reveal shows the value, and
    // the box stays empty.
    QTest::keyClick(box, Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(window.exercise.reveal("Text19"));
    EXPECT_EQ(box->text(), "");
    EXPECT_FALSE(box->toolTip().contains("Mostra"));

    // Applying the new setup updates the box's actions and tooltip right away, with no tick
    // needed.
    window.tools.applySetup("hide=depth&reveal=1");
    EXPECT_TRUE(offered("reveal"));
    EXPECT_TRUE(box->toolTip().contains("Mostra"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_R, Qt::ControlModifier);
    // A revealed answer is recorded as Revealed, shows the true readout in blue (0, 0, 160) and is
    // described as shown rather than correct.
    EXPECT_EQ(window.exercise.answer("Text19").shown, form::AnswerShown::Revealed);
    EXPECT_EQ(box->text(), skinDepthText(window));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 0, 160));
    EXPECT_TRUE(box->accessibleDescription().contains("mostrato"));
}

// Locking Slider8 must stop the keyboard and the four preset buttons that set it, while leaving
// unlocked sliders and Command9 usable.
TEST_F(ExerciseTest, ALockedSliderIgnoresKeysAndThePresetsThatMoveIt) {
    ExerciseWindow window;
    window.tools.applySetup("delta=45&lock=Slider8");
    QSlider* delta = window.slider("Slider8");
    const int before = delta->value();
    delta->setFocus();
    // On an unlocked slider, Right would move by the single step and PageUp by the page step; here
    // the value must not change.
    QTest::keyClick(delta, Qt::Key_Right);
    QTest::keyClick(delta, Qt::Key_PageUp);
    EXPECT_EQ(delta->value(), before);
    // In the Form1 tests these four presets set Slider8 to 0, 0, 90 and 270. Here each is
    // disabled, described as locked, and neither a mouse click nor Space moves the slider.
    for (const char* preset : {"Command5", "Command6", "Command7", "Command11"}) {
        auto* button = window.form.findChild<QPushButton*>(preset);
        EXPECT_FALSE(button->isEnabled()) << preset;
        EXPECT_TRUE(button->accessibleDescription().contains("bloccato")) << preset;
        QTest::mouseClick(button, Qt::LeftButton);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(delta->value(), before) << preset;
    }
    EXPECT_TRUE(delta->accessibleDescription().contains("bloccato"));
    // Command9 stays enabled, so the lock does not disable every button on the form.
    EXPECT_TRUE(window.form.findChild<QPushButton*>("Command9")->isEnabled());
    QSlider* frequency = window.slider("Slider2");
    EXPECT_TRUE(frequency->isEnabled());
    frequency->setFocus();
    const int frequencyBefore = frequency->value();
    QTest::keyClick(frequency, Qt::Key_Right);
    EXPECT_NE(frequency->value(), frequencyBefore) << "an unlocked slider still moves";

    // Clearing the exercise re-enables the slider and removes the locked note from its
    // description.
    ui::session().setExercise({});
    EXPECT_TRUE(delta->isEnabled());
    EXPECT_FALSE(delta->accessibleDescription().contains("bloccato"));
}

// The builder's link must describe exactly the exercise it built, and pasting that link into the
// window must open the same exercise.
TEST_F(ExerciseTest, TheBuildersLinkOpensTheSameExercise) {
    ExerciseWindow window;
    window.tools.applySetup("sexp=1&smant=1");
    // Ctrl+Shift+E opens the builder as a child of the form named ExerciseBuilder, which is how it
    // is found below.
    QTest::keyClick(&window.form, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    auto* builder = window.form.findChild<ui::ExerciseBuilder*>("ExerciseBuilder");
    ASSERT_NE(builder, nullptr);
    EXPECT_TRUE(builder->isVisible());
    EXPECT_EQ(builder->warning(), "Nessun valore mostrato rivela quelli nascosti.");

    builder->findChild<QCheckBox*>("hide_depth")->setChecked(true);
    // Hiding the depth alone makes the warning name the alpha readout; alpha is hidden as well in
    // the next step.
    EXPECT_TRUE(builder->warning().contains("alfa")) << builder->warning().toStdString();
    builder->findChild<QCheckBox*>("hide_alpha")->setChecked(true);
    builder->findChild<QCheckBox*>("lock_Slider2")->setChecked(true);
    // A tolerance of 5 in the spin box comes back from the parsed link as 500.
    builder->findChild<QDoubleSpinBox*>("Tolerance")->setValue(5);
    builder->findChild<QCheckBox*>("Reveal")->setChecked(false);

    QLineEdit* address = builder->findChild<QLineEdit*>("PageAddress");
    ASSERT_NE(address, nullptr);
    address->setText("https://course.example/varnelo/index.html");
    const QString link = builder->link();
    EXPECT_TRUE(link.startsWith("https://course.example/varnelo/index.html#")) << link.toStdString();
    // The link is the page address, a '#', and setup text; the part after '#' is parsed by the
    // same readSetup, and it must give no issues and the builder's exercise.
    const form::SetupRead read = form::readSetup(link.mid(link.indexOf('#') + 1).toStdString());
    EXPECT_TRUE(read.issues.empty());
    EXPECT_EQ(read.setup.exercise, builder->exercise());
    EXPECT_TRUE(form::isHidden(read.setup.exercise, "Text19"));
    EXPECT_TRUE(form::isLocked(read.setup.exercise, "Slider2"));
    EXPECT_EQ(read.setup.exercise.tolerance, 500);
    EXPECT_FALSE(read.setup.exercise.reveal);
    // The settings carried by the link must equal the window's current settings, so the exercise
    // opens on the same wave.
    EXPECT_TRUE(form::sameSettings(read.setup.settings, window.form.readSettings()));
    // The embed code carries the link with each & written as &amp;, as the HTML attribute form
    // requires.
    EXPECT_TRUE(builder->embed().contains(QString(link).replace("&", "&amp;")));
    EXPECT_TRUE(builder->gift().contains("Prof. pen.")) << builder->gift().toStdString();
    EXPECT_TRUE(builder->xml().startsWith("<?xml"));

    builder->findChild<QPushButton*>("CopyLink")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
    // Pasted into the window, the link opens the exercise.
    window.tools.applySetup(link.toStdString());
    EXPECT_EQ(ui::session().state().exercise, builder->exercise());
    EXPECT_EQ(window.answer("Text19")->placeholderText(), "?");
    EXPECT_FALSE(window.slider("Slider2")->isEnabled());
    // The window's own copied link carries the exercise on.
    const form::SetupRead copied = form::readSetup(window.tools.setupText().toStdString());
    EXPECT_EQ(copied.setup.exercise, builder->exercise()) << window.tools.setupText().toStdString();

    // The builder speaks the session's language.
    EXPECT_EQ(builder->windowTitle(), "Crea esercizio");
    // Changing the session language retitles the open builder without reopening it; the GIFT
    // output escapes the colon as "\:". Italian is restored afterwards.
    ui::session().setLanguage(form::Language::English, form::Hold::ThisRun);
    EXPECT_EQ(builder->windowTitle(), "Make an exercise");
    EXPECT_EQ(builder->findChild<QPushButton*>("CopyLink")->accessibleName(), "Copy: Link");
    EXPECT_TRUE(builder->gift().contains("Compute\\: Skin depth")) << builder->gift().toStdString();
    ui::session().setLanguage(form::Language::Italian, form::Hold::ThisRun);
}

}  // namespace
