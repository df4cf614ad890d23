#include "core/BoardLink.hpp"

#include "board/GameScene.hpp"

namespace wl {

namespace {

// The live game screen, as the panels see it.
class GameSceneBoard : public BoardLink {
public:
    void exposeButtonCallback() override { if (auto* g = GameScene::instance) g->exposeButtonCallback(); }
    void removeLetterCallback(bool free) override { if (auto* g = GameScene::instance) g->removeLetterCallback(free); }
    void solveButtonCallback(bool free) override { if (auto* g = GameScene::instance) g->solveButtonCallback(free); }
    void showFirstPicture(bool deductCoins) override { if (auto* g = GameScene::instance) g->showFirstPicture(deductCoins); }
    void showSecondPicture(bool deductCoins) override { if (auto* g = GameScene::instance) g->showSecondPicture(deductCoins); }
    void getCoinButonCallback() override { if (auto* g = GameScene::instance) g->getCoinButonCallback(); }
    int32_t coinOnQuestComplete() const override { return GameScene::instance ? GameScene::instance->coinOnQuestComplete : 0; }
    void setCoinOnQuestComplete(int32_t coins) override { if (auto* g = GameScene::instance) g->coinOnQuestComplete = coins; }
    void awardCoinNLoadNextLevel() override { if (auto* g = GameScene::instance) g->awardCoinNLoadNextLevel(); }
    void upDateCoinsOnScreen() override { if (auto* g = GameScene::instance) g->upDateCoinsOnScreen(); }
};

} // namespace

BoardLink* currentBoard() {
    static GameSceneBoard board;
    return GameScene::instance ? &board : nullptr;
}

} // namespace wl
