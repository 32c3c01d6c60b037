// The program's entry: reads the command line and opens the window.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <string>
#include <vector>

#include "form/command_line.h"
#include "form/presentation.h"
#include "form/teacher_texts.h"
#include "ui/animation_export.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/exercise_tools.h"
#include "ui/form2.h"
#include "ui/presentation.h"
#include "ui/presentation_tools.h"
#include "ui/session.h"
#include "ui/teacher_tools.h"

int main(int argc, char* argv[]) {
    ui::Application app(argc, argv);
    QApplication::setApplicationName("Varnelo");

    // What the toolkit took for itself is gone from its arguments; the rest is the program's.
    const QStringList given = QApplication::arguments();
    std::vector<std::string> texts;
    for (qsizetype i = 1; i < given.size(); ++i) texts.push_back(given[i].toStdString());
    form::Session& session = ui::session();
    const form::CommandLine line =
        form::readCommandLine(std::vector<std::string_view>(texts.begin(), texts.end()), session.state().language);
    // A command line the program cannot take in full is said, and the window opens with the rest.
    for (const std::string& message : line.messages) std::fprintf(stderr, "varnelo: %s\n", message.c_str());
    if (line.help) {
        std::fputs(form::commandLineHelp(line.speaks).c_str(), stdout);
        return 0;
    }

    form::startAsAsked(session, line);
    ui::Form1 form;
    ui::TeacherTools tools(form);
    ui::PresentationTools presentationTools(form);
    ui::ExerciseTools exerciseTools(form);
    if (line.gif) {
        // One period of the wave picture, or of the whole window, into the file, and no window shown.
        if (line.setup) tools.applySetup(*line.setup);
        const QString path = QString::fromStdString(*line.gif);
        const bool saved = line.gifOfWindow ? ui::saveWindowPeriodGif(form, path) : ui::saveWavePeriodGif(form, path);
        const QString where = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        const form::Language speaks = session.state().language;
        const std::string said(saved ? form::in(speaks, form::SAVED_TO)
                                     : form::teacherText(form::TeacherText::CouldNotSave, speaks));
        std::fprintf(stderr, "varnelo: %s: %s\n", said.c_str(), where.toUtf8().constData());
        return saved ? 0 : 1;
    }
    ui::AnalysisTools analysisTools(form);
    form.show();
    analysisTools.openAtStart();
    if (line.setup) tools.applySetup(*line.setup);
    return QApplication::exec();
}
