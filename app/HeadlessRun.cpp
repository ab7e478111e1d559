#include "app/HeadlessRun.h"

#include "engine/text/NumberFormat.h"
#include "game/data/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/scene/GameScene.h"

#include <iostream>

int RunHeadless(const std::filesystem::path& contentFolder, const HeadlessOptions& options,
                std::ostream& out) {
    AuthoredContent content;
    try {
        content = LoadAuthoredContent(contentFolder);
    } catch (const ContentError& error) {
        std::cerr << "caseroll: " << error.what() << "\n";
        return 1;
    }
    Engine::Scene scene;
    scene.UseFixedStep(1.0f / 60.0f, options.seed);
    GameManagers managers = BuildGameScene(scene, content);
    scene.Start();
    for (int frame = 0; frame < options.frames; ++frame) {
        scene.Frame();
    }
    out << "Caseroll: " << managers.caseManager->casesData.Count() << " cases, wallet UC"
        << Engine::Text::FormatFixed(managers.currencyManager->normalCurrency, 0) << ", inventory "
        << InventoryManager::CountSkins() << "/" << managers.inventoryManager->inventoryMaxSize
        << ", " << scene.FrameCount() << " frames\n";
    return 0;
}
