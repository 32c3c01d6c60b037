// The program's controls as plain Qt controls: the yardstick for start-up.
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "model/settings.h"
#include "form/layout.h"

// The floor for the program's start-up time: the program's controls with
// their captions, positions and slider ranges, as plain Qt controls in Qt's
// default font, with no font choice, colours or model behind them. Its three
// pictures copy a backing image to the screen and are repainted every 300 ms,
// as the program's drawing surfaces are.

namespace {

class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        const double ratio = devicePixelRatioF();
        if (backing_.size() != size() * ratio) {
            backing_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            backing_.setDevicePixelRatio(ratio);
            backing_.fill(QColor(192, 192, 192));
        }
        QPainter(this).drawImage(0, 0, backing_);
    }

private:
    QImage backing_;
};

QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* plainControl(const form::ControlSpec& entry, QWidget* container) {
    switch (entry.kind) {
    case form::ControlKind::Button: return new QPushButton(qstr(form::in(form::Language::Italian, entry.text)), container);
    case form::ControlKind::TextBox: return new QLineEdit(qstr(form::in(form::Language::Italian, entry.text)), container);
    case form::ControlKind::Label: return new QLabel(qstr(form::in(form::Language::Italian, entry.text)), container);
    case form::ControlKind::Surface: return new Picture(container);
    case form::ControlKind::Slider:
        for (const model::SliderSpec& range : model::SLIDERS) {
            if (range.name != entry.name) continue;
            auto* slider = new QSlider(Qt::Horizontal, container);
            slider->setRange(model::SLIDER_MINIMUM, range.maximum);
            slider->setValue(range.start);
            slider->setTickPosition(QSlider::TicksBelow);
            slider->setTickInterval(range.tickSpacing);
            return slider;
        }
        break;
    }
    return new QWidget(container);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Varnelo plain controls");
    window.resize(792, 573);

    QHash<QString, QWidget*> containers;
    std::vector<QWidget*> pictures;
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS) {
        QWidget* container = entry.container.empty() ? &window : containers.value(qstr(entry.container));
        QWidget* control = plainControl(entry, container);
        const int twips = form::TWIPS_PER_PIXEL;
        control->setGeometry(entry.left / twips, entry.top / twips, entry.width / twips, entry.height / twips);
        if (entry.kind == form::ControlKind::Surface) {
            containers.insert(qstr(entry.name), control);
            pictures.push_back(control);
        }
    }

    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, [&pictures] {
        for (QWidget* picture : pictures) picture->update();
    });
    timer.start(300);
    window.show();
    return QApplication::exec();
}
