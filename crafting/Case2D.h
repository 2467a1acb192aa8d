#pragma once
// One cell of the grid over the flat body. It lists the icon blockers covering it and colours
// itself free, covered or conflicting while the player drags.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"

class CaseBlocker2D;

class Case2D : public engine::Behaviour {
    COMPONENT(Case2D)
  public:
    using BlockerList = std::vector<engine::Ref<CaseBlocker2D>>;

    engine::Ref<engine::Image> _image;
    // Shared lists: after a freeze the backup and the normal list are one list, as placing
    // relies on.
    std::shared_ptr<BlockerList> _normalBlockers = std::make_shared<BlockerList>();
    std::shared_ptr<BlockerList> _backUpBlockers = std::make_shared<BlockerList>();
    std::shared_ptr<BlockerList> _stayBlockers = std::make_shared<BlockerList>();
    bool useChallengeColor = false;
    bool _Freezed = false;
    bool checkForStays = false;
    std::vector<engine::Color> _colors;
    int lastColorIndex = -1;

    bool IsBlocked() const;
    void Freeze();
    void UnFreeze();
    void CheckForColor();
    void ChangeColor(int id);

    void Awake() override { _image = GetComponent<engine::Image>(); }
    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, useChallengeColor); }

  private:
    static int Weight(const BlockerList& list);
    static CaseBlocker2D* BlockerOf(engine::Collider2D& other);
    void DropVanished();
    engine::Routine ReCheck();
    engine::Routine ColorLoop();
};
