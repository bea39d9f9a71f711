#pragma once

#include <cstdint>
#include <string>

#include "core/host_services.h"

namespace pellomar {

// Filter indexes count the filter list's pairs from 1.
enum FilterIndex : std::int16_t {
    AllFilesFilter = 1,
    ProgramFilter = 2,
    PdfFilter = 3,
    FdfFilter = 4,
    TextFilter = 5,
};

// Shows the Open dialog on name. On return name holds the file chosen, or its old text when
// the user cancelled or the dialog failed; a failure shows nothing.
void pickFile(std::string& name, std::int16_t filterIndex, HostServices& host);

}  // namespace pellomar
