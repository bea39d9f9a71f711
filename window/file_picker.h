#pragma once

#include <cstdint>

#include "core/host_services.h"
#include "core/pick_file.h"
#include "core/tester_state.h"

namespace pellomar {

// The filter each browse button asks for; any other index gets all files.
std::int16_t filterIndexForField(int fieldIndex);

// The Click of cmdDir(i): fills field i through the Open dialog.
void browse(int fieldIndex, TesterState& state, HostServices& host);

}  // namespace pellomar
