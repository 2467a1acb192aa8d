/*
 * Keeps the listeners and scene-bound calls of an event and runs them on Invoke. Listeners are
 * found again by the increasing id that AddListener hands out, so removing one leaves the ids of
 * the others valid.
 */
#include "platform/ui/UIEvent.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/log/Log.h"

namespace engine {

int UIEvent::AddListener(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

bool UIEvent::RemoveListener(int id) {
    return std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }) > 0;
}

void UIEvent::RemoveAllListeners() {
    listeners_.clear();
}

void UIEvent::Invoke() {
    // Copies, so listeners that change the lists (or destroy the owner) cannot pull the
    // vectors out from under the loop.
    const std::vector<UICall> calls = calls_;
    const auto listeners = listeners_;
    for (const UICall& call : calls) {
        Behaviour* target = call.target.Get();
        if (!target) {
            // A target that was never set is skipped silently; a warning is logged if it was set
            // and has since gone.
            if (call.target.WasSet())
                Log::Warning("UI call \"" + call.method + "\" on a destroyed object");
            continue;
        }
        bool handled = false;
        if (auto* t = dynamic_cast<IUICallTarget*>(target))
            handled = t->HandleCall(call.method, call.argument);
        // HandleMessage has no room for an argument, so a call that carries one is not retried
        // here without it.
        if (!handled && call.argument.empty()) handled = target->HandleMessage(call.method);
        if (!handled) Log::Warning("UI call \"" + call.method + "\" was not handled by its target");
    }
    for (const auto& [id, listener] : listeners)
        if (listener) listener();
}

}  // namespace engine
