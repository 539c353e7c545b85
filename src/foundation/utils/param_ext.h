// Typed reads from loosely typed dictionaries (event parameters and the like).
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace ExtensionMethods {

using ParamsByName = std::unordered_map<std::string, std::any>;
using ParamsById = std::unordered_map<uint32_t, std::any>;

/// The value under `key` when the dictionary exists, holds the key and the value is exactly a T;
/// otherwise T's empty value.
template <class T, class Key>
T GetParam(const std::unordered_map<Key, std::any>* dictionary, const std::type_identity_t<Key>& key) {
    if (!dictionary) return T{};
    const auto it = dictionary->find(key);
    if (it == dictionary->end()) return T{};
    if (const T* value = std::any_cast<T>(&it->second)) return *value;
    return T{};
}
template <class T, class Key>
T GetParam(const std::unordered_map<Key, std::any>& dictionary, const std::type_identity_t<Key>& key) {
    return GetParam<T, Key>(&dictionary, key);
}

/// A boxed 32-bit integer, else 0 (a boxed 64-bit or unsigned number does not count).
template <class Dictionary, class Key>
int GetParamInt(const Dictionary& dictionary, const Key& key) {
    return GetParam<int32_t>(dictionary, key);
}
/// A boxed boolean, else false.
template <class Dictionary, class Key>
bool GetParamBool(const Dictionary& dictionary, const Key& key) {
    return GetParam<bool>(dictionary, key);
}

}  // namespace ExtensionMethods
