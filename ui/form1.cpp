#include "ui/form1.h"

#include <stdexcept>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "ui/form_layout.h"
#include "ui/picture_surface.h"
#include "ui/window_font.h"

namespace ui {

namespace {

QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect pixels(const ControlSpec& control) {
    return {control.left / TWIPS_PER_PIXEL, control.top / TWIPS_PER_PIXEL,
            control.width / TWIPS_PER_PIXEL, control.height / TWIPS_PER_PIXEL};
}

QColor colourOf(Background background, const QPalette& system) {
    switch (background) {
    case Background::Default: break;
    // Qt has no scroll-bar role; this is its classic grey.
    case Background::ScrollBar: return {192, 192, 192};
    case Background::ButtonFace: return system.color(QPalette::Button);
    case Background::LightGrey: return {192, 192, 192};
    case Background::Red: return {255, 0, 0};
    case Background::LightBlue: return {128, 128, 255};
    }
    return {};
}

const model::SliderSpec& sliderSpec(std::string_view name) {
    for (const auto& slider : model::SLIDERS) {
        if (slider.name == name) return slider;
    }
    throw std::logic_error("no slider named " + std::string(name));
}

}  // namespace

QString infoTitle() { return QStringLiteral("Varnelo"); }

QString infoText() {
    return QStringLiteral(
        "Il programma è stato sviluppato da ARVEDO TRUSSEL - arvedo.trussel@example.org"
        " - per il corso di Campi Elettromagnetici a.a. 2002-2003, Prof. Dravenzi.");
}

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle("Ondivex_1.10_ARVEDO_TRUSSEL");
    resize(792, 573);
    // The layout was drawn for the classic scheme, whose window and button
    // faces are the same grey; white captions on the surfaces need it too.
    QPalette classic = palette();
    classic.setColor(QPalette::Window, QColor(192, 192, 192));
    classic.setColor(QPalette::Button, QColor(192, 192, 192));
    setPalette(classic);
    setAutoFillBackground(true);

    buildControls();
    bindSlidersAndReadouts();
    setFont(windowFont(*this));
    connectButtons();
    applyTabOrder();
    findChild<QWidget*>("Picture1")->setFocus();

    std::vector<model::ViewOnSurface> views{
        {waveView_, *findChild<PictureSurface*>("Picture1")},
        {polarizationView_, *findChild<PictureSurface*>("Picture3")},
    };
    cycle_ = std::make_unique<model::TickCycle>(
        [this] { return readSettings(); },
        [this](const model::Readouts& readouts) { showReadouts(readouts); },
        *findChild<PictureSurface*>("Picture2"), std::move(views),
        QLocale().decimalPoint().toStdString());

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &Form1::Timer1_Timer);
    timer_->start();
}

Form1::~Form1() = default;

void Form1::buildControls() {
    const QPalette system = palette();
    for (const ControlSpec& entry : FORM1_CONTROLS) {
        QWidget* container = entry.container.empty()
                                 ? static_cast<QWidget*>(this)
                                 : findChild<QWidget*>(qstr(entry.container));
        QWidget* control = nullptr;
        switch (entry.kind) {
        case ControlKind::Button:
            control = new QPushButton(qstr(entry.text), container);
            break;
        case ControlKind::Slider: {
            const model::SliderSpec& range = sliderSpec(entry.name);
            auto* slider = new QSlider(Qt::Horizontal, container);
            slider->setRange(model::SLIDER_MINIMUM, range.maximum);
            slider->setValue(range.start);
            slider->setTickPosition(QSlider::TicksBelow);
            slider->setTickInterval(range.tickSpacing);
            slider->setSingleStep(model::SLIDER_SMALL_CHANGE);
            slider->setPageStep(model::SLIDER_LARGE_CHANGE);
            control = slider;
            break;
        }
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(qstr(entry.text), container);
            box->setCursorPosition(0);
            if (entry.background != Background::Default) {
                QPalette palette = box->palette();
                palette.setColor(QPalette::Base, colourOf(entry.background, system));
                box->setPalette(palette);
            }
            control = box;
            break;
        }
        case ControlKind::Surface:
            control = new PictureSurface(colourOf(entry.background, system), container);
            control->setFocusPolicy(Qt::StrongFocus);
            break;
        case ControlKind::Label: {
            auto* label = new QLabel(qstr(entry.text), container);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, colourOf(entry.background, system));
            palette.setColor(QPalette::WindowText, entry.container.empty()
                                                       ? system.color(QPalette::ButtonText)
                                                       : QColor(255, 255, 255));
            label->setPalette(palette);
            label->setAutoFillBackground(true);
            // A caption lies beneath the boxes and buttons it overlaps.
            label->lower();
            control = label;
            break;
        }
        }
        control->setObjectName(qstr(entry.name));
        control->setGeometry(pixels(entry));
        if (!entry.accessibleName.empty()) control->setAccessibleName(qstr(entry.accessibleName));
    }
}

