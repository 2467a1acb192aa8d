#include "app/Bot.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/Drive.h"
#include "app/GameSession.h"
#include "core/Data.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftLib.h"
#include "fight/AiController.h"
#include "fight/WarController.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "shop/BodyUIController.h"
#include "shop/NBodySelector.h"
#include "shop/NewBodyUnlocked.h"
#include "shop/SelectableBody.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"

namespace app {

using engine::Engine;
using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

namespace {

// A fight nobody has won after this much game time is given up with the restart button.
constexpr double kFightTimeout = 90.0;
// A place in the shop bar worth fewer than this many attempts is given up.
constexpr int kPointsTried = 4;

bool GroupOpen(const engine::CanvasGroup* g) {
    return g && g->gameObject().activeInHierarchy() && g->interactable() && g->alpha() >= 1.0f;
}

LevelResult Stuck(LevelResult r, const char* what) {
    std::fprintf(stderr, "chimera: level %d: %s\n", r.level, what);
    r.status = 1;
    return r;
}

// The body list as a player sees it: the entries that are shown.
std::vector<SelectableBody*> OfferedBodies(NBodySelector& selector) {
    std::vector<SelectableBody*> out;
    for (const auto& item : selector.Items)
        if (item && item->activeInHierarchy())
            if (auto* s = item->GetComponent<SelectableBody>()) out.push_back(s);
    return out;
}

bool Affordable(const StoreObject& slot) {
    return !slot.isSpecialItem || slot.SpecialItemOpen();
}

// The catalogue record's object name: one word, as the simulator's --parts takes it.
std::string PartName(const PartData& d) {
    return d.assetName();
}

// Power and health bought per unit of budget; a retry weighs power more each time, as a
// player who lost would try a harder-hitting build.
float Value(const PartData& d, int attempt) {
    const float power = d._damage * static_cast<float>(1 + attempt);
    return (power + 2 * d._health) / std::max(d._price, 1.0f);
}

// The attachment points a part of this kind goes to, best first: legs low, a head high,
// arms and wings on the upper sides, a tail or fin low on the middle line.
std::vector<int> PointsFor(Body& body, const PartData& d) {
    const bool two = d.hasTwoRig();
    BodyJoints* family = body.FirstFamily(two ? BodyPointTpye::Right : BodyPointTpye::Middle);
    std::vector<int> idx;
    if (!family) return idx;
    std::vector<float> height;
    for (size_t i = 0; i < family->Joints.size(); ++i) {
        idx.push_back(static_cast<int>(i));
        const auto& j = family->Joints[i];
        height.push_back(j ? j->position().y : 0);
    }
    const bool low = d._partType == PartTypes::Legs || d._partType == PartTypes::Tail ||
                     d._partType == PartTypes::Fin;
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
        return low ? height[a] < height[b] : height[a] > height[b];
    });
    return idx;
}

// Drags the slot's icon to the point; true when the part stayed attached.
bool PlaceOn(Engine& e, StoreObject& slot, int point) {
    CraftDragController* drag = CraftDragController::Instance.Get();
    engine::Camera* cam = engine::Camera::main();
    if (!drag || !drag->body || !cam || !slot.icon) return false;
    const PartData* d = slot.GetData();
    const Vector3 world = d->hasTwoRig() ? CraftLib::GetRightPointFromIndex(*drag->body, point)
                                         : CraftLib::GetMidPointFromIndex(*drag->body, point);
    const Vector3 screen = cam->WorldToScreenPoint(world);
    // The held part floats above the finger by the controller's offset.
    const Vector2 over{screen.x, screen.y - drag->normalYOffset};
    Vector2 from;
    if (!BringIntoView(e, *slot.icon) || !ScreenCentre(*slot.icon, from)) return false;
    const size_t before = drag->ConnectedItems.size();
    Drag(e, from, over);
    // An attached part lands within a few frames; a thrown-away one needs the full wait.
    const bool attached = RunUntil(
        e, [&] { return drag->ConnectedItems.size() > before; }, 0.8);
    if (attached) RunFor(e, 0.3);
    return attached;
}

bool PointFree(int point, bool two) {
    return CraftLib::IsCanPlaceByIndex(point, two);
}

