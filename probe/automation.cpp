/*
 * Calls automation objects by member name: property reads and method calls share one lookup of the
 * member's DISPID followed by IDispatch::Invoke, with method arguments packed as BSTR variants in
 * reversed order. The variant helpers pull an object or text back out of the results, and any
 * failure yields an empty object, a VT_EMPTY variant or empty text.
 */
#include "probe/automation.h"

#include <vector>

#include "win/text.h"

win::ComPtr<IDispatch> CreateObjectByProgId(const wchar_t* progId) {
    CLSID classId;
    win::ComPtr<IDispatch> object;
    if (FAILED(CLSIDFromProgID(progId, &classId))) return object;
    // Either an in-process or a local server will do; a failure resets the pointer so nothing
    // partial is returned.
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IDispatch, reinterpret_cast<void**>(object.Out())))) {
        object = win::ComPtr<IDispatch>();
    }
    return object;
}

namespace {

win::Variant Invoke(IDispatch* object, const wchar_t* member, WORD kind, VARIANT* reversedArguments,
                    UINT argumentCount) {
    win::Variant result;
    if (!object) return result;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) return result;
    DISPPARAMS parameters{reversedArguments, nullptr, argumentCount, 0};
    if (FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, result.Out(),
                              nullptr, nullptr))) {
        // Clearing drops anything Invoke may have written, so every failure reads as VT_EMPTY.
        result.Clear();
    }
    return result;
}

}  // namespace

win::Variant GetAutomationProperty(IDispatch* object, const wchar_t* member) {
    return Invoke(object, member, DISPATCH_PROPERTYGET, nullptr, 0);
}

win::Variant CallAutomationMethod(IDispatch* object, const wchar_t* member,
                                  std::initializer_list<std::wstring_view> arguments, int omitted) {
    // DISPPARAMS lists arguments last first: the missing ones, then the
    // given ones in reverse.
    std::vector<win::Variant> reversed(arguments.size() + static_cast<std::size_t>(omitted));
    // With arguments {"a", "b"} and omitted 1, the slots become [missing, "b", "a"] and Invoke
    // gets a count of 3.
    std::size_t slot = 0;
    for (int i = 0; i < omitted; ++i, ++slot) {
        VARIANT& missing = reversed[slot].Raw();
        // VT_ERROR holding DISP_E_PARAMNOTFOUND is the automation convention for an optional
        // argument left out.
        missing.vt = VT_ERROR;
        missing.scode = DISP_E_PARAMNOTFOUND;
    }
    for (auto it = std::rbegin(arguments); it != std::rend(arguments); ++it, ++slot) {
        win::Bstr text(*it);
        VARIANT& argument = reversed[slot].Raw();
        argument.vt = VT_BSTR;
        // Detaching hands the string from the Bstr to the variant in the vector, so it outlives
        // this loop iteration.
        argument.bstrVal = text.Detach();
    }
    // win::Variant is layout-compatible with VARIANT: it holds one and nothing else.
    static_assert(sizeof(win::Variant) == sizeof(VARIANT));
    return Invoke(object, member, DISPATCH_METHOD,
                  reversed.empty() ? nullptr : &reversed.front().Raw(),
                  static_cast<UINT>(reversed.size()));
}

win::ComPtr<IDispatch> VariantToObject(const VARIANT& value) {
    if (value.vt == VT_DISPATCH) return win::ComPtr<IDispatch>::FromBorrowed(value.pdispVal);
    win::ComPtr<IDispatch> object;
    if (value.vt == VT_UNKNOWN && value.punkVal) {
        value.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object.Out()));
    }
    return object;
}

win::ComPtr<IUnknown> VariantToUnknown(const VARIANT& value) {
    if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
        // IDispatch derives from IUnknown and punkVal shares the union with pdispVal, so either
        // type reads the same pointer.
        return win::ComPtr<IUnknown>::FromBorrowed(value.punkVal);
    }
    return win::ComPtr<IUnknown>();
}

std::string VariantToText(const VARIANT& value) {
    // The length comes from SysStringLen, so embedded zeros survive and a null BSTR gives empty
    // text.
    if (value.vt == VT_BSTR) return win::Utf16ToUtf8({value.bstrVal, SysStringLen(value.bstrVal)});
    // Converting an object would call its default member; objects and arrays
    // have no text form here.
    const VARTYPE base = value.vt & VT_TYPEMASK;
    if ((value.vt & VT_ARRAY) || base == VT_DISPATCH || base == VT_UNKNOWN) return {};
    win::Variant text;
    if (FAILED(VariantChangeType(text.Out(), const_cast<VARIANT*>(&value), 0, VT_BSTR))) return {};
    return win::Utf16ToUtf8({text.Raw().bstrVal, SysStringLen(text.Raw().bstrVal)});
}
