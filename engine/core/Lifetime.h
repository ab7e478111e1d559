#pragma once

#include <memory>

namespace Engine {

// Base of everything a weak reference can point at: scene objects and components. The token dies
// with the object, so references held elsewhere notice the destruction.
class Lifetime {
public:
    Lifetime() : token(std::make_shared<char>()) {}
    // A copy is another object with a life of its own.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    std::weak_ptr<void> Watch() const { return token; }

private:
    std::shared_ptr<char> token;
};

} // namespace Engine
