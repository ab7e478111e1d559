/*
 * Fills one screen with sample content from the catalog, without any play having taken place.
 * OnStart chooses a sample case, bundles it with the managers in a Catalog and calls the fill
 * function that matches `screen`. Those functions write to elements found by name under the
 * component's object, or to items drawn from the pool. The names in the strings here must
 * therefore match the names the screens and templates were built with; a name that is not found is
 * skipped silently.
 */
#include "game/scene/ScenePreview.h"

#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/WorldSprite.h"
#include "game/data/CaseManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/SceneInterface.h"
#include "game/ui/Gradient.h"
#include "game/ui/ObjectPooler.h"

#include <algorithm>
#include <vector>

using Engine::SceneObject;

namespace {

std::string Currency(float amount) {
    return "UC" + Engine::Text::FormatFixed(amount, 0);
}

// Null means either that no object has the name or that the first one found lacks the component; a
// later object of the same name is not tried. The setters below rely on this null to skip absent
// parts.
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

// This asks for a Graphic where SetSprite needs an Image, so it is not tied to elements that show
// a sprite.
void SetColor(const SceneObject& root, const std::string& name, const Engine::Color& color) {
    if (auto* image = Part<Engine::UI::Graphic>(root, name)) {
        image->SetColor(color);
    }
}

// Only color1 changes; the gradient's other settings stay as the template has them.
void SetGradient(const SceneObject& root, const std::string& name, const Engine::Color& color) {
    if (auto* gradient = Part<Brackenfold::Gradient::Gradient>(root, name)) {
        gradient->color1 = color;
        // FindIn cannot return null here, since Part has just found the object by the same search.
        // Assigning the gradient's field does not tell the graphic beside it, so the graphic is
        // marked dirty to be drawn with the new colour.
        if (auto* graphic = FindIn(root, name)->GetComponent<Engine::UI::Graphic>()) {
            graphic->SetDirty();
        }
    }
}

void SetOutline(const SceneObject& root, const std::string& name, const Engine::Color& color) {
    if (auto* outline = Part<Engine::UI::Outline>(root, name)) {
        outline->color = color;
        // As with the gradient, the colour is a plain field and the graphic has to be told of the
        // change.
        if (auto* graphic = FindIn(root, name)->GetComponent<Engine::UI::Graphic>()) {
            graphic->SetDirty();
        }
    }
}

// The skin of highest rarity (the last of them), which makes the richest sample.
int RarestSkin(const CaseObject& caseObject) {
    // An empty list also gives 0, which is no valid index then, so callers must check that the
    // case has skins first.
    int best = 0;
    for (int i = 0; i < caseObject.skins.Count(); ++i) {
        // The >= lets a later skin win a tie: rarities 1, 3, 3, 2 give index 2.
        if (caseObject.skins[i]->rarityIndex >= caseObject.skins[best]->rarityIndex) {
            best = i;
        }
    }
    return best;
}

} // namespace

