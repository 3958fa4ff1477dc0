// Scoped: gives a field a value for the rest of a block and brings the old
// one back when the block ends, however it ends.
#pragma once

#include <utility>

template <typename T>
class Scoped {
public:
    // Keeps the field as it is; whatever the block does to it is undone.
    explicit Scoped(T& field) : field_(field), saved_(field) {}
    template <typename U>
    Scoped(T& field, U&& value) : field_(field), saved_(field)
    {
        field_ = std::forward<U>(value);
    }
    ~Scoped() { field_ = saved_; }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

    // The value the field had before the block.
    const T& saved() const { return saved_; }

private:
    T& field_;
    T saved_;
};

template <typename T>
Scoped(T&) -> Scoped<T>;
template <typename T, typename U>
Scoped(T&, U&&) -> Scoped<T>;
