#pragma once

#include "game/scene/SceneInterface.h"

// The height of the row and its status line.
inline constexpr float backupRowHeight = 78;
inline constexpr float backupStatusHeight = 64;
inline constexpr float backupSettingsHeight = backupRowHeight - 8 + backupStatusHeight;

// The backup row of the settings' Other tab, `top` below the tab's top: "Back up" and
// "Restore", the status line under them, and the restore's confirmation over `screen`.
void BuildBackupSettings(InterfaceContext& context, Engine::SceneObject& tab,
                         Engine::SceneObject& screen, float top);
