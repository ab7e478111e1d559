#pragma once

#include "engine/core/Component.h"
#include "engine/core/DeclaredReferences.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Label.h"

#include <vector>

// A component that lists two of its references and forgets a third (a header, so that the test
// program does not compile it): the checker must name the one forgotten, and only that one.
class Forgotten : public Engine::ComponentOf<Forgotten> {
public:
    Engine::WeakRef<Engine::UI::Label> title;
    std::vector<Engine::WeakRef<Engine::UI::Label>> rows;
    ENGINE_REFERENCES(title, ENGINE_OPTIONAL_REFERENCE(rows))
    static Engine::WeakRef<Forgotten> instance;

    Engine::WeakRef<Engine::UI::Label> Title() const { return title; }

private:
    Engine::WeakRef<Engine::SceneObject> lastShown{};
};
