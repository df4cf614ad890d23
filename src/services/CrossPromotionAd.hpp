#pragma once
// The small banner inside the settings panel that shows one free game after another: its
// picture and title. Each opening of the settings moves it on to the next game of the table
// (data/promotions.json), and the position survives restarts (".cpaGames"). A tap opens the
// game's page in the desktop's software centre, or its web page when no software centre takes
// the link, and reports "PROMO_Ad" with the game's short code.
#include <string>
#include <vector>

#include "core/Panels.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class CrossPromotionAd : public Behaviour, public PromotionBanner {
public:
    CrossPromotionAd();
    std::string className() const override { return "CrossPromotionAd"; }
    void start() override;
    void update(float) override;

    void bannerShown() override { updatePromoAd(); }

    static inline const std::string key = ".cpaGames";

    // The row the next opening shows: read from the store once (0, and stored, when there is no
    // usable value), then kept.
    int currentIndex();
    void setCurrentIndex(int v);   // stored at once
    // Moves on to the next complete row.
    void updatePromoAd();
    // The name of the next picture frame ("promo-mines001"); "" when the row has none.
    std::string imageFile();
    void tapOnAd();

    // Replaces the table (tests); otherwise it is read from data/promotions.json.
    struct Row {
        std::string title, code, image, link, web;
        int images = 0;
    };
    void setRows(const std::vector<Row>& rows);

    // The six lists of the table, in its order.
    std::vector<std::string> appNames, analyticNames, filename, androiAppUrls, webUrls;
    std::vector<int> totalImages;

    // The row on show.
    std::string appUrl, webUrl, analyticsId, appName, currFileName;
    int currMaxImage = 0;
    int counter = 1;

    NodeRef adImage, lblAppName;

private:
    void fillLists();
    bool complete(size_t row) const;
    int currIndex = -1;
    bool filled_ = false;
};

} // namespace wl
