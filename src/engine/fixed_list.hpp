#pragma once
// A list with its storage inside the object: no allocation, ever. Tile lists,
// meld lists and wait lists of the rules engine are bounded by the 136-tile
// set, so every rules question can run without touching the heap. Adding to
// a full list is a logged fault (the item is dropped), never a crash.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>

namespace engine {

void reportFixedListOverflow(size_t capacity);

template <class T, size_t N>
class FixedList {
    static_assert(std::is_trivially_destructible_v<T>, "FixedList holds plain values");

  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    FixedList() noexcept {
        // Whole-block copies then never read unset bytes.
        if constexpr (kCopyWhole) std::memset(storage_, 0, sizeof storage_);
    }
    FixedList(std::initializer_list<T> init) {
        for (const T& v : init) push_back(v);
    }
    FixedList(const FixedList& o) : size_(o.size_) { copyFrom(o); }
    FixedList& operator=(const FixedList& o) {
        if (this != &o) {
            size_ = o.size_;
            copyFrom(o);
        }
        return *this;
    }
    template <size_t M>
    explicit FixedList(const FixedList<T, M>& o) {
        for (const T& v : o) push_back(v);
    }

    static constexpr size_t capacity() { return N; }
    size_t size() const { return size_; }
    int count() const { return static_cast<int>(size_); }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == N; }

    T* data() { return std::launder(reinterpret_cast<T*>(storage_)); }
    const T* data() const { return std::launder(reinterpret_cast<const T*>(storage_)); }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }

    /// Answers false (and reports) when the list is full.
    bool push_back(const T& v) {
        if (size_ == N) {
            reportFixedListOverflow(N);
            return false;
        }
        ::new (static_cast<void*>(data() + size_)) T(v);
        ++size_;
        return true;
    }
    void pop_back() {
        if (size_) --size_;
    }
    void clear() { size_ = 0; }
    void resize_down(size_t n) {
        if (n < size_) size_ = n;
    }

    void erase_at(size_t i) {
        if (i >= size_) return;
        std::move(begin() + i + 1, end(), begin() + i);
        --size_;
    }
    bool insert_at(size_t i, const T& v) {
        if (i > size_) i = size_;
        if (!push_back(v)) return false;
        std::rotate(begin() + i, end() - 1, end());
        return true;
    }
    template <class U>
    int indexOf(const U& v) const {
        for (size_t i = 0; i < size_; ++i)
            if (data()[i] == v) return static_cast<int>(i);
        return -1;
    }
    template <class U>
    bool contains(const U& v) const {
        return indexOf(v) >= 0;
    }
    /// Removes the first element equal to v; answers whether one was found.
    template <class U>
    bool remove(const U& v) {
        int i = indexOf(v);
        if (i < 0) return false;
        erase_at(static_cast<size_t>(i));
        return true;
    }
    template <size_t M>
    void append(const FixedList<T, M>& o) {
        for (const T& v : o) push_back(v);
    }

    template <size_t M>
    bool operator==(const FixedList<T, M>& o) const {
        return std::equal(begin(), end(), o.begin(), o.end());
    }

  private:
    // Small lists of plain values (a meld's tiles) are copied whole: one fixed
    // block copy beats a loop over the used part.
    static constexpr bool kCopyWhole = std::is_trivially_copyable_v<T> && sizeof(T) * N <= 64;
    void copyFrom(const FixedList& o) {
        if constexpr (kCopyWhole)
            std::memcpy(storage_, o.storage_, sizeof storage_);
        else
            std::uninitialized_copy(o.begin(), o.end(), begin());
    }

    alignas(T) unsigned char storage_[sizeof(T) * N];
    uint32_t size_ = 0;
};

}  // namespace engine
