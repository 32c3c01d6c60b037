#include <QApplication>

#include "ui/application.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
    ui::Application app(argc, argv);
    QApplication::setApplicationName("Varnelo");
    ui::Form1 form;
    form.show();
    return QApplication::exec();
}
