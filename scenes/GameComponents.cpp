/*
 * Tells a ComponentRegistry which component types content can name, and turns layer names into
 * layer numbers. The engine list and the game list both pass through one template that makes a
 * Register call per type, so adding a type means adding its include and its name to a list. The
 * game list also brings in the service components and the scene and value checks, so one call
 * gives a registry all of the game's rules. GameContent's constructor runs the engine list first
 * and then the game list on the same registry.
 */
#include "scenes/GameComponents.h"

#include "core/DisplaySwitches.h"
#include "core/GameManager.h"
#include "core/Haptic.h"
#include "core/LevelShower.h"
#include "core/NextRetry.h"
#include "core/PausePanel.h"
#include "core/ProgressPanel.h"
#include "core/SceneLoader.h"
#include "core/SoundSwitch.h"
#include "core/UIManager.h"
#include "crafting/Body2D.h"
#include "crafting/Case2D.h"
#include "crafting/Case2DOutBlocker.h"
#include "crafting/CaseBlocker2D.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftDragPrefab.h"
#include "crafting/CraftTutorial.h"
#include "crafting/CustomCursor.h"
#include "crafting/FingerTutorial.h"
#include "creature/Body.h"
#include "creature/PartData.h"
#include "creature/PartDataHolder.h"
#include "creature/RagdollHolder.h"
#include "fight/AIAnimal.h"
#include "fight/AiController.h"
#include "fight/AnimController.h"
#include "fight/AutoAnimPlayer.h"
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
#include "fight/FighterFraming.h"
#include "fight/FrogAnimatorEvent.h"
#include "fight/FrogJumper.h"
#include "fight/HealthBar.h"
#include "fight/Joystick.h"
#include "fight/MoveSmooth.h"
#include "fight/ObjectCloner.h"
#include "fight/ObjectCloserOnGameStart.h"
#include "fight/ObjectPositionEqualizer.h"
#include "fight/PivotMover.h"
#include "fight/PivotRemover.h"
#include "fight/PlayerObjectFollower.h"
#include "fight/RenderTextureCamera.h"
#include "fight/SiblingSetter.h"
#include "fight/SomePool.h"
#include "fight/StartPointHolder.h"
#include "fight/WarController.h"
#include "fight/WingFlyer.h"
#include "fight/testrotator.h"
#include "monetization/ADSManager.h"
#include "monetization/NoVideoNotice.h"
#include "monetization/SDKLoader.h"
#include "monetization/ads/CorvelSDKBehaviour.h"
#include "monetization/ads/Settings.h"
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
#include "rewards/CustomEnabler.h"
#include "rewards/FortuneWheelUI.h"
#include "rewards/GainDNAWithRewarded.h"
#include "rewards/IncomePlusser.h"
#include "rewards/NLosePanel.h"
#include "rewards/PickerWheel.h"
#include "rewards/PickerWheelEndStatue.h"
#include "rewards/WatchAgain.h"
#include "rewards/WheelPieceDataHolder.h"
#include "rewards/WinPanel.h"
#include "scenes/ServiceComponents.h"
#include "services/NotificationsConfig.h"
#include "shop/Body2DCreator.h"
#include "shop/BodySelectUI.h"
#include "shop/BodySelector.h"
#include "shop/BodyUIController.h"
#include "shop/CaseUI.h"
#include "shop/CraftBodyController.h"
#include "shop/ImageColorChanger.h"
#include "shop/NBodySelector.h"
#include "shop/NewBodyUnlocked.h"
#include "shop/ParentMaker.h"
#include "shop/SelectableBody.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"

