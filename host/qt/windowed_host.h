#pragma once

#include <functional>

#include "host/host_services.h"

class QWidget;

namespace pellomar {

// A host whose boxes and dialogs belong to one window. Before each modal box it lets the
// window show the state, so the box never hides a change the operation has already made.
class WindowedHost : public HostServices {
  public:
    virtual void attachWindow(QWidget* owner, std::function<void()> beforeModal) = 0;
};

}  // namespace pellomar
