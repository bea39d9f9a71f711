#include "core/start_up.h"

#include <string>

#include "core/messages.h"
#include "core/pick_file.h"

namespace pellomar {

void startUp(TesterState& state, HostServices& host) {
    const Conventions& conventions = host.conventions();

    // The field holds the tool's bare name until the tool is found.
    std::string name = state.paths[ToolField];
    state.setStampMode(StampMode::NoStamp);
    state.setWriteLog(CheckState::Checked);
    state.setLogProgress(CheckState::Unchecked);

    // The first install folder holding the tool wins; the folders end in a separator.
    bool found = false;
    for (const std::string& folder : conventions.installFolders) {
        if (host.fileExists(folder + name)) {
            state.paths[ToolField] = folder + name;
            found = true;
            break;
        }
    }

    // Otherwise the user locates it; whatever is chosen is checked by a run, not here.
    if (!found) {
        host.showMessage(toolNotFound, MessageButtons::Ok, errorCaption);
        pickFile(name, ProgramFilter, host);
        state.paths[ToolField] = name;
    }

    // The samples live in the program's own folder. The output goes there too, unless the
    // user cannot write there (an installed program): then it goes to the current folder, so
    // that the first run can make it.
    const std::string programFolder = host.applicationDirectory();
    for (const std::size_t field : {InputPdfField, InputFdfField}) {
        state.paths[field] = conventions.join(programFolder, state.paths[field]);
    }
    const std::string outputFolder =
        host.folderIsWritable(programFolder) ? programFolder : host.currentDirectory();
    state.paths[OutputPdfField] = conventions.join(outputFolder, state.paths[OutputPdfField]);
}

}  // namespace pellomar
