#include "platform/web/BrowserPreferenceStore.hpp"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"

namespace wl {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 |
                           (i + 1 < bytes.size() ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t(uint8_t(bytes[i + 2])) : 0);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kAlphabet[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::optional<std::string> fromBase64(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const char* at = c ? std::strchr(kAlphabet, c) : nullptr;
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            if (!at || pad) return std::nullopt;
            n = n << 6 | uint32_t(at - kAlphabet);
        }
        out += char(n >> 16 & 255);
        if (pad < 2) out += char(n >> 8 & 255);
        if (pad < 1) out += char(n & 255);
    }
    return out;
}

bool isUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

std::string timestampUtc() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace

std::string BrowserPreferenceStore::serialize(const Rows& rows) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, row] : rows) {
        // Keys are the game's own names; one that is not UTF-8 could not travel and is left out.
        if (!isUtf8(key)) {
            logError("preference store: a key that is not UTF-8 cannot be saved: " + clipForLog(toBase64(key)));
            continue;
        }
        if (row.kind == Kind::Int) entries[key] = {{"i", row.value}};
        else if (isUtf8(row.text)) entries[key] = {{"t", row.text}};
        else entries[key] = {{"b", toBase64(row.text)}};
    }
    return nlohmann::json{{"format", kFormat}, {"entries", std::move(entries)}}.dump();
}

std::optional<BrowserPreferenceStore::Rows> BrowserPreferenceStore::parse(const std::string& text, std::string& why) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "it is not a JSON object";
        return std::nullopt;
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat) {
        why = "it is not in the store's form " + std::to_string(kFormat);
        return std::nullopt;
    }
    const auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_object()) {
        why = "it has no entries";
        return std::nullopt;
    }
    Rows rows;
    for (auto entry = entries->begin(); entry != entries->end(); ++entry) {
        const std::string key = entry.key();
        const nlohmann::json& v = entry.value();
        const auto bad = [&](const char* what) {
            why = "entry \"" + clipForLog(key, 80) + "\" " + what;
            return std::nullopt;
        };
        if (!v.is_object() || v.size() != 1) return bad("is not one value");
        const std::string kind = v.begin().key();
        const nlohmann::json& value = v.begin().value();
        Row row;
        if (kind == "i") {
            if (!value.is_number_integer()) return bad("is not a whole number");
            const bool fits = value.is_number_unsigned()
                                  ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                  : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                        value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (!fits) return bad("does not fit 32 bits");
            row = {Kind::Int, {}, int32_t(value.get<int64_t>())};
        } else if (kind == "t" && value.is_string()) {
            row = {Kind::Text, value.get<std::string>(), 0};
        } else if (kind == "b" && value.is_string()) {
            auto bytes = fromBase64(value.get<std::string>());
            if (!bytes) return bad("is not Base64");
            row = {Kind::Text, std::move(*bytes), 0};
        } else {
            return bad("is of no kind the store knows");
        }
        rows.emplace(key, std::move(row));
    }
    return rows;
}

BrowserPreferenceStore::BrowserPreferenceStore(std::unique_ptr<StorageSlot> slot) : slot_(std::move(slot)) {
    where_ = slot_ ? slot_->where() : "memory";
    std::string text, why;
    const StorageSlot::Read r = slot_ ? slot_->read(text, why) : StorageSlot::Read::Unavailable;
    if (r == StorageSlot::Read::Unavailable) {
        inMemory_ = true;
        openProblem_ = why.empty() ? "this browser gives the page no storage" : why;
        logError("preference store: " + where_ + " cannot be used (" + openProblem_ +
                 "); keeping preferences in memory for this run, nothing will be saved");
        return;
    }
    if (r == StorageSlot::Read::Missing) return;
    if (auto rows = parse(text, why)) {
        rows_ = std::move(*rows);
        return;
    }
    // Unreadable: kept aside for whoever wants to look at it, and a fresh store starts.
    const std::string suffix = ".broken-" + timestampUtc();
    if (slot_->keepAside(suffix, text)) keptAside_ = suffix;
    logWarning("preference store in " + where_ + " could not be read (" + why + "); " +
               (keptAside_.empty() ? std::string("it could not be kept aside") : "kept it aside as " + std::string(kSlotName) + suffix) +
               " and started a fresh store");
}

BrowserPreferenceStore::~BrowserPreferenceStore() {
    if (!unsaved_.empty() && !inMemory_ && !commit())
        logError("preference store: " + std::to_string(unsaved_.size()) + " unsaved values lost at close: " + lastError_);
}

BrowserPreferenceStore::Row BrowserPreferenceStore::current(const std::string& key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? Row{} : it->second;
}

void BrowserPreferenceStore::stage(const std::string& key, Row row) {
    // Writing what is there already changes nothing and costs no commit.
    if (current(key) == row) return;
    if (row.kind == Kind::None) rows_.erase(key);
    else rows_[key] = std::move(row);
    unsaved_.insert(key);
}

void BrowserPreferenceStore::setText(const std::string& key, const std::string& value) { stage(key, Row{Kind::Text, value, 0}); }

std::string BrowserPreferenceStore::getText(const std::string& key) {
    auto it = rows_.find(key);
    return it != rows_.end() && it->second.kind == Kind::Text ? it->second.text : std::string();
}

void BrowserPreferenceStore::setInt(const std::string& key, int32_t value) { stage(key, Row{Kind::Int, {}, value}); }

int32_t BrowserPreferenceStore::getInt(const std::string& key) {
    auto it = rows_.find(key);
    return it != rows_.end() && it->second.kind == Kind::Int ? it->second.value : 0;
}

bool BrowserPreferenceStore::exists(const std::string& key) { return rows_.count(key) > 0; }

void BrowserPreferenceStore::remove(const std::string& key) { stage(key, Row{}); }

PreferenceStore::Kind BrowserPreferenceStore::kindOf(const std::string& key) { return current(key).kind; }

std::vector<std::string> BrowserPreferenceStore::keys() {
    std::vector<std::string> out;
    out.reserve(rows_.size());
    for (const auto& [key, row] : rows_) out.push_back(key);
    return out;  // a std::map is sorted already
}

bool BrowserPreferenceStore::commit() {
    // In memory nothing is saved, and the player was told so at the start.
    if (inMemory_) {
        unsaved_.clear();
        return false;
    }
    if (unsaved_.empty()) return true;
    lastAttempt_ = std::chrono::steady_clock::now();
    std::string why;
    if (!slot_->write(serialize(rows_), why)) {
        std::string message = "could not save to " + where_ + " (" + (why.empty() ? "the browser refused" : why) + ")";
        if (message != lastError_)
            logError("preference store: " + message + "; " + std::to_string(unsaved_.size()) +
                     " values kept in memory and tried again at the next save");
        lastError_ = std::move(message);
        return false;
    }
    unsaved_.clear();
    if (!lastError_.empty()) logInfo("preference store: saving to " + where_ + " works again");
    lastError_.clear();
    ++commits_;
    return true;
}

void BrowserPreferenceStore::retryUnsaved(double intervalSeconds) {
    if (unsaved_.empty() || lastError_.empty() || inMemory_) return;
    if (std::chrono::steady_clock::now() - lastAttempt_ < std::chrono::duration<double>(intervalSeconds)) return;
    if (!inTransaction()) flush();
}

bool BrowserPreferenceStore::flushAtClose() { return flush() && !inMemory_; }

} // namespace wl