// Tries the part's points best first; true once it is attached.
bool Buy(Engine& e, StoreObject& slot) {
    CraftDragController* drag = CraftDragController::Instance.Get();
    if (!drag || !drag->body) return false;
    const PartData& d = *slot.GetData();
    int tried = 0;
    for (int point : PointsFor(*drag->body, d)) {
        if (!PointFree(point, d.hasTwoRig())) continue;
        if (PlaceOn(e, slot, point)) return true;
        if (++tried >= kPointsTried) break;
    }
    return false;
}

// The bot's shopping list, cheapest sensible creature first: legs so it can walk, a head, then
// whatever adds most power and health per unit of budget.
void ShopByStrategy(Engine& e, int attempt, std::vector<std::string>& bought) {
    StoreObjectController* store = StoreObjectController::Instance.Get();
    if (!store) return;
    std::vector<StoreObject*> slots;
    for (const auto& s : store->CreatedObjects)
        if (s && s->GetData() && Affordable(*s)) slots.push_back(s.Get());
    auto cheapest = [&](PartTypes t) {
        float best = 1e9f;
        for (auto* s : slots)
            if (s->GetData()->_partType == t) best = std::min(best, s->GetData()->_price);
        return best;
    };
    std::vector<const StoreObject*> givenUp;
    auto pick = [&](auto filter, float reserve) -> StoreObject* {
        StoreObject* best = nullptr;
        const float budget = BodyUIController::SpendableGold() - reserve;
        for (auto* s : slots) {
            const PartData& d = *s->GetData();
            if (!filter(d) || d._price > budget) continue;
            if (std::find(givenUp.begin(), givenUp.end(), s) != givenUp.end()) continue;
            if (!best || Value(d, attempt) > Value(*best->GetData(), attempt)) best = s;
        }
        return best;
    };
    auto buy = [&](StoreObject* s) {
        if (!s) return false;
        if (Buy(e, *s)) {
            bought.push_back(PartName(*s->GetData()));
            return true;
        }
        givenUp.push_back(s);
        return false;
    };
    const float headReserve = cheapest(PartTypes::Head) < 1e9f ? cheapest(PartTypes::Head) : 0;
    // Two pairs of legs when the budget allows, so the creature stands front and back.
    for (int pair = 0; pair < 2; ++pair) {
        StoreObject* leg =
            pick([](const PartData& d) { return d._partType == PartTypes::Legs; }, headReserve);
        if (!leg) break;
        while (leg && !buy(leg))
            leg =
                pick([](const PartData& d) { return d._partType == PartTypes::Legs; }, headReserve);
    }
    for (StoreObject* head =
             pick([](const PartData& d) { return d._partType == PartTypes::Head; }, 0);
         head && !buy(head);)
        head = pick([](const PartData& d) { return d._partType == PartTypes::Head; }, 0);
    auto rest = [](const PartData& d) {
        return d._partType != PartTypes::Legs && d._partType != PartTypes::Head;
    };
    for (StoreObject* s = pick(rest, 0); s; s = pick(rest, 0)) buy(s);
}

int ShopByList(Engine& e, const Build& build, std::vector<std::string>& bought) {
    StoreObjectController* store = StoreObjectController::Instance.Get();
    for (const std::string& name : build.parts) {
        StoreObject* slot = nullptr;
        if (store)
            for (const auto& s : store->CreatedObjects)
                if (s && s->GetData() && PartName(*s->GetData()) == name && Affordable(*s))
                    slot = s.Get();
        if (!slot) {
            std::fprintf(stderr, "chimera: part \"%s\" is not in this level's shop\n",
                         name.c_str());
            return 2;
        }
        if (slot->GetData()->_price > BodyUIController::SpendableGold()) {
            std::fprintf(stderr, "chimera: part \"%s\" does not fit in the budget left\n",
                         name.c_str());
            return 2;
        }
        if (!Buy(e, *slot)) {
            std::fprintf(stderr, "chimera: part \"%s\" found no free place on the body\n",
                         name.c_str());
            return 2;
        }
        bought.push_back(name);
    }
    return 0;
}

