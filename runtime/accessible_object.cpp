// The one accessible object of the run time: the system's standard object of
// a window, with the name, role, state, value and description that the
// window's facts give in its place. It holds the window's handle only, never
// a record of ours: a reader in another process may keep it after the window
// has gone, and each call then finds no facts and answers as the standard
// object does.
#include "runtime/accessible_object.h"

// clang-format off
#include <windows.h>  // before oleacc.h, which needs its types
#include <oleacc.h>
// clang-format on

#include <atomic>
#include <new>

#include "win/accessibility.h"
#include "win/com.h"

namespace WindowRuntime::Detail {
namespace {

using win::kIidAccessible;

// No exception may leave a COM call: a failed allocation becomes E_OUTOFMEMORY.
template <typename Body>
HRESULT Shielded(Body body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT GiveText(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    win::Bstr owned(text);
    if (!owned) {
        *out = nullptr;
        return E_OUTOFMEMORY;
    }
    *out = owned.Detach();
    return S_OK;
}

// The child a call names: CHILDID_SELF, an item, or -1 for a VARIANT that
// names none.
long ChildOf(const VARIANT& child) {
    if (child.vt == VT_I4) return child.lVal;
    if (child.vt == VT_EMPTY) return CHILDID_SELF;
    return -1;
}

class AccessibleObject final : public IAccessible {
  public:
    AccessibleObject(HWND hwnd, win::ComPtr<IAccessible> standard)
        : hwnd_(hwnd), standard_(std::move(standard)) {}
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, kIidAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // Other interfaces of the standard object (IEnumVARIANT, IOleWindow)
        // are its own to give.
        return standard_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: the standard object's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return standard_->Invoke(id, iid, locale, flags, params, result, exception, argument);
    }

    // IAccessible: what the facts say, else the standard object's answer.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return Shielded([&] {
            if (!count) return E_POINTER;
            const long items = AccessibleItemCountOf(hwnd_);
            if (items <= 0) return standard_->get_accChildCount(count);
            *count = items;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        // Items are simple elements of this object, with no object of their own.
        const long id = ChildOf(child);
        if (id > 0 && id <= AccessibleItemCountOf(hwnd_)) {
            *out = nullptr;
            return S_FALSE;
        }
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Shielded([&] {
            AccessibleFacts facts;
            if (!Facts(child, facts) || !facts.hasName) return standard_->get_accName(child, name);
            return GiveText(facts.name, name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Shielded([&] {
            AccessibleFacts facts;
            if (!Facts(child, facts) || !facts.hasValue)
                return standard_->get_accValue(child, value);
            return GiveText(facts.value, value);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Shielded([&] {
            AccessibleFacts facts;
            if (!Facts(child, facts) || facts.description.empty())
                return standard_->get_accDescription(child, description);
            return GiveText(facts.description, description);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Shielded([&] {
            if (!role) return E_POINTER;
            AccessibleFacts facts;
            if (!Facts(child, facts) || facts.role == 0) return standard_->get_accRole(child, role);
            VariantInit(role);
            role->vt = VT_I4;
            role->lVal = facts.role;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Shielded([&] {
            if (!state) return E_POINTER;
            AccessibleFacts facts;
            if (!Facts(child, facts)) return standard_->get_accState(child, state);
            // An item's state is wholly its facts'; the window's starts from
            // the standard one (focusable, focused, invisible...).
            long value = 0;
            if (ChildOf(child) == CHILDID_SELF) {
                win::Variant standard;
                if (SUCCEEDED(standard_->get_accState(child, standard.Out())) &&
                    standard.Type() == VT_I4)
                    value = standard.Raw().lVal;
            }
            value = (value & ~facts.removedState) | facts.addedState;
            VariantInit(state);
            state->vt = VT_I4;
            state->lVal = value;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return standard_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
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
    ~AccessibleObject() = default;

    // The facts of the child a call names, or false where the standard
    // object is to answer (no facts, or a child that is not ours).
    bool Facts(const VARIANT& child, AccessibleFacts& facts) const {
        const long id = ChildOf(child);
        if (id < 0) return false;
        if (id > 0 && id > AccessibleItemCountOf(hwnd_)) return false;
        return AccessibleFactsOf(hwnd_, id, facts);
    }

    HWND hwnd_;
    win::ComPtr<IAccessible> standard_;
    std::atomic<ULONG> references_{1};
};

}  // namespace

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) noexcept {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
    AccessibleFacts probe;
    if (!AccessibleFactsOf(hwnd, CHILDID_SELF, probe)) return 0;
    IAccessible* standardRaw = nullptr;
    if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, kIidAccessible,
                                         reinterpret_cast<void**>(&standardRaw))) ||
        !standardRaw)
        return 0;
    win::ComPtr<IAccessible> standard(standardRaw);
    auto* object = new (std::nothrow) AccessibleObject(hwnd, std::move(standard));
    if (!object) return 0;
    // The answer holds a reference of its own; ours goes with this call.
    const LRESULT answer = LresultFromObject(kIidAccessible, wParam, object);
    object->Release();
    return answer < 0 ? 0 : answer;
}

}  // namespace WindowRuntime::Detail
