#pragma once

namespace Engine::UI {

// A pointer between components of one scene object. A copied component starts unlinked: the
// copy's neighbours are other components, and they link themselves when they are created.
template <class T> class LocalLink {
public:
    LocalLink() = default;
    LocalLink(const LocalLink&) {}
    LocalLink& operator=(const LocalLink&) { return *this; }
    LocalLink& operator=(T* value) {
        target = value;
        return *this;
    }

    T* Get() const { return target; }
    T* operator->() const { return target; }
    explicit operator bool() const { return target != nullptr; }

private:
    T* target = nullptr;
};

} // namespace Engine::UI
