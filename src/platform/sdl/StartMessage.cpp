#include "platform/sdl/StartMessage.hpp"

#include <SDL.h>

#include <iostream>

namespace wl {

void showStartMessage(const std::string& title, const std::string& text, bool inWindow) {
    std::cerr << "wordlume: " << text << std::endl;
    // SDL shows a simple message box without SDL_Init; with no display it fails, and standard
    // error has said it already.
    if (inWindow) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

} // namespace wl
