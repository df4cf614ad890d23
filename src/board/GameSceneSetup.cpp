// Setting up a level: the answer rows, the pad, the pictures and the unfinished attempt.
#include <algorithm>

#include "board/AlphabetObject.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "board/LevelFlow.hpp"
#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/GameCache.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/UserInfo.hpp"
#include "core/ZOQStoreManager.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Engine.hpp"
#include "platform/Services.hpp"
#include "core/ZOQAlert.hpp"

namespace wl {

namespace {

// The in-game message box has no other way to close than its buttons, so these alerts carry an
// "OK" that only closes them.
void showAlert(const std::string& title, const std::string& message) {
    ZOQAlert::showAlertWith(title, message, AppMacros::OK, "", nullptr, nullptr);
}

} // namespace

float GameScene::slotPitch() const { return param<float>("slotPitch"); }

void GameScene::loadNextLevel() {
    resolveReferences();
    GameStateManager& gsm = GameStateManager::Instance();
    // A category handing over, and the new level's letters, are saved as one.
    PlayerAction action;
    // 1, 2
    toggleTryAgain(false, false);
    std::string word = gsm.getCurrentLevelWord();
    // 3: the category has no level left
    if (word.empty()) {
        int32_t old = gsm.userCategory();
        gameEvents().send(AllLevelsCompleted{int(old)});
        gsm.updateCategory(LevelFlow::categoryAfterFinished(old));
        // The new category's own level cache, so its letters are restored and its taps are
        // recorded under its own keys.
        gsm.loadCache();
        word = gsm.getCurrentLevelWord();
        if (word.empty()) {
            showAlert(AppMacros::ZOQ_LEVELS_COMPLETED_TITLE, AppMacros::ZOQ_LEVELS_COMPLETED_MESSAGE);
            return;
        }
        std::string message = LevelFlow::finishedCategoryMessage(old);
        if (!message.empty()) showAlert(AppMacros::ZOQ_LEVELS_COMPLETED_TITLE, message);
    }
    // 4
    if (ScreenTheme* theme = directory().theme()) theme->updateTheme();
    // 5
    model_.splitWord(word);
    // The level cache must hold an attempt at this very answer before anything is restored from
    // it or marked in it (the pictures mark a one-picture level's names as shown): one saved for
    // another word, or one that cannot be read, is dropped here, for every category alike.
    gsm.cache.fitToLevel(cacheWord());
    // 6
    if (lblLevel_) lblLevel_->setText("Lv " + gsm.getUserLevel());
    // 7 .. 11
    resetAllEmptyAlphaSpaces();
    resetAllAlphabets();
    loadLevelImages();
    setEmptySpaces();
    setKeyPadNAnimate();
    // 12
    playSound(AppMacros::ZOQ_SOUND_LETTER_APPEAR);
    // 13
    for (AlphabetObject* a : alphabets_)
        if (a) scaleNAnimateAlphabet(a);
    // 14, 15
    keyboard_.clear();
    loadCacheDataIfExist();
    isQuestComplete = false;
    // 16
    scheduleLevelPrompts();
    preloadNextLevelPictures();
}

// The pictures of the level that follows are rendered while this one is played, so the change
// of level never waits for them.
void GameScene::preloadNextLevelPictures() {
    int m = 0, sub = 0;
    if (!UserInfo::parseLevelId(GameStateManager::Instance().getUserLevel(), m, sub)) return;
    Node* sample = nullptr;
    for (NodeRef& r : imageRef_)
        if (r) sample = r->findChild("picture");
    Vec2 base = sample ? sample->size() : Vec2{78, 78};
    for (const std::string& next : {std::to_string(m) + "-" + std::to_string(sub + 1), std::to_string(m + 1) + "-1"}) {
        std::vector<std::string> images = ZOQStoreManager::instance().getLevelImage(next);
        // The picture area may itself be scaled by its layout.
        float scale = pictureScaleFor(images.size()) * (imageSpace_ ? imageSpace_->scale().x : 1.0f);
        for (const std::string& img : images) engine().preloadPicture(BoardModel::pictureFile(img), base * scale);
    }
}

void GameScene::resetAllEmptyAlphaSpaces() {
    if (upPlay) upPlay->setPosition({upPlayRest_.x, upPlay->position().y});
    if (bottomPlay) bottomPlay->setPosition({bottomPlayRest_.x, bottomPlay->position().y});
    if (upRow) upRow->setPosition(upRowRest_);
    if (bottomRow) bottomRow->setPosition(bottomRowRest_);
    model_.resetAllEmptyAlphaSpaces();
    for (EmptyAlphaSpace* s : allEmptySpaces_) {
        s->setUnEnabled();
        s->resetAlphaSpacePosition();
    }
    setAllEmptySpacesUnFilled();
    updateAdsButtonState();
}

void GameScene::setAllEmptySpacesUnFilled() { model_.setAllEmptySpacesUnFilled(); }

void GameScene::updateAdsButtonState() {
    if (adsBtn) adsBtn->setActive(GameStateManager::Instance().shouldShowAds());
}

void GameScene::resetAllAlphabets() {
    model_.resetAllAlphabets();
    for (AlphabetObject* a : alphabets_)
        if (a) a->setActive();
    for (AlphabetObject* a : alphabets_)
        if (a) a->removeSpaceRef();
    if (!alphabets_.empty() && alphabets_[0]) ZOQUtill::broadcastMessage(alphabets_[0]->node(), "resetAlphaPosition");
}

void GameScene::setEmptySpaces() {
    std::string word = GameStateManager::Instance().getCurrentLevelWord();
    RowPlacement place = model_.setEmptySpaces(word, slotPitch(), param<float>("oneRowDrop"));
    // Rows sit in design coordinates where y grows downwards: "lower" is a larger y.
    if (upPlay) {
        Vec2 p = upPlay->position();
        upPlay->setPosition({place.upX ? upPlayRest_.x + *place.upX : p.x, place.upY ? upPlayRest_.y + *place.upY : p.y});
    }
    if (bottomPlay && place.bottomX) bottomPlay->setPosition({bottomPlayRest_.x + *place.bottomX, bottomPlay->position().y});
    std::vector<EmptyAlphaSpace*> taken = currentAlphaSpaces();
    for (EmptyAlphaSpace* s : taken) s->setImageEnabled(true);
    setAlphaSpaceVisiable(taken);
    centreRows();
}

// The row containers' offsets above follow fixed tables; a few lengths (one letter above, one,
// three, five or nine below) would still sit off the middle, and a two-row answer after a one-row
// answer could keep the lowered upper row. The wrappers around the rows take up the difference so
// every answer sits centred under the pictures.
void GameScene::centreRows() {
    auto centre = [&](NodeRef& row, Vec2 rest, int from, int to) {
        Node* r = row.get();
        if (!r) return;
        float minX = 1e9f, maxX = -1e9f;
        bool any = false;
        for (int i : model_.currentAlphaSpaces()) {
            int number = i + 1;
            EmptyAlphaSpace* s = emptySpace(i);
            if (!s || number < from || number > to) continue;
            float x = s->node()->worldPosition().x;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            any = true;
        }
        if (!any) return;
        Node* parent = r->parent();
        float target = parent ? parent->worldTransform().apply({parent->size().x * 0.5f, 0}).x : 360.0f;
        float shift = target - (minX + maxX) * 0.5f;
        r->setPosition({rest.x + shift, rest.y});
    };
    centre(upRow, upRowRest_, 1, 10);
    centre(bottomRow, bottomRowRest_, 11, 20);
    if (upPlay && !model_.secondWord().empty()) upPlay->setPosition({upPlay->position().x, upPlayRest_.y});
}

void GameScene::setAlphaSpaceVisiable(const std::vector<EmptyAlphaSpace*>& pArr) {
    for (EmptyAlphaSpace* s : pArr) {
        s->node()->setPosition({s->node()->position().x, 0});
        s->node()->show();
        s->animate();
    }
}

void GameScene::setKeyPadNAnimate() {
    GameStateManager& gsm = GameStateManager::Instance();
    std::string word = gsm.getCurrentLevelWord();
    gsm.cache.updateWord(cacheWord());
    if (model_.setKeyPadNAnimate(word, gsm.cache.randomLetters(), [this] { return getRandomChar(); }))
        gsm.cache.addRandomLetters(model_.randomLetterObjects());
    for (size_t i = 0; i < alphabets_.size() && i < size_t(BoardModel::kTiles); ++i)
        if (AlphabetObject* a = alphabets_[i]) a->changeAlphaImage(a->getCharValue());
}

static_assert(size_t(BoardModel::kTiles) == GameCache::kPadTiles, "the cache knows how many decoys fill the pad");

std::string GameScene::cacheWord() const {
    std::string answer = model_.answer();
    answer.erase(std::remove(answer.begin(), answer.end(), '-'), answer.end());
    return answer;
}

std::string GameScene::getRandomChar() {
    return BoardModel::randomCharFor(services().random ? services().random->range(0, 2147483647) : 0);
}

void GameScene::scaleNAnimateAlphabet(AlphabetObject* pAlpha) { pAlpha->parentRef = this; }

void GameScene::loadCacheDataIfExist() {
    GameCache& cache = GameStateManager::Instance().cache;
    if (cache.hintFPicUsed()) showFirstPicture(false);
    if (cache.hintSPicUsed()) showSecondPicture(false);
    if (cache.hintRemoveUsed()) removeLetterCallback(true);
    if (cache.hintExposeUsed()) {
        std::vector<std::string> entries = cache.exposeLetters();
        for (const std::string& e : entries) updateAlphaPositions(e, true);
    }
    std::vector<std::string> entries = cache.otherLetters();
    for (const std::string& e : entries) updateAlphaPositions(e, false);
    checkQuestCompletion();
}

void GameScene::updateAlphaPositions(const std::string& word, bool isFixed) {
    if (word.size() < 2) return;
    std::string letter;
    int index = 0;
    if (!GameCache::parseEntry(word, letter, index)) return;
    auto put = model_.updateAlphaPositions(letter, index, isFixed);
    if (!put) return;
    moveTileToSlot(put->first, put->second);
    if (!isFixed) tilePlaced(tileView(put->first));
}

} // namespace wl
