#include "app/Bot.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "app/Drive.h"
#include "app/FightReplay.h"
#include "app/GameSession.h"
#include "core/Data.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftLib.h"
#include "fight/AiController.h"
#include "fight/WarController.h"
#include "monetization/CorvelSDK.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "rewards/GainDNAWithRewarded.h"
#include "services/InternetConnectionUIManager.h"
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
    // Not stuck: the publisher's panel holds the game until the network returns.
    if (Corvel::InternetConnectionUIManager::PanelShown()) {
        r.status = LevelResult::kOffline;
        return r;
    }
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

// Where a kind of part belongs on the body, as (height, length) in the body's own axes scaled to
// the extent of its attachment points (each -1..1; length runs tail to head): legs low, arms on
// the upper front, wings and a fin on top, a head in front, a tail behind.
Vector2 Target(PartTypes kind) {
    switch (kind) {
        case PartTypes::Legs:
            return {-1, 0};
        case PartTypes::Arms:
            return {0.3f, 0.8f};
        case PartTypes::Wing:
        case PartTypes::Fin:
            return {1, 0};
        case PartTypes::Head:
            return {0.5f, 1};
        case PartTypes::Tail:
            return {0, -1};
    }
    return {0, 0};
}

// The attachment points a part of this kind goes to, best first. A point ranks by the nearest of
// the points a placement there would hold (itself and its two nearest neighbours), so the points
// of one place on the body rank together, lowest index first.
std::vector<int> PointsFor(Body& body, const PartData& d) {
    const bool two = d.hasTwoRig();
    BodyJoints* family = body.FirstFamily(two ? BodyPointTpye::Right : BodyPointTpye::Middle);
    std::vector<int> idx;
    if (!family) return idx;
    std::vector<Vector3> local;
    float lowY = 1e9f, highY = -1e9f, lowZ = 1e9f, highZ = -1e9f;
    for (BodyPointTpye type : {BodyPointTpye::Middle, BodyPointTpye::Right})
        if (BodyJoints* f = body.FirstFamily(type))
            for (const auto& j : f->Joints) {
                if (!j) continue;
                const Vector3 p = body.transform().InverseTransformPoint(j->position());
                lowY = std::min(lowY, p.y);
                highY = std::max(highY, p.y);
                lowZ = std::min(lowZ, p.z);
                highZ = std::max(highZ, p.z);
            }
    auto scaled = [&](float v, float lo, float hi) {
        return hi - lo > 1e-4f ? 2 * (v - lo) / (hi - lo) - 1 : 0.0f;
    };
    const Vector2 target = Target(d._partType);
    std::vector<float> toTarget;
    for (size_t i = 0; i < family->Joints.size(); ++i) {
        const auto& j = family->Joints[i];
        const Vector3 p = j ? body.transform().InverseTransformPoint(j->position()) : Vector3{};
        local.push_back(p);
        const Vector2 at{scaled(p.y, lowY, highY), scaled(p.z, lowZ, highZ)};
        toTarget.push_back(j ? Vector2::Distance(at, target) : 1e9f);
        idx.push_back(static_cast<int>(i));
    }
    std::vector<float> rank(idx.size());
    for (int i : idx) {
        std::vector<int> near = idx;
        std::stable_sort(near.begin(), near.end(), [&](int a, int b) {
            return Vector3::Distance(local[a], local[i]) < Vector3::Distance(local[b], local[i]);
        });
        rank[i] = toTarget[i];
        for (size_t k = 1; k < std::min<size_t>(3, near.size()); ++k)
            rank[i] = std::min(rank[i], toTarget[near[k]]);
    }
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return rank[a] < rank[b]; });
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
    const Vector2 over{screen.x, screen.y - drag->HoldOffset()};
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

// Tries the part's points best first; true once it is attached.
bool Buy(Engine& e, StoreObject& slot) {
    CraftDragController* drag = CraftDragController::Instance.Get();
    if (!drag || !drag->body) return false;
    const PartData& d = *slot.GetData();
    int tried = 0;
    for (int point : PointsFor(*drag->body, d)) {
        if (!drag->PointFree(point, d.hasTwoRig())) continue;
        if (PlaceOn(e, slot, point)) return true;
        if (++tried >= kPointsTried) break;
    }
    return false;
}

// Drags the slot's icon to the given point, if it is free; true once it is attached there.
bool PlaceAt(Engine& e, StoreObject& slot, int point) {
    CraftDragController* drag = CraftDragController::Instance.Get();
    return drag && drag->PointFree(point, slot.GetData()->hasTwoRig()) && PlaceOn(e, slot, point);
}

