#include "window/file_picker.h"

namespace pellomar {

std::int16_t filterIndexForField(int fieldIndex) {
    switch (fieldIndex) {
        case ToolField:
            return ProgramFilter;
        case InputPdfField:
            return PdfFilter;
        case InputFdfField:
            return FdfFilter;
        case FormInfoField:
            return TextFilter;
        case OutputPdfField:
            return PdfFilter;
        default:
            return AllFilesFilter;
    }
}

void browse(int fieldIndex, TesterState& state, HostServices& host) {
    // Must come before the indexing of state.paths below; -1 or fieldCount returns with no dialog
    // shown.
    if (fieldIndex < 0 || static_cast<std::size_t>(fieldIndex) >= fieldCount) {
        return;
    }
    const std::int16_t filterIndex = filterIndexForField(fieldIndex);
    std::string& field = state.paths[static_cast<std::size_t>(fieldIndex)];
    std::string name = field;
    pickFile(name, filterIndex, host);
    // After a cancel, name still holds the old text, so this store changes nothing.
    field = name;
}

}  // namespace pellomar
