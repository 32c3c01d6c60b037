// The program's entry: reads the command line and opens the window.
#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <string>
#include <vector>

#include "form/command_line.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/language.h"
#include "ui/presentation.h"
#include "ui/presentation_tools.h"
#include "ui/teacher_tools.h"

int main(int argc, char* argv[]) {
    ui::Application app(argc, argv);
    QApplication::setApplicationName("Varnelo");

    // What the toolkit took for itself is gone from its arguments; the rest is the program's.
    const QStringList given = QApplication::arguments();
    std::vector<std::string> texts;
    for (qsizetype i = 1; i < given.size(); ++i) texts.push_back(given[i].toStdString());
    const form::CommandLine line =
        form::readCommandLine(std::vector<std::string_view>(texts.begin(), texts.end()), ui::rememberedLanguage());
    // A command line the program cannot take in full is said, and the window opens with the rest.
    for (const std::string& message : line.messages) std::fprintf(stderr, "varnelo: %s\n", message.c_str());
    if (line.help) {
        std::fputs(form::commandLineHelp(line.speaks).c_str(), stdout);
        return 0;
    }

    ui::Form1 form;
    form.showInLanguage(ui::startingLanguage(line.language));
    ui::TeacherTools tools(form);
    ui::presentation().showZoom(ui::startingZoom(line.zoom));
    ui::presentation().showProfile(ui::startingProfile(line.profile));
    ui::PresentationTools presentationTools(form);
    ui::AnalysisTools analysisTools(form);
    form.show();
    analysisTools.openAtStart(line.analysis);
    if (line.setup) tools.applySetup(*line.setup);
    return QApplication::exec();
}
