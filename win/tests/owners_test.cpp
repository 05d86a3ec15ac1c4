/*
 * Tests the owning wrappers for GDI objects, DIB sections, global memory blocks, kernel handles,
 * COM pointers and VARIANTs. A GDI handle counts as deleted when GetObjectType returns 0 for it. A
 * kernel handle counts as closed when GetHandleInformation fails on it. CountedObject records
 * every AddRef and Release, so ComPtr's effect on the count can be read off as a plain number.
 */
#include <gtest/gtest.h>

#include <utility>

#include "win/com.h"
#include "win/gdi.h"
#include "win/global_memory.h"
#include "win/kernel.h"

namespace {

TEST(GdiObject, DeletesItsHandleOnceAndHandsItOverWhenMoved) {
    HBRUSH raw = CreateSolidBrush(RGB(1, 2, 3));
    // The handle is checked as live first, so a later 0 means it was deleted rather than never
    // created.
    ASSERT_NE(GetObjectType(raw), 0u);
    {
        win::Brush first(raw);
        win::Brush second(std::move(first));
        EXPECT_EQ(first.Get(), nullptr);
        EXPECT_EQ(second.Get(), raw);
        EXPECT_NE(GetObjectType(raw), 0u) << "a move must not delete";
    }
    // Only second deletes at the closing brace; first holds null after the move, so the brush is
    // not deleted twice.
    EXPECT_EQ(GetObjectType(raw), 0u) << "the last owner deletes the brush";
}

TEST(GdiObject, ResetWithTheHandleItHoldsKeepsItAlive) {
    win::Pen pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    HPEN raw = pen.Get();
    // If Reset deleted the handle it was given back, the pen would be left holding a deleted
    // handle.
    pen.Reset(raw);
    EXPECT_NE(GetObjectType(raw), 0u);
    HPEN other = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    pen.Reset(other);
    EXPECT_EQ(GetObjectType(raw), 0u) << "the replaced pen is deleted";
    EXPECT_EQ(pen.Get(), other);
}

TEST(GdiObject, DetachGivesUpWithoutDeleting) {
    win::Font font(
        CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    // Detach empties the owner and hands the handle to the caller, who must delete it, as the test
    // does below.
    HFONT raw = font.Detach();
    EXPECT_EQ(font.Get(), nullptr);
    EXPECT_NE(GetObjectType(raw), 0u);
    DeleteObject(raw);
}

TEST(DibSection, HoldsTopDownPixelsThatGdiDrawsInto) {
    win::DibSection dib(4, 3);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.Width(), 4);
    EXPECT_EQ(dib.Height(), 3);
    win::MemoryDc dc(nullptr);
    ASSERT_TRUE(dc);
    {
        // The selection is scoped, so the DIB is deselected again before its pixels are read and
        // its liveness is checked.
        win::SelectedObject selected(dc.Get(), dib.Get());
        win::Brush red(CreateSolidBrush(RGB(255, 0, 0)));
        // RECT right and bottom are exclusive, so only row 0, columns 0 to 3, is filled.
        RECT topRow{0, 0, 4, 1};
        FillRect(dc.Get(), &topRow, red.Get());
    }
    // RGB(255, 0, 0) drawn into a 32-bit DIB reads as 0xFF0000 in the low 24 bits.
    EXPECT_EQ(dib.Pixel(0, 0) & 0xFFFFFF, 0xFF0000u) << "row 0 is the top row";
    EXPECT_EQ(dib.Pixel(3, 2) & 0xFFFFFF, 0u);
    // x = 4 is one past the last column of the 4-wide section. Reading it gives 0 instead of
    // reading outside the bits.
    EXPECT_EQ(dib.Pixel(4, 0), 0u) << "outside the section";
    EXPECT_NE(GetObjectType(dib.Get()), 0u) << "deselected, still owned";
}

TEST(DibSection, NoSizeGivesAnEmptySection) {
    // A zero or negative size in either dimension gives an empty section with no bits.
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 3}}) {
        win::DibSection dib(w, h);
        EXPECT_FALSE(dib) << w << "x" << h;
        EXPECT_EQ(dib.Bits(), nullptr);
    }
}

// The copy starts where it was asked to, in the source's logical
// coordinates (the viewport moved), and holds nothing outside the area.
TEST(CopyOfArea, CopiesTheAreaAtItsPlaceInTheSource) {
    win::DibSection source(6, 5);
    win::MemoryDc dc(nullptr);
    ASSERT_TRUE(source && dc);
    win::SelectedObject selected(dc.Get(), source.Get());
    win::Brush red(CreateSolidBrush(RGB(255, 0, 0)));
    const RECT cell{3, 2, 4, 3};
    FillRect(dc.Get(), &cell, red.Get());
    // The cell was filled at device (3, 2). From here on, logical (x, y) maps to device (x + 1, y
    // + 1).
    SetViewportOrgEx(dc.Get(), 1, 1, nullptr);

    // Logical (1, 0) is device (2, 1), so the copy covers device columns 2 to 4 and rows 1 to 2.
    // The red cell at device (3, 2) therefore lands at copy (1, 1).
    const win::DibSection copy = win::CopyOfArea(dc.Get(), 1, 0, 3, 2);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Height(), 2);
    EXPECT_EQ(copy.Pixel(1, 1) & 0xFFFFFF, 0xFF0000u) << "the red cell at (3, 2) of the source";
    for (auto [x, y] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{1, 0}})
        EXPECT_EQ(copy.Pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    EXPECT_FALSE(win::CopyOfArea(dc.Get(), 0, 0, 0, 4)) << "no size, no copy";
}

