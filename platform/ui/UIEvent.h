#pragma once
// A list of callbacks raised by a UI element (a button's onClick). Two kinds of entries:
// listeners added from code, and calls bound in the scene data, each a target behaviour and a
// message name delivered through Behaviour::HandleMessage (with an optional text argument for
// handlers that implement IUICallTarget). RemoveAllListeners clears the code listeners only, as
// the usual engines do; scene-bound calls stay.
//
// Invoke runs the scene-bound calls first, then the listeners in the order added. A listener
// may add or remove listeners while the event runs; the change applies from the next Invoke.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace engine {

class Behaviour;

// A behaviour that takes scene-bound calls with an argument ("OnClick" with "3").
class IUICallTarget {
  public:
    virtual ~IUICallTarget() = default;
    // Returns true when it handled the call.
    virtual bool HandleCall(std::string_view method, std::string_view argument) = 0;
};

struct UICall {
    Ref<Behaviour> target;
    std::string method;
    std::string argument;

    void VisitFields(FieldVisitor& v) {
        FIELD(v, target);
        FIELD(v, method);
        FIELD(v, argument);
    }
};

class UIEvent {
  public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveListener; ids are never reused within one event.
    int AddListener(Listener listener);
    // False when no listener has that id.
    bool RemoveListener(int id);
    void RemoveAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke();

    std::vector<UICall>& calls() { return calls_; }
    const std::vector<UICall>& calls() const { return calls_; }
    void AddCall(UICall call) { calls_.push_back(std::move(call)); }

    void VisitFields(FieldVisitor& v) { Field(v, "calls", calls_); }

  private:
    std::vector<UICall> calls_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
