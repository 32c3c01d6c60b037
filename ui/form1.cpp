// The window: builds its controls from the form's tables and binds them to the tick cycle.
#include "ui/form1.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTimer>

#include "form/accessibility.h"
#include "form/commands.h"
#include "form/layout.h"
#include "ui/accessibility.h"
#include "ui/session.h"
#include "ui/picture_surface.h"
#include "ui/text.h"
#include "ui/window_font.h"

namespace ui {

namespace {

using form::TWIPS_PER_PIXEL;

// Converts a layout entry from twips to pixels by integer division, so any fraction of a pixel is
// dropped from position and size alike.
QRect pixels(const form::ControlSpec& control) {
    return {control.left / TWIPS_PER_PIXEL, control.top / TWIPS_PER_PIXEL,
            control.width / TWIPS_PER_PIXEL, control.height / TWIPS_PER_PIXEL};
}

QColor qcolour(model::Rgb colour) { return {colour.red, colour.green, colour.blue}; }

// The time readout also holds the time it prints as its accessible value.
class SpokenTimeReadout : public model::Surface {
public:
    // The time picture is wrapped rather than drawn into directly, so the tick cycle's prints also
    // set the accessible value a screen reader reads.
    explicit SpokenTimeReadout(PictureSurface& picture) : picture_(picture) {}
    void clear() override { picture_.clear(); }
    void line(double x0, double y0, double x1, double y1, model::Rgb colour) override {
        picture_.line(x0, y0, x1, y1, colour);
    }
    void print(std::string_view text) override {
        picture_.print(text);
        picture_.setProperty(ACCESSIBLE_VALUE, qstr(text));
    }

private:
    PictureSurface& picture_;
};

void describe(QWidget& widget, const QString& description) {
    if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

}  // namespace

// Looks a control up by object name anywhere below the window, including inside drawing surfaces;
// a name with no control stops the program with qFatal, so every name in the layout tables must
// exist once controls are built.
template <typename Control>
Control* Form1::control(std::string_view name) const {
    auto* found = findChild<Control*>(qstr(name), Qt::FindChildrenRecursively);
    if (found == nullptr) {
        qFatal("Form1 has no %s named %.*s", Control::staticMetaObject.className(),
               static_cast<int>(name.size()), name.data());
    }
    return found;
}

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle(qstr(form::WINDOW_CAPTION));
    resize(form::WINDOW_WIDTH / TWIPS_PER_PIXEL, form::WINDOW_HEIGHT / TWIPS_PER_PIXEL);
    QPalette classic = palette();
    classic.setColor(QPalette::Window, qcolour(form::CLASSIC_GREY));
    classic.setColor(QPalette::Button, qcolour(form::CLASSIC_GREY));
    setPalette(classic);
    setAutoFillBackground(true);

    // Controls are built before they are bound, captioned or ordered, because each of those steps
    // looks them up by name and would abort on a missing one.
    installAccessibility();
    buildControls();
    bindSlidersAndReadouts();
    setFont(windowFont(*this));
    connectButtons();
    tieCaptions();
    applyTabOrder();
    // Focus starts on the wave picture, not on the first control in the tab order.
    control<QWidget>("Picture1")->setFocus();

    wavePicture_ = control<PictureSurface>("Picture1");
    polarizationPicture_ = control<PictureSurface>("Picture3");
    // The tick cycle needs the pictures and the time wrapper, so they are fetched before it is
    // made.
    timeReadout_ = std::make_unique<SpokenTimeReadout>(*control<PictureSurface>("Picture2"));
    std::vector<model::ViewOnSurface> views{
        {waveView_, *wavePicture_},
        {polarizationView_, *polarizationPicture_},
    };
    // The cycle pulls the slider settings through readSettings on each tick and pushes its
    // readouts back through showReadouts.
    cycle_ = std::make_unique<model::TickCycle>(
        [this] { return readSettings(); },
        [this](const model::Readouts& readouts) { showReadouts(readouts); },
        *timeReadout_, std::move(views), QLocale().decimalPoint().toStdString());
    // describePictures reads the cycle's field mode, so it can only run once the cycle exists.
    describePictures();

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    // The timer drives the animation, one tick every 300 milliseconds.
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &Form1::Timer1_Timer);
    timer_->start();

