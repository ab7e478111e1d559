#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Label.h"
#include "game/backup/Backup.h"

#include <optional>
#include <string>
#include <string_view>

// The settings' backup and restore. Back up keeps the player's data as one document on the
// platform's shelf and shows where it went. Restore asks the shelf for a document, checks all of
// it, and asks before putting it in place; confirmed, the replaced files are kept aside and the
// game starts again on the restored data. A document that does not pass says why on the status
// line and changes nothing.
class BackupUI : public Engine::ComponentOf<BackupUI> {
public:
    Engine::WeakRef<Engine::UI::Label> backupStatusText;
    Engine::WeakRef<Engine::SceneObject> restoreWarningUI;
    // The confirmation's message, which names the document.
    Engine::WeakRef<Engine::UI::Label> restoreWarningText;
    ENGINE_REFERENCES(backupStatusText, restoreWarningUI, restoreWarningText)

    void Backup();
    void Restore();
    void ConfirmRestore();
    void HideRestoreWarning();

private:
    // Shows the catalogs' text of `key` with `value` in its placeholder `name` on the status
    // line, and logs it in English.
    void ShowStatus(std::string_view key, std::string_view name, const std::string& value);
    void Picked(const std::string& name, const std::string& bytes);

    std::optional<CheckedBackup> pending;
};
