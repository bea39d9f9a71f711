#pragma once

#include "core/host_services.h"
#include "core/tester_state.h"

namespace pellomar {

// The window's Load: sets the initial options, finds the tool in the install folders (or lets
// the user pick it) and puts the program's own folder before the sample names; the output's
// name gets the current folder instead when the program's folder is not the user's to write.
void startUp(TesterState& state, HostServices& host);

}  // namespace pellomar
