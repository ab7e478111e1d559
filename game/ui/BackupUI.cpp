#include "game/ui/BackupUI.h"

#include "engine/platform/Platform.h"
#include "game/audio/AudioManager.h"
#include "game/save/SaveLoadManager.h"

#include <ctime>
#include <exception>

namespace {

// The local date as YYYY-MM-DD.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void Click() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound("UIClick");
    }
}

// The message of the failure being handled.
std::string Why() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown error";
    }
}

} // namespace

std::string BackupUI::BackedUpText(const std::string& where) {
    return "Backed up to " + where;
}

std::string BackupUI::BackupFailedText(const std::string& why) {
    return "Could not back up: " + why;
}

std::string BackupUI::RestoreWarningText(const std::string& name) {
    return "Your skins, UC, statistics and settings will be replaced by those in " + name +
           ". What you have now is kept aside in the data folder.";
}

std::string BackupUI::RestoreRefusedText(const std::string& why) {
    return "This backup cannot be restored, nothing was changed: " + why;
}

std::string BackupUI::RestoreFailedText(const std::string& why) {
    return "The backup could not be put in place: " + why;
}

void BackupUI::ShowStatus(const std::string& text) {
    GetPlatform().log.Write(text);
    if (Engine::UI::Label* label = backupStatusText.Get()) {
        label->SetText(text);
    }
}

void BackupUI::Backup() {
    Click();
    try {
        const std::filesystem::path& folder = GetPlatform().data.Folder();
        const std::string where =
            GetPlatform().shelf->Keep(folder, BackupFileName(Today()), MakeBackup(folder));
        ShowStatus(BackedUpText(where));
    } catch (...) {
        ShowStatus(BackupFailedText(Why()));
    }
}

void BackupUI::Restore() {
    Click();
    std::filesystem::path folder;
    try {
        folder = GetPlatform().data.Folder();
    } catch (...) {
        ShowStatus(RestoreRefusedText(Why()));
        return;
    }
    // The browser's picker answers later, perhaps after this scene is gone.
    Engine::WeakRef<BackupUI> self(*this);
    GetPlatform().shelf->Pick(folder, [self](Engine::PickedDocument document) {
        BackupUI* shown = self.Get();
        if (shown == nullptr) {
            return;
        }
        if (!document.problem.empty()) {
            shown->ShowStatus(RestoreRefusedText(document.problem));
            return;
        }
        shown->Picked(document.name, document.bytes);
    });
}

void BackupUI::Picked(const std::string& name, const std::string& bytes) {
    try {
        pending = CheckBackup(bytes, name);
    } catch (...) {
        pending.reset();
        ShowStatus(RestoreRefusedText(Why()));
        return;
    }
    if (Engine::UI::Label* message = restoreWarningText.Get()) {
        message->SetText(RestoreWarningText(name));
    }
    if (Engine::SceneObject* warning = restoreWarningUI.Get()) {
        warning->SetActive(true);
    }
}

void BackupUI::HideRestoreWarning() {
    Click();
    pending.reset();
    if (Engine::SceneObject* warning = restoreWarningUI.Get()) {
        warning->SetActive(false);
    }
}

void BackupUI::ConfirmRestore() {
    Click();
    if (Engine::SceneObject* warning = restoreWarningUI.Get()) {
        warning->SetActive(false);
    }
    if (!pending) {
        return;
    }
    const CheckedBackup backup = std::move(*pending);
    pending.reset();
    try {
        const std::filesystem::path saveFile =
            GetPlatform().data.Folder() / SaveLoadManager::fileName;
        for (const std::filesystem::path& aside : RestoreBackup(backup, saveFile)) {
            GetPlatform().log.Write("Kept \"" + aside.string() + "\" aside before the restore.");
        }
    } catch (...) {
        ShowStatus(RestoreFailedText(Why()));
        return;
    }
    GetPlatform().log.Write("Restored a backup; the game starts again.");
    GetPlatform().application->Restart();
}
