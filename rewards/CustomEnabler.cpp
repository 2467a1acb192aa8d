#include "rewards/CustomEnabler.h"

#include "platform/log/Log.h"

void CustomEnabler::Enable(int id) {
    // Scene controls pass the index; one outside the list is a content slip, not a crash.
    if (id < 0 || id >= static_cast<int>(wheelItems.size())) {
        engine::Log::Error("CustomEnabler has no prize " + std::to_string(id));
        return;
    }
    const WheelItem& w = wheelItems[id];
    if (nameText) nameText->SetText(w.itemName);
    if (w.item) w.item->SetActive(true);
}
