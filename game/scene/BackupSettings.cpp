/*
 * Lays out the backup row of a settings tab and wires it to a BackupUI component that sits on the
 * row itself. Both row buttons and both buttons of the confirmation dialog are bound to methods of
 * that one component. At the end it is handed the status label, the dialog's root and the dialog's
 * message, the objects it needs to report and to ask.
 */
#include "game/scene/BackupSettings.h"

#include "engine/ui/Button.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/BackupUI.h"

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
namespace Style = SceneStyle;

void BuildBackupSettings(InterfaceContext& context, SceneObject& tab, SceneObject& screen,
                         float top) {
    SceneBuilder& build = context.build;
    constexpr float rowHeight = backupRowHeight;
    constexpr float statusHeight = backupStatusHeight;
    SceneObject& row = build.Element("Backup Row", tab, Box::Top(rowHeight, top, 30, 30));
    build.Picture("Divider", row, Box::Top(1), Style::line).catchesPointer = false;
    // The two buttons at the right, wide enough for "Wiederherstellen"; the name left of them,
    // on two lines where a phone leaves it narrow ("Copia de seguridad").
    constexpr float buttonWidth = 190;
    constexpr float buttonGap = 16;
    // The right margin is 2 * 190 + 16 + 12 = 408: the buttons and their gap take 396, and 12
    // stays clear of the name.
    build
        .Text("Backup Label", row,
              Box::Area({0, 0}, {1, 1}, 0, 2 * buttonWidth + buttonGap + 12, 0, 0),
              TextKey{"settings.backup"}, Style::bodySize, Style::text)
        .SetWrap(true);
    auto& backup = row.AddComponent<BackupUI>();
    build
        .MakeButton("backupButton", row,
                    Box::Pin({1, 0.5f}, {buttonWidth, 56}, {-(buttonWidth + buttonGap), 0}),
                    TextKey{"settings.backup.back_up"}, ButtonKind::Secondary)
        .onClick.Bind(backup, &BackupUI::Backup);
    build
        .MakeButton("restoreButton", row, Box::Pin({1, 0.5f}, {buttonWidth, 56}),
                    TextKey{"settings.backup.restore"}, ButtonKind::Secondary)
        .onClick.Bind(backup, &BackupUI::Restore);
    // Starts at top + 70, 8 above the row's lower edge. The buttons, 56 high and centred in 78,
    // end at 67, so they stay clear of it. The block ends at 70 + 64 = 134, which is
    // backupSettingsHeight; change these together.
    Engine::UI::Label& status =
        build.Text("backupStatusText", tab, Box::Top(statusHeight, top + rowHeight - 8, 30, 30),
                   TextKey{"settings.backup.detail"}, Style::captionSize, Style::muted);
    status.SetWrap(true);

    // The message has an empty key, since its label goes to restoreWarningText below.
    ConfirmDialog warning = MakeConfirmDialog(context, "restoreWarningUI", screen,
                                              TextKey{"settings.backup.warning.heading"}, TextKey{},
                                              {"HideRestoreWarningUI", "restoreConfirmButton",
                                               TextKey{"settings.backup.warning.confirm"}});
    warning.cancel->onClick.Bind(backup, &BackupUI::HideRestoreWarning);
    warning.confirm->onClick.Bind(backup, &BackupUI::ConfirmRestore);
    backup.backupStatusText = status;
    backup.restoreWarningUI = *warning.dialog.root;
    backup.restoreWarningText = *warning.dialog.message;
}