// Holds the arrow key that walks the player's fighter towards its opponent.
class Stick {
  public:
    explicit Stick(Engine& e) : e_(e) {}
    ~Stick() { Press(KeyCode::None); }
    void Towards(const AiController& me, const AiController& them) {
        const Vector3 along = me.StepDirection();
        const Vector3 gap = them.transform().position() - me.transform().position();
        Press(Vector3::Dot(along, gap) >= 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
    }
    void Press(KeyCode key) {
        if (key == held_) return;
        if (held_ != KeyCode::None) e_.input().FeedKey(held_, false);
        if (key != KeyCode::None) e_.input().FeedKey(key, true);
        held_ = key;
    }

  private:
    Engine& e_;
    KeyCode held_ = KeyCode::None;
};

long ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

std::string LevelResult::Line() const {
    std::string list;
    for (const auto& p : parts) list += (list.empty() ? "" : ",") + p;
    if (list.empty()) list = "-";
    char buf[512];
    std::snprintf(buf, sizeof buf, "level %d body %s parts %s money %d %s fight %.2fs", shown,
                  body.c_str(), list.c_str(), static_cast<int>(moneyLeft),
                  restarted ? "restart"
                  : win     ? "win"
                            : "lose",
                  fightSeconds);
    return buf;
}

LevelResult PlayLevel(Engine& e, const Build* forced, Until until, int attempt) {
    LevelResult r;
    if (!RunUntil(
            e, [&] { return LevelSceneReady(e); }, 10.0))
        return Stuck(r, "no level scene came up");
    r.level = Data::Level();
    r.shown = Data::LevelShow();
    GameManager* gm = GameManager::Instance.Get();

    // A new body is announced over the screen once; a player taps it away first.
    RunFor(e, 0.1);
    if (auto* news = GameObject::FindObjectOfType<NewBodyUnlocked>(); news && news->canvasGroup) {
        engine::CanvasGroup* g = news->canvasGroup.Get();
        if (g->alpha() > 0 || Data::OpenNewBodyUnlocked()) {
            if (!RunUntil(
                    e, [&] { return g->blocksRaycasts(); }, 3.0) ||
                !Tap(e, *g) ||
                !RunUntil(
                    e, [&] { return !g->blocksRaycasts(); }, 3.0))
                return Stuck(r, "the new body announcement did not go away");
        }
    }

    // Body selection.
    BodyUIController* hud = BodyUIController::Instance.Get();
    auto* selector = GameObject::FindObjectOfType<NBodySelector>();
    if (!hud || !selector) return Stuck(r, "no body selection panel");
    if (!RunUntil(
            e, [&] { return GroupOpen(hud->cg_BodyPanel.Get()); }, 5.0))
        return Stuck(r, "the body panel never opened");
    const std::vector<SelectableBody*> bodies = OfferedBodies(*selector);
    // The newest regular body the list lets us reach; after losses, the ones before it in turn.
    SelectableBody* choice = nullptr;
    std::vector<SelectableBody*> candidates;
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
        if (forced ? (*it)->BodyName == forced->body : !(*it)->isSpecialItem)
            candidates.push_back(*it);
    const size_t first = candidates.empty() ? 0 : static_cast<size_t>(attempt) % candidates.size();
    for (size_t k = 0; k < candidates.size() && !choice; ++k) {
        SelectableBody* b = candidates[(first + k) % candidates.size()];
        if (BringIntoView(e, *b)) choice = b;
    }
    if (!choice) {
        if (forced) {
            std::fprintf(stderr, "chimera: body \"%s\" is not offered on level %d\n",
                         forced->body.c_str(), r.shown);
            r.status = 2;
            return r;
        }
        return Stuck(r, "no body is offered");
    }
    r.body = choice->BodyName;
    Tap(e, *choice);
    RunFor(e, 0.5);
    engine::Transform* confirm = hud->cg_BodyPanel->transform().Find("NextButton");
    if (!confirm || !RunUntil(
                        e,
                        [&] {
                            auto* g = confirm->GetComponent<engine::CanvasGroup>();
                            return !g || (g->alpha() >= 1.0f && g->interactable());
                        },
                        5.0))
        return Stuck(r, "the body panel has no next button");
    Tap(e, *confirm);
    if (!RunUntil(
            e, [] { return GameManager::CurrentPhase == Phases::Crafting; }, 5.0))
        return Stuck(r, "confirming the body did not start crafting");
    RunFor(e, 1.0);  // the crafting camera's blend

    // Shopping.
    if (forced) {
        if (const int rc = ShopByList(e, *forced, r.parts); rc != 0) {
            r.status = rc;
            return r;
        }
    } else {
        ShopByStrategy(e, attempt, r.parts);
    }
    RunFor(e, 0.3);
    r.moneyLeft = BodyUIController::SpendableGold();

    // The fight.
    StoreObjectController* store = StoreObjectController::Instance.Get();
    engine::Button* fight = store ? store->fightButton.Get() : nullptr;
    if (!fight || !fight->interactable()) return Stuck(r, "the fight button is not enabled");
    Tap(e, *fight);
    if (!RunUntil(
            e, [] { return GameManager::CurrentPhase == Phases::Fighting; }, 10.0))
        return Stuck(r, "the fight never started");
    if (until == Until::Fight) return r;
    WarController* war = WarController::Instance.Get();
    const double start = e.time().time;
    {
        Stick stick(e);
        const bool ended = RunUntil(
            e,
            [&] {
                if (GameManager::CurrentPhase != Phases::Fighting) return true;
                AiController* me = war ? war->CurrentPlayerAnimal.Get() : nullptr;
                AiController* them = war ? war->CurrentAIAnimal.Get() : nullptr;
                if (me && them) stick.Towards(*me, *them);
                return false;
            },
            kFightTimeout);
        if (!ended) {
            // A fight that goes nowhere: a player presses restart, which replays the level.
            UIManager* ui = UIManager::Instance.Get();
            GameObject* restart = ui ? ui->RestartButton.Get() : nullptr;
            if (!restart || !restart->activeInHierarchy())
                return Stuck(r, "the fight did not end and there is no restart button");
            r.fightSeconds = e.time().time - start;
            r.restarted = true;
            if (until != Until::Fight && TapToNextLevel(e, r.shown, restart->transform()) != 0)
                r.status = 1;
            return r;
        }
    }
    r.fightSeconds = e.time().time - start;
    AiController* me = war ? war->CurrentPlayerAnimal.Get() : nullptr;
    AiController* them = war ? war->CurrentAIAnimal.Get() : nullptr;
    r.win = them && them->dead && !(me && me->dead);
    r.healthLeft = me && !me->dead ? std::max(me->health, 0.0f) : 0.0f;
    if (!RunUntil(
            e, [&] { return gm->gameEndedForTests(); }, 10.0))
        return Stuck(r, "the level did not end after the fight");

    if (r.win && gm->IsBossLevel && engine::PlayerPrefs::GetInt("CurrentWheel_Index", 0) != -1) {
        if (const int rc = TakeTheWheelRoad(e, r.shown); rc != 0) {
            r.status = 1;
            return r;
        }
    }
    engine::Transform* button = WaitForResultPanel(e, r.shown, r.win);
    if (!button) {
        r.status = 1;
        return r;
    }
    if (until == Until::NextLevel && TapToNextLevel(e, r.shown, *button) != 0) r.status = 1;
    return r;
}

int RunBot(const Options& options) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
    const auto wallStart = std::chrono::steady_clock::now();
    GameSession session(options);
    if (const int rc = session.Start(); rc != 0) return rc;
    Engine& e = session.engine();
    int wins = 0, losses = 0, attempt = 0;
    for (int i = 0; i < options.levels; ++i) {
        const LevelResult r = PlayLevel(
            e, nullptr, i + 1 < options.levels ? Until::NextLevel : Until::ResultPanel, attempt);
        if (r.status != 0) return r.status;
        (r.win ? wins : losses) += 1;
        attempt = r.win ? 0 : attempt + 1;
        std::printf("%s\n", r.Line().c_str());
        if (options.trace)
            std::printf("trace level %d show %d siluete %d data_index %d rss_kb %ld\n",
                        Data::Level(), Data::LevelShow(), Data::ActiveSiluete(),
                        Data::CurrentUsableDataIndex(), ResidentKilobytes());
        std::fflush(stdout);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("bot: %d wins, %d losses, %.1f simulated minutes, %.1f wall seconds\n", wins,
                losses, e.time().time / 60.0, wall);
    return 0;
}

}  // namespace app
