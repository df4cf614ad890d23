#pragma once
// The game screen: the board of twenty letter tiles and twenty answer slots, the level pictures,
// the answer check, the hints as they act on the board, the reward and the flow between levels.
// The rules live in plain classes the screen carries out: BoardModel (slots, pad, answer, the
// hints' choices), LevelFlow (the decisions between levels) and DailyPlay (what changes while
// the daily puzzle is played). The screen keeps the operations that layouts, panels and
// the automation name, and does what is seen and heard.
#include <array>
#include <string>
#include <vector>

#include "board/AlphabetObject.hpp"
#include "board/BoardKeyboard.hpp"
#include "board/BoardModel.hpp"
#include "board/DailyPlay.hpp"
#include "core/BoardLink.hpp"
#include "core/TutorialLink.hpp"
#include "engine/Behaviour.hpp"
#include "engine/EventBus.hpp"

namespace wl {

class AlphabetObject;
class EmptyAlphaSpace;
class AnimationController;
class imageHint;

// The panels reach it as their BoardLink, through directory().board().
class GameScene : public Behaviour, public BoardLink, public TutorialBoard {
public:
    GameScene();
    ~GameScene() override;
    std::string className() const override { return "GameScene"; }
    void start() override;
    void onApplicationPause(bool pause) override { OnApplicationPause(pause); }

    static GameScene* instance;
    static inline const std::string ZOQ_LEVEL = "LEVEL";
    static inline const std::string IS_NEW_USER_AD = "isNewUserAd";

    // ---- screen start and controls
    void updateUISettings();
    void showRewardsOrTutorialWithDelay();
    void OnApplicationPause(bool pause);
    void hintButtonCallback();
    void getCoinButonCallback();
    void inAppButtonCallback();
    void menuButtonClicked();
    void settingsButtonClicked();
    void teasureBoxButtonClicked() override;
    void backButtonCallback();
    void toggleSocialButton(bool show) override;
    void upDateCoinsOnScreen();

    // ---- level set-up
    void loadNextLevel() override;
    void resetAllEmptyAlphaSpaces();
    void setAllEmptySpacesUnFilled();
    void updateAdsButtonState();
    void resetAllAlphabets();
    void setEmptySpaces();
    void setAlphaSpaceVisiable(const std::vector<EmptyAlphaSpace*>& pArr);
    void setKeyPadNAnimate();
    std::string getRandomChar() override;
    void scaleNAnimateAlphabet(AlphabetObject* pAlpha);
    void loadCacheDataIfExist();
    void updateAlphaPositions(const std::string& word, bool isFixed);

    // ---- placement and the answer check
    EmptyAlphaSpace* getEmptySpaceForAlphabet();
    EmptyAlphaSpace* getEmptySpaceForIndex(int index);
    void addEmptySpaceToEmptySpaceArray(EmptyAlphaSpace* pObj);
    void removeEmptySpaceFromEmptySpaceArray(EmptyAlphaSpace* pObj);
    AlphabetObject* findAlphabetObject(const std::string& pChar) override;
    void animateAlphaToEmptySpace(AlphabetObject* pAlpha, EmptyAlphaSpace* pAlphaSpace);
    bool isAllEmptySpacesFilled() const;
    void checkQuestCompletion();
    void showErrorAlphabets();
    // Seconds a tile takes to reach its slot; the answer's verdict waits for it.
    float tileFlightTime() const;
    // A short left-right shake of the tiles of a wrong answer.
    void shakeAnswer();
    void toggleTryAgain(bool showError, bool showWelDone);
    void stopErrorHighlighting();
    void showNormalAlphanets();
    void resetAlphabetPositions() override;
    void questComplete();
    // The "Next" button of a solved level: the level-complete panel at once, and only once.
    void nextButtonClicked();
    void animateAlphabetsToRight();
    void addAwesomeImage();
    void removeAwesomeImage();
    void awardCoinNLoadNextLevel();
    void animateCoins();
    void hindeQuestCompleteUI();
    // The coin counter runs from the balance it shows up to the player's balance.
    void countCoinsUp();
    void coinMoveUpAnimationDidComplete();

    // ---- hints on the board
    void exposeButtonCallback();
    void removeLetterCallback(bool free);
    // After the decoys are gone, the tiles left on the pad close up.
    void closePadGaps();
    void solveButtonCallback(bool free);
    // Places one part of the answer; `firstIndex` is the visible index of its first letter (the
    // second part follows the slots of the first).
    void autoAnimateCharactersToCompleteQuest(const std::string& pWord, int firstIndex = 0);

    // ---- pictures
    void loadLevelImages();
    bool togglePicture(Node* imgRef, bool deductCoins);
    void showFirstPicture(bool deductCoins);
    void showSecondPicture(bool deductCoins);
    void fullScreenImageEffect(Node* imgRef);
    void resetFullImage();

