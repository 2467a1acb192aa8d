/*
 * Turns the body type held in Data into a visible, marked list, and a click on an entry into a new
 * body type. Start and OnClick both go through Setup, which decides what shows and ends by telling
 * CraftBodyController to swap the body. An entry's index in Items doubles as its body type, so
 * reordering Items changes what a click stores.
 */
#include "shop/NBodySelector.h"

#include <charconv>

#include "core/Data.h"
#include "crafting/CraftTutorial.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "shop/CraftBodyController.h"
#include "shop/SelectableBody.h"

using engine::GameObject;

void NBodySelector::Start() {
    craftTutorial = GameObject::FindObjectOfType<CraftTutorial>(true);
    Setup(static_cast<int>(Data::CurrentBodyType()));
}

bool NBodySelector::HandleCall(std::string_view method, std::string_view argument) {
    if (method != "OnClick") return false;
    int id = 0;
    const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), id);
    // The whole argument must be a number: "3" passes, "3x" stops early and is refused, and an
    // empty one fails to parse. The method name was still recognised, hence true.
    if (ec != std::errc() || end != argument.data() + argument.size()) {
        engine::Log::Warning("NBodySelector: OnClick needs an entry index");
        return true;
    }
    OnClick(id);
    return true;
}

void NBodySelector::Mark(GameObject& entry, bool selected) {
    engine::Transform* first =
        entry.transform().childCount() > 0 ? entry.transform().GetChild(0) : nullptr;
    if (!first) return;
    for (const char* name : {"Selected", "Select"}) {
        engine::Transform* marker = first->Find(name);
        auto* group = marker ? marker->GetComponent<engine::CanvasGroup>() : nullptr;
        if (!group) continue;
        // For an unselected entry "Selected" gives true == false and "Select" gives false ==
        // false, so only "Select" is visible.
        const bool on = (std::string_view(name) == "Selected") == selected;
        group->SetAlpha(on ? 1.0f : 0.0f);
    }
}

void NBodySelector::Setup(int current) {
    const int max = Data::UsableBodyMaxIndex();
    GameObject* anchor = Items.empty() ? nullptr : Items[0].Get();
    for (size_t n = 0; n < Items.size(); ++n) {
        GameObject* entry = Items[n].Get();
        if (!entry) continue;
        const int i = static_cast<int>(n);
        auto* selectable = entry->GetComponent<SelectableBody>();
        bool shown;
        if (!selectable || !selectable->isSpecialItem) {
            // With max at 3, entries 0 to 2 show. Each one shown becomes the anchor, the neighbour
            // offered to a special entry further on.
            shown = i < max;
            if (shown) anchor = entry;
        } else {
            shown = selectable->SpecialItemUnlocked();
            if (shown) {
                std::string name = selectable->Next_Item();
                // The name is stored because the anchor moves on as more regular bodies unlock;
                // without it the special entry would wander down the list.
                if (name.empty()) {
                    auto* a = anchor ? anchor->GetComponent<SelectableBody>() : nullptr;
                    name = a ? a->BodyName : "";
                    selectable->SetNext_Item(name);
                }
                GameObject* reference = nullptr;
                for (const auto& item : Items) {
                    auto* s = item ? item->GetComponent<SelectableBody>() : nullptr;
                    if (s && s->BodyName == name) {
                        reference = item.Get();
                        break;
                    }
                }
                // The neighbour may itself be missing from Items, so SpecialBodies is searched
                // next; if that fails too, the entry goes to index 0.
                if (!reference)
                    for (const auto& s : SpecialBodies)
                        if (s && s->BodyName == name) {
                            reference = &s->gameObject();
                            break;
                        }
                const int k = reference ? reference->transform().GetSiblingIndex() : 0;
                entry->transform().SetSiblingIndex(k);
            }
        }
        entry->SetActive(shown);
        if (shown) Mark(*entry, i == current);
    }
    BodySelected();
}

void NBodySelector::BodySelected() {
    if (auto* controller = GameObject::FindObjectOfType<CraftBodyController>(true))
        controller->BodySelected();
    else
        engine::Log::Warning("NBodySelector: no CraftBodyController in the scene");
}

void NBodySelector::OnClick(int id) {
    Data::SetCurrentBodyType(static_cast<BodyType>(id));
    Setup(id);
    // Setup marks only the entries it shows; this pass covers the hidden ones as well.
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i]) Mark(*Items[i], static_cast<int>(i) == id);
    BodySelected();
    if (!crafted && craftTutorial && craftTutorial->craftTutorial) craftTutorial->NextPart();
    crafted = true;
}
