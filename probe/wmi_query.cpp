#include "probe/wmi_query.h"

#include "probe/automation.h"
#include "probe/com_enumerator.h"
#include "probe/platform_hooks.h"
#include "win/text.h"

namespace {

// Keeps the property's value under each wanted name that is exactly its own,
// byte for byte.
void TakeValueIfNamed(IDispatch* property, const std::vector<std::string>& propertyNames,
                      WmiObjectValues& kept) {
    if (!property) return;
    const std::string name = VariantToText(GetAutomationProperty(property, L"Name").Raw());
    const std::string value = VariantToText(GetAutomationProperty(property, L"Value").Raw());
    for (std::size_t i = 0; i < propertyNames.size(); ++i) {
        if (name == propertyNames[i]) kept[i] = value;
    }
}

// For property sets that cannot be walked (Wine's): asks for the one property
// by name, which gives the value the walk would have found. Item ignores
// letter case, so the name is checked again where it can be read; Wine cannot
// read it, and there Item's match stands.
std::optional<std::string> ValueByItem(IDispatch* propertySet, const std::string& propertyName) {
    const win::ComPtr<IDispatch> property = VariantToObject(
        CallAutomationMethod(propertySet, L"Item", {win::Utf8ToUtf16(propertyName)}, 1).Raw());
    if (!property) return std::nullopt;
    const win::Variant name = GetAutomationProperty(property.Get(), L"Name");
    std::string value = VariantToText(GetAutomationProperty(property.Get(), L"Value").Raw());
    const bool nameUnreadable = name.Type() == VT_EMPTY;
    if (nameUnreadable || VariantToText(name.Raw()) == propertyName) return value;
    return std::nullopt;
}

}  // namespace

std::vector<WmiObjectValues> QueryWmiObjects(const std::string& query,
                                             const std::vector<std::string>& propertyNames) {
    std::vector<WmiObjectValues> objectsRead;
    const win::ComPtr<IDispatch> locator = CreateWmiLocator();
    const win::ComPtr<IDispatch> services = VariantToObject(
        CallAutomationMethod(locator.Get(), L"ConnectServer", {L".", L"root\\CIMV2"}, 6).Raw());
    const win::ComPtr<IDispatch> resultSet = VariantToObject(
        CallAutomationMethod(services.Get(), L"ExecQuery", {win::Utf8ToUtf16(query)}, 3).Raw());

    ComEnumerator objects;
    ComEnumerator properties;
    // Receives the elements of both walks; each result object is held in a
    // reference of its own while its properties are fetched into it.
    win::Variant element;
    if (!objects.Open(resultSet.Get())) return objectsRead;
    while (objects.Next(element)) {
        WmiObjectValues& kept = objectsRead.emplace_back(propertyNames.size());
        const win::ComPtr<IDispatch> object = VariantToObject(element.Raw());
        {
            const win::ComPtr<IDispatch> propertySet =
                VariantToObject(GetAutomationProperty(object.Get(), L"Properties_").Raw());
            if (!properties.Open(propertySet.Get())) {
                if (!propertySet) continue;
                for (std::size_t i = 0; i < propertyNames.size(); ++i) {
                    ProcessEventsDuringQuery();
                    kept[i] = ValueByItem(propertySet.Get(), propertyNames[i]);
                }
                continue;
            }
        }
        while (properties.Next(element)) {
            ProcessEventsDuringQuery();
            const win::ComPtr<IDispatch> property = VariantToObject(element.Raw());
            TakeValueIfNamed(property.Get(), propertyNames, kept);
        }
    }
    return objectsRead;
}

std::string QueryWmiProperty(const std::string& query, const std::string& propertyName) {
    std::string kept;
    for (const WmiObjectValues& object : QueryWmiObjects(query, {propertyName})) {
        if (object[0]) kept = *object[0];
    }
    return kept;
}
