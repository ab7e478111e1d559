#pragma once

#include "engine/core/Component.h"
#include "engine/core/DeclaredReferences.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"

#include <functional>
#include <vector>

namespace Engine::UI {

// The handlers a control runs when it fires (a click, a new value). A handler bound to a
// component's method follows that component into copies: in a copied subtree it calls the copy
// of its component, and it does nothing once the component is destroyed. Each handler runs
// guarded, so a failing one is logged to the log Invoke is given and the others still run.
template <class... Args> class HandlerList {
public:
    template <class T> void Bind(T& target, void (T::*method)(Args...)) {
        entries.push_back(Entry{WeakRef<Component>(&target),
                                [method](Component& component, Args... args) {
                                    (static_cast<T&>(component).*method)(args...);
                                },
                                {}});
    }
    // A method that does not take the value.
    template <class T>
    requires(sizeof...(Args) > 0) void Bind(T& target, void (T::*method)()) {
        entries.push_back(Entry{
            WeakRef<Component>(&target),
            [method](Component& component, Args...) { (static_cast<T&>(component).*method)(); },
            {}});
    }
    // A plain function: copies share it as it is.
    void Add(std::function<void(Args...)> handler) {
        entries.push_back(Entry{{}, {}, std::move(handler)});
    }
    void Clear() { entries.clear(); }
    std::size_t Count() const { return entries.size(); }

    void Invoke(const Log& log, Args... args) const {
        // By index and by copy: a handler may add or clear handlers.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Entry entry = entries[i];
            if (entry.bound) {
                if (Component* target = entry.target.Get()) {
                    Guarded(log, [&] { entry.bound(*target, args...); });
                }
            } else if (entry.plain) {
                Guarded(log, [&] { entry.plain(args...); });
            }
        }
    }

private:
    struct Entry {
        WeakRef<Component> target;
        std::function<void(Component&, Args...)> bound;
        std::function<void(Args...)> plain;
        ENGINE_REFERENCES(target)
    };
    std::vector<Entry> entries;

public:
    // The bound handlers' components, for copies; a plain handler's empty target is listed too.
    ENGINE_REFERENCES(entries)
};

} // namespace Engine::UI