// How many parts of a kind a sensible creature carries: two pairs of legs (front and back), one of
// everything else.
int MostOf(PartTypes kind) {
    return kind == PartTypes::Legs ? 2 : 1;
}

struct Plan {
    std::vector<StoreObject*> parts;
    float price = 0, health = 0, damage = 0;

    void Add(StoreObject* s) {
        const PartData& d = *s->GetData();
        const float pieces = d.hasTwoRig() ? 2.0f : 1.0f;
        parts.push_back(s);
        price += d._price;
        health += d._health * pieces;
        damage += d._damage * pieces;
    }
    void Drop() {
        const PartData& d = *parts.back()->GetData();
        const float pieces = d.hasTwoRig() ? 2.0f : 1.0f;
        price -= d._price;
        health -= d._health * pieces;
        damage -= d._damage * pieces;
        parts.pop_back();
    }
    bool Has(PartTypes kind) const {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const StoreObject* s) { return s->GetData()->_partType == kind; });
    }
    // Legs, a head, arms or wings, a tail, a fin: the roles of a sensible creature it fills.
    int Roles() const {
        return Has(PartTypes::Legs) + Has(PartTypes::Head) +
               (Has(PartTypes::Arms) || Has(PartTypes::Wing)) + Has(PartTypes::Tail) +
               Has(PartTypes::Fin);
    }
    // A fight is a trade of hits, so health x damage decides it; a retry weighs damage more, as a
    // player who lost would try a harder-hitting build.
    float Strength(int attempt) const {
        return health * std::pow(damage, 1.0f + 0.5f * static_cast<float>(attempt));
    }
};

// The best plan within the budget that starts from the parts already bought: every role it can
// fill, then the strongest, then the least left over. Kinds are planned one after another, each
// taking none, one or (legs) two of its offers.
Plan BestPlan(const std::vector<StoreObject*>& slots, float budget, int attempt, Plan current) {
    constexpr PartTypes kKinds[] = {PartTypes::Legs, PartTypes::Head, PartTypes::Arms,
                                    PartTypes::Wing, PartTypes::Tail, PartTypes::Fin};
    constexpr size_t kKindCount = std::size(kKinds);
    std::vector<std::vector<StoreObject*>> offers(kKindCount);
    for (size_t k = 0; k < kKindCount; ++k)
        for (auto* s : slots)
            if (s->GetData()->_partType == kKinds[k]) offers[k].push_back(s);
    auto room = [&](size_t k) {
        const auto had = std::count_if(current.parts.begin(), current.parts.end(), [&](auto* s) {
            return s->GetData()->_partType == kKinds[k];
        });
        return std::max(0, MostOf(kKinds[k]) - static_cast<int>(had));
    };
    Plan best = current;
    auto better = [&](const Plan& a, const Plan& b) {
        if (a.Roles() != b.Roles()) return a.Roles() > b.Roles();
        const float sa = a.Strength(attempt), sb = b.Strength(attempt);
        if (sa != sb) return sa > sb;
        return a.price > b.price;
    };
    // from: the first offer still allowed (a second pair of legs is never an earlier offer than
    // the first); left: how many more of this kind may be taken.
    auto search = [&](auto& self, size_t kind, size_t from, int left) -> void {
        if (kind == kKindCount) {
            if (better(current, best)) best = current;
            return;
        }
        self(self, kind + 1, 0, kind + 1 < kKindCount ? room(kind + 1) : 0);
        if (left == 0) return;
        for (size_t i = from; i < offers[kind].size(); ++i) {
            if (current.price + offers[kind][i]->GetData()->_price > budget) continue;
            current.Add(offers[kind][i]);
            self(self, kind, i, left - 1);
            current.Drop();
        }
    };
    search(search, 0, 0, room(0));
    return best;
}

// The crafting screen's top-up once it is offered and a video is there to watch: true when the
// video paid and the budget grew.
bool TakeTopUp(Engine& e) {
    BodyUIController* hud = BodyUIController::Instance.Get();
    GainDNAWithRewarded* topUp = hud ? hud->_gainDnaWithRewarded.Get() : nullptr;
    if (!topUp || !topUp->shown() || !CorvelSDK::Monetization::IsRewardedVideoAvailable())
        return false;
    // It fades in before it takes a tap.
    const auto* group = topUp->GetComponent<engine::CanvasGroup>();
    if (!RunUntil(
            e, [&] { return group && group->interactable(); }, 1.5))
        return false;
    const float before = BodyUIController::SpendableGold();
    if (!Tap(e, *topUp)) return false;
    RunFor(e, 1.0);
    return BodyUIController::SpendableGold() > before;
}

