#include "services/CrossPromotionAd.hpp"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/GameEvents.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Embedded.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"
#include "platform/System.hpp"

namespace wl {

namespace {

std::vector<CrossPromotionAd::Row> tableFromData() {
    std::vector<CrossPromotionAd::Row> rows;
    auto text = embedded::file("promotions.json");
    if (!text) {
        logError("The promotion table (promotions.json) is missing");
        return rows;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false, true);
    if (!doc.is_array()) {
        logError("The promotion table (promotions.json) is not a list of rows");
        return rows;
    }
    for (const auto& r : doc) {
        CrossPromotionAd::Row row;
        if (r.is_object()) {
            row.title = r.value("title", "");
            row.code = r.value("code", "");
            row.image = r.value("image", "");
            row.link = r.value("link", "");
            row.web = r.value("web", "");
            row.images = r.value("images", 0);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

CrossPromotionAd::CrossPromotionAd() {
    declareParam("adImage", ParamKind::NodeName, false);
    declareParam("lblAppName", ParamKind::NodeName, false);
    defineOperation("tapOnAd", [this] { tapOnAd(); });
}

void CrossPromotionAd::setRows(const std::vector<Row>& rows) {
    appNames.clear();
    analyticNames.clear();
    filename.clear();
    androiAppUrls.clear();
    webUrls.clear();
    totalImages.clear();
    for (const Row& r : rows) {
        appNames.push_back(r.title);
        analyticNames.push_back(r.code);
        filename.push_back(r.image);
        totalImages.push_back(r.images);
        androiAppUrls.push_back(r.link);
        webUrls.push_back(r.web);
    }
    filled_ = true;
}

void CrossPromotionAd::fillLists() {
    if (filled_) return;
    setRows(tableFromData());
    if (node()) {
        adImage = NodeRef(node()->find(param<std::string>("adImage", "adImage")));
        lblAppName = NodeRef(node()->find(param<std::string>("lblAppName", "lblAppName")));
    }
    currIndex = currentIndex();
}

void CrossPromotionAd::start() { fillLists(); }

int CrossPromotionAd::currentIndex() {
    if (currIndex != -1) return currIndex;
    std::string stored = ZOQUtill::getEncryptedValue(key);
    int v = 0;
    auto [p, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), v);
    if (!stored.empty() && ec == std::errc() && p == stored.data() + stored.size() && v >= 0) {
        currIndex = v;
    } else {
        // Missing, or not a decimal number of a row: the first row.
        if (!stored.empty()) logWarning("The stored promotion position \"" + stored + "\" is not a row; starting again");
        setCurrentIndex(0);
    }
    return currIndex;
}

void CrossPromotionAd::setCurrentIndex(int v) {
    currIndex = v;
    ZOQUtill::saveEncryptedValue(key, std::to_string(v));
}

bool CrossPromotionAd::complete(size_t row) const {
    return !androiAppUrls[row].empty() && !filename[row].empty() && totalImages[row] != 0;
}

void CrossPromotionAd::updatePromoAd() {
    fillLists();
    size_t rows = appNames.size();
    if (rows == 0) return;
    currentIndex();
    // The next complete row; a table without one shows nothing.
    for (size_t tries = 0; tries < rows; ++tries) {
        if (currIndex < 0 || size_t(currIndex) >= rows) currIndex = 0;
        size_t row = size_t(currIndex);
        appUrl = androiAppUrls[row];
        webUrl = webUrls[row];
        currFileName = filename[row];
        currMaxImage = totalImages[row];
        analyticsId = analyticNames[row];
        appName = appNames[row];
        counter = 1;
        ++currIndex;
        if (complete(row)) break;
        appUrl.clear();
        currFileName.clear();
        currMaxImage = 0;
    }
    setCurrentIndex(currIndex);
}

std::string CrossPromotionAd::imageFile() {
    if (currMaxImage > 0 && !currFileName.empty()) {
        if (counter > currMaxImage) counter = 1;
        char frame[16];
        std::snprintf(frame, sizeof frame, "%03d", counter);
        ++counter;
        return currFileName + frame;
    }
    counter = 1;
    return {};
}

void CrossPromotionAd::update(float) {
    std::string picture = imageFile();
    if (Node* i = adImage.get(); i && !picture.empty()) i->setSprite(picture);
    if (Node* l = lblAppName.get()) l->setText(appName);
}

void CrossPromotionAd::tapOnAd() {
    if (appUrl.empty()) return;
    gameEvents().send(PromoAdTapped{analyticsId});
    System* system = services().system;
    if (!system) return;
    // The software centre's page; the game's web page when nothing takes that link.
    if (!system->openUrl(appUrl) && !webUrl.empty()) system->openUrl(webUrl);
}

} // namespace wl
