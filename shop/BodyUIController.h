#pragma once
// The crafting screen's head-up display and flow: the level's budget with its counting display,
// the running health and power totals, the body and crafting panels, the trash button and the
// start of the fight.
#include <string_view>
#include <vector>

#include "creature/PartData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"

class GainDNAWithRewarded;
class Joystick;
class StoreObject;

class BodyUIController : public engine::Behaviour {
    COMPONENT(BodyUIController)
  public:
    static constexpr float StartGold = 175;
    // Scene objects the HUD finds by name, and the counter's attention trigger.
    static constexpr const char* CraftBackdropName = "CraftBG";
    static constexpr const char* GoldCounterName = "Price Text TMP";
    static constexpr const char* GoldCounterAttention = "TriggerScale";

    static inline engine::Ref<BodyUIController> Instance;
    // What the counter shows; passes through the intermediate values while counting.
    static inline float Gold = 0;
    static inline bool Dragging = false;
    static inline bool CanCraft = true;

    std::vector<engine::Color> CaseColors;
    engine::Ref<GainDNAWithRewarded> _gainDnaWithRewarded;
    engine::Ref<engine::GameObject> warFingerTutorial;
    engine::Ref<engine::TextLabel> GoldCounter;
    engine::Ref<engine::Transform> textObjectParentTransform;
    engine::Ref<engine::GameObject> powerTextObject;
    engine::Ref<engine::GameObject> healthTextObject;
    engine::Ref<engine::TextLabel> _totalHealth;
    engine::Ref<engine::TextLabel> _totalDamage;
    engine::Color _healthColor = engine::Color::white();
    engine::Color _damageColor = engine::Color::white();
    engine::Ref<Joystick> joystick;
    engine::Color healthNormalColor = engine::Color::white();
    engine::Color damageNormalColor = engine::Color::white();
    bool bodyselected = false;
    float totalHealthValue = 0;
    float totalDamageValue = 0;
    bool healthup = false;
    bool damageup = false;
    engine::Vector3 healthSize{1, 1, 1};
    engine::Vector3 damageSize{1, 1, 1};
    bool use3D = true;
    engine::Ref<engine::CanvasGroup> cg_BodyPanel;
    engine::Ref<engine::CanvasGroup> cg_CraftPanel;
    engine::Ref<engine::GameObject> _craftBg;
    float _targetGoldAmount = 0;
    engine::Ref<engine::CanvasGroup> trashButton;

    // The budget left once every pending change has landed: what a purchase must fit into,
    // so a second purchase during a count cannot spend money already spent.
    static float SpendableGold();

    void BodyPanelOpen();
    void CraftItemPanel();
    void BodySelect_Ended();
    void ChangeGoldAmount(float amount);
    void CountGoldStart();
    void TotalGoldAnimation();
    void PartPlaced(engine::Transform* part, const PartData& data, bool isBodyChange);
    void PartTakenBack(const PartData& data);
    void StoreObjectButtonsCheck(float currency);
    void StoreObjectActive(const std::vector<engine::Ref<StoreObject>>& slots, float currency);
    void TrashButtonActive(bool active);
    void ItemsClear();
    void StartFight();
    void FightStarted();
    void ChangeHealthSize(bool up);
    void ChangeDamageSize(bool up);

    void Awake() override;
    void Start() override;
    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void CanvasGroupOpen(engine::CanvasGroup* group, bool open);
    engine::Routine CountGold();
    engine::Routine StatCounter();
    void FlyNumber(engine::GameObject* number, engine::TextLabel* total, float amount, bool health);
    void ChangeSize(engine::TextLabel* label, bool up, bool& state, engine::Vector3 size,
                    engine::Color upColor, engine::Color normalColor);

    engine::Tween goldTween_;
};
