#pragma once
// The in-game modal dialog (title, message, up to two buttons) and the activity spinner, drawn
// by the engine above the open screen on its overlay. The desktop answers the platform's dialogs
// with it (platform/desktop/InGameDialogs).
#include <string>
#include <vector>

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

private:
    struct Entry {
        OpenDialog info;
        std::vector<DialogButton> buttons;
        NodeRef node;
    };
    void build(Entry& e);
    std::vector<Entry> dialogs_;
    NodeRef spinner_;
};

} // namespace wl
