#pragma once
// The device's network-reachability flag. Desktop and headless runs report a local network
// unless a test or the bot switches it, so connectivity code can be driven without a network.
namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Reachability {
  public:
    static NetworkReachability internetReachability();
    static void Set(NetworkReachability reachability);
};

}  // namespace engine
