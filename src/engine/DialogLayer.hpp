#pragma once
// The in-game modal dialog (title, message, up to two buttons) and the activity spinner, drawn
// by the engine above the open screen on its overlay. The desktop answers the platform's dialogs
// with it (platform/desktop/InGameDialogs).
//
// A dialog is a window of the game: the panels' dimmed backdrop, a cream window with the violet
// header band and the title in the title font, the message in the text face, a green button for
// the first choice and a light one for the second. It opens as the panels do (a quick scale and
// fade, on real time, so it opens while the game's speed is 0) and the window grows with its
// text: long messages wrap, and a message too long for the screen is set smaller.
#include <functional>
#include <string>
#include <vector>

#include "engine/Canvas.hpp"
#include "engine/DialogButton.hpp"
#include "engine/Node.hpp"

namespace wl {

class DialogLayer {
public:
    static DialogLayer& instance();
    void show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons);

    struct OpenDialog {
        std::string title, message;
        std::vector<std::string> buttons;
    };
    std::vector<OpenDialog> openDialogs() const;      // bottom first
    bool hasOpenDialog() const { return !dialogs_.empty(); }
    // Presses button index (0-based) of the top-most dialog; false when there is none.
    bool press(size_t index);
    // The back key: presses the second button of a two-button dialog (the one that declines),
    // or the only button of one that has a single one; false when no dialog is open.
    bool back();
    void closeAll();

    void showSpinner();
    void hideSpinner();
    bool spinnerShown() const;

    // How big a text is drawn (design pixels; wrapWidth 0: only "\n" breaks). The front end
    // sets its canvas's measure; without one, an estimate from the font size is used.
    using TextMeasure = std::function<Vec2(const std::string& text, const TextStyle& style, float wrapWidth)>;
    void setTextMeasure(TextMeasure m) { measure_ = std::move(m); }
    Vec2 measure(const std::string& text, const TextStyle& style, float wrapWidth) const;

    // Run each time a dialog opens (the game plays its window sound).
    std::function<void()> onShown;

    // The window's geometry (design pixels).
    static constexpr float kWindowWidth = 600, kSideMargin = 34, kHeaderHeight = 104;
    static constexpr float kButtonHeight = 96, kMaxWindowHeight = 1200;
    static constexpr float kOpenSeconds = 0.3f;

private:
    struct Entry {
        OpenDialog info;
        std::vector<DialogButton> buttons;
        NodeRef node;
    };
    void build(Entry& e);
    std::vector<Entry> dialogs_;
    NodeRef spinner_;
    TextMeasure measure_;
};

} // namespace wl
