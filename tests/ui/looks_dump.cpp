// Prints the colours the desktop shows every caption, box and button of both
// windows in, in each profile and language, as the page's test reads them:
//   {"classic": {"it": [["Label1", "rgb(0, 0, 0)", "rgb(192, 192, 192)"], …], "en": …}, "projector": …}
// Each control's text colour, then its background.
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <string>

#include "form/language.h"
#include "form/profile.h"
#include "form/windows.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/presentation.h"
#include "ui/presentation_tools.h"

namespace {

// Writes the colour as CSS rgb() with its three decimal channels and no alpha, so QColor(192, 192,
// 192) becomes "rgb(192, 192, 192)".
std::string css(const QColor& colour) {
    return "rgb(" + std::to_string(colour.red()) + ", " + std::to_string(colour.green()) + ", "
           + std::to_string(colour.blue()) + ")";
}

// The roles a control of each kind paints its text and its background with.
std::pair<QPalette::ColorRole, QPalette::ColorRole> rolesOf(form::ControlKind kind) {
    // Text boxes pair Text with Base and buttons pair ButtonText with Button. Every other kind,
    // labels included, falls to WindowText and Window.
    switch (kind) {
    case form::ControlKind::TextBox: return {QPalette::Text, QPalette::Base};
    case form::ControlKind::Button: return {QPalette::ButtonText, QPalette::Button};
    default: return {QPalette::WindowText, QPalette::Window};
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Without a platform chosen by the caller, the offscreen one lets the dump run with no display
    // at all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings of both formats point into a fresh temporary directory, so the run starts from no
    // remembered profile or language and leaves nothing behind. If the directory can't be made,
    // the exit code is 1.
    const QTemporaryDir settings;
    if (!settings.isValid()) return 1;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());

    ui::Form1 form;
    ui::PresentationTools presentation(form);
    ui::AnalysisTools analysis(form);
    form.show();
    // The analysis window is opened so that its controls exist. processEvents lets the show and
    // open settle before any palette is read.
    analysis.setOpen(true);
    QApplication::processEvents();
    // Entry w here must be the window that form::WINDOWS[w] describes, because the loop below
    // pairs them by index.
    const QWidget* const windows[] = {&form, analysis.window()};

    std::string json = "{";
    for (const form::Profile profile : form::PROFILES) {
        ui::presentation().showProfile(profile);
        // A comma goes before every profile but the first, and the same rule holds for languages
        // and controls, so the JSON never ends a list with a trailing comma.
        if (profile != form::PROFILES.front()) json += ",";
        json += "\"" + std::string(form::codeOf(profile)) + "\":{";
        for (const form::Language language : form::LANGUAGES) {
            form.showInLanguage(language);
            // Events are processed after each language switch so that palettes changed by it are
            // in place before they are read.
            QApplication::processEvents();
            if (language != form::LANGUAGES.front()) json += ",";
            json += "\"" + std::string(form::codeOf(language)) + "\":[";
            bool first = true;
            for (std::size_t w = 0; w < std::size(form::WINDOWS); ++w) {
                for (const form::ControlSpec& control : form::WINDOWS[w].controls) {
                    // Only labels, text boxes and buttons are dumped; every other kind of control
                    // is skipped.
                    if (control.kind != form::ControlKind::Label && control.kind != form::ControlKind::TextBox
                        && control.kind != form::ControlKind::Button)
                        continue;
                    const QString name = QString::fromUtf8(control.name.data(), qsizetype(control.name.size()));
                    const QWidget* widget = windows[w]->findChild<QWidget*>(name);
                    // A control in the table but not found ends the run with code 2. Nothing is
                    // printed, because the JSON is written out only at the end.
                    if (!widget) return 2;
                    const auto [text, background] = rolesOf(control.kind);
                    json += std::string(first ? "" : ",") + "[\"" + std::string(control.name) + "\",\""
                            + css(widget->palette().color(text)) + "\",\"" + css(widget->palette().color(background))
                            + "\"]";
                    first = false;
                }
            }
            json += "]";
        }
        json += "}";
    }
    json += "}";
    // The whole dump goes out as one line on standard output.
    std::puts(json.c_str());
    return 0;
}
