/*
 * Opens the input, output or log path of the state through the host's shell and picks the message
 * for a failure; the three button functions differ only in the path they pass on.
 */
#include "window/document_opener.h"

#include "core/messages.h"

namespace pellomar {

void openDocument(const std::string& file, const TesterState& state, HostServices& host) {
    // The name goes to the shell as given (Unicode), so the comparison uses it unchanged too.
    const std::int32_t result = host.shellOpen("open", file, "", "", showMaximized);
    // The shell's convention: 33 and up is success, so a 2 (file not found) falls through to a
    // message.
    if (result > 32) {
        return;
    }
    if (file == state.logPath) {
        host.showMessage(logOpenFailed, MessageButtons::Ok, messageCaption);
    } else {
        host.showMessage(pdfOpenFailed, MessageButtons::Ok, errorCaption);
    }
}

void openInputPdf(const TesterState& state, HostServices& host) {
    openDocument(std::string(state.paths[InputPdfField]), state, host);
}

void openOutputPdf(const TesterState& state, HostServices& host) {
    openDocument(std::string(state.paths[OutputPdfField]), state, host);
}

void openLog(const TesterState& state, HostServices& host) {
    openDocument(std::string(state.logPath), state, host);
}

}  // namespace pellomar
