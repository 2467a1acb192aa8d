#include "scenes/GameComponents.h"

#include "core/GameManager.h"
#include "core/Haptic.h"
#include "core/LevelShower.h"
#include "core/NextRetry.h"
#include "core/SceneLoader.h"
#include "core/UIManager.h"
#include "crafting/Body2D.h"
#include "crafting/Case2D.h"
#include "crafting/Case2DOutBlocker.h"
#include "crafting/CaseBlocker2D.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftDragPrefab.h"
#include "crafting/CraftTutorial.h"
#include "creature/Body.h"
#include "creature/PartData.h"
#include "creature/PartDataHolder.h"
#include "creature/RagdollHolder.h"
#include "fight/AiController.h"
#include "fight/AnimController.h"
#include "fight/CameraController.h"
#include "fight/EnemyPicker.h"
#include "fight/SomePool.h"
#include "fight/WarController.h"
#include "monetization/ADSManager.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextLabel.h"
#include "rewards/AvailablePanel.h"
#include "rewards/Bonus.h"
#include "rewards/FortuneWheelUI.h"
#include "rewards/GainDNAWithRewarded.h"
#include "rewards/IncomePlusser.h"
#include "rewards/NLosePanel.h"
#include "rewards/WinPanel.h"
#include "shop/BodyUIController.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"

namespace scenes {

void RegisterEngineComponents(ComponentRegistry& r) {
    using namespace engine;
    r.Register<Animator>();
    r.Register<Camera>();
    r.Register<VirtualCamera>();
    r.Register<BoxCollider>();
    r.Register<SphereCollider>();
    r.Register<CapsuleCollider>();
    r.Register<BoxCollider2D>();
    r.Register<Rigidbody>();
    r.Register<CharacterJoint>();
    r.Register<ConfigurableJoint>();
    r.Register<MeshFilter>();
    r.Register<MeshRenderer>();
    r.Register<ParticleSystem>();
    r.Register<SkinnedMeshRenderer>();
    r.Register<Canvas>();
    r.Register<CanvasGroup>();
    r.Register<RectTransform>();
    r.Register<Image>();
    r.Register<Mask>();
    r.Register<TextLabel>();
    r.Register<Button>();
    r.Register<ScrollRect>();
    r.Register<LayoutGroup>();
    r.Register<LayoutElement>();
}

void RegisterGameComponents(ComponentRegistry& r) {
    r.Register<GameManager>();
    r.Register<UIManager>();
    r.Register<SceneLoader>();
    r.Register<LevelShower>();
    r.Register<Next>();
    r.Register<Retry>();
    r.Register<Haptic>();
    r.Register<PartData>();
    r.Register<BodyPartDataCollection>();
    r.Register<Body>();
    r.Register<RagdollHolder>();
    r.Register<BodyPartInverse>();
    r.Register<BodyPart>();
    r.Register<PartDataHolder>();
    r.Register<AiController>();
    r.Register<AIAnimal>();
    r.Register<FrogJumper>();
    r.Register<AnimController>();
    r.Register<EnemyPicker>();
    r.Register<StartPointHolder>();
    r.Register<WarController>();
    r.Register<SomePool>();
    r.Register<CameraController>();
    r.Register<ADSManager>();
    r.Register<WinPanel>();
    r.Register<NLosePanel>();
    r.Register<AvailablePanel>();
    r.Register<FortuneWheelUI>();
    r.Register<Bonus>();
    r.Register<StoreObject>();
    r.Register<StoreObjectController>();
    r.Register<CraftDragController>();
    r.Register<CraftDragPrefab>();
    r.Register<Body2D>();
    r.Register<Case2D>();
    r.Register<CaseBlocker2D>();
    r.Register<Case2DOutBlocker>();
    r.Register<CraftTutorial>();
    r.Register<BodyUIController>();
    r.Register<StoreItemIcon>();
    r.Register<GainDNAWithRewarded>();
    r.Register<IncomePlusser>();
}

LayerResolver GameLayerResolver() {
    return [](std::string_view name) -> std::optional<int> {
        const int layer = engine::LayerMask::NameToLayer(name);
        if (layer < 0) return std::nullopt;
        return layer;
    };
}

}  // namespace scenes
