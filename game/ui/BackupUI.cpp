/*
 * Runs the backup and restore buttons of the settings. A backup is packed from the data folder and
 * handed to the platform's shelf. A restore takes several steps: Restore opens the picker, Picked
 * checks the bytes and holds the result in pending behind a warning, and ConfirmRestore applies it
 * and restarts the game, while HideRestoreWarning drops it. Failures caught on the way become a
 * translated status line, with the same message logged in English.
 */
#include "game/ui/BackupUI.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/TranslatedText.h"
#include "game/audio/AudioManager.h"
#include "game/save/SaveLoadManager.h"

#include <exception>

namespace {

void Click() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound("UIClick");
    }
}

// The message of the failure being handled.
std::string Why() {
    // Rethrows the current exception to learn its type, so this may be called only inside a catch
    // block; elsewhere the bare throw would end the program.
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown error";
    }
}

// Shows `key`'s text with `value` in its `{name}` on `label`, in the language shown now and in
// each it changes to.
void ShowTranslated(Engine::UI::Label& label, std::string_view key, std::string_view name,
                    const std::string& value) {
    // Reuses the label's component, so that a second status replaces the first rather than adding
    // another translator to the same label.
    auto* text = label.Object().GetComponent<Engine::UI::TranslatedText>();
    if (text == nullptr) {
        text = &label.Object().AddComponent<Engine::UI::TranslatedText>();
    }
    text->SetKey(std::string(key), std::string(name), value);
}

} // namespace

void BackupUI::ShowStatus(std::string_view key, std::string_view name, const std::string& value) {
    const Engine::Text::Texts& texts = GetPlatform().texts;
    const Engine::Text::MessageCatalog* english = texts.CatalogFor(Engine::Text::Texts::english);
    const Engine::Text::Message* line = english == nullptr ? nullptr : english->Find(key);
    // Without an English catalog or without the key in it, the bare value is logged, so the place
    // or reason is still on record.
    GetPlatform().log.Write(
        line == nullptr ? value : Engine::Text::FillPlaceholders(line->source, {{name, value}}));
    if (Engine::UI::Label* label = backupStatusText.Get()) {
        ShowTranslated(*label, key, name, value);
    }
}

void BackupUI::Backup() {
    Click();
    try {
        const std::filesystem::path& folder = GetPlatform().data.Folder();
        // The name takes the date alone: "2026-12-31T21:45:07+01:00" gives "2026-12-31".
        // MakeBackup runs before Keep is entered, so if packing throws, nothing reaches the shelf.
        const std::string where = GetPlatform().shelf->Keep(
            folder, BackupFileName(GetPlatform().clock->LocalTime().substr(0, 10)),
            MakeBackup(folder));
        ShowStatus("settings.backup.done", "place", where);
    } catch (...) {
        ShowStatus("settings.backup.failed", "reason", Why());
    }
}

void BackupUI::Restore() {
    Click();
    std::filesystem::path folder;
    try {
        // Fetched before the picker opens, so without a data folder the player is told at once
        // instead of after choosing a file.
        folder = GetPlatform().data.Folder();
    } catch (...) {
        ShowStatus("settings.backup.refused", "reason", Why());
        return;
    }
    // The browser's picker answers later, perhaps after this scene is gone.
    Engine::WeakRef<BackupUI> self(*this);
    GetPlatform().shelf->Pick(folder, [self](Engine::PickedDocument document) {
        BackupUI* shown = self.Get();
        if (shown == nullptr) {
            return;
        }
        // The picker reports its trouble as text, not as an exception, and the bytes are then left
        // unread.
        if (!document.problem.empty()) {
            shown->ShowStatus("settings.backup.refused", "reason", document.problem);
            return;
        }
        shown->Picked(document.name, document.bytes);
    });
}

void BackupUI::Picked(const std::string& name, const std::string& bytes) {
    try {
        pending = CheckBackup(bytes, name);
    } catch (...) {
        // Drops a backup picked earlier too, so that confirming can't restore a file other than
        // the last one chosen.
        pending.reset();
        ShowStatus("settings.backup.refused", "reason", Why());
        return;
    }
    if (Engine::UI::Label* message = restoreWarningText.Get()) {
        ShowTranslated(*message, "settings.backup.warning.message", "file", name);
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
    // Nothing is pending after a cancel or a first confirmation, so a repeated click ends here.
    if (!pending) {
        return;
    }
    // Moving out of an optional leaves it engaged, so the reset below is what marks it as used.
    const CheckedBackup backup = std::move(*pending);
    pending.reset();
    try {
        const std::filesystem::path saveFile =
            GetPlatform().data.Folder() / SaveLoadManager::fileName;
        // The restore runs once, before the first pass; the loop only logs the paths it returned.
        for (const std::filesystem::path& aside : RestoreBackup(backup, saveFile)) {
            GetPlatform().log.Write("Kept \"" + aside.string() + "\" aside before the restore.");
        }
    } catch (...) {
        ShowStatus("settings.backup.restore_failed", "reason", Why());
        return;
    }
    GetPlatform().log.Write("Restored a backup; the game starts again.");
    // StatsManager, for one, reads its files at start and later rewrites them from memory; going
    // on without a restart would keep the old figures and write them out again.
    GetPlatform().application->Restart();
}
