/*
 * Binds the program's form::Session to the desktop. A SettingsPort reads and writes choices in the
 * program's settings and repeats each message on standard error. The port and the session are each
 * made once on first use and never freed. followSession ties a session subscription to a QObject,
 * so it ends when that object is destroyed.
 */
#include "ui/session.h"

#include <QTextStream>

#include "ui/language.h"
#include "ui/text.h"

namespace ui {

// A key with nothing remembered gives no value, so the session keeps its own default.
std::optional<std::string> SettingsPort::recalled(std::string_view key) {
    if (const std::optional<QString> text = rememberedText(std::string(key).c_str())) return text->toStdString();
    return std::nullopt;
}

void SettingsPort::remember(std::string_view key, std::string_view code) {
    programSettings().setValue(qstr(key), qstr(code));
}

void SettingsPort::say(std::string_view message) {
    const QString text = qstr(message);
    said_.append(text);
    QTextStream(stderr) << "varnelo: " << text << Qt::endl;
}

SettingsPort& settingsPort() {
    static SettingsPort* const one = new SettingsPort;
    return *one;
}

form::Session& session() {
    static form::Session* const one = new form::Session(settingsPort());
    return *one;
}

// The subscription id is captured by value because the owner is already being destroyed when the
// lambda runs.
void followSession(QObject& owner, std::function<void(const form::SessionState&, unsigned parts)> follow) {
    const int subscription = session().subscribe(std::move(follow));
    QObject::connect(&owner, &QObject::destroyed, [subscription] { session().unsubscribe(subscription); });
}

}  // namespace ui
