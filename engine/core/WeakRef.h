#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

namespace Engine {

// Thrown when code goes through a reference whose object is gone or was never set.
class MissingReference : public std::logic_error {
public:
    MissingReference()
        : std::logic_error("the referenced object does not exist (never set or destroyed)") {}
};

// A reference to a scene object or component that does not keep it alive; once the engine has
// destroyed the object the reference counts as empty.
template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : target(object) {
        if (object != nullptr) {
            alive = object->Watch();
        }
    }
    WeakRef(T& object) : WeakRef(&object) {}
    template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) WeakRef(const WeakRef<U>& other)
        : WeakRef(static_cast<T*>(other.Get())) {}

    T* Get() const { return alive.expired() ? nullptr : target; }
    explicit operator bool() const { return Get() != nullptr; }
    T& Required() const {
        if (T* object = Get()) {
            return *object;
        }
        throw MissingReference();
    }
    T& operator*() const { return Required(); }
    T* operator->() const { return &Required(); }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const WeakRef& a, const T* b) { return a.Get() == b; }

private:
    T* target = nullptr;
    std::weak_ptr<void> alive;
};

} // namespace Engine
