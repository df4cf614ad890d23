/*
 * Turns texts and lists into Base64 for the preference store and back, and calls a named operation
 * across a whole node tree. Saving a list joins it, encodes the text, writes it and flushes;
 * loading runs the same path backwards and checks both the Base64 and the UTF-8 before a value is
 * handed out, so a damaged entry reads as empty. The codecs keep no state of their own. The
 * broadcast works in two phases, first collecting nodes and then calling their behaviours.
 */
#include "core/ZOQUtill.hpp"

#include <array>

#include "engine/Behaviour.hpp"
#include "engine/Node.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time: the index is a byte and the entry its 6-bit value, so 'A'
// gives 0, 'a' gives 26 and '/' gives 63. Bytes outside the alphabet, "=" among them, stay at -1,
// which base64Decode takes as a refusal.
constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kDecode = makeDecodeTable();

// Goes depth first, each parent before its children. A destroyed node ends the descent, so nothing
// below it is gathered either.
void collect(Node* n, std::vector<NodeRef>& out) {
    if (!n || n->isDestroyed()) return;
    out.emplace_back(n);
    for (auto& c : n->children()) collect(c.get(), out);
}

} // namespace

std::string ZOQUtill::base64Encode(std::string_view bytes) {
    std::string out;
    // Every started group of three bytes becomes four characters: 4 bytes give (4 + 2) / 3 * 4 =
    // 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t casts come first because a signed char of 0x80 or above would widen with its
        // sign and overwrite the higher bits. "Man" packs to 0x4D616E, which splits into 19, 22,
        // 5, 46 and so "TWFu".
        uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One byte left over needs two characters, the second filled up with four zero bits: "M"
    // becomes "TQ==".
    if (rest == 1) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> ZOQUtill::base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        if (last) {
            // Padding is looked for in the last group only; an "=" anywhere else fails in the
            // table lookup below. "TQ==" has pad 2 and yields one byte, while "T===" also has pad
            // 2 and is refused at its second character.
            if (text[i + 3] == '=') pad = (text[i + 2] == '=') ? 2 : 1;
        }
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            if (k >= 4 - pad) {
                if (c != '=') return std::nullopt;
                // The shift still happens for padding, so the real bits end up at the top of the
                // 24 where the output lines expect them.
                v <<= 6;
                continue;
            }
            int8_t d = kDecode[static_cast<unsigned char>(c)];
            if (d < 0) return std::nullopt;   // includes "=" in the middle
            v = (v << 6) | uint32_t(d);
        }
        out += char((v >> 16) & 0xFF);
        if (pad < 2) out += char((v >> 8) & 0xFF);
        if (pad < 1) out += char(v & 0xFF);
    }
    return out;
}

// Reads one code point per pass: the lead byte sets the length and the first bits, and each
// continuation byte adds six more. 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
bool ZOQUtill::isValidUtf8(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        uint8_t c = uint8_t(s[i]);
        if (c < 0x80) { ++i; continue; }
        int len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        // Must come before the inner loop, which would otherwise read past the end when a sequence
        // is cut short.
        if (i + size_t(len) > n) return false;
        for (int k = 1; k < len; ++k) {
            uint8_t cc = uint8_t(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;  // overlong
        // Refuses values above the Unicode limit and the surrogate range, which UTF-8 may not
        // carry.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += size_t(len);
    }
    return true;
}

// Nothing is escaped, so an element that holds a comma comes back from splitList as two. An empty
// list and a list of one empty text both give "", which reads back as an empty list.
std::string ZOQUtill::joinList(const std::vector<std::string>& arr) {
    std::string out;
    for (size_t i = 0; i < arr.size(); ++i) {
        if (i) out += ',';
        out += arr[i];
    }
    return out;
}

std::vector<std::string> ZOQUtill::splitList(const std::string& text) {
    std::vector<std::string> out;
    // Without this the loop would return one empty piece for an empty text.
    if (text.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            // The piece after the last comma is kept even when empty: "a,,b" gives "a", "", "b",
            // and "a," gives "a", "".
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

bool ZOQUtill::saveEncryptedValue(const std::string& pKey, const std::string& pValue) {
    auto* prefs = services().prefs;
    if (!prefs) {
        logWarning("No preference store; not saved: " + pKey);
        return false;
    }
    prefs->setText(pKey, base64Encode(pValue));
    if (!prefs->flush()) {
        logWarning("Unable to write the player's data to disk, key: " + pKey);
        return false;
    }
    return true;
}

std::string ZOQUtill::getEncryptedValue(const std::string& pKey) {
    auto* prefs = services().prefs;
    if (!prefs) return {};
    std::string stored = prefs->getText(pKey);
    if (stored.empty()) return {};
    auto bytes = base64Decode(stored);
    if (!bytes) {
        logWarning("Stored value is not Base64, read as empty: " + pKey);
        return {};
    }
    if (!isValidUtf8(*bytes)) {
        logWarning("Stored value is not UTF-8, read as empty: " + pKey);
        return {};
    }
    return std::move(*bytes);
}

bool ZOQUtill::saveEncryptedList(const std::string& pKey, const std::vector<std::string>& arr) {
    return saveEncryptedValue(pKey, joinList(arr));
}

std::vector<std::string> ZOQUtill::getEncryptedList(const std::string& pKey) {
    return splitList(getEncryptedValue(pKey));
}

void ZOQUtill::broadcastMessage(Node* pNode, const std::string& functionName, const std::any* pObj) {
    if (!pNode) return;
    Node* root = pNode->root();
    // Gather first: a call may add, move or destroy nodes of the tree.
    std::vector<NodeRef> nodes;
    collect(root, nodes);
    for (auto& ref : nodes) {
        Node* n = ref.get();
        // An earlier call in this broadcast may have removed the node since it was gathered.
        if (!n) continue;
        // The targets are listed before any is called, because an operation may change the node's
        // behaviours while they are being walked.
        std::vector<Behaviour*> targets;
        for (auto& b : n->behaviours())
            if (b->hasOperation(functionName)) targets.push_back(b.get());
        for (auto* b : targets) {
            // The targets are plain pointers, so the node is checked again before each call in
            // case the previous one destroyed it.
            if (!ref.get()) break;
            b->callOperation(functionName, pObj);
        }
    }
}

} // namespace wl
