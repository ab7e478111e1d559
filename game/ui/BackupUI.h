#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Label.h"
#include "game/backup/Backup.h"

#include <optional>
#include <string>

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

    // The texts the player reads.
    static constexpr const char* detail = "Your skins, UC, statistics and settings in one file.";
    static constexpr const char* warningHeading = "Restore this backup?";
    static std::string BackedUpText(const std::string& where);
    static std::string BackupFailedText(const std::string& why);
    static std::string RestoreWarningText(const std::string& name);
    static std::string RestoreRefusedText(const std::string& why);
    static std::string RestoreFailedText(const std::string& why);

private:
    void ShowStatus(const std::string& text);
    void Picked(const std::string& name, const std::string& bytes);

    std::optional<CheckedBackup> pending;
};
