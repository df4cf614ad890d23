#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserJs.hpp"

#include <emscripten.h>

#include <string>

// Inline JavaScript (EM_JS) is stringified onto one line: no "//" comments inside the bodies.

namespace {

// The reason of the last JavaScript error one of the calls below caught.
EM_JS(int, wl_js_error_length, (), { return lengthBytesUTF8(Module.wlLastError || "") + 1; });
EM_JS(void, wl_js_error_copy, (char* out, int size), { stringToUTF8(Module.wlLastError || "", out, size); });

EM_JS(int, wl_storage_length, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        return v === null ? -1 : lengthBytesUTF8(v);
    } catch (e) {
        Module.wlLastError = (e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : String(e));
        return -2;
    }
});
EM_JS(void, wl_storage_copy, (const char* key, char* out, int size), {
    var v = null;
    try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    stringToUTF8(v === null ? "" : v, out, size);
});
EM_JS(int, wl_storage_write, (const char* key, const char* text, int length), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
        return 1;
    } catch (e) {
        var quota = e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" || e.code === 22);
        Module.wlLastError = quota ? "the storage this browser gives the site is full"
                                   : (e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : String(e));
        return 0;
    }
});
EM_JS(int, wl_session_length, (const char* key), {
    try {
        var v = window.sessionStorage.getItem(UTF8ToString(key));
        return v === null ? -1 : lengthBytesUTF8(v);
    } catch (e) { return -1; }
});
EM_JS(void, wl_session_take, (const char* key, char* out, int size), {
    var k = UTF8ToString(key), v = null;
    try { v = window.sessionStorage.getItem(k); window.sessionStorage.removeItem(k); } catch (e) {}
    stringToUTF8(v === null ? "" : v, out, size);
});
EM_JS(int, wl_origin_length, (), { return lengthBytesUTF8(String(window.location.origin)) + 1; });
EM_JS(void, wl_origin_copy, (char* out, int size), { stringToUTF8(String(window.location.origin), out, size); });

EM_JS(int, wl_open_window, (const char* url), {
    var u = UTF8ToString(url);
    var opened = (Module.wordlumeOpened = Module.wordlumeOpened || []);
    opened.push(u);
    try {
        var w = window.open(u, "_blank");
        if (!w) return 0;
        try { w.opener = null; } catch (e) {}
        return 1;
    } catch (e) { return 0; }
});
EM_JS(int, wl_is_online, (), { return (typeof navigator.onLine === "boolean" ? navigator.onLine : true) ? 1 : 0; });
EM_JS(int, wl_agent_length, (int which), {
    var s = which ? ((navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || "")
                  : navigator.userAgent || "";
    return lengthBytesUTF8(s) + 1;
});
EM_JS(void, wl_agent_copy, (int which, char* out, int size), {
    var s = which ? ((navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || "")
                  : navigator.userAgent || "";
    stringToUTF8(s, out, size);
});
EM_JS(void, wl_share_file, (const char* name, const unsigned char* bytes, int length, const char* type, const char* text), {
    var fileName = UTF8ToString(name), mime = UTF8ToString(type), message = UTF8ToString(text);
    var data = HEAPU8.slice(bytes, bytes + length);
    var blob = new Blob([data], { type: mime });
    var download = function() {
        var url = URL.createObjectURL(blob);
        var a = document.createElement("a");
        a.href = url;
        a.download = fileName;
        a.style.display = "none";
        document.body.appendChild(a);
        a.click();
        setTimeout(function() { URL.revokeObjectURL(url); a.remove(); }, 10000);
        (Module.wordlumeShared = Module.wordlumeShared || []).push({ name: fileName, how: "download" });
    };
    var file = null;
    try { file = new File([blob], fileName, { type: mime }); } catch (e) {}
    if (file && navigator.share && navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file], text: message }).then(function() {
            (Module.wordlumeShared = Module.wordlumeShared || []).push({ name: fileName, how: "share" });
        }, function(e) {
            if (!e || e.name !== "AbortError") download();
        });
    } else {
        download();
    }
});

