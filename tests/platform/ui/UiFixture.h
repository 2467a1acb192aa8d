/*
 * Each test gets a fresh Engine and a Canvas whose origin is its (0, 0) corner, so element centres
 * and pointer positions use the same numbers. The pointer helpers feed one input change and then
 * step the engine once, which lets the event system handle it before the helper returns. Recorder
 * components write what they receive to one shared list, which the fixture empties before each
 * test.
 */
#pragma once
// A portrait canvas at the reference size (one pixel per unit) and helpers that build elements
// and drive the pointer through the engine's frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace engine::uitest {

// Every pointer event any Recorder received, as "object:event", in delivery order.
inline std::vector<std::string> gEvents;

class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
    COMPONENT(Recorder)
  public:
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }

  private:
    // The name is all that identifies the receiver, as in "Slot:down", so recorded objects in one
    // test need different names.
    void Note(const char* what) { gEvents.push_back(gameObject().name + ":" + what); }
};

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        // The list is a global that outlives the fixture, so entries from an earlier test would
        // otherwise still be here.
        gEvents.clear();
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        RectTransform& rt = RectTransform::Of(*canvasObject);
        rt.SetPivot({0, 0});
        rt.SetSize(Canvas::kReferenceResolution);
    }

    // An element centred at `center` (canvas units) with an Image on it.
    GameObject* Element(const std::string& name, Vector2 center, Vector2 size,
                        GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        // This is a canvas position even under a nested parent, not an offset from that parent.
        go->transform().SetPosition({center.x, center.y, 0});
        RectTransform::Of(*go).SetSize(size);
        go->AddComponent<Image>();
        return go;
    }

    Button* MakeButton(const std::string& name, Vector2 center, Vector2 size, int* clicks,
                       GameObject* parent = nullptr) {
        Button* b = Element(name, center, size, parent)->AddComponent<Button>();
        // The lambda keeps the pointer, so the counter must live as long as the button can be
        // clicked.
        b->onClick().AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Down(Vector2 p) {
        engine.input().FeedPointerDown(p);
        engine.Step();
    }
    void MoveTo(Vector2 p) {
        engine.input().FeedPointerPosition(p);
        engine.Step();
    }
    void Up(Vector2 p) {
        engine.input().FeedPointerUp(p);
        engine.Step();
    }
    // Press and release land in two separate frames.
    void Click(Vector2 p) {
        Down(p);
        Up(p);
    }

    // Members are built before the constructor body runs, so the engine already exists when the
    // canvas is created there.
    Engine engine;
    GameObject* canvasObject;
    Canvas* canvas;
};

}  // namespace engine::uitest
