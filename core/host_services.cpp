/*
 * Chooses which of the host's two boxes shows a message; an empty caption still counts as one and
 * goes to showBox.
 */
#include "core/host_services.h"

#include "core/messages.h"

namespace pellomar {

MessageAnswer HostServices::showMessage(const std::string& text, MessageButtons buttons,
                                        const std::optional<std::string>& caption) {
    if (!caption && buttons == MessageButtons::Ok) {
        showCommandBox(text);
        return MessageAnswer::Ok;
    }
    return showBox(text, buttons, caption.value_or(programTitle));
}

}  // namespace pellomar
