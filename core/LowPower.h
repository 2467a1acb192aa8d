#pragma once
// Low-power mode: the window draws 30 frames a second and steps the game twice per drawn frame,
// so play keeps its pace and a fight its course, and the renderer thins out shadows and
// particles. "LowPower" persists the player's choice; until there is one, it follows whether
// the device says it is saving battery.
class LowPower {
  public:
    static bool On();
    static void Set(bool on);
    // What the device reports, read by the window at start; false where it cannot tell.
    static void SetDeviceSaving(bool saving) { deviceSaving_ = saving; }
    static bool DeviceSaving() { return deviceSaving_; }

    static constexpr double DrawnFramesPerSecond = 30;
    static constexpr int StepsPerDrawnFrame = 2;

  private:
    static inline bool deviceSaving_ = false;
};
