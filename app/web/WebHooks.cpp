#include "app/web/WebHooks.h"

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Placement.h"
#include "game/audio/AudioManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/widgets/UIManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

Engine::Scene* hooked = nullptr;
// Each answer stays readable until the next call.
std::string answer;

std::string JsonText(std::string_view text) {
    std::string json = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

// A float as JSON: its shortest round-trip form; NaN and the infinities as strings.
std::string JsonNumber(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string number(text, end);
    return std::isfinite(value) ? number : JsonText(number);
}

std::string JsonBool(bool value) {
    return value ? "true" : "false";
}

UIManager* MainSwitcher() {
    Engine::SceneObject* object = hooked != nullptr ? hooked->Find("mainUIManager") : nullptr;
    return object != nullptr ? object->GetComponent<UIManager>() : nullptr;
}

// Checks of a script; anything that would run frames or act is refused, as the browser drives.
class HookHost : public ScriptHost {
public:
    UIManager* MainSwitcher() override { return ::MainSwitcher(); }
    bool PressKey(Engine::Key, std::string& error) override {
        error = "keys come from the browser";
        return false;
    }
    bool SaveScreenshot(const std::filesystem::path&, std::string& error) override {
        error = "screenshots come from the browser";
        return false;
    }
    // Never asked: expect-quit is not one of the checks the page may run (IsCheck).
    bool QuitRequested() const override { return false; }
};

bool IsCheck(ScriptCommandKind kind) {
    return kind == ScriptCommandKind::ExpectScreen || kind == ScriptCommandKind::ExpectText ||
           kind == ScriptCommandKind::ExpectActive || kind == ScriptCommandKind::ExpectInteractable;
}

} // namespace

void SetHookedScene(Engine::Scene* scene) {
    hooked = scene;
}

extern "C" {

// What a script NAME (or CONTAINER/TEXT) names, as JSON: whether an active object answers, the
// text it shows, and the rectangle (in canvas pixels) where `click` would press it.
const char* caseroll_describe(const char* name) {
    std::string problem;
    Engine::SceneObject* object =
        hooked != nullptr ? ResolveScriptName(*hooked, name, problem) : nullptr;
    if (hooked == nullptr) {
        problem = "the game is not running";
    }
    answer = "{\"found\":" + JsonBool(object != nullptr);
    if (object == nullptr) {
        answer += ",\"problem\":" + JsonText(problem) + "}";
        return answer.c_str();
    }
    answer += ",\"path\":" + JsonText(ObjectPath(*object));
    if (const Engine::UI::Label* label = ShownLabel(*object)) {
        answer += ",\"text\":" + JsonText(label->Text());
    }
    Engine::UI::Button* button = PressedButton(*object);
    if (button != nullptr) {
        answer += ",\"interactable\":" + JsonBool(button->Interactable());
    }
    const Engine::SceneObject& pressed = button != nullptr ? button->Object() : *object;
    if (const auto* placement = Engine::UI::Placement::Of(pressed);
        placement != nullptr && placement->LaidOut()) {
        const Engine::Draw::Rect& area = placement->PixelArea();
        answer += ",\"rect\":{\"x\":" + JsonNumber(area.x) + ",\"y\":" + JsonNumber(area.y) +
                  ",\"width\":" + JsonNumber(area.width) +
                  ",\"height\":" + JsonNumber(area.height) + "}";
    }
    answer += "}";
    return answer.c_str();
}

// Runs the checks of a headless script (expect-screen, expect-text, expect-active,
// expect-interactable) against the running game; answers their reports, empty when all held.
const char* caseroll_check(const char* script) {
    ParsedScript parsed = ParseScript(script);
    if (!parsed.script) {
        answer = "line " + std::to_string(parsed.error->line) + ": " + parsed.error->message;
        return answer.c_str();
    }
    if (hooked == nullptr) {
        answer = "the game is not running";
        return answer.c_str();
    }
    for (const ScriptCommand& command : parsed.script->commands) {
        if (!IsCheck(command.kind)) {
            answer = "line " + std::to_string(command.line) + ": only checks run here, not " +
                     std::string(CommandKeyword(command.kind));
            return answer.c_str();
        }
    }
    std::string report;
    HookHost host;
    ScriptRunner runner(*hooked, host, "check",
                        [&report](const std::string& line) { report += line; });
    runner.Run(*parsed.script);
    answer = std::move(report);
    return answer.c_str();
}

// The persisted state the tests compare across a reload, as JSON: the screen, the wallet, every
// owned count (case by case, in the registry's order) and the audio settings; and the music.
const char* caseroll_state() {
    UIManager* switcher = MainSwitcher();
    std::string json =
        "{\"screen\":" + std::to_string(switcher != nullptr ? switcher->selectedMenu : -1);
    json += ",\"frames\":" + std::to_string(hooked != nullptr ? hooked->FrameCount() : 0);
    if (CurrencyManager::instance) {
        json += ",\"wallet\":" + JsonNumber(CurrencyManager::instance->normalCurrency);
    }
    if (CaseManager::instance && CaseManager::instance->casesSaveData) {
        json += ",\"owned\":{";
        bool firstCase = true;
        for (const auto& record : *CaseManager::instance->casesSaveData) {
            if (record == nullptr) {
                continue;
            }
            json += (firstCase ? "" : ",") + JsonText(record->uniqueID) + ":[";
            firstCase = false;
            if (record->skins != nullptr) {
                bool firstSkin = true;
                for (const auto& skin : *record->skins) {
                    json += (firstSkin ? "" : ",") +
                            std::to_string(skin != nullptr ? skin->amountOwned : 0);
                    firstSkin = false;
                }
            }
            json += "]";
        }
        json += "}";
    }
    if (AudioManager::instance) {
        const AudioManager& audio = *AudioManager::instance;
        json += ",\"audio\":{\"soundOn\":" + JsonBool(audio.soundOn) +
                ",\"musicOn\":" + JsonBool(audio.musicOn) +
                ",\"soundVolume\":" + JsonNumber(audio.soundVolume) +
                ",\"musicVolume\":" + JsonNumber(audio.musicVolume) + "}";
        // How many playlist tracks have their music (it arrives after the first frame), and
        // whether one of them plays.
        int tracks = 0;
        for (int i = 0; i < audio.soundTracks.Count(); ++i) {
            tracks += audio.soundTracks[i] != nullptr ? 1 : 0;
        }
        const Engine::AudioSource* music = audio.musicSource.Get();
        json += ",\"music\":{\"tracks\":" + std::to_string(tracks) +
                ",\"of\":" + std::to_string(audio.soundTracks.Count()) + ",\"playing\":" +
                JsonBool(music != nullptr && music->Clip() != nullptr && music->IsPlaying()) + "}";
    }
    answer = json + "}";
    return answer.c_str();
}
}
