#pragma once
// What the page shell asks of the running game (see PageBridge.cpp).

namespace wl {

// Tells the page that the game has started; also keeps the page's entry points in the program
// (a linker leaves out a part of a library that nothing calls).
void connectPage();

} // namespace wl
