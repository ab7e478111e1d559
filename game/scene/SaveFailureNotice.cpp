/*
 * On each interface pass the watcher compares the save manager's failure count with the count it
 * last reacted to, and on a difference shows and announces the dialog. The builder makes that
 * dialog and puts the watcher on an element apart from it, since MakeDialog leaves the dialog
 * inactive.
 */
#include "game/scene/SaveFailureNotice.h"

#include "engine/platform/Platform.h"
#include "game/save/SaveLoadManager.h"
#include "game/scene/SceneInterface.h"

void SaveFailureNotice::OnInterfacePass() {
    const SaveLoadManager* saves = SaveLoadManager::instance.Get();
    Engine::SceneObject* shown = notice.Get();
    if (saves == nullptr || shown == nullptr || saves->FailedSaves() == shownFailures) {
        return;
    }
    // Remembering the count lets the player close the notice until another save fails; failures
    // that pile up between two passes show it once.
    shownFailures = saves->FailedSaves();
    shown->SetActive(true);
    GetPlatform().announcer->Announce(GetPlatform().texts.Get("notice.not_saved.message"));
}

void BuildSaveFailureNotice(InterfaceContext& context) {
    Dialog dialog =
        MakeDialog(context, "saveFailedUI", context.canvas, TextKey{"notice.not_saved.heading"},
                   TextKey{"notice.not_saved.message"});
    context.build.MakeButton("CloseSaveFailedUI", *dialog.card, Box::Bottom(72, 24, 150, 150),
                             TextKey{"common.ok"}, ButtonKind::Primary,
                             ShowObject(*dialog.root, false));
    auto& watcher = context.build.Element("SaveFailureNotice", context.canvas, Box::Fill())
                        .AddComponent<SaveFailureNotice>();
    watcher.notice = dialog.root;
}
