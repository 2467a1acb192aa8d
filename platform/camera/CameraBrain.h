#pragma once
// Drives the main camera from the virtual cameras, after every LateUpdate (AfterLateUpdate).
//
// The live camera is the enabled virtual camera activated most recently. Cameras activated in
// the same frame (a scene that loads with several enabled) are ordered by priority, higher
// winning; among equal priorities the one enabled last wins. Changing a priority later does not
// change the live camera.
//
// When the live camera changes, the main camera blends from the pose it showed last to the new
// camera over that camera's blendTime, eased in and out (3t² − 2t³). The target keeps moving
// during the blend: each frame mixes the frozen start with the new camera's current pose. The
// first live camera, or one going live when none was, is cut to. Blends run on scaled time.
#include <cstdint>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class VirtualCamera;
class Camera;

class CameraBrain final : public EngineService {
  public:
    // The camera the main camera is moving to or showing; null when none is enabled.
    VirtualCamera* liveCamera() const;
    bool isBlending() const { return blending_; }
    // 0..1 through the current blend (1 when not blending).
    float blendProgress() const;

    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);

    void OnPhase(FramePhase phase, float dt) override;
    unsigned Phases() const override { return PhaseBit(FramePhase::AfterLateUpdate); }

  private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60;
        float orthographicSize = 5;
    };
    struct Candidate {
        VirtualCamera* camera;
        int64_t frame;      // frame it was enabled in
        uint64_t sequence;  // order of enabling
    };

    VirtualCamera* Choose() const;
    static Pose PoseOf(const VirtualCamera& camera);
    static void Apply(Camera& camera, const Pose& pose);

    std::vector<Candidate> candidates_;
    uint64_t nextSequence_ = 0;
    // Instance id of the camera chosen at the last update (0: none), so a camera destroyed and
    // another created at its address are told apart.
    uint64_t liveId_ = 0;
    bool hasOutput_ = false;
    Pose output_;
    bool blending_ = false;
    Pose blendFrom_;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
};

}  // namespace engine
