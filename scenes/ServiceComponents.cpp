#include "scenes/ServiceComponents.h"

#include <cstdint>
#include <string>

#include "dressing/CloudsVolume.h"
#include "dressing/EditorAids.h"
#include "dressing/EnvironmentManager.h"
#include "scenes/SceneNeeds.h"
#include "services/CorvelNotificationsBehaviour.h"
#include "services/InternetConnectionUIManager.h"

namespace scenes {
namespace {

using Corvel::Notifications::CorvelNotificationsBehaviour;
using Corvel::Notifications::NotificationsConfig;

// A negative count would fire at once and again at every rebuild; past a year is a slip of the
// unit, and a count of days that large would not fit the device's clock.
void CheckNotifications(const NotificationsConfig& config, SceneNeeds& needs) {
    constexpr int64_t year = 365 * 86400;
    for (size_t i = 0; i < config.notifications.size(); ++i) {
        const auto& entry = config.notifications[i];
        const std::string where = "entry " + std::to_string(i) + " ";
        if (entry.time < 0) {
            needs.Missing("notifications", where + "waits " + std::to_string(entry.time) +
                                               " units; a reminder waits 0 or more");
            continue;
        }
        const auto delay = CorvelNotificationsBehaviour::GetDelay(entry.timeType, entry.time);
        if (delay && *delay > year)
            needs.Missing("notifications", where + "waits " + std::to_string(*delay) +
                                               " s, more than a year (" + std::to_string(year) +
                                               " s)");
    }
}

// The layer spacing divides by the count, and the layers are an array of that many.
void CheckClouds(const CloudsVolume& clouds, SceneNeeds& needs) {
    if (clouds.volumeSamples < 1)
        needs.Missing("volumeSamples", std::to_string(clouds.volumeSamples) +
                                           " layers; a cloud volume draws 1 or more");
}

template <class... Types>
void RegisterAll(ComponentRegistry& registry) {
    (registry.Register<Types>(), ...);
}

}  // namespace

void RegisterServiceComponents(ComponentRegistry& registry) {
    RegisterAll<EnvironmentManager, CloudsVolume, gizmodrawer, CapsuleRenderer,
                Corvel::InternetConnectionUIManager, Corvel::NoInternetConnectionDetailsPanel>(
        registry);
    registry.AddValueCheck<NotificationsConfig>(&CheckNotifications);
    registry.AddValueCheck<CloudsVolume>(&CheckClouds);
}

}  // namespace scenes
