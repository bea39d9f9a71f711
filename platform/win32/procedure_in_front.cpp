/*
 * Swaps a control's window procedure for another and keeps the old one, with the caller's data, in
 * a heap link. The new procedure reads the data through dataInFront and forwards through passOn,
 * which frees the link at WM_NCDESTROY.
 */
#include "platform/win32/procedure_in_front.h"

namespace pellomar {

namespace {

struct Link {
    WNDPROC own;
    const void* data;
};

Link& linkOf(HWND control) {
    return *reinterpret_cast<Link*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

}  // namespace

void putProcedureInFront(HWND control, WNDPROC procedure, const void* data) {
    auto* link =
        new Link{reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC)), data};
    // The link first: the procedure in front may get a message as soon as it is set.
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(link));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

const void* dataInFront(HWND control) {
    return linkOf(control).data;
}

LRESULT passOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    Link& link = linkOf(control);
    // Copied, as the link may be gone before the call below.
    const WNDPROC own = link.own;
    if (message == WM_NCDESTROY) {
        // Restored before the link goes, so no later message reaches a procedure that would read
        // it.
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        SetWindowLongPtrW(control, GWLP_USERDATA, 0);
        delete &link;
    }
    return CallWindowProcW(own, control, message, wParam, lParam);
}

}  // namespace pellomar
