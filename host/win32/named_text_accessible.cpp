#include "host/win32/named_text_accessible.h"

#include <oleacc.h>

namespace pellomar {

namespace {

template <typename Function>
Function procedure(HMODULE library, const char* name) {
    // Through a plain function pointer: GetProcAddress's own type matches no real signature.
    return library == nullptr ? nullptr
                              : reinterpret_cast<Function>(
                                    reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

struct Library {
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) resultFromObject = nullptr;
    decltype(&SysAllocString) allocateString = nullptr;
};

const Library& library() {
    static const Library loaded = [] {
        HMODULE oleacc = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        HMODULE oleaut = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return Library{
            procedure<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject"),
            procedure<decltype(&LresultFromObject)>(oleacc, "LresultFromObject"),
            procedure<decltype(&SysAllocString)>(oleaut, "SysAllocString")};
    }();
    return loaded;
}

bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// COM interfaces have no virtual destructor: Release deletes the object as what it is.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif

// The window's standard object, told that it is a read-only text, its value the window's text
// and its name the one given; everything else is the standard object's own.
class NamedText final : public IAccessible {
  public:
    NamedText(IAccessible* standard, HWND window, std::wstring name)
        : standard_(standard), window_(window), name_(std::move(name)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // Other interfaces (IOleWindow, IEnumVARIANT) are the standard object's.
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

#define PELLOMAR_PASS_ON(signature, call)          \
    HRESULT STDMETHODCALLTYPE signature override { \
        return standard_->call;                    \
    }
    PELLOMAR_PASS_ON(GetTypeInfoCount(UINT* count), GetTypeInfoCount(count))
    PELLOMAR_PASS_ON(GetTypeInfo(UINT index, LCID locale, ITypeInfo** info),
                     GetTypeInfo(index, locale, info))
    PELLOMAR_PASS_ON(GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                   DISPID* ids),
                     GetIDsOfNames(id, names, count, locale, ids))
    PELLOMAR_PASS_ON(Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                            DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                            UINT* argumentError),
                     Invoke(member, id, locale, flags, parameters, result, exception,
                            argumentError))
    PELLOMAR_PASS_ON(get_accParent(IDispatch** parent), get_accParent(parent))
    PELLOMAR_PASS_ON(get_accChildCount(LONG* count), get_accChildCount(count))
    PELLOMAR_PASS_ON(get_accChild(VARIANT child, IDispatch** object), get_accChild(child, object))
    PELLOMAR_PASS_ON(get_accDescription(VARIANT child, BSTR* description),
                     get_accDescription(child, description))
    PELLOMAR_PASS_ON(get_accHelp(VARIANT child, BSTR* help), get_accHelp(child, help))
    PELLOMAR_PASS_ON(get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic),
                     get_accHelpTopic(file, child, topic))
    PELLOMAR_PASS_ON(get_accKeyboardShortcut(VARIANT child, BSTR* shortcut),
                     get_accKeyboardShortcut(child, shortcut))
    PELLOMAR_PASS_ON(get_accFocus(VARIANT* child), get_accFocus(child))
    PELLOMAR_PASS_ON(get_accSelection(VARIANT* children), get_accSelection(children))
    PELLOMAR_PASS_ON(get_accDefaultAction(VARIANT child, BSTR* action),
                     get_accDefaultAction(child, action))
    PELLOMAR_PASS_ON(accSelect(LONG flags, VARIANT child), accSelect(flags, child))
    PELLOMAR_PASS_ON(accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child),
                     accLocation(left, top, width, height, child))
    PELLOMAR_PASS_ON(accNavigate(LONG direction, VARIANT start, VARIANT* end),
                     accNavigate(direction, start, end))
    PELLOMAR_PASS_ON(accHitTest(LONG left, LONG top, VARIANT* child), accHitTest(left, top, child))
    PELLOMAR_PASS_ON(accDoDefaultAction(VARIANT child), accDoDefaultAction(child))
    PELLOMAR_PASS_ON(put_accName(VARIANT child, BSTR name), put_accName(child, name))
    PELLOMAR_PASS_ON(put_accValue(VARIANT child, BSTR value), put_accValue(child, value))
#undef PELLOMAR_PASS_ON

  private:
    ~NamedText() = default;

    static HRESULT told(const std::wstring& text, BSTR* answer) {
        *answer = library().allocateString(text.c_str());
        return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible* standard_;
    HWND window_;
    std::wstring name_;
    LONG references_ = 1;
};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace

LRESULT namedTextObject(HWND window, WPARAM wParam, LPARAM lParam, const std::wstring& name) {
    const Library& loaded = library();
    IAccessible* standard = nullptr;
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || loaded.createStandard == nullptr ||
        loaded.resultFromObject == nullptr || loaded.allocateString == nullptr ||
        FAILED(loaded.createStandard(window, OBJID_CLIENT, __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&standard)))) {
        return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    }
    auto* named = new NamedText(standard, window, name);
    const LRESULT result = loaded.resultFromObject(__uuidof(IAccessible), wParam, named);
    named->Release();
    return result;
}

}  // namespace pellomar