void Form1::bindSlidersAndReadouts() {
    for (const model::SliderSpec& slider : model::SLIDERS)
        sliders_.push_back(findChild<QSlider*>(qstr(slider.name)));
    for (const ReadoutBox& readout : READOUT_BOXES)
        readoutBoxes_.push_back(findChild<QLineEdit*>(qstr(readout.box)));
}

void Form1::connectButtons() {
    const std::pair<const char*, void (Form1::*)()> handlers[] = {
        {"Command1", &Form1::Command1_Click},   {"Command2", &Form1::Command2_Click},
        {"Command3", &Form1::Command3_Click},   {"Command4", &Form1::Command4_Click},
        {"Command5", &Form1::Command5_Click},   {"Command6", &Form1::Command6_Click},
        {"Command7", &Form1::Command7_Click},   {"Command8", &Form1::Command8_Click},
        {"Command9", &Form1::Command9_Click},   {"Command10", &Form1::Command10_Click},
        {"Command11", &Form1::Command11_Click},
    };
    for (const auto& [name, handler] : handlers) {
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, handler);
    }
}

void Form1::applyTabOrder() {
    for (std::size_t i = 1; i < FORM1_TAB_ORDER.size(); ++i) {
        QWidget::setTabOrder(findChild<QWidget*>(qstr(FORM1_TAB_ORDER[i - 1])),
                             findChild<QWidget*>(qstr(FORM1_TAB_ORDER[i])));
    }
}

model::Settings Form1::readSettings() const {
    model::Settings settings{};
    for (std::size_t i = 0; i < model::SLIDERS.size(); ++i)
        settings.*model::SLIDERS[i].position = sliders_[i]->value();
    return settings;
}

// A box whose text stays the same is left alone: rewriting it would only
// repaint it, and most readouts hold still while the wave moves.
void Form1::showReadouts(const model::Readouts& readouts) {
    for (std::size_t i = 0; i < READOUT_BOXES.size(); ++i) {
        const QString text = QString::fromStdString(readouts.*READOUT_BOXES[i].text);
        QLineEdit* box = readoutBoxes_[i];
        if (box->text() == text) continue;
        box->setText(text);
        box->setCursorPosition(0);
    }
}

QSlider* Form1::slider(const char* name) const { return findChild<QSlider*>(name); }

void Form1::Timer1_Timer() { cycle_->tick(); }

void Form1::Command1_Click() { cycle_->setFieldMode(model::FieldMode::ElectricAndMagnetic); }

void Form1::Command2_Click() { close(); }

void Form1::Command3_Click() { cycle_->restart(); }

void Form1::Command4_Click() { cycle_->setFieldMode(model::FieldMode::ElectricOnly); }

void Form1::Command8_Click() {
    QMessageBox box(QMessageBox::NoIcon, infoTitle(), infoText(), QMessageBox::Ok, this);
    box.exec();
}

void Form1::Command10_Click() { slider("Slider3")->setValue(0); }

void Form1::Command9_Click() {
    slider("Slider1")->setValue(15);
    slider("Slider3")->setValue(1);
}

// The preset code is the phase in quarter turns: delta = 90 code degrees.
void Form1::setPolarization(int eox, int eoy, int code) {
    slider("Slider5")->setValue(eox);
    slider("Slider6")->setValue(eoy);
    slider("Slider8")->setValue(90 * code);
}

void Form1::Command11_Click() { setPolarization(5, 0, 0); }

void Form1::Command7_Click() { setPolarization(2, 4, 0); }

void Form1::Command6_Click() { setPolarization(5, 5, 1); }

void Form1::Command5_Click() { setPolarization(5, 5, 3); }

}  // namespace ui
