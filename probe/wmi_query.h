#pragma once
#include <optional>
#include <string>
#include <vector>

// One property of the objects that a WQL query returns, as text: the value of
// the last object that has a property of exactly that name; empty when none
// has, when WMI cannot be reached or when the value has no text form. Each
// call opens its own connection and processes pending window messages once
// per property read.
std::string QueryWmiProperty(const std::string& query, const std::string& propertyName);

// For each object the query returns, in WMI's order, the values of the named
// properties in the order asked, as QueryWmiProperty makes them text; nullopt
// where the object has no property of exactly that name. One connection and
// one query for all of them, so that values read together belong to one
// object. Empty when WMI cannot be reached.
using WmiObjectValues = std::vector<std::optional<std::string>>;
std::vector<WmiObjectValues> QueryWmiObjects(const std::string& query,
                                             const std::vector<std::string>& propertyNames);
