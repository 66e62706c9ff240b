#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/DrawableDictionary.h"

namespace Tarsel::Collections {

// Key equality for a table that should not use the key type's own (case-insensitive texts, say).
// Keys that are equal must have equal hash codes.
template <class TKey>
class KeyComparer {
public:
    virtual ~KeyComparer() = default;
    virtual bool Equals(const TKey& a, const TKey& b) const = 0;
    virtual std::size_t GetHashCode(const TKey& key) const = 0;
};

// A key-to-value table that is stored with a scene or asset as two parallel arrays and used as an
// ordinary dictionary while the game runs. The scene format calls OnBeforeSerialize before it
// writes `_keys` and `_values`, and OnAfterDeserialize after it has read them back.
//
// The live table is made only when something inserts or asks for a live view, never by a query.
// Entries keep their insertion order (a removal closes its gap), which is also the stored order.
template <class TKey, class TValue>
class SerializableDictionaryBase : public DrawableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;
    using ComparerPtr = std::shared_ptr<const KeyComparer<TKey>>;

    // Without a comparer the key type's own equality and std::hash are used.
    SerializableDictionaryBase() = default;
    explicit SerializableDictionaryBase(ComparerPtr comparer) : _comparer(std::move(comparer)) {}

    // The stored form: present only between the store step and the load step.
    std::optional<std::vector<TKey>> _keys;
    std::optional<std::vector<TValue>> _values;

    int Count() const { return _dict ? static_cast<int>(_dict->entries.size()) : 0; }
    // Empty when the key type's own equality is used.
    const ComparerPtr& Comparer() const { return _comparer; }
    bool IsReadOnly() const { return false; }

    // A key already present is an error (std::invalid_argument).
    void Add(const TKey& key, TValue value) {
        if (!Live().Insert(key, std::move(value), false)) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
    }
    void Add(const Entry& pair) { Add(pair.first, pair.second); }
    // Inserts or replaces (an existing entry keeps its key and its place).
    void Set(const TKey& key, TValue value) { Live().Insert(key, std::move(value), true); }

    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    // A missing key is an error (std::out_of_range).
    const TValue& Get(const TKey& key) const {
        if (const Entry* entry = Find(key)) {
            return entry->second;
        }
        throw std::out_of_range("The given key was not present in the dictionary.");
    }
    // False (and `value` the default) when the key is missing.
    bool TryGetValue(const TKey& key, TValue& value) const {
        if (const Entry* entry = Find(key)) {
            value = entry->second;
            return true;
        }
        value = TValue{};
        return false;
    }
    // The key is present with an equal value.
    bool Contains(const Entry& pair) const {
        const Entry* entry = Find(pair.first);
        return entry != nullptr && entry->second == pair.second;
    }

    bool Remove(const TKey& key) { return _dict && _dict->Erase(key); }
    bool Remove(const Entry& pair) { return Contains(pair) && Remove(pair.first); }
    void Clear() {
        if (_dict) {
            _dict->Clear();
        }
    }

    // Live views in entry order.
    auto Keys() { return std::views::keys(std::as_const(Live().entries)); }
    auto Values() { return std::views::values(std::as_const(Live().entries)); }

    // Copies the entries in order into array[arrayIndex...]; too little room is an error
    // (std::out_of_range) and copies nothing.
    void CopyTo(std::span<Entry> array, std::size_t arrayIndex) const {
        if (!_dict) {
            return;
        }
        if (arrayIndex > array.size() || array.size() - arrayIndex < _dict->entries.size()) {
            throw std::out_of_range("The destination array is too small.");
        }
        std::copy(_dict->entries.begin(), _dict->entries.end(), array.begin() + arrayIndex);
    }

    // Enumeration; empty while there is no live table.
    const Entry* begin() const { return _dict ? _dict->entries.data() : nullptr; }
    const Entry* end() const {
        return _dict ? _dict->entries.data() + _dict->entries.size() : nullptr;
    }

    // The store step: the entries as two parallel arrays, both absent for an empty table.
    void OnBeforeSerialize() {
        if (!_dict || _dict->entries.empty()) {
            _keys.reset();
            _values.reset();
            return;
        }
        std::vector<TKey> keys;
        std::vector<TValue> values;
        keys.reserve(_dict->entries.size());
        values.reserve(_dict->entries.size());
        for (const Entry& entry : _dict->entries) {
            keys.push_back(entry.first);
            values.push_back(entry.second);
        }
        _keys = std::move(keys);
        _values = std::move(values);
    }

    // The load step: only a complete pair of arrays replaces the entries; a later duplicate key
    // wins, a key without a value gets the default, surplus values are dropped. The arrays are
    // dropped in every case.
    void OnAfterDeserialize() {
        if (_keys && _values) {
            if (_dict) {
                _dict->Clear();
            } else {
                _dict.emplace(_comparer, _keys->size());
            }
            for (std::size_t i = 0; i < _keys->size(); ++i) {
                _dict->Insert((*_keys)[i], i < _values->size() ? (*_values)[i] : TValue{}, true);
            }
        }
        _keys.reset();
        _values.reset();
    }

    // Whether the live table exists yet (queries never make it).
    bool HasLiveTable() const { return _dict.has_value(); }

private:
    struct Hash {
        ComparerPtr comparer;
        std::size_t operator()(const TKey& key) const {
            return comparer ? comparer->GetHashCode(key) : std::hash<TKey>{}(key);
        }
    };
    struct Equal {
        ComparerPtr comparer;
        bool operator()(const TKey& a, const TKey& b) const {
            return comparer ? comparer->Equals(a, b) : a == b;
        }
    };

    // Entries in order, with an index from key to position.
    struct Table {
        Table(const ComparerPtr& comparer, std::size_t capacity)
            : index(capacity, Hash{comparer}, Equal{comparer}) {
            entries.reserve(capacity);
        }

        const Entry* Find(const TKey& key) const {
            auto it = index.find(key);
            return it != index.end() ? &entries[it->second] : nullptr;
        }
        // False when the key was present and `replace` is off.
        bool Insert(const TKey& key, TValue value, bool replace) {
            auto it = index.find(key);
            if (it != index.end()) {
                if (replace) {
                    entries[it->second].second = std::move(value);
                }
                return replace;
            }
            index.emplace(key, entries.size());
            entries.emplace_back(key, std::move(value));
            return true;
        }
        bool Erase(const TKey& key) {
            auto it = index.find(key);
            if (it == index.end()) {
                return false;
            }
            const std::size_t at = it->second;
            index.erase(it);
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
            for (auto& [k, position] : index) {
                if (position > at) {
                    --position;
                }
            }
            return true;
        }
        void Clear() {
            entries.clear();
            index.clear();
        }

        std::vector<Entry> entries;
        std::unordered_map<TKey, std::size_t, Hash, Equal> index;
    };

    const Entry* Find(const TKey& key) const { return _dict ? _dict->Find(key) : nullptr; }
    Table& Live() {
        if (!_dict) {
            _dict.emplace(_comparer, 0);
        }
        return *_dict;
    }

    std::optional<Table> _dict;
    ComparerPtr _comparer;
};

}  // namespace Tarsel::Collections
