#pragma once

#include <string>

#include "core/host_services.h"
#include "core/tester_state.h"

namespace pellomar {

// Hands the file to the system's "open" verb, maximized; a failure is reported with the log
// notice when the name is the log path, else with the PDF error. The state never changes.
void openDocument(const std::string& file, const TesterState& state, HostServices& host);

// The three open buttons: none checks the path first.
void openInputPdf(const TesterState& state, HostServices& host);
void openOutputPdf(const TesterState& state, HostServices& host);
void openLog(const TesterState& state, HostServices& host);

}  // namespace pellomar