// The bot's shopping: the best plan for the budget, bought legs first (the creature stands on
// them, and the first level's tutorial asks for them first), then the head, then the rest. A part
// that finds no place is left out and the rest of the budget planned again.
void ShopByStrategy(Engine& e, int attempt, std::vector<std::string>& bought) {
    StoreObjectController* store = StoreObjectController::Instance.Get();
    if (!store) return;
    std::vector<StoreObject*> slots;
    for (const auto& s : store->CreatedObjects)
        if (s && s->GetData() && Affordable(*s)) slots.push_back(s.Get());
    Plan done;
    bool toppedUp = false;
    // Once the budget runs out, the top-up's video buys one more round of shopping.
    auto topUp = [&] { return !toppedUp && (toppedUp = TakeTopUp(e)); };
    for (;;) {
        const Plan plan =
            BestPlan(slots, done.price + BodyUIController::SpendableGold(), attempt, done);
        std::vector<StoreObject*> next(plan.parts.begin() + static_cast<long>(done.parts.size()),
                                       plan.parts.end());
        if (next.empty()) {
            if (topUp()) continue;
            return;
        }
        std::stable_sort(next.begin(), next.end(), [](auto* a, auto* b) {
            auto order = [](PartTypes t) {
                return t == PartTypes::Legs ? 0 : t == PartTypes::Head ? 1 : 2;
            };
            return order(a->GetData()->_partType) < order(b->GetData()->_partType);
        });
        StoreObject* failed = nullptr;
        for (StoreObject* s : next) {
            if (!Buy(e, *s)) {
                failed = s;
                break;
            }
            bought.push_back(PartName(*s->GetData()));
            done.Add(s);
        }
        if (!failed) {
            if (topUp()) continue;
            return;
        }
        std::erase(slots, failed);
    }
}

int ShopByList(Engine& e, const Build& build, std::vector<std::string>& bought) {
    StoreObjectController* store = StoreObjectController::Instance.Get();
    bool toppedUp = false;
    for (size_t i = 0; i < build.parts.size(); ++i) {
        const std::string& name = build.parts[i];
        const int point = i < build.points.size() ? build.points[i] : -1;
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
        if (slot->GetData()->_price > BodyUIController::SpendableGold() && build.topUp && !toppedUp)
            toppedUp = TakeTopUp(e);
        if (slot->GetData()->_price > BodyUIController::SpendableGold()) {
            std::fprintf(stderr, "chimera: part \"%s\" does not fit in the budget left\n",
                         name.c_str());
            return 2;
        }
        // A recorded point a drop does not reach is left to the bot's choice: the replay puts
        // the recorded poses back over wherever the part attached.
        if (!(point >= 0 && PlaceAt(e, *slot, point)) && !Buy(e, *slot)) {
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
    // A boss win left at its wheel by a restart: the game reopens the wheel offer (or, when
    // the wheel was already spun, counts the level) before any body is chosen.
    if (gm && gm->gameEndedForTests()) {
        r.win = true;
        r.body = "-";
        if (Data::BossWheelPending() >= 0 && TakeTheWheelRoad(e, r.shown, true) != 0) {
            r.status = 1;
            return r;
        }
        engine::Transform* button = WaitForResultPanel(e, r.shown, true);
        if (!button) {
            r.status = 1;
            return r;
        }
        if (until == Until::NextLevel && TapToNextLevel(e, r.shown, *button) != 0) r.status = 1;
        return r;
    }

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
    if (forced && forced->shop) {
        if (!forced->shop(e, r.parts)) {
            r.status = 2;
            return r;
        }
    } else if (forced) {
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
    if (forced && !forced->fightTapFrames.empty())
        TapOnFrames(e, *fight, forced->fightTapFrames);
    else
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
        if (const int rc = TakeTheWheelRoad(e, r.shown, true); rc != 0) {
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

// The level's fight as a file of the folder, named by the level and its place in the run.
static void SaveFight(const std::string& dir, const LevelResult& r, uint64_t seed, AdsMode ads) {
    static int count = 0;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    char name[64];
    std::snprintf(name, sizeof name, "fight-%03d-level-%d.txt", ++count, r.shown);
    const std::string path = (std::filesystem::path(dir) / name).string();
    if (!SaveFightRecord(path, RecordLastFight(r.level, seed, ads, {r.body, r.parts})))
        std::fprintf(stderr, "chimera: cannot write %s\n", path.c_str());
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
        if (r.status == LevelResult::kOffline) {
            std::printf("bot: level %d waits at the no-connection panel: the device is offline\n",
                        r.shown);
            return 0;
        }
        if (r.status != 0) return r.status;
        (r.win ? wins : losses) += 1;
        attempt = r.win ? 0 : attempt + 1;
        if (options.saveFights) SaveFight(*options.saveFights, r, options.seed, options.ads);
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
