// What the next start of the program would begin from: a session of its own
// over the settings as they stand, and the command line's asks over that.
#pragma once

#include <string_view>
#include <vector>

#include "form/command_line.h"
#include "form/session.h"
#include "ui/session.h"

inline form::SessionState nextStart(const std::vector<std::string_view>& arguments = {}) {
    form::Session session(ui::settingsPort());
    form::startAsAsked(session, form::readCommandLine(arguments, session.state().language));
    return session.state();
}
