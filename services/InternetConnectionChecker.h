#pragma once
// The publisher's facade for the connection watchdog; every call goes to the live controller.
#include "services/InternetConnectionController.h"

namespace CorvelSDK {

class InternetConnectionChecker {
  public:
    static Corvel::ConnectionStatusEvent& OnInternetConnectionStatusChanged() {
        return Corvel::InternetConnectionController::Instance()->OnInternetConnectionStatusChanged;
    }
    static bool IsInternetConnected() {
        return Corvel::InternetConnectionController::Instance()->IsInternetConnected();
    }
    static void CheckInternetConnection() {
        Corvel::InternetConnectionController::Instance()->CheckInternetConnection();
    }
};

}  // namespace CorvelSDK
