#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// The member table of a JSON object: members stay in insertion order (so a record writes its
// fields in the order it lists them), and finding or adding a member costs the same however many
// members there are. A plain ordered vector searched from the front makes parsing quadratic in
// the width of an object, and a wide object from the network then freezes whoever parses it.
//
// Small objects (most records) are searched in place; past kIndexedFrom members a hash index of
// member positions keeps look-ups constant. The index holds positions, not pointers, so copying
// or moving the table keeps it valid.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct JsonObjectMap : std::vector<std::pair<const Key, T>, Allocator> {
    using key_type = Key;
    using mapped_type = T;
    using Container = std::vector<std::pair<const Key, T>, Allocator>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using value_type = typename Container::value_type;
    using key_compare = std::equal_to<>;

    static constexpr size_type kIndexedFrom = 32;

private:
    // Declared first: the constraints below name them.
    static constexpr size_type npos = static_cast<size_type>(-1);

    template <class KeyType>
    static constexpr bool Usable =
        nlohmann::detail::is_usable_as_key_type<key_compare, key_type, KeyType>::value &&
        std::convertible_to<const KeyType&, std::string_view>;

public:
    JsonObjectMap() noexcept(noexcept(Container())) : Container{} {}
    explicit JsonObjectMap(const Allocator& alloc) noexcept(noexcept(Container(alloc)))
        : Container{alloc} {}
    template <class It>
    JsonObjectMap(It first, It last, const Allocator& alloc = Allocator()) : Container{alloc} {
        insert(first, last);
    }
    JsonObjectMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
        : Container{alloc} {
        insert(init.begin(), init.end());
    }

    std::pair<iterator, bool> emplace(const key_type& key, T&& t) {
        return EmplaceKey(key, std::move(t));
    }

    template <class KeyType>
        requires Usable<KeyType>
    std::pair<iterator, bool> emplace(KeyType&& key, T&& t) {
        return EmplaceKey(std::forward<KeyType>(key), std::move(t));
    }

    T& operator[](const key_type& key) { return emplace(key, T{}).first->second; }

    template <class KeyType>
        requires Usable<KeyType>
    T& operator[](KeyType&& key) {
        return emplace(std::forward<KeyType>(key), T{}).first->second;
    }

    const T& operator[](const key_type& key) const { return at(key); }

    template <class KeyType>
        requires Usable<KeyType>
    const T& operator[](KeyType&& key) const {
        return at(std::forward<KeyType>(key));
    }

    T& at(const key_type& key) { return Found(Locate(key))->second; }
    const T& at(const key_type& key) const { return Found(Locate(key))->second; }

    template <class KeyType>
        requires Usable<KeyType>
    T& at(KeyType&& key) {
        return Found(Locate(key))->second;
    }

    template <class KeyType>
        requires Usable<KeyType>
    const T& at(KeyType&& key) const {
        return Found(Locate(key))->second;
    }

    size_type erase(const key_type& key) { return EraseKey(key); }

    template <class KeyType>
        requires Usable<KeyType>
    size_type erase(KeyType&& key) {
        return EraseKey(key);
    }

    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }

    iterator erase(iterator first, iterator last) {
        if (first == last) {
            return first;
        }
        const auto removed = std::distance(first, last);
        const auto offset = std::distance(Container::begin(), first);
        // The keys are const, so members are moved down by rebuilding them in place.
        for (auto it = first; std::next(it, removed) != Container::end(); ++it) {
            it->~value_type();
            new (&*it) value_type{std::move(*std::next(it, removed))};
        }
        Container::resize(this->size() - static_cast<size_type>(removed));
        Reindex();
        return Container::begin() + offset;
    }

    size_type count(const key_type& key) const { return Locate(key) == npos ? 0 : 1; }

    template <class KeyType>
        requires Usable<KeyType>
    size_type count(KeyType&& key) const {
        return Locate(key) == npos ? 0 : 1;
    }

    iterator find(const key_type& key) { return At(Locate(key)); }
    const_iterator find(const key_type& key) const { return At(Locate(key)); }

    template <class KeyType>
        requires Usable<KeyType>
    iterator find(KeyType&& key) {
        return At(Locate(key));
    }

    template <class KeyType>
        requires Usable<KeyType>
    const_iterator find(KeyType&& key) const {
        return At(Locate(key));
    }

    std::pair<iterator, bool> insert(value_type&& value) {
        return emplace(value.first, std::move(value.second));
    }

    std::pair<iterator, bool> insert(const value_type& value) {
        if (const size_type at = Locate(value.first); at != npos) {
            return {Container::begin() + static_cast<std::ptrdiff_t>(at), false};
        }
        Container::push_back(value);
        Added();
        return {std::prev(this->end()), true};
    }

    template <class InputIt>
        requires std::convertible_to<typename std::iterator_traits<InputIt>::iterator_category,
                                     std::input_iterator_tag>
    void insert(InputIt first, InputIt last) {
        for (auto it = first; it != last; ++it) {
            insert(*it);
        }
    }

    void clear() noexcept {
        Container::clear();
        index_.clear();
    }

    // Appends a member whose key the caller knows to be new (a record writing its fields), with
    // no look-up first; the index takes it like any other.
    template <class... Args>
    value_type& emplace_back(Args&&... args) {
        Container::emplace_back(std::forward<Args>(args)...);
        Added();
        return this->back();
    }
    void push_back(const value_type& value) { emplace_back(value); }
    void push_back(value_type&& value) { emplace_back(std::move(value)); }

