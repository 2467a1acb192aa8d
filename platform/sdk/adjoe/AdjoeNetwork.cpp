/*
 * Adapts the base network's calls, which work with ad ids, to an interface where callers name a
 * placement. byPlacement_ links the two: loading stores the id under format and placement, and
 * showing takes it out again. Init gathers callbacks until the network is up, and the consent
 * dialog is passed on to ConsentService.
 */
#include "platform/sdk/adjoe/AdjoeNetwork.h"

#include "platform/core/Engine.h"
#include "platform/sdk/ConsentService.h"

namespace engine::sdk {

AdjoeNetwork& AdjoeNetwork::Current() {
    return Engine::Current().Service<AdjoeNetwork>();
}

void AdjoeNetwork::Init(const std::string& appId, std::function<void()> onStarted) {
    // Already running: the callback goes through Deliver and does not wait in onStarted_, which is
    // emptied only when an initialisation completes.
    if (initialized()) {
        Record("initialize", {{"app_id", appId}});
        if (onStarted) Deliver(false, 0, std::move(onStarted));
        return;
    }
    if (onStarted) onStarted_.push_back(std::move(onStarted));
    // Only the first caller starts the initialisation; callers that arrive meanwhile just add
    // their callback and share its completion.
    const bool first = !starting_;
    starting_ = true;
    if (!first) {
        Record("initialize", {{"app_id", appId}});
        return;
    }
    StartInit(appId, [this] {
        starting_ = false;
        // The list is moved out before the loop, so a callback that calls Init again can't change
        // the vector being walked.
        auto waiting = std::move(onStarted_);
        onStarted_.clear();
        for (auto& fn : waiting) fn();
    });
}

void AdjoeNetwork::ShowConsentDialog(const std::string& appId, std::function<void()> onClosed) {
    Record("show_consent_dialog");
    auto& consent = ConsentService::Current();
    if (consent.started()) {
        consent.ShowDialog(std::move(onClosed));
        return;
    }
    // The lambda is mutable so that onClosed can be moved on to ShowDialog or called here, one or
    // the other. ConsentService marks itself started before it calls this, so ShowDialog accepts
    // the request.
    consent.Start(appId, [onClosed = std::move(onClosed)](bool ok, const std::string&) mutable {
        // Without a working consent SDK there is no dialog to wait for.
        if (!ok) {
            if (onClosed) onClosed();
            return;
        }
        ConsentService::Current().ShowDialog(std::move(onClosed));
    });
}

void AdjoeNetwork::SetUserId(const std::string& userId) {
    userId_ = userId;
    Record("set_user_id", {{"user_id", userId}});
}

void AdjoeNetwork::SetUserAcquisition(const AdjoeUserAcquisition& record) {
    acquisition_ = record;
    EventParameters p;
    // Fields that are not set are left out rather than logged as "", so HasParam can tell unset
    // from empty.
    if (record.network) p.emplace_back("network", *record.network);
    if (record.channel) p.emplace_back("channel", *record.channel);
    if (record.subId) p.emplace_back("sub_id", *record.subId);
    p.emplace_back("install_time", std::to_string(record.installTime));
    Record("set_user_acquisition", std::move(p));
}

void AdjoeNetwork::SubscribeImpressions(std::function<void(const AdImpression&)> listener) {
    if (listener) impressionListeners_.push_back(std::move(listener));
}

void AdjoeNetwork::LoadBannerAd(const std::string& placementId, std::function<void()> onLoaded,
                                std::function<void()> onShown,
                                std::function<void(const AdjoeError&)> onError) {
    // Loading a banner also shows it. The order is onLoaded, then ShowBanner, then onShown, which
    // goes through Deliver and is not called in place.
    LoadBanner(
        placementId,
        [this, onLoaded = std::move(onLoaded), onShown = std::move(onShown)] {
            if (onLoaded) onLoaded();
            ShowBanner();
            if (onShown) Deliver(false, 0, onShown);
        },
        [onError = std::move(onError)](const std::string& message) {
            if (onError) onError({message});
        });
}

// The placement is ignored, here and in HideBannerAd: both act on the network's one current
// banner.
void AdjoeNetwork::ShowBannerAd(const std::string&) {
    ShowBanner();
}

void AdjoeNetwork::HideBannerAd(const std::string&) {
    HideBanner();
}

// Holds at most one ad for each pair of format and placement.
void AdjoeNetwork::LoadKeyed(AdFormat format, const std::string& placementId,
                             std::function<void()> onLoaded,
                             std::function<void(const AdjoeError&)> onError) {
    const auto key = std::make_pair(format, placementId);
    auto held = byPlacement_.find(key);
    // The ad held so far is discarded first, because storing the new id overwrites the only link
    // to it here.
    if (held != byPlacement_.end()) Discard(held->second);
    byPlacement_[key] = Load(
        format, placementId,
        [onLoaded = std::move(onLoaded)](AdId) {
            if (onLoaded) onLoaded();
        },
        [this, key, onError = std::move(onError)](const std::string& message) {
            // Forgets the failed ad before telling the caller, so onError sees the placement as
            // unavailable and may load again.
            byPlacement_.erase(key);
            if (onError) onError({message});
        });
}

bool AdjoeNetwork::Available(AdFormat format, const std::string& placementId) const {
    auto it = byPlacement_.find({format, placementId});
    // An entry exists from the moment loading begins, so finding it is not enough; IsReady must
    // also agree.
    return it != byPlacement_.end() && IsReady(it->second);
}

void AdjoeNetwork::ShowKeyed(AdFormat format, const std::string& placementId,
                             const std::string& shownAs, AdjoeShowListener listener) {
    const auto key = std::make_pair(format, placementId);
    // With nothing held the id stays 0 and Show is still called, so the outcome is reported
    // through its handlers.
    AdId id = 0;
    if (auto it = byPlacement_.find(key); it != byPlacement_.end()) {
        id = it->second;
        // Taken out before showing: a held ad is used once, and a load started while it is on
        // screen does not discard it.
        byPlacement_.erase(it);
    }
    AdShowHandlers h;
    h.onClosed = listener.onClosed;
    h.onExpired = listener.onExpired;
    // The base handler carries no amount, so the listener is given a fixed 1.0. Without a listener
    // h.onReward stays empty.
    if (listener.onReward) h.onReward = [onReward = listener.onReward] { onReward(1.0); };
    h.onFailed = [onError = listener.onError](const std::string& message) {
        if (onError) onError({message});
    };
    // Paid impressions go to all subscribers and not to this show's listener.
    h.onPaid = [this](const AdImpression& impression) {
        for (const auto& l : impressionListeners_) l(impression);
    };
    Show(id, shownAs, std::move(h));
}

// The interstitial and rewarded methods differ only in the format they pass, so one placement id
// can hold an ad of each kind at once.
void AdjoeNetwork::LoadInterstitial(const std::string& placementId, std::function<void()> onLoaded,
                                    std::function<void(const AdjoeError&)> onError) {
    LoadKeyed(AdFormat::Interstitial, placementId, std::move(onLoaded), std::move(onError));
}

bool AdjoeNetwork::IsInterstitialAvailable(const std::string& placementId) const {
    return Available(AdFormat::Interstitial, placementId);
}

void AdjoeNetwork::ShowInterstitial(const std::string& placementId, const std::string& shownAs,
                                    AdjoeShowListener listener) {
    ShowKeyed(AdFormat::Interstitial, placementId, shownAs, std::move(listener));
}

void AdjoeNetwork::LoadRewarded(const std::string& placementId, std::function<void()> onLoaded,
                                std::function<void(const AdjoeError&)> onError) {
    LoadKeyed(AdFormat::Rewarded, placementId, std::move(onLoaded), std::move(onError));
}

bool AdjoeNetwork::IsRewardedAvailable(const std::string& placementId) const {
    return Available(AdFormat::Rewarded, placementId);
}

// The ad is looked up by placementId alone; shownAs is only passed on to Show.
void AdjoeNetwork::ShowRewarded(const std::string& placementId, const std::string& shownAs,
                                AdjoeShowListener listener) {
    ShowKeyed(AdFormat::Rewarded, placementId, shownAs, std::move(listener));
}

}  // namespace engine::sdk
