#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace EngineTest {

// The order in which callbacks ran, as "label:callback" lines.
using Journal = std::vector<std::string>;

// A component that writes every callback to a journal and then runs an optional action, so a
// test can act from inside any callback. Copies share the journal and the action.
class Recorder : public Engine::ComponentOf<Recorder> {
public:
    Recorder(Journal& journal, std::string label) : label(std::move(label)), journal(&journal) {}

    std::string label;
    std::function<void(Recorder&, std::string_view callback)> action;
    int frames = 0;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override {
        ++frames;
        Note("frame");
    }
    void OnInterfacePass() override { Note("interface"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(std::string_view callback) {
        journal->push_back(label + ":" + std::string(callback));
        if (action) {
            action(*this, callback);
        }
    }

    Journal* journal;
};

} // namespace EngineTest
