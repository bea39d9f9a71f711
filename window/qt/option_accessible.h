#pragma once

namespace pellomar {

// The stamp options are radio buttons to assistive technology. Each is its own tab stop, so they
// are not auto-exclusive, and Qt would announce a non-exclusive radio button as a check box.
// Installed once; later calls do nothing.
void installOptionAccessibility();

}  // namespace pellomar
