#pragma once
// Putting text into links. Every byte of the text's UTF-8 other than the letters A-Z and a-z,
// the digits and "-", ".", "_", "~" becomes "%XX" (capital hex digits), so a quote, "&", "#", a
// line break or a letter outside ASCII can never end a query value or start another.
#include <string>

namespace wl {

// The form encoding of query values: as above, with a space written "+".
std::string formEncode(const std::string& text);
// The same with every space written "%20" (for mailto: links, where "+" stays a plus).
std::string percentEncode(const std::string& text);
// The reverse of both ("+" read as a space); bytes that are not valid escapes stay as they are.
std::string formDecode(const std::string& text);

} // namespace wl
