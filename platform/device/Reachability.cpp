/*
 * Holds one process-wide value, initially the local network, which Set() replaces and
 * internetReachability() returns without probing anything.
 */
#include "platform/device/Reachability.h"

namespace engine {

namespace {
NetworkReachability current = NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability Reachability::internetReachability() {
    return current;
}
void Reachability::Set(NetworkReachability reachability) {
    current = reachability;
}

}  // namespace engine