namespace {

// Holds references only, so it must not outlive the managers or the case list; OnStart keeps it as
// a local for a single fill.
struct Catalog {
    CaseManager& cases;
    RarityManager& rarities;
    // The case the inspection views and the skin list show.
    const CaseObject& sampleCase;
};

void FillCaseList(const Catalog& catalog, ObjectPooler& pool) {
    for (int i = 0; i < catalog.cases.casesData.Count(); ++i) {
        const CaseObject& shown = *catalog.cases.casesData[i];
        SceneObject* item = pool.GetPooledObject("Case UI_Prefab");
        // When the pool has no more items to give, the list ends early and the remaining cases are
        // left out.
        if (item == nullptr) {
            return;
        }
        // The gradient sits on the item itself. Passing the item's own name makes the search match
        // at its root, whatever the pooled object is called.
        SetGradient(*item, item->Name(), shown.mainColor);
        SetSprite(*item, "caseIconImage", shown.iconSprite);
        SetColor(*item, "caseRarityImage", shown.mainColor);
        SetText(*item, "caseNameText", shown.caseName);
    }
}

void FillCaseInspection(const Catalog& catalog, const SceneObject& screen) {
    const CaseObject& first = catalog.sampleCase;
    // Without a CurrencyManager the wallet counts as empty, so a case with a price above zero
    // cannot be opened.
    const float wallet =
        CurrencyManager::instance ? CurrencyManager::instance->normalCurrency : 0.0f;
    SetText(screen, "ic_NameText", "Inspecting <i>" + first.caseName + "</i> Case");
    SetText(screen, "ic_CostText", first.free ? "Free" : Currency(first.normalCurrencyOpenCost));
    SetGradient(screen, "ic_RarityGradient", first.mainColor);
    SetOutline(screen, "ic_RarityOutline", first.mainColor);
    SetSprite(screen, "ic_IconImage", first.iconSprite);
    if (auto* open = Part<Engine::UI::Button>(screen, "ic_OpenButton")) {
        // A wallet equal to the cost is enough: 50 opens a case that costs 50.
        open->SetInteractable(first.free || wallet >= first.normalCurrencyOpenCost);
    }
}

// A case without skins needs no check here: the heading is set and the loop does not run.
void FillSkinList(const Catalog& catalog, const SceneObject& screen, ObjectPooler& pool) {
    const CaseObject& first = catalog.sampleCase;
    SetText(screen, "s_CaseNameText", "<i>" + first.caseName + "</i> Skins");
    for (int i = 0; i < first.skins.Count(); ++i) {
        const Skin& skin = *first.skins[i];
        SceneObject* item = pool.GetPooledObject("Preview Skin UI_Prefab");
        if (item == nullptr) {
            return;
        }
        const Engine::Color color = catalog.rarities.GetRarityColor(skin.rarityIndex);
        SetGradient(*item, item->Name(), color);
        SetColor(*item, "skinRarityImage", color);
        SetSprite(*item, "skinIconImage", skin.iconSprite);
        SetText(*item, "skinNameText", skin.skinName);
    }
}

void FillSkinInspection(const Catalog& catalog, const SceneObject& screen, const Skin& sample) {
    // The colour and the rarity's name both come from the skin's rarityIndex, so the gradient, the
    // outline and the text agree.
    const Engine::Color color = catalog.rarities.GetRarityColor(sample.rarityIndex);
    SetText(screen, "is_NameText", "Inspecting <i>" + sample.skinName + "</i> Skin");
    SetGradient(screen, "is_RarityGradient", color);
    SetOutline(screen, "is_RarityOutline", color);
    SetSprite(screen, "is_IconImage", sample.iconSprite);
    SetText(screen, "is_RarityText", catalog.rarities.GetRarityName(sample.rarityIndex));
    SetText(screen, "is_WorthText", Currency(sample.normalCurrencyWorth));
}

// Without an InventoryManager the capacity is 0, which leaves the save button in FillResult
// disabled.
int Capacity() {
    return InventoryManager::instance ? InventoryManager::instance->inventoryMaxSize : 0;
}

// Card 24 shows the sample; the others a spread of the first case's skins.
void FillReel(const Catalog& catalog, ObjectPooler& pool, const Skin& sample) {
    const CaseObject& first = catalog.sampleCase;
    for (int c = 0; c < reelCardCount; ++c) {
        SceneObject* card = pool.GetPooledObject("Skin Game_Prefab");
        if (card == nullptr) {
            return;
        }
        // Cards stand in a row along x from the origin, so the winning card is at reelWinningCard
        // * reelCardSpacing.
        card->SetWorldPosition({static_cast<float>(c) * reelCardSpacing, 0, 0});
        // The formula scatters the skins without randomness, so the reel looks the same on each
        // run. With 5 skins, cards 0 to 5 take skins 0, 2, 4, 2, 4, 1; the c / 3 term moves the
        // pattern on by one every three cards. The case must have skins, or the remainder would
        // divide by zero.
        const Skin& skin =
            c == reelWinningCard ? sample : *first.skins[(c * 7 + c / 3) % first.skins.Count()];
        if (auto* rarity = Part<Engine::UI::WorldSprite>(*card, "skinRarity")) {
            rarity->color = catalog.rarities.GetRarityColor(skin.rarityIndex);
        }
        if (auto* icon = Part<Engine::UI::WorldSprite>(*card, "skinIcon")) {
            icon->sprite = skin.iconSprite;
        }
    }
}

void FillResult(const Catalog& catalog, const SceneObject& screen, const Skin& sample) {
    SetText(screen, "es_NameText", "You got a <i>" + sample.skinName + "</i>");
    SetText(screen, "es_RarityText", catalog.rarities.GetRarityName(sample.rarityIndex));
    SetText(screen, "es_WorthText", "$" + Engine::Text::FormatFixed(sample.normalCurrencyWorth, 2));
    SetColor(screen, "es_RarityImage", catalog.rarities.GetRarityColor(sample.rarityIndex));
    SetSprite(screen, "es_IconImage", sample.iconSprite);
    if (auto* keep = Part<Engine::UI::Button>(screen, "es_SaveButton")) {
        // Keeping needs a free place: with a capacity of 10, nine skins enable the button and ten
        // disable it.
        keep->SetInteractable(InventoryManager::CountSkins() < Capacity());
    }
}

} // namespace

// The pool, both managers and at least one case must be in place when this runs. Otherwise it
// returns and the screen keeps the content it was built with; there is no later attempt.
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
    // Names are searched from this component's object downwards, so it has to sit on the screen it
    // fills or above it.
    const SceneObject& root = Object();
    // Guards the three screens that index a sample skin. The two lists and the case inspection do
    // without one and are filled even when the case is empty.
    const bool hasSkins = catalog.sampleCase.skins.Count() > 0;
    switch (screen) {
    case PreviewScreen::CaseList:
        FillCaseList(catalog, *pool);
        break;
    case PreviewScreen::CaseInspection:
        FillCaseInspection(catalog, root);
        break;
    case PreviewScreen::SkinList:
        FillSkinList(catalog, root, *pool);
        break;
    case PreviewScreen::SkinInspection:
        if (hasSkins) {
            FillSkinInspection(catalog, root,
                               *catalog.sampleCase.skins[RarestSkin(catalog.sampleCase)]);
        }
        break;
    case PreviewScreen::Reel:
        if (hasSkins) {
            FillReel(catalog, *pool, *catalog.sampleCase.skins[RarestSkin(catalog.sampleCase)]);
        }
        break;
    case PreviewScreen::Result:
        if (hasSkins) {
            FillResult(catalog, root, *catalog.sampleCase.skins[RarestSkin(catalog.sampleCase)]);
        }
        break;
    }
}
