#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/core/WeakRef.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/opening/OpeningDraw.h"
#include "game/rules/SkinDraw.h"
#include "game/widgets/ObjectPooler.h"
#include "game/widgets/UIManager.h"

// One opening of a case: charges the cost, fills the reel of 30 cards by the rarity-weighted
// draw, slides it onto card 24, the winner, and shows the result, which the player sells or keeps.
class GameLogic : public Engine::ComponentOf<GameLogic> {
public:
    Engine::WeakRef<ObjectPooler> objectPooler;
    Engine::WeakRef<UIManager> mainUIManager;
    // The reel holder: every card is its child, so moving it moves the reel.
    Engine::WeakRef<Engine::SceneObject> skinsLayout;
    // The screen over the moving reel, whose texts are readied before the first opening.
    Engine::WeakRef<Engine::SceneObject> reelScreen;
    // The curve is read at elapsed seconds divided by this.
    float transitionDuration = 1;
    Engine::AnimationCurve animationCurve;
    // Seconds of game time between the reel's arrival and the result screen.
    float timeToWaitAtEnd = 0;
    Engine::WeakRef<Engine::UI::Label> es_NameText;
    Engine::WeakRef<Engine::UI::Label> es_RarityText;
    Engine::WeakRef<Engine::UI::Label> es_WorthText;
    Engine::WeakRef<Engine::UI::Image> es_RarityImage;
    Engine::WeakRef<Engine::UI::Image> es_IconImage;
    Engine::WeakRef<Engine::UI::Button> es_SaveButton;
    ENGINE_REFERENCES(objectPooler, mainUIManager, skinsLayout, reelScreen, es_NameText,
                      es_RarityText, es_WorthText, es_RarityImage, es_IconImage, es_SaveButton,
                      ENGINE_OPTIONAL_REFERENCE(es_GameObject))

    static Engine::WeakRef<GameLogic> instance;
    int currentCaseIndex = 0;

    static constexpr int cardCount = Reel::cardCount;
    static constexpr int winningCard = Reel::winningCard;
    static constexpr float cardSpacing = 2.75f;
    static constexpr int cardsMadePerFrame = 3;

    void Spin();
    // Opens that case with the registered opening: the case browser's Open button.
    static void OpenCase(int caseIndex);
    // While a case that has skins is inspected: the reel screen's glyphs drawn at once, and the
    // reel's cards made a few a frame, so that the first opening's frame does neither.
    static void PrepareOpening(int caseIndex);
    Engine::Task PrepareReel();
    // A tap on the moving reel: it jumps to its end position, then the usual pause and result.
    void SkipReel();
    Engine::Task AnimatePosition();
    void EndGame();
    void SellSkin();
    void SaveSkin();

    // The last opening, for the result and for tests.
    int EndingSkinIndex() const { return endingSkinIndex; }
    Engine::SceneObject* WinningCard() const { return es_GameObject.Get(); }
    Engine::Vector3 SkinsHolderEndPosition() const { return skinsHolderEndPosition; }

protected:
    void OnCreate() override;

private:
    int endingSkinIndex = 0;
    Engine::WeakRef<Engine::SceneObject> es_GameObject;
    Engine::Vector3 skinsHolderEndPosition;
    // The weights of the case being opened, read once per opening.
    SkinDraw draw;
    bool skipToEnd = false;
};
