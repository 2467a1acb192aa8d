#pragma once
// How the blocking no-connection panel looks: its texts, or a panel template of the game's own.
#include <string>

#include "platform/core/GameObject.h"

namespace Corvel {

struct InternetConnectionSettings {
    std::string internetConnectionPanelTitle;
    std::string internetConnectionPanelDescription;
    bool isUsingCustomPrefab = false;
    engine::Ref<engine::GameObject> customInternetConnectionPanelPrefab;

    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, internetConnectionPanelTitle);
        FIELD(v, internetConnectionPanelDescription);
        FIELD(v, isUsingCustomPrefab);
        FIELD(v, customInternetConnectionPanelPrefab);
    }
};

}  // namespace Corvel
