#pragma once
// clang-format off
#include <windows.h>  // before oleauto.h, which needs its types
#include <objbase.h>
#include <oleauto.h>
// clang-format on

#include <string_view>
#include <utility>

#include "win/unique_handle.h"

// Owners for COM interfaces, VARIANTs and BSTRs: one owner per reference, so
// early returns need no clean-up and nothing is released twice.
namespace win {

template <typename T>
struct ComReferenceTraits {
    using Handle = T*;
    static constexpr Handle Empty() { return nullptr; }
    static bool IsValid(Handle pointer) { return pointer != nullptr; }
    static void Free(Handle pointer) { pointer->Release(); }
};

// Holds one counted reference to an interface.
template <typename T>
class ComPtr : public UniqueHandle<ComReferenceTraits<T>> {
  public:
    ComPtr() = default;
    // Takes over a reference the caller already holds.
    explicit ComPtr(T* owned) : UniqueHandle<ComReferenceTraits<T>>(owned) {}

    // Adds a reference of its own to a borrowed pointer.
    static ComPtr FromBorrowed(T* borrowed) {
        if (borrowed) borrowed->AddRef();
        return ComPtr(borrowed);
    }

    T* operator->() const { return this->Get(); }
};

// A VARIANT that is cleared when it goes out of scope.
class Variant {
  public:
    Variant() { VariantInit(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
    Variant& operator=(Variant&& other) noexcept {
        if (this != &other) {
            Clear();
            value_ = other.value_;
            VariantInit(&other.value_);
        }
        return *this;
    }
    ~Variant() { Clear(); }

    void Clear() { VariantClear(&value_); }
    // Clears first, so whatever the variant held is released.
    void AssignInt32(LONG number) {
        Clear();
        value_.vt = VT_I4;
        value_.lVal = number;
    }
    VARIANT& Raw() { return value_; }
    const VARIANT& Raw() const { return value_; }
    // For calls that fill a VARIANT; whatever was held is cleared first.
    VARIANT* Out() {
        Clear();
        return &value_;
    }
    VARTYPE Type() const { return value_.vt; }

  private:
    VARIANT value_;
};

// A BSTR freed when it goes out of scope.
class Bstr : public UniqueHandle<NullEmptyTraits<BSTR, SysFreeString>> {
  public:
    Bstr() = default;
    explicit Bstr(std::wstring_view text)
        : UniqueHandle(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
};

// COM started on this thread for as long as it lives, in an apartment of its
// own; ended again only where this start took.
class ComApartment {
  public:
    ComApartment() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (started_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    bool started_;
};

static_assert(sizeof(ComPtr<IUnknown>) == sizeof(IUnknown*), "an owner is exactly its pointer");
static_assert(sizeof(Variant) == sizeof(VARIANT), "an owner is exactly its VARIANT");
static_assert(sizeof(Bstr) == sizeof(BSTR), "an owner is exactly its BSTR");

}  // namespace win
