/*
 * Answers a request for a window's accessible object with a wrapper around the system's standard
 * one. answerWithStandardObject creates the standard object, has wrap put a StandardAccessible
 * around it and turns that into a message result; the wrapper's own methods hand their calls on to
 * the standard object. The second half is a hook for the delay-load helper, which can supply
 * functions that report failure in place of accessibility procedures that are not found.
 */
#include "platform/win32/standard_accessible.h"

#include <delayimp.h>

#include <string_view>

namespace pellomar {

// ---- The standard object's answers, passed on -------------------------------------------------

StandardAccessible::~StandardAccessible() {
    // Gives back the reference that answerWithStandardObject got from CreateStdAccessibleObject
    // and does not release itself.
    standard_->Release();
}

HRESULT StandardAccessible::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // One pointer serves all three: IAccessible derives from IDispatch, and that from IUnknown.
    if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    // Calls through an interface obtained here go to the standard object directly, not through
    // this wrapper.
    return standard_->QueryInterface(id, object);
}

ULONG StandardAccessible::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG StandardAccessible::Release() {
    const LONG left = InterlockedDecrement(&references_);
    // The count is in a local, so the return below reads nothing of the deleted object.
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

// The commas in a signature or call stand inside its parentheses, so the macro still gets two
// arguments.
#define PELLOMAR_PASS_ON(signature, call)                     \
    HRESULT STDMETHODCALLTYPE StandardAccessible::signature { \
        return standard_->call;                               \
    }
PELLOMAR_PASS_ON(GetTypeInfoCount(UINT* count), GetTypeInfoCount(count))
PELLOMAR_PASS_ON(GetTypeInfo(UINT index, LCID locale, ITypeInfo** info),
                 GetTypeInfo(index, locale, info))
PELLOMAR_PASS_ON(GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids),
                 GetIDsOfNames(id, names, count, locale, ids))
PELLOMAR_PASS_ON(Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* exception, UINT* argumentError),
                 Invoke(member, id, locale, flags, parameters, result, exception, argumentError))
PELLOMAR_PASS_ON(get_accParent(IDispatch** parent), get_accParent(parent))
PELLOMAR_PASS_ON(get_accChildCount(LONG* count), get_accChildCount(count))
PELLOMAR_PASS_ON(get_accChild(VARIANT child, IDispatch** object), get_accChild(child, object))
PELLOMAR_PASS_ON(get_accName(VARIANT child, BSTR* name), get_accName(child, name))
PELLOMAR_PASS_ON(get_accValue(VARIANT child, BSTR* value), get_accValue(child, value))
PELLOMAR_PASS_ON(get_accDescription(VARIANT child, BSTR* description),
                 get_accDescription(child, description))
PELLOMAR_PASS_ON(get_accRole(VARIANT child, VARIANT* role), get_accRole(child, role))
PELLOMAR_PASS_ON(get_accState(VARIANT child, VARIANT* state), get_accState(child, state))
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

bool StandardAccessible::isSelf(const VARIANT& child) {
    // The type is checked first, as lVal is meaningful only under VT_I4. Child 0 is the object
    // itself; child 1 gives false.
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The receiver of the string frees it. SysAllocString copies up to the first NUL, so text with one
// inside is cut there.
HRESULT StandardAccessible::told(const std::wstring& text, BSTR* answer) {
    *answer = SysAllocString(text.c_str());
    return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
}

std::optional<LRESULT> answerWithStandardObject(HWND window, WPARAM wParam, LPARAM lParam,
                                                const WrapStandard& wrap) {
    IAccessible* standard = nullptr;
    // OBJID_CLIENT is -4, and a 64-bit lParam may carry it as 0xFFFFFFFC without the sign. Cut to
    // a LONG, both forms compare equal.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT ||
        FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))) {
        return std::nullopt;
    }
    StandardAccessible* told = wrap(standard);
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, told);
    // LresultFromObject has taken what the client needs to reach the object, so the reference held
    // here can go.
    told->Release();
    return result;
}

// ---- Missing accessibility libraries ----------------------------------------------------------

// oleacc and oleaut32 are delay-loaded. A call into a delay-loaded DLL that does not load raises
// an exception that would end the program; without them a window is only not described. The
// loader is handed stand-ins that fail instead.

namespace {

// The failure code makes answerWithStandardObject return nullopt before it calls wrap.
HRESULT WINAPI noStandardObject(HWND, LONG, REFIID, void** object) {
    *object = nullptr;
    return E_NOTIMPL;
}

// Zero as the answer to WM_GETOBJECT means that there is no object.
LRESULT WINAPI noResult(REFIID, WPARAM, LPUNKNOWN) {
    return 0;
}

BSTR WINAPI noString(const OLECHAR*) {
    return nullptr;
}

// Through a plain function pointer: FARPROC's own type matches no real signature.
template <typename Function>
FARPROC procedureOf(Function* function) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

// One import can bring two calls. With oleacc.dll missing, CreateStdAccessibleObject first arrives
// as dliFailLoadLib and gets the program's own module; the lookup there fails, and the second
// call, dliFailGetProc, gets noStandardObject. A null return leaves the failure to the helper,
// which raises its exception.
FARPROC WINAPI standInFor(unsigned notification, PDelayLoadInfo load) {
    const std::string_view dll = load->szDll;
    if (dll != "oleacc.dll" && dll != "oleaut32.dll") {
        return nullptr;
    }
    if (notification == dliFailLoadLib) {
        // A module without these procedures, so each is asked for below.
        return reinterpret_cast<FARPROC>(reinterpret_cast<INT_PTR>(GetModuleHandleW(nullptr)));
    }
    // szProcName shares a union with the ordinal and is a string only when fImportByName is set.
    if (notification != dliFailGetProc || !load->dlp.fImportByName) {
        return nullptr;
    }
    const std::string_view procedure = load->dlp.szProcName;
    return procedure == "CreateStdAccessibleObject" ? procedureOf(noStandardObject)
           : procedure == "LresultFromObject"       ? procedureOf(noResult)
           : procedure == "SysAllocString"          ? procedureOf(noString)
                                                    : nullptr;
}

}  // namespace

}  // namespace pellomar

// The delay-load helper's hook for a DLL or procedure it cannot find. MSVC declares it const.
extern "C" {
#if defined(_MSC_VER)
// The helper refers to this exact symbol, hence the C linkage.
const PfnDliHook __pfnDliFailureHook2 = pellomar::standInFor;
#else
PfnDliHook __pfnDliFailureHook2 = pellomar::standInFor;
#endif
}
