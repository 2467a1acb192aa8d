/*
 * A test places colliders through the fixture, attaches a recorder, advances the engine in fixed
 * steps, then compares the recorder's counters and log with the expected events. The engine is a
 * fixture member, so it already exists when SetUp and the test body create objects. Counters and
 * log only grow, so a test interested in later events clears the log or remembers a count first.
 */
#pragma once
// A fresh engine per test, helpers to build bodies, and a behaviour that records contacts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

class ContactRecorder : public Behaviour {
    COMPONENT(ContactRecorder)
  public:
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    std::vector<std::string> log;  // "kind other" in call order
    // Written on enter alone; stays and exits leave it untouched, so it shows the contact as it
    // began.
    Collision lastEnter;
    // Runs inside the contact pass, after the stay is counted, so a test can destroy or deactivate
    // objects mid-pass.
    std::function<void(const Collision&)> onStay;

    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        lastEnter = c;
        log.push_back("enter " + c.gameObject->name);
    }
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        if (onStay) onStay(c);
    }
    void OnCollisionExit(const Collision& c) override {
        ++exits;
        log.push_back("exit " + c.gameObject->name);
    }
    void OnTriggerEnter(Collider& c) override {
        ++triggerEnters;
        log.push_back("tenter " + c.gameObject().name);
    }
    void OnTriggerStay(Collider& c) override {
        ++triggerStays;
        // Consecutive stays from one object fold into one line, so a long overlap logs tenter,
        // tstay, texit while triggerStays still counts each call.
        if (log.empty() || log.back() != "tstay " + c.gameObject().name)
            log.push_back("tstay " + c.gameObject().name);
    }
    void OnTriggerExit(Collider& c) override {
        ++triggerExits;
        log.push_back("texit " + c.gameObject().name);
    }
    void OnTriggerEnter2D(Collider2D& c) override {
        log.push_back("enter2d " + c.gameObject().name);
    }
    // Shares the 3D counter and writes no log line.
    void OnTriggerStay2D(Collider2D&) override { ++triggerStays; }
    void OnTriggerExit2D(Collider2D& c) override { log.push_back("exit2d " + c.gameObject().name); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // One fixed step per call at the default 0.02 s.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);
    }

    GameObject* Box(const std::string& name, Vector3 position, Vector3 size, bool dynamic,
                    Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // World position, set after parenting: z 8 under a parent at z 8 stays 8.
        go->transform().SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        if (dynamic) go->AddComponent<Rigidbody>();
        return go;
    }
    // Centre -0.5 and height 1 put the top face at y = 0, so a unit box rests at 0.5.
    GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false); }

    Engine engine;
};

inline void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

}  // namespace physics_test
