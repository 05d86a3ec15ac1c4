/*
 * Keeps the images the library decoded for a window in a vector hung off the window's
 * DecodedImages property. Every slot write goes through StoreImage, which drops a decoded image
 * once no slot shows it; ReleaseDecodedImages frees the whole record when the window goes.
 */
#include "skin/decoded_images.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace skin {
namespace {

// The slots checked before an image is disposed of.
constexpr Property kImageSlots[] = {Property::NormalImage, Property::OverlImage,
                                    Property::DownImage, Property::DisableImage,
                                    Property::BackImage};

// Kept under Property::DecodedImages, made when the first one is stored.
struct DecodedImages {
    std::vector<win::gdiplus::Image> images;
};

bool AnySlotShows(HWND window, Gdiplus::GpImage* image) {
    return std::any_of(std::begin(kImageSlots), std::end(kImageSlots), [&](Property slot) {
        return GetPointerProperty<Gdiplus::GpImage>(window, slot) == image;
    });
}

}  // namespace

void StoreImage(HWND window, Property slot, Gdiplus::GpImage* image) {
    auto* old = GetPointerProperty<Gdiplus::GpImage>(window, slot);
    SetPointerProperty(window, slot, image);
    auto* decoded = GetPointerProperty<DecodedImages>(window, Property::DecodedImages);
    // Nothing goes when no image was replaced, the same one was stored again, the window holds no
    // decoded images or another slot still shows the old one; a caller's own image matches no kept
    // entry, so erase_if leaves it.
    if (!old || old == image || !decoded || AnySlotShows(window, old)) return;
    std::erase_if(decoded->images,
                  [old](const win::gdiplus::Image& kept) { return kept.Get() == old; });
}

void StoreDecodedImage(HWND window, Property slot, win::gdiplus::Image image) {
    if (!IsWindow(window)) return;  // the image goes with its owner here
    Gdiplus::GpImage* raw = image.Get();
    if (raw) {
        auto* decoded = GetPointerProperty<DecodedImages>(window, Property::DecodedImages);
        if (!decoded) {
            decoded = new DecodedImages;
            SetPointerProperty(window, Property::DecodedImages, decoded);
        }
        // Kept before the slot is written, so the new image is already owned when StoreImage runs.
        // A null image only clears the slot.
        decoded->images.push_back(std::move(image));
    }
    StoreImage(window, slot, raw);
}

void ReleaseDecodedImages(HWND window) {
    // Deleting the record takes its vector with it; a window that never got one gives a null
    // pointer, which delete ignores.
    delete GetPointerProperty<DecodedImages>(window, Property::DecodedImages);
    RemoveProperty(window, Property::DecodedImages);
}

}  // namespace skin