private:
    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    const Key& KeyAt(size_type at) const { return Container::operator[](at).first; }

    size_type Locate(std::string_view key) const {
        if (index_.empty()) {
            for (size_type i = 0; i < this->size(); ++i) {
                if (std::string_view(KeyAt(i)) == key) {
                    return i;
                }
            }
            return npos;
        }
        const auto [first, last] = index_.equal_range(Hash(key));
        for (auto it = first; it != last; ++it) {
            if (std::string_view(KeyAt(it->second)) == key) {
                return it->second;
            }
        }
        return npos;
    }

    iterator At(size_type at) {
        return at == npos ? Container::end() : Container::begin() + static_cast<std::ptrdiff_t>(at);
    }
    const_iterator At(size_type at) const {
        return at == npos ? Container::end() : Container::begin() + static_cast<std::ptrdiff_t>(at);
    }

    iterator Found(size_type at) {
        if (at == npos) {
            throw std::out_of_range("key not found");
        }
        return At(at);
    }
    const_iterator Found(size_type at) const {
        if (at == npos) {
            throw std::out_of_range("key not found");
        }
        return At(at);
    }

    template <class K>
    std::pair<iterator, bool> EmplaceKey(K&& key, T&& t) {
        if (const size_type at = Locate(key); at != npos) {
            return {Container::begin() + static_cast<std::ptrdiff_t>(at), false};
        }
        Container::emplace_back(std::forward<K>(key), std::move(t));
        Added();
        return {std::prev(this->end()), true};
    }

    size_type EraseKey(std::string_view key) {
        const size_type at = Locate(key);
        if (at == npos) {
            return 0;
        }
        erase(Container::begin() + static_cast<std::ptrdiff_t>(at));
        return 1;
    }

    // The member just appended at the back.
    void Added() {
        const size_type last = this->size() - 1;
        if (!index_.empty()) {
            index_.emplace(Hash(KeyAt(last)), last);
        } else if (this->size() >= kIndexedFrom) {
            Reindex();
        }
    }

    void Reindex() {
        index_.clear();
        if (this->size() < kIndexedFrom) {
            return;
        }
        index_.reserve(this->size());
        for (size_type i = 0; i < this->size(); ++i) {
            index_.emplace(Hash(KeyAt(i)), i);
        }
    }

    // Member positions by the hash of their key.
    std::unordered_multimap<std::size_t, size_type> index_;
};

}  // namespace engine
