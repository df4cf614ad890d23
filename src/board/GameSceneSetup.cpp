// Setting up a level: the answer rows, the pad, the pictures and the unfinished attempt.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "board/AlphabetObject.hpp"
#include "board/BoardHooks.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "core/AppMacros.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"
#include "core/ZOQStoreManager.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Engine.hpp"
#include "platform/Services.hpp"
#include "core/ZOQAlert.hpp"

namespace wl {

namespace {

// Which pad position takes which letter: the answer's letters first, then the decoys.
constexpr int kPadOrder[20] = {3, 11, 1, 10, 18, 2, 12, 15, 7, 13, 17, 14, 0, 5, 16, 9, 19, 4, 8, 6};

// The in-game message box has no other way to close than its buttons, so these alerts carry an
// "OK" that only closes them.
void showAlert(const std::string& title, const std::string& message) {
    ZOQAlert::showAlertWith(title, message, AppMacros::OK, "", nullptr, nullptr);
}

} // namespace

float GameScene::slotPitch() const {
    Node* area = playArea.get();
    float w = area ? area->size().x : 720.0f;
    return w * 0.090277776f;
}

void GameScene::loadNextLevel() {
    resolveReferences();
    GameStateManager& gsm = GameStateManager::Instance();
    // 1, 2
    toggleTryAgain(false, false);
    std::string word = gsm.getCurrentLevelWord();
    // 3: the category has no level left
    if (word.empty()) {
        int32_t old = gsm.userCategory();
        callHook(boardHooks().logAllLevelsCompleted, int(old));
        gsm.updateCategory(old == UserInfo::DEF_CAT ? UserInfo::KID_CAT : UserInfo::DEF_CAT);
        // The new category's own level cache, so its letters are restored and its taps are
        // recorded under its own keys.
        gsm.loadCache();
        word = gsm.getCurrentLevelWord();
        if (word.empty()) {
            showAlert(AppMacros::ZOQ_LEVELS_COMPLETED_TITLE, AppMacros::ZOQ_LEVELS_COMPLETED_MESSAGE);
            return;
        }
        if (old == UserInfo::DEF_CAT)
            showAlert(AppMacros::ZOQ_LEVELS_COMPLETED_TITLE, AppMacros::ZOQ_LEVELS_COMPLETED_CAT_GEN);
        else if (old == UserInfo::KID_CAT)
            showAlert(AppMacros::ZOQ_LEVELS_COMPLETED_TITLE, AppMacros::ZOQ_LEVELS_COMPLETED_CAT_KID);
    }
    // 4
    callHook(boardHooks().themeUpdate);
    // 5
    size_t dash = word.find('-');
    if (dash != std::string::npos && dash > 0) {
        firstWord_ = word.substr(0, dash);
        secondWord_ = word.substr(dash + 1);
    } else {
        firstWord_ = word;
        secondWord_.clear();
    }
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
    placedOrder_.clear();
    loadCacheDataIfExist();
    isQuestComplete = false;
    // 16
    scheduleLevelPrompts();
    preloadNextLevelPictures();
}

// The pictures of the level that follows are rendered while this one is played, so the change
// of level never waits for them.
void GameScene::preloadNextLevelPictures() {
    std::string id = GameStateManager::Instance().getUserLevel();
    size_t dash = id.find('-');
    if (dash == std::string::npos) return;
    int m = std::atoi(id.substr(0, dash).c_str()), s = std::atoi(id.substr(dash + 1).c_str());
    Node* sample = nullptr;
    for (NodeRef& r : imageRef_)
        if (r) sample = r->findChild("picture");
    Vec2 base = sample ? sample->size() : Vec2{78, 78};
    for (const std::string& next : {std::to_string(m) + "-" + std::to_string(s + 1), std::to_string(m + 1) + "-1"}) {
        std::vector<std::string> images = ZOQStoreManager::instance().getLevelImage(next);
        float scale = images.size() == 2 ? 2.5f : 2.0f;
        for (const std::string& img : images) {
            std::string file = img;
            for (const char* ext : {".jpg", ".png"})
                for (size_t p; (p = file.find(ext)) != std::string::npos;) file.erase(p, 4);
            engine().preloadPicture(file, base * scale);
        }
    }
}

void GameScene::resetAllEmptyAlphaSpaces() {
    if (upPlay) upPlay->setPosition({upPlayRest_.x, upPlay->position().y});
    if (bottomPlay) bottomPlay->setPosition({bottomPlayRest_.x, bottomPlay->position().y});
    if (upRow) upRow->setPosition(upRowRest_);
    if (bottomRow) bottomRow->setPosition(bottomRowRest_);
    for (EmptyAlphaSpace* s : allEmptySpaces_) {
        s->setUnEnabled();
        s->setUnUsed();
        s->resetAlphaSpacePosition();
    }
    setAllEmptySpacesUnFilled();
    updateAdsButtonState();
}

void GameScene::setAllEmptySpacesUnFilled() {
    for (EmptyAlphaSpace* s : allEmptySpaces_) s->setUnFilled();
}

void GameScene::updateAdsButtonState() {
    if (adsBtn) adsBtn->setActive(GameStateManager::Instance().shouldShowAds());
}

void GameScene::resetAllAlphabets() {
    for (AlphabetObject* a : alphabets_)
        if (a) a->setActive();
    for (AlphabetObject* a : alphabets_)
        if (a) a->removeSpaceRef();
    if (!alphabets_.empty() && alphabets_[0]) ZOQUtill::broadcastMessage(alphabets_[0]->node(), "resetAlphaPosition");
}

void GameScene::setEmptySpaces() {
    std::string word = GameStateManager::Instance().getCurrentLevelWord();
    size_t dash = word.find('-');
    int L1 = int(dash == std::string::npos ? word.size() : dash);
    int L2 = dash == std::string::npos ? 0 : int(word.size()) - L1 - 1;
    float pitch = slotPitch(), half = pitch * 0.5f;

    // Rows sit in design coordinates where y grows downwards: "lower" is a larger y.
    auto setUp = [&](std::optional<float> x, std::optional<float> y) {
        if (!upPlay) return;
        Vec2 p = upPlay->position();
        upPlay->setPosition({x ? upPlayRest_.x + *x : p.x, y ? upPlayRest_.y + *y : p.y});
    };
    auto setBottomX = [&](float x) {
        if (bottomPlay) bottomPlay->setPosition({bottomPlayRest_.x + x, bottomPlay->position().y});
    };

    // Upper row: first slot number and container placement, by the upper part's length.
    int firstUp = 0;
    switch (L1) {
    case 1: firstUp = 4; break;
    case 2: firstUp = 5; setUp(std::nullopt, 0.0f); break;
    case 3: firstUp = 4; setUp(half, 0.0f); break;
    case 4: firstUp = 4; setUp(std::nullopt, 0.0f); break;
    case 5: firstUp = 3; setUp(half, 0.0f); break;
    case 6: firstUp = 3; setUp(std::nullopt, 0.0f); break;
    case 7: firstUp = 2; setUp(half, 0.0f); break;
    case 8: firstUp = 2; setUp(std::nullopt, 0.0f); break;
    case 9: firstUp = 1; setUp(half, 0.0f); break;
    case 10: firstUp = 1; setUp(std::nullopt, 0.0f); break;
    default: break;
    }
    std::vector<EmptyAlphaSpace*> taken;
    int a = 0;
    if (firstUp > 0)
        for (int i = 0; i < L1; ++i) {
            size_t idx = size_t(firstUp - 1 + i);
            if (idx >= allEmptySpaces_.size()) break;
            EmptyAlphaSpace* s = allEmptySpaces_[idx];
            s->visiableIndex = a++;
            taken.push_back(s);
        }

    // Lower row.
    int firstLow = 0;
    switch (L2) {
    case 0: setUp(std::nullopt, param<float>("oneRowDrop", 35.0f)); break;
    case 1: firstLow = 15; break;
    case 2: firstLow = 15; break;
    case 3: firstLow = 13; setBottomX(1.5f * pitch + 6); break;
    case 4: firstLow = 14; break;
    case 5: firstLow = 12; setBottomX(1.5f * pitch + 6); break;
    case 6: firstLow = 13; break;
    case 7: firstLow = 12; setBottomX(half); break;
    case 8: firstLow = 12; break;
    case 9: firstLow = 11; setBottomX(1.5f * pitch); break;
    case 10: firstLow = 11; break;
    default: break;
    }
    if (firstLow > 0)
        for (int i = 0; i < L2; ++i) {
            size_t idx = size_t(firstLow - 1 + i);
            if (idx >= allEmptySpaces_.size()) break;
            EmptyAlphaSpace* s = allEmptySpaces_[idx];
            s->visiableIndex = a++;
            taken.push_back(s);
        }

    for (EmptyAlphaSpace* s : taken) s->setImageEnabled(true);
    visiableAlphaSpaces_ = taken;
    currentAlphaSpaces_ = taken;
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
        for (EmptyAlphaSpace* s : currentAlphaSpaces_) {
            int number = int(std::find(allEmptySpaces_.begin(), allEmptySpaces_.end(), s) - allEmptySpaces_.begin()) + 1;
            if (number < from || number > to) continue;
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
    if (upPlay && !secondWord_.empty()) upPlay->setPosition({upPlay->position().x, upPlayRest_.y});
}

void GameScene::setAlphaSpaceVisiable(const std::vector<EmptyAlphaSpace*>& pArr) {
    for (EmptyAlphaSpace* s : pArr) {
        s->node()->setPosition({s->node()->position().x, 0});
        s->isInUse = true;
        s->node()->show();
        s->animate();
    }
}

void GameScene::setKeyPadNAnimate() {
    GameStateManager& gsm = GameStateManager::Instance();
    std::string word = gsm.getCurrentLevelWord();
    std::vector<std::string> letters;
    for (char c : word)
        if (c != ' ' && c != '-') letters.push_back(std::string(1, c));
    wordsArray_ = letters;
    randomLetterObjects_.clear();
    std::string answer = firstWord_ + secondWord_;
    answer.erase(std::remove(answer.begin(), answer.end(), '-'), answer.end());
    if (gsm.userCategory() == UserInfo::DAILY_CAT && gsm.cache.word() != answer) gsm.cache.resetData();
    gsm.cache.updateWord(answer);
    if (!gsm.cache.randomLetters().empty()) {
        for (const std::string& r : gsm.cache.randomLetters()) {
            randomLetterObjects_.push_back(r);
            letters.push_back(r);
        }
    } else {
        while (letters.size() < 20) {
            std::string r = getRandomChar();
            letters.push_back(r);
            randomLetterObjects_.push_back(r);
        }
        gsm.cache.addRandomLetters(randomLetterObjects_);
    }
    for (size_t i = 0; i < alphabets_.size() && i < 20; ++i)
        if (alphabets_[i]) setCharToAlpha(alphabets_[i], size_t(kPadOrder[i]), letters);
}

std::string GameScene::getRandomChar() {
    int v = services().random ? services().random->range(0, 2147483647) : 0;
    return std::string(1, char('a' + (v % 26)));
}

void GameScene::setCharToAlpha(AlphabetObject* pObj, size_t index, const std::vector<std::string>& pArr) {
    if (!pObj || index >= pArr.size()) return;
    pObj->setCharValue(pArr[index]);
    pObj->changeAlphaImage(pArr[index]);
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
    AlphabetObject* tile = findAlphabetObject(letter);
    EmptyAlphaSpace* slot = getEmptySpaceForIndex(index);
    if (!tile || !slot) return;
    tile->isFixed = isFixed;
    tile->spaceRef = slot;
    animateAlphaToEmptySpace(tile, slot);
    removeEmptySpaceFromEmptySpaceArray(slot);
    if (!isFixed) tilePlaced(tile);
}

} // namespace wl
