#pragma once

namespace Engine::Physics2D {

class TriggerCollider;

// Mixed into a component on an object with a trigger collider: told when the collider begins to
// overlap another one (and when it stops). The other collider's object carries its tag.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void ContactBegan(TriggerCollider& other) = 0;
    virtual void ContactEnded(TriggerCollider&) {}

protected:
    ContactListener() = default;
    ContactListener(const ContactListener&) = default;
    ContactListener& operator=(const ContactListener&) = default;
};

} // namespace Engine::Physics2D
