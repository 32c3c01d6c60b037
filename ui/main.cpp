// The program's entry: reads the command line and opens the window.
#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

#include "ui/application.h"
#include "ui/form1.h"
#include "ui/language.h"
#include "ui/presentation.h"
#include "ui/presentation_tools.h"
#include "ui/teacher_tools.h"

int main(int argc, char* argv[]) {
    ui::Application app(argc, argv);
    QApplication::setApplicationName("Varnelo");

    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption language("lang", ui::languageOptionHelp(), "code");
    parser.addOption(language);
    const QCommandLineOption setup("setup", "Start at a setup: its text, or a page address holding it.", "SETUP");
    parser.addOption(setup);
    const QCommandLineOption zoom("zoom", ui::zoomOptionHelp(), "F");
    parser.addOption(zoom);
    const QCommandLineOption profile("profile", ui::profileOptionHelp(), "name");
    parser.addOption(profile);
    // A command line the program cannot read is said, and the window opens all the same.
    const bool parsed = parser.parse(QApplication::arguments());
    if (!parsed) std::fprintf(stderr, "varnelo: %s\n", parser.errorText().toUtf8().constData());
    if (parser.isSet(help)) parser.showHelp();

    ui::Form1 form;
    form.showInLanguage(ui::startingLanguage(parsed ? parser.value(language) : QString()));
    ui::TeacherTools tools(form);
    ui::presentation().showZoom(ui::startingZoom(parsed ? parser.value(zoom) : QString()));
    ui::presentation().showProfile(ui::startingProfile(parsed ? parser.value(profile) : QString()));
    ui::PresentationTools presentationTools(form);
    form.show();
    if (parsed && parser.isSet(setup)) tools.applySetup(parser.value(setup).toStdString());
    return QApplication::exec();
}
