#include "services/SocialPanels.hpp"

#include "core/AppMacros.hpp"
#include "engine/Engine.hpp"
#include "engine/ScrollView.hpp"
#include "platform/Services.hpp"
#include "services/GoogleGameService.hpp"
#include "services/SocialManager.hpp"

namespace wl {

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "Unlocked 24 Dec 2026", in the player's own zone.
std::string unlockedOn(const std::string& iso) {
    auto t = parseIso8601(iso);
    if (!t) return "Unlocked";
    Clock* c = services().clock;
    DateTime local = c ? t->atOffset(c->localOffsetMinutes()) : *t;
    return "Unlocked " + std::to_string(local.day()) + " " + kMonths[(local.month() - 1) % 12] + " " +
           std::to_string(local.year());
}

constexpr float kRowPitch = 112;

} // namespace

// ---- the achievements board -----------------------------------------------------------------

AchievementsUI::AchievementsUI() {
    defineOperation("showWithAni", [this] { showWithAni(); });
    defineOperation("closeButton", [this] { closeButton(); });
}

void AchievementsUI::takeReferences() {
    rows_ = ref("achRows");
    list_ = ref("achList");
    summary_ = ref("achSummary");
}

void AchievementsUI::showWithAni() {
    resolveReferences();
    GameServices* gs = services().gameServices;
    const std::map<std::string, std::string> unlocked = gs ? gs->unlockedAchievements() : std::map<std::string, std::string>{};
    Node* rows = rows_.get();
    if (rows) {
        for (auto& c : rows->children()) c->destroy();
        const auto& all = GoogleGameService::all();
        unlocked_ = 0;
        float y = kRowPitch / 2;
        for (const AchievementInfo& a : all) {
            auto it = unlocked.find(a.id);
            const bool done = it != unlocked.end();
            unlocked_ += done;
            Node* row = rows->addChild(engine().buildNode({{"template", done ? "AchievementRow" : "AchievementRowLocked"}}));
            row->setName("ach_" + a.id);
            row->setPosition({rows->size().x / 2, y});
            if (Node* t = row->find("achTitle")) t->setText(a.title);
            if (Node* d = row->find("achText")) d->setText(a.description);
            if (Node* w = row->find("achWhen")) w->setText(done ? unlockedOn(it->second) : "Locked");
            y += kRowPitch;
        }
        rows->setSize({rows->size().x, y - kRowPitch / 2 + 8});
    }
    if (Node* s = summary_.get())
        s->setText(std::to_string(unlocked_) + " of " + std::to_string(GoogleGameService::all().size()) + " unlocked");
    if (Node* l = list_.get())
        if (auto* sv = l->getBehaviour<ScrollView>()) sv->scrollTo(0, false);
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
    openPanel();
}

void AchievementsUI::closeButton() {
    if (!isShowing) return;
    closeWithAni();
}

std::vector<std::string> AchievementsUI::rowTexts() const {
    std::vector<std::string> out;
    Node* rows = rows_.get();
    if (!rows) return out;
    for (auto& r : rows->children()) {
        if (r->isDestroyed()) continue;
        auto text = [&](const char* n) {
            Node* x = r->find(n);
            return x && x->text() ? x->text()->text : std::string();
        };
        std::string when = text("achWhen");
        out.push_back(text("achTitle") + "|" + text("achText") + "|" + (when == "Locked" ? "" : when));
    }
    return out;
}

// ---- the rating prompt ----------------------------------------------------------------------

RatingPrompt::RatingPrompt() {
    defineOperation("rateNowClicked", [this] { rateNowClicked(); });
    defineOperation("laterClicked", [this] { laterClicked(); });
}

void RatingPrompt::showWithAni(std::function<void()> closed) {
    finish();   // an earlier prompt still waiting is over
    closed_ = std::move(closed);
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
    openPanel();
}

void RatingPrompt::finish() {
    if (auto f = std::move(closed_)) {
        closed_ = nullptr;
        f();
    }
}

void RatingPrompt::rateNowClicked() {
    if (!isShowing) return;
    closeWithAni();
    SocialManager::instance().redirectToApp();
    finish();
}

void RatingPrompt::laterClicked() {
    if (!isShowing) return;
    closeWithAni();
    finish();
}

// ---- the leaderboard note -------------------------------------------------------------------

LeaderboardNote::LeaderboardNote() {
    defineOperation("showWithAni", [this] { showWithAni(); });
    defineOperation("okClicked", [this] { okClicked(); });
}

void LeaderboardNote::showWithAni() {
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
    openPanel();
}

void LeaderboardNote::okClicked() {
    if (!isShowing) return;
    closeWithAni();
}

} // namespace wl