namespace scenes {
namespace {

// The fold over the comma operator makes one Register call per type, left to right, so
// registration follows the order in which a list is written. The types cannot be deduced from the
// argument and must be spelled out by the caller; a name that is misspelt, or whose header is not
// included, stops the build instead of failing when content is loaded.
template <class... Types>
void RegisterAll(ComponentRegistry& registry) {
    (registry.Register<Types>(), ...);
}

}  // namespace

// The using directive ends with this function, so engine names stay out of the game list below,
// where a global game type sharing a name with an engine type would become ambiguous.
void RegisterEngineComponents(ComponentRegistry& registry) {
    using namespace engine;
    // Transform is every object's own; content sets it through position, rotation and scale.
    RegisterAll<
        // ui
        Canvas, RectTransform, CanvasGroup, Image, TextLabel, Button, ScrollRect, LayoutGroup,
        LayoutElement, Mask,
        // physics
        Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, CharacterJoint, ConfigurableJoint,
        BoxCollider2D, Rigidbody2D,
        // render
        MeshFilter, MeshRenderer, SkinnedMeshRenderer, ParticleSystem,
        // anim and camera
        Animator, Camera, VirtualCamera>(registry);
}

void RegisterGameComponents(ComponentRegistry& registry) {
    // The headings inside the list are for the reader and do not affect registration:
    // CustomEnabler and PickerWheelEndStatue stand under fight although their headers are in
    // rewards/. TavoGames and Tavo_Games are two different namespaces, so the prefixes cannot be
    // made alike here alone.
    RegisterAll<
        // core
        GameManager, UIManager, SceneLoader, LevelShower, Next, Retry, Haptic, PausePanel,
        SoundSwitch, PaletteSwitch, LowPowerSwitch, ProgressPanel,
        // creature
        PartData, BodyPartDataCollection, Body, RagdollHolder, BodyPartInverse, BodyPart,
        PartDataHolder,
        // crafting and shop
        CraftDragController, CraftDragPrefab, Body2D, Case2D, CaseBlocker2D, Case2DOutBlocker,
        CraftTutorial, FingerTutorial, CustomCursor, BodyUIController, StoreObject,
        StoreObjectController, StoreItemIcon, NBodySelector, SelectableBody, CraftBodyController,
        NewBodyUnlocked, BodySelectUI, BodySelector, Body2DCreator, CaseUI, ImageColorChanger,
        ParentMaker,
        // fight
        AiController, AIAnimal, FrogJumper, AnimController, EnemyPicker, StartPointHolder,
        WarController, SomePool, CameraController, PlayerObjectFollower, Joystick, HealthBar,
        DamageNumber, FighterFraming, ContactDetector, WingFlyer, TavoGames::FrogAnimatorEvent,
        Tavo_Games::EulerLimiter, CustomForcer, ObjectCloserOnGameStart, CustomRigEnabler,
        AutoColliderOfferOnDead, CheckForCollider, ColliderTriggerConverter, BlendShapeAnimator,
        CustomAnimationEventHolder, CustomAnimationEvent, MoveSmooth, ObjectPositionEqualizer,
        RenderTextureCamera, AutoAnimPlayer, SiblingSetter, PivotMover, PivotRemover, testrotator,
        ObjectCloner, CustomEnabler, PickerWheelEndStatue,
        // rewards
        WinPanel, NLosePanel, AvailablePanel, FortuneWheelUI, PickerWheel, WheelPieceDataHolder,
        Bonus, GainDNAWithRewarded, IncomePlusser, WatchAgain,
        // monetization and services
        ADSManager, NoVideoNotice, SDKLoader, Corvel::CorvelSDKInitializer, Corvel::Settings,
        Corvel::Notifications::NotificationsConfig>(registry);
    // Adds the check on BodyUIController, which is registered above. It takes the gold counter
    // from the component's field and falls back to a search by name when the field is empty.
    RegisterGameSceneChecks(registry);
    // A caller of RegisterGameComponents must not call this as well, or the service components
    // would be registered twice.
    RegisterServiceComponents(registry);
    // These checks cover PartData, BodyPartDataCollection and AiController, all three in the list
    // above. A part with _price -5, for example, is reported as "below 0 (-5)".
    RegisterGameValueChecks(registry);
}

// The returned function captures nothing, so it may outlive this call; the layer table is asked
// anew at each lookup.
LayerResolver GameLayerResolver() {
    // The return type is written out because the two returns, nullopt and an int, have different
    // types and could not be deduced.
    return [](std::string_view name) -> std::optional<int> {
        const int layer = engine::LayerMask::NameToLayer(name);
        // A negative number means an unknown name. Layer 0 is a real result and comes back as an
        // optional holding 0, so a caller has to test whether there is a value, not whether it is
        // non-zero.
        if (layer < 0) return std::nullopt;
        return layer;
    };
}

}  // namespace scenes
