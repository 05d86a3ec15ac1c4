#include "probe/video_memory.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The registry's type codes, as winnt.h numbers them.
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;
constexpr std::uint32_t kRegQword = 11;

constexpr int kAdapterSubkeyDigits = 4;
constexpr std::u16string_view kControllerDeviceIdStem = u"VideoController";
constexpr int kBytesPerMbShift = 20;
constexpr std::int32_t kLargestMb = std::numeric_limits<std::int32_t>::max();

// Drivers store the names as REG_SZ or as REG_BINARY holding the same UTF-16
// text, with or without its terminating zero. Anything else names nothing.
std::optional<std::u16string> NameFrom(const RegistryValue& value) {
    if (value.type != kRegSz && value.type != kRegBinary) return std::nullopt;
    if (value.bytes.size() % 2 != 0) return std::nullopt;
    std::u16string name;
    for (std::size_t i = 0; i < value.bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(value.bytes[i] | (value.bytes[i + 1] << 8));
        if (unit == u'\0') break;
        name.push_back(unit);
    }
    if (name.empty()) return std::nullopt;
    return name;
}

bool NamesAdapter(const DisplayAdapterKey& key, std::u16string_view description) {
    if (description.empty()) return false;
    for (const RegistryValue* value : {&key.driverDesc, &key.adapterString}) {
        if (NameFrom(*value) == description) return true;
    }
    return false;
}

// A byte count, little-endian in 4 or 8 bytes; drivers write the 32-bit size
// as REG_DWORD or REG_BINARY and the 64-bit one as REG_QWORD or REG_BINARY.
std::optional<std::uint64_t> ByteCountFrom(const RegistryValue& value) {
    if (value.type != kRegDword && value.type != kRegQword && value.type != kRegBinary) {
        return std::nullopt;
    }
    if (value.bytes.size() != 4 && value.bytes.size() != 8) return std::nullopt;
    std::uint64_t count = 0;
    for (std::size_t i = value.bytes.size(); i-- > 0;) count = (count << 8) | value.bytes[i];
    // A zero size is a driver that did not know it, not a card without memory.
    if (count == 0) return std::nullopt;
    return count;
}

// The 64-bit size wins where the driver wrote one: the 32-bit one cannot
// hold 4 GB or more.
std::optional<std::int32_t> RegisteredMb(const DisplayAdapterKey& key) {
    std::optional<std::uint64_t> bytes = ByteCountFrom(key.qwMemorySize);
    if (!bytes) bytes = ByteCountFrom(key.memorySize);
    if (!bytes) return std::nullopt;
    const std::uint64_t mb = *bytes >> kBytesPerMbShift;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(mb, kLargestMb));
}

std::optional<std::int32_t> LargestRegisteredMb(const std::vector<const DisplayAdapterKey*>& keys) {
    std::optional<std::int32_t> largest;
    for (const DisplayAdapterKey* key : keys) {
        const std::optional<std::int32_t> mb = RegisteredMb(*key);
        if (mb && (!largest || *mb > *largest)) largest = mb;
    }
    return largest;
}

}  // namespace

bool IsControllerDeviceId(std::u16string_view description) {
    if (!description.starts_with(kControllerDeviceIdStem)) return false;
    const std::u16string_view number = description.substr(kControllerDeviceIdStem.size());
    return !number.empty() && std::all_of(number.begin(), number.end(),
                                          [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Wine's WMI describes the controller by its device ID when it cannot ask the
// display driver (a 32-bit Wine without its 32-bit GL libraries), while the
// driver's own key still names the adapter.
std::u16string ChooseVideoCardName(std::u16string_view description,
                                   const std::vector<DisplayAdapterKey>& keys) {
    if (!IsControllerDeviceId(description)) return std::u16string(description);
    for (const DisplayAdapterKey& key : keys) {
        for (const RegistryValue* value : {&key.driverDesc, &key.adapterString}) {
            if (std::optional<std::u16string> name = NameFrom(*value)) return *name;
        }
    }
    return std::u16string(description);
}

bool IsAdapterSubkeyName(std::string_view name) {
    return name.size() == kAdapterSubkeyDigits &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The adapter is the one the video line names. Two cards of one model share
// a name, so the largest of the matching keys counts. Without a match, a
// single key can only be the card WMI described under another name (Wine's
// WMI invents one); among several, the largest is the best guess for the
// card a game would use.
std::int32_t ChooseVideoMemoryMb(std::int32_t adapterRamMb, std::u16string_view description,
                                 const std::vector<DisplayAdapterKey>& keys) {
    std::vector<const DisplayAdapterKey*> candidates;
    for (const DisplayAdapterKey& key : keys) {
        if (NamesAdapter(key, description)) candidates.push_back(&key);
    }
    if (candidates.empty()) {
        for (const DisplayAdapterKey& key : keys) candidates.push_back(&key);
    }
    const std::optional<std::int32_t> registeredMb = LargestRegisteredMb(candidates);
    return registeredMb ? std::max(adapterRamMb, *registeredMb) : adapterRamMb;
}

// A key's size belongs to the card that key names. Only a lone controller may
// take an unnamed key's size (the single-card fallback above): beside another
// card it would be that card's memory.
std::vector<VideoCard> DescribeVideoCards(const std::vector<VideoController>& controllers,
                                          const std::vector<DisplayAdapterKey>& keys) {
    if (controllers.empty()) return DescribeVideoCards({VideoController{}}, keys);
    std::vector<VideoCard> cards;
    const bool lone = controllers.size() == 1;
    for (const VideoController& controller : controllers) {
        VideoCard card{ChooseVideoCardName(controller.description, keys), controller.adapterRamMb};
        const bool named = std::any_of(keys.begin(), keys.end(), [&](const DisplayAdapterKey& key) {
            return NamesAdapter(key, card.name);
        });
        if (lone || named) card.memoryMb = ChooseVideoMemoryMb(card.memoryMb, card.name, keys);
        cards.push_back(std::move(card));
    }
    return cards;
}

std::size_t ChooseGameCard(const std::vector<VideoCard>& cards) {
    std::size_t chosen = 0;
    for (std::size_t i = 1; i < cards.size(); ++i) {
        if (cards[i].memoryMb > cards[chosen].memoryMb) chosen = i;
    }
    return chosen;
}
