// The program's QApplication, which fails clearly where no window can open.
#pragma once

#include <QApplication>

#include "form/language.h"

namespace ui {

// While QApplication is being constructed, Qt's messages are held back; if
// no platform plugin can open a window there (no X server, DISPLAY unset, a
// plugin that does not load), the program writes one line saying what is
// missing and exits with status 1 instead of Qt's abort and core dump.
class StartWithoutAbort {
protected:
    explicit StartWithoutAbort(form::Language language);
    // Hands the held messages on to the handler that was there before.
    void started();
};

// The program's QApplication, built after StartWithoutAbort is in place.
class Application : private StartWithoutAbort, public QApplication {
public:
    Application(int& argc, char** argv, form::Language language = form::Language::Italian);
};

}  // namespace ui
