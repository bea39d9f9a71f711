#include "window/refreshing_host.h"

namespace pellomar {

void RefreshingHost::showCommandBox(const std::string& commandLine) {
    showState_();
    host_.showCommandBox(commandLine);
}

MessageAnswer RefreshingHost::showBox(const std::string& text, MessageButtons buttons,
                                      const std::string& caption) {
    showState_();
    return host_.showBox(text, buttons, caption);
}

std::string RefreshingHost::askText(const std::string& prompt, const std::string& caption,
                                    const std::string& defaultText) {
    showState_();
    return host_.askText(prompt, caption, defaultText);
}

std::int32_t RefreshingHost::shellOpen(const std::string& verb, const std::string& file,
                                       const std::string& parameters, const std::string& folder,
                                       int show) {
    showState_();
    return host_.shellOpen(verb, file, parameters, folder, show);
}

std::optional<std::string> RefreshingHost::chooseFileToOpen(const std::string& initialName,
                                                            const std::string& filterList,
                                                            int filterIndex) {
    showState_();
    return host_.chooseFileToOpen(initialName, filterList, filterIndex);
}

}  // namespace pellomar
