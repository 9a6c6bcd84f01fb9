#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace ambrel::import {

// Bytes written at its end without the zero-filling of std::string::resize.
class TextBuffer {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data_.get(), size_}; }
    void clear() { size_ = 0; }
    // Room for n more bytes at the end; advance(n) keeps what was written there.
    char* room(std::size_t n) {
        if (size_ + n > capacity_) {
            const std::size_t capacity = std::max(2 * capacity_, size_ + n + 4096);
            auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
            if (size_ > 0)
                std::memcpy(bigger.get(), data_.get(), size_);
            data_ = std::move(bigger);
            capacity_ = capacity;
        }
        return data_.get() + size_;
    }
    void advance(std::size_t n) { size_ += n; }
    // Room for capacity bytes in all, so that filling it moves nothing.
    void reserve(std::size_t capacity) {
        if (capacity > size_)
            room(capacity - size_);
    }
    void append(std::string_view text) {
        if (!text.empty())
            std::memcpy(room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    TextBuffer& operator+=(std::string_view text) {
        append(text);
        return *this;
    }
    TextBuffer& operator+=(char c) {
        *room(1) = c;
        ++size_;
        return *this;
    }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace ambrel::import
