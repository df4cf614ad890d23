#pragma once
// The game's few calls into the browser's JavaScript, in one place (built for the browser only).
// The page shell (web/wordlume-page.js) may listen: what is meant for it goes to
// Module.wordlumePage, which is optional, so the game also runs in a bare page.
#include <string>

namespace wl::browser {

// ---- localStorage: one named text
enum class StorageRead { Found, Missing, Unavailable };
StorageRead storageRead(const std::string& key, std::string& text, std::string& why);
bool storageWrite(const std::string& key, const std::string& text, std::string& why);
// sessionStorage (this tab only): read a text and remove it; "" when there is none.
std::string sessionTake(const std::string& key);
std::string pageOrigin();            // "https://example.org"

// ---- the system
bool openWindow(const std::string& url);          // a new tab; false when the browser refused
bool isOnline();                                  // navigator.onLine
std::string userAgent();
std::string platformName();                       // "Linux x86_64", "iPhone", ...
// A picture to the share sheet (navigator.share with files) where the browser has one for it,
// else as a download named fileName.
void shareFile(const std::string& fileName, const std::string& bytes, const std::string& mimeType,
               const std::string& text);

// ---- HTTP through fetch(): the answer comes back through the entry points in FetchHttpClient.cpp
void fetchStart(int id, const std::string& url, int timeoutMs);
void fetchAbort(int id);

// ---- the page shell
// The local notifications as JSON: [{"title","text","fireMs","repeatMs","intentData"}].
void setNotificationSchedule(const std::string& json);
// One event for the page ("started", "firstFrame", "stopped", "import"), with a JSON text.
void tellPage(const std::string& event, const std::string& json);

} // namespace wl::browser
