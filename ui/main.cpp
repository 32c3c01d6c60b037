#include <QApplication>
#include <QCommandLineParser>

#include "ui/form1.h"
#include "ui/language.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Varnelo");

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption language("lang", ui::languageOptionHelp(), "code");
    parser.addOption(language);
    parser.process(app);

    ui::Form1 form;
    form.showInLanguage(ui::startingLanguage(parser.value(language)));
    form.show();
    return QApplication::exec();
}
