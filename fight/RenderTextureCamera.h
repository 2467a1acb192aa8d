#pragma once
// Keeps a render-texture camera where the main camera is.
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"

class RenderTextureCamera : public engine::Behaviour {
    COMPONENT(RenderTextureCamera)
  public:
    engine::Ref<engine::Camera> mainCamera;

    void Update() override {
        if (mainCamera) transform().SetPosition(mainCamera->transform().position());
    }
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, mainCamera); }
};
