#include "window/win32/accessible_control.h"

#include <oleacc.h>

#include <string>

#include "platform/win32/procedure_in_front.h"
#include "platform/win32/wide_text.h"
#include "window/layout.h"

namespace pellomar {

namespace {

// ---- The accessibility library, loaded on the first question ----------------------------------

template <typename Function>
Function procedure(HMODULE library, const char* name) {
    // Through a plain function pointer: GetProcAddress's own type matches no real signature.
    return library == nullptr ? nullptr
                              : reinterpret_cast<Function>(
                                    reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

struct Accessibility {
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) resultFromObject = nullptr;
    decltype(&SysAllocString) allocateString = nullptr;
};

const Accessibility& accessibility() {
    static const Accessibility loaded = [] {
        // From the system folder only: never a DLL that lies beside the program.
        HMODULE oleacc = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        HMODULE oleaut = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return Accessibility{
            procedure<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject"),
            procedure<decltype(&LresultFromObject)>(oleacc, "LresultFromObject"),
            procedure<decltype(&SysAllocString)>(oleaut, "SysAllocString")};
    }();
    return loaded;
}

// ---- The control's accessible object: the standard one, told what the control is -------------

bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// COM interfaces have no virtual destructor: Release deletes the object as what it is.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
class DescribedControl final : public IAccessible {
  public:
    DescribedControl(IAccessible* standard, HWND window, const Control& control)
        : standard_(standard), window_(window), control_(control) {}

    // IUnknown: other interfaces (IOleWindow, IEnumVARIANT) are the standard object's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return standard_->QueryInterface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            standard_->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                                 argumentError);
    }

    // IAccessible: a button's name, role and state told, a field's description; the rest is the
    // standard object's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        const std::string described = accessibleNameOf(control_);
        if (!isSelf(child) || described.empty() || name == nullptr) {
            return standard_->get_accName(child, name);
        }
        *name = accessibility().allocateString(toWide(described).c_str());
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child) || role == nullptr || control_.kind == ControlKind::TextBox) {
            return standard_->get_accRole(child, role);
        }
        role->vt = VT_I4;
        role->lVal = control_.kind == ControlKind::OptionButton ? ROLE_SYSTEM_RADIOBUTTON
                     : control_.kind == ControlKind::CheckBox   ? ROLE_SYSTEM_CHECKBUTTON
                                                                : ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = standard_->get_accState(child, state);
        if (!isSelf(child) || state == nullptr || FAILED(result) || state->vt != VT_I4) {
            return result;
        }
        if (control_.kind == ControlKind::OptionButton || control_.kind == ControlKind::CheckBox) {
            const bool checked = SendMessageW(window_, BM_GETCHECK, 0, 0) == BST_CHECKED;
            state->lVal = checked ? (state->lVal | STATE_SYSTEM_CHECKED)
                                  : (state->lVal & ~LONG{STATE_SYSTEM_CHECKED});
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!isSelf(child) || description == nullptr || control_.kind != ControlKind::TextBox) {
            return standard_->get_accDescription(child, description);
        }
        *description = accessibility().allocateString(windowText(window_).c_str());
        return *description != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

  private:
    ~DescribedControl() = default;

    IAccessible* standard_;
    HWND window_;
    const Control& control_;
    LONG references_ = 1;
};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

LRESULT CALLBACK describedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        const Accessibility& library = accessibility();
        IAccessible* standard = nullptr;
        if (library.createStandard != nullptr && library.resultFromObject != nullptr &&
            library.allocateString != nullptr &&
            SUCCEEDED(library.createStandard(window, OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&standard)))) {
            const auto& control = *static_cast<const Control*>(dataInFront(window));
            auto* described = new DescribedControl(standard, window, control);
            const LRESULT result =
                library.resultFromObject(__uuidof(IAccessible), wParam, described);
            described->Release();
            return result;
        }
    }
    return passOn(window, message, wParam, lParam);
}

}  // namespace

void describeToAssistiveTechnology(HWND window, const Control& control) {
    putProcedureInFront(window, describedProcedure, &control);
}

}  // namespace pellomar