    auto* languageKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    languageKey->setObjectName("LanguageShortcut");
    connect(languageKey, &QShortcut::activated, this, &Form1::switchLanguage);
    setAccessibleDescription(qstr(form::in(language_, form::LANGUAGE_SHORTCUT)));

    // Texts are redrawn only when the session reports a change that needs them.
    followSession(*this, [this](const form::SessionState& state, unsigned parts) {
        if (form::redrawAfter(parts).texts) showTexts(state.language);
    });
    // Controls were built in the window's starting language; if the session already holds another,
    // the texts are rewritten at once.
    if (session().state().language != language_) showTexts(session().state().language);
}

Form1::~Form1() = default;

void Form1::buildControls() {
    using form::Background;
    using form::ControlKind;
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS) {
        // An entry with a container is placed in a control built earlier, so a container must come
        // before its contents in FORM1_CONTROLS, or the lookup aborts.
        QWidget* container = entry.container.empty() ? static_cast<QWidget*>(this)
                                                     : control<QWidget>(entry.container);
        QWidget* made = nullptr;
        switch (entry.kind) {
        case ControlKind::Button:
            made = new QPushButton(qstr(form::in(language_, entry.text)), container);
            break;
        case ControlKind::Slider: {
            // Every slider of the layout has its row: the layout checks see to it.
            const model::SliderSpec& range = *form::findRow(model::SLIDERS, entry.name, &model::SliderSpec::name);
            auto* slider = new SpokenSlider(Qt::Horizontal, container);
            slider->setRange(model::SLIDER_MINIMUM, range.maximum);
            slider->setValue(range.start);
            slider->setTickPosition(QSlider::TicksBelow);
            slider->setTickInterval(range.tickSpacing);
            slider->setSingleStep(model::SLIDER_SMALL_CHANGE);
            slider->setPageStep(model::SLIDER_LARGE_CHANGE);
            made = slider;
            break;
        }
        case ControlKind::TextBox: {
            // The tick rewrites every readout, and the legends never change.
            auto* box = new QLineEdit(qstr(form::in(language_, entry.text)), container);
            box->setReadOnly(true);
            box->setCursorPosition(0);
            // Only boxes with a background of their own change their palette; the rest keep the
            // default.
            if (entry.background != Background::Default) {
                QPalette palette = box->palette();
                palette.setColor(QPalette::Base, qcolour(form::colourOf(entry.background)));
                box->setPalette(palette);
            }
            made = box;
            break;
        }
        case ControlKind::Surface:
            made = new PictureSurface(qcolour(form::colourOf(entry.background)), container);
            break;
        case ControlKind::Label: {
            auto* label = new QLabel(qstr(form::in(language_, entry.text)), container);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, qcolour(form::colourOf(entry.background)));
            palette.setColor(QPalette::WindowText, qcolour(form::captionColour(entry)));
            label->setPalette(palette);
            label->setAutoFillBackground(true);
            // A caption lies beneath the boxes and buttons it overlaps.
            label->lower();
            made = label;
            break;
        }
        }
        made->setObjectName(qstr(entry.name));
        // Inside a drawing surface positions count from inside its border.
        const int border = entry.container.empty() ? 0 : PictureSurface::BORDER;
        // A control inside a drawing surface is shifted by the surface's border on both axes.
        made->setGeometry(pixels(entry).translated(border, border));
        const form::SpokenText spoken = form::accessibleTextOf(entry.name, language_);
        // An empty spoken name or description leaves Qt's default in place.
        if (!spoken.name.empty()) made->setAccessibleName(qstr(spoken.name));
        if (!spoken.description.empty()) made->setAccessibleDescription(qstr(spoken.description));
    }
}