TEST(DibSection, MovingHandsOverTheBitmapAndItsPixels) {
    win::DibSection first(2, 2);
    HBITMAP raw = first.Get();
    std::uint32_t* bits = first.Bits();
    win::DibSection second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get(), raw);
    EXPECT_EQ(second.Bits(), bits);
    // Assigning an empty section deletes the bitmap that second held.
    second = win::DibSection();
    EXPECT_EQ(GetObjectType(raw), 0u);
}

TEST(GlobalBlock, LockGivesTheBytesAndMovingKeepsOneOwner) {
    // A GMEM_MOVEABLE block is reached only by locking its handle.
    win::GlobalBlock block = win::GlobalBlock::Allocate(GMEM_MOVEABLE, 16);
    ASSERT_TRUE(block);
    // The size reported may be rounded up beyond the 16 bytes asked for.
    EXPECT_GE(block.Size(), 16u);
    {
        win::GlobalLockGuard lock(block.Get());
        ASSERT_NE(lock.Data(), nullptr);
        static_cast<char*>(lock.Data())[0] = 'x';
    }
    win::GlobalBlock moved(std::move(block));
    EXPECT_FALSE(block);
    // The moved-from block holds no handle, so it reports a size of 0.
    EXPECT_EQ(block.Size(), 0u);
    win::GlobalLockGuard again(moved.Get());
    // The byte written before the move is still there, because the same block changed owners.
    EXPECT_EQ(static_cast<char*>(again.Data())[0], 'x');
}

TEST(KernelHandle, ClosesOnceAndNeverClosesAFailedOpen) {
    HANDLE raw = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(raw, nullptr);
    DWORD flags = 0;
    {
        win::KernelHandle event(raw);
        EXPECT_TRUE(event);
        EXPECT_TRUE(GetHandleInformation(raw, &flags));
    }
    EXPECT_FALSE(GetHandleInformation(raw, &flags)) << "closed by the owner";
    win::KernelHandle failed(INVALID_HANDLE_VALUE);
    // INVALID_HANDLE_VALUE is not null, yet the owner treats it as empty and does not close it.
    EXPECT_FALSE(failed) << "what CreateFile returns on failure is no handle";
}

TEST(GlobalLockGuard, ANullBlockLocksNothing) {
    win::GlobalLockGuard lock(nullptr);
    EXPECT_EQ(lock.Data(), nullptr);
}

// Counts its references, so the tests see every AddRef and Release.
class CountedObject : public IUnknown {
  public:
    // The count starts at 1, the reference a newly created object gives its creator.
    ULONG references = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Release never deletes, because the object lives on the test's stack.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
};

TEST(ComPtr, ReleasesItsOneReferenceAndMovesWithoutCounting) {
    CountedObject object;
    {
        // Construction from a raw pointer adopts the existing reference without AddRef, so the
        // count stays at 1.
        win::ComPtr<IUnknown> first(&object);
        win::ComPtr<IUnknown> second(std::move(first));
        EXPECT_EQ(object.references, 1u);
        // FromBorrowed adds a reference, since the lender keeps its own.
        auto borrowed = win::ComPtr<IUnknown>::FromBorrowed(&object);
        EXPECT_EQ(object.references, 2u);
    }
    // second and borrowed release one reference each, taking the count from 2 to 0. The moved-from
    // first releases nothing.
    EXPECT_EQ(object.references, 0u);
}

TEST(ComPtr, OutReleasesWhatWasHeldBeforeHandingOutTheSlot) {
    CountedObject object;
    win::ComPtr<IUnknown> held(&object);
    // Out() releases the held reference (1 to 0) and nulls the slot, so a creating call can write
    // into it without leaking.
    IUnknown** slot = held.Out();
    EXPECT_EQ(object.references, 0u);
    EXPECT_EQ(*slot, nullptr);
}

TEST(Variant, ClearsOnAssignmentAndAtTheEnd) {
    win::Variant text;
    // A BSTR is put in by hand, so AssignInt32 must clear it before storing 7.
    text.Raw().vt = VT_BSTR;
    text.Raw().bstrVal = SysAllocString(L"temporary");
    text.AssignInt32(7);
    EXPECT_EQ(text.Type(), VT_I4);
    EXPECT_EQ(text.Raw().lVal, 7);
    win::Variant moved(std::move(text));
    // The moved-from Variant is left VT_EMPTY, so only `moved` clears the value.
    EXPECT_EQ(text.Type(), VT_EMPTY);
    EXPECT_EQ(moved.Raw().lVal, 7);
}

}  // namespace
