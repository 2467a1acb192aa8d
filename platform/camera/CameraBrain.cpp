/*
 * Picks one pose from the registered virtual cameras and writes it, or a mix leading to it, to the
 * main camera. The list holds raw pointers, so a camera must be unregistered before it is freed.
 * OnPhase poses the candidates, chooses one, starts a blend if the choice changed and applies the
 * result. output_ carries that result to the next call, where a new blend can start from it.
 */
#include "platform/camera/CameraBrain.h"

#include <tuple>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace engine {

void CameraBrain::Register(VirtualCamera& camera) {
    // Dropping any old entry first prevents duplicates and gives a re-enabled camera a fresh frame
    // and sequence.
    Unregister(camera);
    candidates_.push_back({&camera, Time::frameCount(), nextSequence_++});
}

void CameraBrain::Unregister(VirtualCamera& camera) {
    std::erase_if(candidates_, [&](const Candidate& c) { return c.camera == &camera; });
}

VirtualCamera* CameraBrain::Choose() const {
    const Candidate* best = nullptr;
    auto key = [](const Candidate& c) {
        // Tuples compare left to right: frame 6 with priority 10 beats frame 5 with priority 20.
        return std::make_tuple(c.frame, c.camera->priority, c.sequence);
    };
    for (const auto& c : candidates_)
        if (!best || key(c) > key(*best)) best = &c;
    return best ? best->camera : nullptr;
}

VirtualCamera* CameraBrain::liveCamera() const {
    return Choose();
}

float CameraBrain::blendProgress() const {
    if (!blending_ || blendDuration_ <= 0) return 1.0f;
    return Mathf::Clamp01(blendElapsed_ / blendDuration_);
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& camera) {
    const Transform& t = camera.transform();
    return {t.position(), t.rotation(), camera.fieldOfView, camera.orthographicSize};
}

void CameraBrain::Apply(Camera& camera, const Pose& pose) {
    camera.transform().SetPositionAndRotation(pose.position, pose.rotation);
    camera.fieldOfView = pose.fieldOfView;
    camera.orthographicSize = pose.orthographicSize;
}

void CameraBrain::OnPhase(FramePhase phase, float dt) {
    if (phase != FramePhase::AfterLateUpdate) return;
    // Every enabled view tracks its targets, so a standby view is framed when it goes live.
    for (const auto& c : candidates_) c.camera->UpdatePose();

    VirtualCamera* chosen = Choose();
    const uint64_t id = chosen ? chosen->GetInstanceID() : 0;
    if (id != liveId_) {
        blending_ = chosen && liveId_ != 0 && hasOutput_ && chosen->blendTime > 0;
        if (blending_) {
            // output_ may itself be a mix, so interrupting a blend continues from the pose
            // reached, without a jump.
            blendFrom_ = output_;
            blendElapsed_ = 0;
            blendDuration_ = chosen->blendTime;
        }
        liveId_ = id;
    }
    // liveId_ is already 0 here, so the next camera to go live cuts.
    if (!chosen) return;  // no view: the main camera stays under game control

    const Pose target = PoseOf(*chosen);
    if (blending_) {
        blendElapsed_ += dt;
        const float t = blendProgress();
        // With a duration of 2 and 0.5 elapsed, t is 0.25 and e is 0.15625.
        const float e = t * t * (3.0f - 2.0f * t);
        output_ = {Vector3::LerpUnclamped(blendFrom_.position, target.position, e),
                   Quaternion::Slerp(blendFrom_.rotation, target.rotation, e),
                   Mathf::LerpUnclamped(blendFrom_.fieldOfView, target.fieldOfView, e),
                   Mathf::LerpUnclamped(blendFrom_.orthographicSize, target.orthographicSize, e)};
        if (t >= 1.0f) blending_ = false;
    } else {
        output_ = target;
    }
    hasOutput_ = true;
    if (Camera* main = Camera::main()) Apply(*main, output_);
}

}  // namespace engine
