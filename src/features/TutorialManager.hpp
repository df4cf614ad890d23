#pragma once
// The tutorial of a new player's first level ("1-1" of the general category, on the first run).
// An opening prompt offers to start or skip; started, a hand moves over the next right letter
// tile, and a tap on the hand puts that tile into its slot. Before the last letter the hand
// places a wrong letter on purpose and then shows how to take it out again. Completing,
// skipping (after a confirmation) and the back key (after the same confirmation) each store the
// marker that keeps the tutorial from ever running again.
//
// The guide is a behaviour on the screen's "tutorialMgr" object, which the layout builds
// hidden; the game screen activates it when the tutorial may run. Its objects: the hand
// ("hand", a button, with the "AnimateHand" clip on its picture) and the prompt
// ("tutorailAlert", TutorialAlertUI).
#include <string>

#include "core/Panel.hpp"
#include "core/Panels.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class LetterTile;
class TutorialAlertUI;
class TutorialBoard;

class TutorialManager : public Behaviour, public TutorialGuide {
public:
    TutorialManager();
    std::string className() const override { return "TutorialManager"; }
    void start() override;
    void update(float dt) override;

    // ---- what the prompt, the hand and the back key call
    void setupNStartTutorial();
    void playTutorial() { setupNStartTutorial(); }
    void onHandClick();
    void skipTutorial();
    void forceEndTutorial();
    void exitTutorial();

    // ---- the directory's face of it
    void activate() override;
    bool guiding() const override { return isShowing; }
    bool isOpen() const override;
    void closeByBackKey() override { forceEndTutorial(); }

    // The hand moves this many design pixels a second (2 units of 100), and stops this far
    // below a tile's middle (0.15 units).
    static constexpr float kHandSpeed = 200;
    static constexpr float kHandBelow = 15;
    static constexpr float kRemoveWrongDelay = 0.3f;
    static inline const std::string handAniName = "AnimateHand";
    static inline const std::string highLighAlphaAniName = "highLight";

    TutorialAlertUI* tutorailAlert = nullptr;
    NodeRef hand;
    TutorialBoard* gameScene = nullptr;   // the live board unless a test sets one
    LetterTile* alpha = nullptr;
    NodeRef alphaNode;                    // keeps alpha honest if its tile goes away
    std::string firstWord, secondWord;
    int currentIndex = -1;
    int currentWord = 1;
    Vec2 newPos{};
    bool isWrongCharacter = false;
    bool isWrongCharacterDone = false;
    bool isShowing = false;

private:
    TutorialBoard* board() const;
    void continueTutorial();
    void findCurrentAlphaNUpdateHand(const std::string& c);
    void throughAWrongCharacter(const std::string& correctChr);
    void pointAt(LetterTile* tile);
    void setPositionAndPlayAnimation(Vec2 p);
    void moveHandToRemvoeWrongAlpha();
    void tutorialDidComplete();
    void stopHighlight();
    void hideHand();
    void hideGuide();
    void confirmEnd(std::function<void()> confirmed);
    bool confirming_ = false;
    NodeRef glow_;
};

// The opening prompt: start or skip.
class TutorialAlertUI : public Panel {
public:
    TutorialAlertUI();
    std::string className() const override { return "TutorialAlertUI"; }
    void startTutorial();
    void skipTutorial();
    void close();
    void show();
    // The back key goes to the guide (it asks first).
    void closeByBackKey() override {
        if (tutorialMgr) tutorialMgr->forceEndTutorial();
    }
    TutorialManager* tutorialMgr = nullptr;
};

} // namespace wl
