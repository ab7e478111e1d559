#include "game/scene/ScenePreview.h"

#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/CaseManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/InventoryManager.h"
#include "game/scene/SceneInterface.h"
#include "game/ui/ObjectPooler.h"

#include <algorithm>
#include <vector>

using Engine::SceneObject;

namespace {

std::string Currency(float amount) {
    return "UC" + Engine::Text::FormatFixed(amount, 0);
}

template <class T> T* Part(const SceneObject& root, const std::string& name) {
    SceneObject* found = FindIn(root, name);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

void SetText(const SceneObject& root, const std::string& name, const std::string& text) {
    if (auto* label = Part<Engine::UI::Label>(root, name)) {
        label->SetText(text);
    }
}

void SetSprite(const SceneObject& root, const std::string& name, const Engine::SpriteRef& sprite) {
    if (auto* image = Part<Engine::UI::Image>(root, name)) {
        image->SetSprite(sprite);
    }
}

void SetColor(const SceneObject& root, const std::string& name, const Engine::Color& color) {
    if (auto* image = Part<Engine::UI::Graphic>(root, name)) {
        image->SetColor(color);
    }
}

} // namespace

namespace {

struct Catalog {
    CaseManager& cases;
    RarityManager& rarities;
    // The case the inspection views and the skin list show.
    const CaseObject& sampleCase;
};

struct Owned {
    const Skin* skin;
    int amount;
};

// What the player owns, or samples of the first case when nothing is owned.
std::vector<Owned> OwnedOrSamples(const Catalog& catalog) {
    std::vector<Owned> owned;
    const auto& records = *catalog.cases.casesSaveData;
    const CaseList& cases = catalog.cases.casesData;
    for (int i = 0; i < cases.Count() && i < static_cast<int>(records.size()); ++i) {
        const auto& record = records[static_cast<std::size_t>(i)];
        if (!record || !record->skins) {
            continue;
        }
        const CaseObject& shown = *cases[i];
        for (int j = 0; j < shown.skins.Count() && j < static_cast<int>(record->skins->size());
             ++j) {
            const int amount = (*record->skins)[static_cast<std::size_t>(j)]->amountOwned;
            if (amount > 0) {
                owned.push_back({shown.skins[j].get(), amount});
            }
        }
    }
    if (owned.empty()) {
        for (int j = 0; j < catalog.sampleCase.skins.Count() && j < 6; ++j) {
            owned.push_back({catalog.sampleCase.skins[j].get(), 1 + j % 3});
        }
    }
    return owned;
}

int Capacity() {
    return InventoryManager::instance ? InventoryManager::instance->inventoryMaxSize : 0;
}

void FillInventory(const Catalog& catalog, const SceneObject& screen, ObjectPooler& pool) {
    for (const Owned& each : OwnedOrSamples(catalog)) {
        SceneObject* item = pool.GetPooledObject("Inventory Skin UI_Prefab");
        if (item == nullptr) {
            break;
        }
        SetColor(*item, "skinRarityImage", catalog.rarities.GetRarityColor(each.skin->rarityIndex));
        SetSprite(*item, "skinIconImage", each.skin->iconSprite);
        SetText(*item, "skinAmountText", std::to_string(each.amount));
        SetText(*item, "skinNameText", each.skin->skinName);
    }
    SetText(screen, "s_InventorySizeText",
            std::to_string(InventoryManager::CountSkins()) + "/" + std::to_string(Capacity()));
}

void FillInventorySkin(const Catalog& catalog, const SceneObject& screen) {
    std::vector<Owned> owned = OwnedOrSamples(catalog);
    if (owned.empty()) {
        return;
    }
    const Skin& skin = *owned.front().skin;
    SetText(screen, "is_NameText", "Inspecting <i>" + skin.skinName + "</i> Skin");
    SetText(screen, "is_SkinRarityText", catalog.rarities.GetRarityName(skin.rarityIndex));
    SetText(screen, "is_SkinWorthText", Currency(skin.normalCurrencyWorth));
    SetText(screen, "is_SkinAmountText", std::to_string(owned.front().amount));
    SetColor(screen, "is_RarityImage", catalog.rarities.GetRarityColor(skin.rarityIndex));
    SetSprite(screen, "is_IconImage", skin.iconSprite);
    if (auto* decrease = Part<Engine::UI::Button>(screen, "is_DecreaseSellAmountButton")) {
        decrease->SetInteractable(false);
    }
}

} // namespace

void ScenePreview::OnStart() {
    ObjectPooler* pool = objectPooler.Get();
    CaseManager* cases = CaseManager::instance.Get();
    RarityManager* rarities = RarityManager::instance.Get();
    if (pool == nullptr || cases == nullptr || rarities == nullptr ||
        cases->casesData.Count() == 0) {
        return;
    }
    // The sample is the first case the player can open (a free one), else the first case.
    const CaseObject* sample = cases->casesData[0].get();
    for (int i = 0; i < cases->casesData.Count(); ++i) {
        if (cases->casesData[i]->free) {
            sample = cases->casesData[i].get();
            break;
        }
    }
    const Catalog catalog{*cases, *rarities, *sample};
    const SceneObject& root = Object();
    switch (screen) {
    case PreviewScreen::Inventory:
        FillInventory(catalog, root, *pool);
        break;
    case PreviewScreen::InventorySkin:
        FillInventorySkin(catalog, root);
        break;
    }
}
