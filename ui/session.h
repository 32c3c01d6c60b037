// The desktop's binding of the program's session: its choices kept in the
// user's settings, its messages on standard error and near the window.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "form/session.h"

namespace ui {

// The user's settings as the session keeps choices there. Says a message on
// standard error and lists it in `saidMessages`.
class SettingsPort : public form::SessionPort {
public:
    std::optional<std::string> recalled(std::string_view key) override;
    void remember(std::string_view key, std::string_view code) override;
    void say(std::string_view message) override;

    // Everything said this run.
    const QStringList& saidMessages() const { return said_; }

private:
    QStringList said_;
};

SettingsPort& settingsPort();

// The program's one session, read from the settings at first use.
form::Session& session();

// `follow` hears every change of the session while `owner` lives.
void followSession(QObject& owner, std::function<void(const form::SessionState&, unsigned parts)> follow);

}  // namespace ui
