#include "scenes/GameComponents.h"

#include "core/GameManager.h"
#include "core/Haptic.h"
#include "core/LevelShower.h"
#include "core/NextRetry.h"
#include "core/SceneLoader.h"
#include "core/UIManager.h"
#include "crafting/CraftDragController.h"
#include "creature/Body.h"
#include "creature/PartData.h"
#include "creature/PartDataHolder.h"
#include "creature/RagdollHolder.h"
#include "fight/AIAnimal.h"
#include "fight/AiController.h"
#include "fight/AnimController.h"
#include "fight/AutoColliderOfferOnDead.h"
#include "fight/BlendShapeAnimator.h"
#include "fight/CameraController.h"
#include "fight/CheckForCollider.h"
#include "fight/ColliderTriggerConverter.h"
#include "fight/ContactDetector.h"
#include "fight/CustomAnimationEvent.h"
#include "fight/CustomAnimationEventHolder.h"
#include "fight/CustomForcer.h"
#include "fight/CustomRigEnabler.h"
#include "fight/DamageNumber.h"
#include "fight/EnemyPicker.h"
#include "fight/EulerLimiter.h"
#include "fight/FrogAnimatorEvent.h"
#include "fight/FrogJumper.h"
#include "fight/HealthBar.h"
#include "fight/Joystick.h"
#include "fight/ObjectCloserOnGameStart.h"
#include "fight/PlayerObjectFollower.h"
#include "fight/SomePool.h"
#include "fight/StartPointHolder.h"
#include "fight/WarController.h"
#include "fight/WingFlyer.h"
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
#include "rewards/NLosePanel.h"
#include "rewards/WinPanel.h"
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
    r.Register<PlayerObjectFollower>();
    r.Register<Joystick>();
    r.Register<HealthBar>();
    r.Register<DamageNumber>();
    r.Register<ContactDetector>();
    r.Register<WingFlyer>();
    r.Register<TavoGames::FrogAnimatorEvent>();
    r.Register<Tavo_Games::EulerLimiter>();
    r.Register<CustomForcer>();
    r.Register<ObjectCloserOnGameStart>();
    r.Register<CustomRigEnabler>();
    r.Register<AutoColliderOfferOnDead>();
    r.Register<CheckForCollider>();
    r.Register<ColliderTriggerConverter>();
    r.Register<BlendShapeAnimator>();
    r.Register<CustomAnimationEventHolder>();
    r.Register<CustomAnimationEvent>();
    r.Register<ADSManager>();
    r.Register<WinPanel>();
    r.Register<NLosePanel>();
    r.Register<AvailablePanel>();
    r.Register<FortuneWheelUI>();
    r.Register<Bonus>();
    r.Register<StoreObject>();
    r.Register<StoreObjectController>();
    r.Register<CraftDragController>();
}

LayerResolver GameLayerResolver() {
    return [](std::string_view name) -> std::optional<int> {
        const int layer = engine::LayerMask::NameToLayer(name);
        if (layer < 0) return std::nullopt;
        return layer;
    };
}

}  // namespace scenes
