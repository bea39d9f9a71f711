#pragma once

#include "core/host_services.h"
#include "core/tester_state.h"

namespace pellomar {

// The Execute command: makes Open Log available when logging is on, then runs mergeStuff.
void runTool(TesterState& state, HostServices& host);

// Checks the named files, builds the tool's command line, shows it, starts the tool and
// reports. Each failing check shows its message and ends the run; what the run changed in the
// state before it ended stays.
void mergeStuff(TesterState& state, HostServices& host);

}  // namespace pellomar