EM_JS(void, wl_fetch_start, (int id, const char* url, int timeoutMs), {
    var fetches = (Module.wlFetches = Module.wlFetches || {});
    var controller = typeof AbortController !== "undefined" ? new AbortController() : null;
    var entry = { controller: controller, timer: 0 };
    fetches[id] = entry;
    var finish = function(status, bytes, error) {
        if (fetches[id] !== entry) return;
        delete fetches[id];
        clearTimeout(entry.timer);
        if (bytes && bytes.length > 0) {
            var at = Module._wl_web_http_buffer(id, bytes.length);
            if (!at) { Module._wl_web_http_done(id, 0, 3); return; }
            HEAPU8.set(bytes, at);
        }
        Module._wl_web_http_done(id, status, error);
    };
    if (timeoutMs > 0) {
        entry.timer = setTimeout(function() {
            if (controller) controller.abort();
            finish(0, null, 1);
        }, timeoutMs);
    }
    try {
        fetch(UTF8ToString(url), { signal: controller ? controller.signal : undefined, cache: "no-store",
                                   credentials: "omit", redirect: "follow" })
            .then(function(response) {
                return response.arrayBuffer().then(function(body) { finish(response.status, new Uint8Array(body), 0); });
            })
            .catch(function() { finish(0, null, 2); });
    } catch (e) {
        setTimeout(function() { finish(0, null, 2); }, 0);
    }
});
EM_JS(void, wl_fetch_abort, (int id), {
    var fetches = Module.wlFetches || {};
    var entry = fetches[id];
    if (!entry) return;
    delete fetches[id];
    clearTimeout(entry.timer);
    if (entry.controller) entry.controller.abort();
});

EM_JS(void, wl_set_notifications, (const char* json), {
    var list = [];
    try { list = JSON.parse(UTF8ToString(json)); } catch (e) {}
    Module.wordlumeNotifications = list;
    if (Module.wordlumePage && Module.wordlumePage.setNotifications) Module.wordlumePage.setNotifications(list);
});
EM_JS(void, wl_tell_page, (const char* event, const char* json), {
    var name = UTF8ToString(event), data = null;
    try { data = JSON.parse(UTF8ToString(json)); } catch (e) {}
    if (Module.wordlumePage && Module.wordlumePage.onGameEvent) {
        try { Module.wordlumePage.onGameEvent(name, data); } catch (e) { console.error(e); }
    }
});

// Without a closing full stop, as it goes inside a sentence of the game's.
std::string jsError() {
    std::string out(size_t(wl_js_error_length()), '\0');
    wl_js_error_copy(out.data(), int(out.size()));
    out.resize(out.find('\0') == std::string::npos ? out.size() : out.find('\0'));
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    return out;
}

// Copies a text the browser sized first (length in UTF-8 bytes, without the closing zero).
template <class Copy> std::string copied(int length, Copy copy) {
    std::string out(size_t(length) + 1, '\0');
    copy(out.data(), int(out.size()));
    out.resize(size_t(length));
    return out;
}

} // namespace

namespace wl::browser {

StorageRead storageRead(const std::string& key, std::string& text, std::string& why) {
    const int length = wl_storage_length(key.c_str());
    if (length == -2) {
        why = "this browser does not let the page keep data (" + jsError() + ")";
        return StorageRead::Unavailable;
    }
    if (length < 0) return StorageRead::Missing;
    text = copied(length, [&](char* out, int size) { wl_storage_copy(key.c_str(), out, size); });
    return StorageRead::Found;
}

bool storageWrite(const std::string& key, const std::string& text, std::string& why) {
    if (wl_storage_write(key.c_str(), text.c_str(), int(text.size()))) return true;
    why = jsError();
    return false;
}

std::string sessionTake(const std::string& key) {
    const int length = wl_session_length(key.c_str());
    if (length < 0) return {};
    return copied(length, [&](char* out, int size) { wl_session_take(key.c_str(), out, size); });
}

std::string pageOrigin() {
    std::string out(size_t(wl_origin_length()), '\0');
    wl_origin_copy(out.data(), int(out.size()));
    out.resize(out.size() - 1);
    return out;
}

bool openWindow(const std::string& url) { return wl_open_window(url.c_str()) != 0; }

bool isOnline() { return wl_is_online() != 0; }

std::string userAgent() {
    std::string out(size_t(wl_agent_length(0)), '\0');
    wl_agent_copy(0, out.data(), int(out.size()));
    out.resize(out.size() - 1);
    return out;
}

std::string platformName() {
    std::string out(size_t(wl_agent_length(1)), '\0');
    wl_agent_copy(1, out.data(), int(out.size()));
    out.resize(out.size() - 1);
    return out;
}

void shareFile(const std::string& fileName, const std::string& bytes, const std::string& mimeType, const std::string& text) {
    wl_share_file(fileName.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                  mimeType.c_str(), text.c_str());
}

void fetchStart(int id, const std::string& url, int timeoutMs) { wl_fetch_start(id, url.c_str(), timeoutMs); }
void fetchAbort(int id) { wl_fetch_abort(id); }

void setNotificationSchedule(const std::string& json) { wl_set_notifications(json.c_str()); }
void tellPage(const std::string& event, const std::string& json) { wl_tell_page(event.c_str(), json.c_str()); }

} // namespace wl::browser
#endif