// The three lists share READOUT_BOXES' and SLIDERS' order, so index i means the same readout or
// slider in readSettings, showReadouts and holdReadout; every box starts unheld, so the tick
// writes it.
void Form1::bindSlidersAndReadouts() {
    for (const model::SliderSpec& slider : model::SLIDERS)
        sliders_.push_back(control<QSlider>(slider.name));
    for (const form::ReadoutBox& readout : form::READOUT_BOXES)
        readoutBoxes_.push_back(control<QLineEdit>(readout.box));
    heldReadouts_.assign(readoutBoxes_.size(), false);
}

void Form1::holdReadout(std::size_t readout, bool held) {
    // An index outside the list is ignored.
    if (readout < heldReadouts_.size()) heldReadouts_[readout] = held;
}

void Form1::connectButtons() {
    // The Enter filter is installed on every push button present now, so all the layout's buttons
    // get it.
    auto* enter = new EnterPressesButton(this);
    for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(enter);
    const std::pair<const char*, void (Form1::*)()> handlers[] = {
        {"Command1", &Form1::Command1_Click},   {"Command2", &Form1::Command2_Click},
        {"Command3", &Form1::Command3_Click},   {"Command4", &Form1::Command4_Click},
        {"Command5", &Form1::Command5_Click},   {"Command6", &Form1::Command6_Click},
        {"Command7", &Form1::Command7_Click},   {"Command8", &Form1::Command8_Click},
        {"Command9", &Form1::Command9_Click},   {"Command10", &Form1::Command10_Click},
        {"Command11", &Form1::Command11_Click},
    };
    // Each handler is bound by button name; a name missing from the layout aborts through control.
    for (const auto& [name, handler] : handlers) {
        connect(control<QPushButton>(name), &QPushButton::clicked, this, handler);
    }
}

void Form1::tieCaptions() {
    for (const form::Caption& caption : form::CAPTIONS)
        control<QLabel>(caption.label)->setBuddy(control<QWidget>(caption.control));
}

void Form1::applyTabOrder() {
    // Tab order is chained pair by pair: each control in FORM1_TAB_ORDER is set to follow the one
    // before it.
    for (std::size_t i = 1; i < form::FORM1_TAB_ORDER.size(); ++i) {
        QWidget::setTabOrder(control<QWidget>(form::FORM1_TAB_ORDER[i - 1]),
                             control<QWidget>(form::FORM1_TAB_ORDER[i]));
    }
}

model::Settings Form1::readSettings() const {
    model::Settings settings{};
    // Each slider's position is written into the Settings field named by its SLIDERS row, through
    // a pointer to member.
    for (std::size_t i = 0; i < model::SLIDERS.size(); ++i)
        settings.*model::SLIDERS[i].position = sliders_[i]->value();
    return settings;
}

// A box whose text stays the same is left alone: rewriting it would only
// repaint it, and most readouts hold still while the wave moves.
void Form1::showReadouts(const model::Readouts& readouts) {
    for (std::size_t i = 0; i < form::READOUT_BOXES.size(); ++i) {
        const QString text = QString::fromStdString(readouts.*form::READOUT_BOXES[i].text);
        QLineEdit* box = readoutBoxes_[i];
        // A held box keeps what the user typed, since the tick would otherwise overwrite an answer
        // before it is checked.
        if (heldReadouts_[i] || box->text() == text) continue;
        box->setText(text);
        box->setCursorPosition(0);
    }
}

void Form1::setSliderPosition(std::string_view slider, int position) {
    for (std::size_t i = 0; i < model::SLIDERS.size(); ++i) {
        // An unknown name changes nothing; QSlider clamps a position outside the slider's range.
        if (model::SLIDERS[i].name == slider) sliders_[i]->setValue(position);
    }
}

