/*
 * Overwrites the name only when the dialog answers; Cancel answers with the name it was given.
 */
#include "core/pick_file.h"

namespace pellomar {

void pickFile(std::string& name, std::int16_t filterIndex, HostServices& host) {
    const auto chosen = host.chooseFileToOpen(name, host.conventions().filterList, filterIndex);
    if (chosen) {
        name = *chosen;
    }
}

}  // namespace pellomar
