#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"
#include "engine/core/World.h"

namespace Tarsel {

// Items with an asset name (sound clips), held by pointer or handle or by value.
template <class T>
concept NamedItem = requires(const T& item) {
    { item->name() } -> std::convertible_to<std::string_view>;
} || requires(const T& item) {
    { item.name() } -> std::convertible_to<std::string_view>;
};

// Draws items the way a bag is emptied: within a pass every item comes out once, and the same
// item never comes out twice in a row, also across passes. Items compare with their own ==.
//
// A list that holds equal items can be left with nothing but copies of the last item in the
// pass; then a repeat cannot be avoided and one of them is drawn anyway.
template <class T>
class RandomGetList {
public:
    RandomGetList() = default;
    explicit RandomGetList(std::span<const T> items)
        : _available(items.begin(), items.end()), _originalSize(static_cast<int>(items.size())) {}
    RandomGetList(std::initializer_list<T> items)
        : RandomGetList(std::span<const T>(items.begin(), items.size())) {}

    // Joins the current pass.
    void Add(const T& element) {
        _available.push_back(element);
        ++_originalSize;
    }

    // A draw; the default T when the list is empty. A list of one item returns it every time.
    T GetRandom(engine::RandomSource& random) {
        if (_originalSize == 0) {
            return T{};
        }
        if (_available.empty()) {
            Refill();
        }
        if (_originalSize == 1) {
            return _available.front();
        }
        return Get(random);
    }
    // With the world's generator.
    T GetRandom() { return GetRandom(engine::World::Current().random()); }

    // The draw itself, without the checks and the refill of GetRandom; the default T when
    // nothing is left in the pass.
    T Get(engine::RandomSource& random) {
        if (_available.empty()) {
            return T{};
        }
        std::size_t index = Draw(random);
        if (_lastGet && HasOther(*_lastGet)) {
            // Rejection keeps the draw uniform over the others; the bound only guards against a
            // generator that never leaves one index.
            for (int rejected = 0; _available[index] == *_lastGet; ++rejected) {
                if (rejected == kMaxRejections) {
                    index = FirstOther(*_lastGet);
                    break;
                }
                index = Draw(random);
            }
        }
        T item = _available[index];
        _available.erase(_available.begin() + static_cast<std::ptrdiff_t>(index));
        _used.push_back(item);
        _lastGet = item;
        return item;
    }
    T Get() { return Get(engine::World::Current().random()); }

    // The first item of that exact name, drawn ones first; the default T when none has it.
    // Changes nothing.
    T Get(std::string_view fileName) const
        requires NamedItem<T>
    {
        for (const std::vector<T>* list : {&_used, &_available}) {
            for (const T& item : *list) {
                if (HasName(item, fileName)) {
                    return item;
                }
            }
        }
        return T{};
    }

    // Items ever given (constructor and Add), whatever has been drawn.
    int GetSize() const { return _originalSize; }

private:
    static constexpr int kMaxRejections = 1000;

    static bool HasName(const T& item, std::string_view name) {
        if constexpr (requires { item->name(); }) {
            return item && item->name() == name;
        } else {
            return item.name() == name;
        }
    }

    std::size_t Draw(engine::RandomSource& random) const {
        const int count = static_cast<int>(_available.size());
        return static_cast<std::size_t>(std::clamp(random.Range(0, count), 0, count - 1));
    }
    bool HasOther(const T& last) const {
        return std::any_of(_available.begin(), _available.end(),
                           [&](const T& item) { return !(item == last); });
    }
    std::size_t FirstOther(const T& last) const {
        auto it = std::find_if(_available.begin(), _available.end(),
                               [&](const T& item) { return !(item == last); });
        return static_cast<std::size_t>(it - _available.begin());
    }
    // The pass is over: everything drawn goes back, in drawing order.
    void Refill() {
        _available.insert(_available.end(), _used.begin(), _used.end());
        _used.clear();
    }

    std::vector<T> _available;
    std::vector<T> _used;
    int _originalSize = 0;
    std::optional<T> _lastGet;
};

}  // namespace Tarsel