    // ---- between levels
    void showQuestCompleteUIWithDelay();
    void showAlertsAfterLevelComplete();
    void showMainLevelUpScreen();
    void checkNShowTeasureBoxUI();
    void showRateUsAlert();
    void showTip();
    void animateHintIcon();
    void cancelTipAlert();
    void animateTeasureBoxIcon();
    bool doShowAd();
    bool AdLogicSecondary();

    // ---- sounds of the board
    void playSound(const std::string& name);
    // A tile the player has just tapped into a slot (the keyboard's Backspace takes it back).
    void tilePlaced(AlphabetObject* tile);


    // ---- what the board holds
    BoardModel& model() { return model_; }
    const BoardModel& model() const { return model_; }
    const std::vector<AlphabetObject*>& alphabets() const { return alphabets_; }
    const std::vector<EmptyAlphaSpace*>& allEmptySpaces() const { return allEmptySpaces_; }
    std::vector<EmptyAlphaSpace*> currentAlphaSpaces() const { return slotsOf(model_.currentAlphaSpaces()); }
    std::vector<EmptyAlphaSpace*> visiableAlphaSpaces() const { return slotsOf(model_.visiableAlphaSpaces()); }
    // The slot object of the model's slot `i` (0 .. 19), or none.
    EmptyAlphaSpace* emptySpace(int i) const { return i >= 0 && i < BoardModel::kSlots ? slotViews_[size_t(i)] : nullptr; }
    const std::vector<std::string>& wordsArray() const { return model_.wordsArray(); }
    const std::vector<std::string>& randomLetterObjects() const { return model_.randomLetterObjects(); }
    const std::vector<NodeRef>& imageRef() const { return imageRef_; }
    const std::string& firstWord() const override { return model_.firstWord(); }
    const std::string& secondWord() const override { return model_.secondWord(); }
    float slotPitch() const;
    // The typed answer as the slots show it.
    std::string typedAnswer() const { return model_.typedAnswer(); }
    // A level is on the board and not yet solved: the only time hints have something to act on.
    bool levelInPlay() const { return !isQuestComplete && !model_.answer().empty(); }

    bool isQuestComplete = false;
    bool rewardCoinFlying_ = false;   // the reward coin is on its way to the counter
    int32_t coinOnQuestComplete = 0;
    int32_t questCompleteCoins() const override { return coinOnQuestComplete; }
    void setQuestCompleteCoins(int32_t coins) override { coinOnQuestComplete = coins; }
    float picScale = 2.3f;
    bool isShownFullScrren = false;
    bool shouldShowQuestUI = false;
    void setShouldShowQuestUI(bool show) override { shouldShowQuestUI = show; }
    bool isFreshUser = true;

private:
    // The screen objects the board works with, found by name in the layout when the screen
    // starts. Other parts reach them by their names on the screen, not through the board.
    NodeRef upPlay, bottomPlay, upRow, bottomRow, playArea, pad;
    NodeRef lblLevel_, adsBtn, imgPlayAreaError, btnTryAgain, btnNext, btnHintUI, bgHint, coinCount_;
    NodeRef awesome_, questComplete_, imgQuestCompCoin, lblCoins_, imageSpace_, hintArea_, darkArea, topMenu_;
    NodeRef socialButtons_, resetBtn, shareBtn, teasureBoxBtn_, menuIcon, hintBtn, levelUpUI, coinIcon;
    NodeRef hintUI, questCompUI;
    AnimationController* aniContr = nullptr;

    void resolveReferences();
    void centreRows();
    void scheduleLevelPrompts();
    void preloadNextLevelPictures();
    // The level's answer as its cache names it: the two parts, without "-".
    std::string cacheWord() const;
    // The resting scale of a level of `pictures` pictures, with this layout's boost for one.
    float pictureScaleFor(size_t pictures) const;
    Node* pictureNode(size_t k) const;
    // The name under picture k (0 or 1) of a level of two or more pictures, as a hint: charged
    // when asked, and logged when bought; true when it newly shows.
    bool showPictureName(size_t k, bool deductCoins);
    AlphabetObject* tileView(int i) const { return i >= 0 && size_t(i) < alphabets_.size() ? alphabets_[size_t(i)] : nullptr; }
    int tileIndex(const AlphabetObject* tile) const;
    std::vector<EmptyAlphaSpace*> slotsOf(const std::vector<int>& slots) const;
    // Moves a tile's object into the model's slot `slot`.
    void moveTileToSlot(int tile, int slot);

    BoardModel model_;
    DailyPlay daily_;
    std::vector<AlphabetObject*> alphabets_;
    std::array<EmptyAlphaSpace*, BoardModel::kSlots> slotViews_{};
    std::vector<EmptyAlphaSpace*> allEmptySpaces_;
    std::vector<NodeRef> imageRef_;
    Vec2 upRowRest_{}, bottomRowRest_{}, upPlayRest_{}, bottomPlayRest_{};
    bool referencesResolved_ = false;
    BoardKeyboard keyboard_{alphabets_};
    // A quest that became claimable during the level opens the quests after it.
    EventBus::Listening questClaimable_;
};

} // namespace wl
