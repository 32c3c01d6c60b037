// Holds Qt's messages back while the platform plugin loads, and says so in one line when none can.
#include "ui/application.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "form/notices.h"

namespace ui {

namespace {

// One held message. File, function and category are copied into owned strings because the
// context's pointers are only used during the handler call.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// The handler in place before holdOrExit, which started() puts back; nullptr stands for Qt's
// default handler.
QtMessageHandler handlerBefore = nullptr;
std::vector<HeldMessage> held;
form::Language lineLanguage = form::Language::Italian;

// Qt's only fatal message during construction is that no platform plugin
// could be initialised.
void holdOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // A fatal message prints one line built from the platform and display variables and ends the
    // process with _Exit, which skips atexit handlers and static destructors. Every other message
    // type is kept for later.
    if (type == QtFatalMsg) {
        const std::string line = form::noDisplayLine(lineLanguage, std::getenv("QT_QPA_PLATFORM"),
                                                     std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Null context strings are stored as empty strings; started() turns empty file and function
    // back into nullptr.
    auto copy = [](const char* text) { return text ? std::string(text) : std::string(); };
    held.push_back({type, copy(context.file), context.line, copy(context.function), copy(context.category), text});
}

}  // namespace

StartWithoutAbort::StartWithoutAbort(form::Language language) {
    lineLanguage = language;
    handlerBefore = qInstallMessageHandler(holdOrExit);
}

// The old handler goes back first, so the replayed messages reach it instead of being held again.
void StartWithoutAbort::started() {
    qInstallMessageHandler(handlerBefore);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.empty() ? nullptr : message.file.c_str(), message.line,
                                         message.function.empty() ? nullptr : message.function.c_str(),
                                         message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    // shrink_to_fit frees the buffer as well, since no more messages are held after startup.
    held.clear();
    held.shrink_to_fit();
}

// StartWithoutAbort is the first base, so its constructor installs the holding handler before
// QApplication's constructor runs. Once that constructor has returned, started() replays what was
// held.
Application::Application(int& argc, char** argv, form::Language language)
    : StartWithoutAbort(language), QApplication(argc, argv) {
    started();
}

}  // namespace ui