void Form1::showInformation() {
    QMessageBox box(QMessageBox::NoIcon, qstr(form::INFO_TITLE), qstr(form::in(language_, form::INFO_TEXT)),
                    QMessageBox::Ok, this);
    box.exec();
}

void Form1::endProgram() {
    // The session is ended before the window closes.
    session().end();
    close();
}

void Form1::Timer1_Timer() {
    cycle_->tick();
    describePictures();
    // Listeners get the tick the cycle has just made, after the picture descriptions are brought
    // up to date.
    emit ticked(*cycle_->lastTick());
}

void Form1::drawMoment(double position) {
    // Draws one chosen moment instead of the timer's next one, and tells the same listeners.
    cycle_->tickAt(position);
    describePictures();
    emit ticked(*cycle_->lastTick());
}

// Only a description that changed is set again: each setting is announced.
void Form1::describePictures() {
    const model::Settings settings = readSettings();
    describe(*wavePicture_, qstr(form::waveDescription(cycle_->fieldMode(), language_)));
    describe(*polarizationPicture_,
             QString::fromStdString(form::polarizationDescription(settings.Slider5, settings.Slider6,
                                                                  settings.Slider8, language_)));
}

void Form1::showInLanguage(form::Language language) { session().setLanguage(language, form::Hold::ThisRun); }

void Form1::setLanguage(form::Language language) { session().setLanguage(language); }

void Form1::showTexts(form::Language language) {
    // The old language is kept to recognise a box still showing its legend: a legend left in the
    // old words is swapped, while a box showing a number never equals the old legend and is left
    // alone.
    const form::Language before = language_;
    language_ = language;
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS) {
        const QString text = qstr(form::in(language, entry.text));
        auto* made = control<QWidget>(entry.name);
        if (auto* button = qobject_cast<QPushButton*>(made)) {
            button->setText(text);
        } else if (auto* label = qobject_cast<QLabel*>(made)) {
            label->setText(text);
        } else if (auto* box = qobject_cast<QLineEdit*>(made)) {
            // A legend, or a box the first tick has not yet written; never a readout.
            if (box->text() == qstr(form::in(before, entry.text))) box->setText(text);
        } else if (auto* slider = qobject_cast<SpokenSlider*>(made)) {
            slider->setLanguage(language);
        }
        const form::SpokenText spoken = form::accessibleTextOf(entry.name, language);
        if (!spoken.name.empty()) made->setAccessibleName(qstr(spoken.name));
        if (!spoken.description.empty()) made->setAccessibleDescription(qstr(spoken.description));
    }
    setAccessibleDescription(qstr(form::in(language, form::LANGUAGE_SHORTCUT)));
    describePictures();
    // The signal is sent last, so anything that listens for it writes its texts after the
    // window's.
    emit languageChanged(language);
}

void Form1::switchLanguage() {
    // Languages are taken in table order, and the last wraps round to the first.
    const auto next = std::ranges::find(form::LANGUAGES, language_) + 1;
    setLanguage(next == form::LANGUAGES.end() ? form::LANGUAGES.front() : *next);
}

// Each button's handler passes the window to the matching command in form::, which does the work.
void Form1::Command1_Click() { form::electricAndMagnetic(*this); }
void Form1::Command2_Click() { form::endProgram(*this); }
void Form1::Command3_Click() { form::startAgain(*this); }
void Form1::Command4_Click() { form::electricOnly(*this); }
void Form1::Command5_Click() { form::circularLeftHanded(*this); }
void Form1::Command6_Click() { form::circularRightHanded(*this); }
void Form1::Command7_Click() { form::linearInclined(*this); }
void Form1::Command8_Click() { form::showInformation(*this); }
void Form1::Command9_Click() { form::conductor(*this); }
void Form1::Command10_Click() { form::perfectDielectric(*this); }
void Form1::Command11_Click() { form::linearHorizontal(*this); }

}  // namespace ui
