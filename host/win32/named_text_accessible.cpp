#include "host/win32/named_text_accessible.h"

#include <optional>
#include <utility>

#include "platform/win32/standard_accessible.h"

namespace pellomar {

namespace {

// The window's standard object, told that it is a read-only text, its value the window's text
// and its name the one given.
class NamedText final : public StandardAccessible {
  public:
    NamedText(IAccessible* standard, HWND window, std::wstring name)
        : StandardAccessible(standard), window_(window), name_(std::move(name)) {}

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!isSelf(child) || name == nullptr) {
            return standard_->get_accName(child, name);
        }
        return told(name_, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!isSelf(child) || value == nullptr) {
            return standard_->get_accValue(child, value);
        }
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
        return told(text, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child) || role == nullptr) {
            return standard_->get_accRole(child, role);
        }
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_TEXT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = standard_->get_accState(child, state);
        if (isSelf(child) && state != nullptr && SUCCEEDED(result) && state->vt == VT_I4) {
            state->lVal |= STATE_SYSTEM_READONLY;
        }
        return result;
    }

  private:
    HWND window_;
    std::wstring name_;
};

}  // namespace

LRESULT namedTextObject(HWND window, WPARAM wParam, LPARAM lParam, const std::wstring& name) {
    const std::optional<LRESULT> answer = answerWithStandardObject(
        window, wParam, lParam,
        [&](IAccessible* standard) { return new NamedText(standard, window, name); });
    return answer ? *answer : DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
}

}  // namespace pellomar
