/*
 * Builds one body that crafting tests can query without loading a scene. Members create the object
 * and its components, the constructor then sizes the box and hands it to the body, and AddFamily
 * appends point lists whose order becomes the point indexes the tests expect. Record makes loose
 * part records that are separate from that body.
 */
#pragma once
// A crafting scene in miniature: a boxy body with middle, right and left point families laid
// out along x, and helpers to make part records.
#include <initializer_list>

#include "creature/Body.h"
#include "creature/PartData.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "tests/core/GameFixture.h"

class CraftFixture : public GameFixture {
  protected:
    // Must stay the first member: the two below dereference it.
    engine::GameObject* bodyObject = engine::GameObject::Create("Body");
    Body* body = bodyObject->AddComponent<Body>();
    engine::BoxCollider* box = bodyObject->AddComponent<engine::BoxCollider>();

    CraftFixture() {
        box->size = {4, 2, 2};
        body->myCollider = box;
        body->BodyName = "Frog";
        // With half extents of 2, 1 and 1, these points lie on the top face, and the two side rows
        // on the bottom edges at z -1 and 1.
        AddFamily(BodyPointTpye::Middle, {{-1.5f, 1, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {1.5f, 1, 0}},
                  "Mid");
        AddFamily(BodyPointTpye::Right,
                  {{-1.5f, -1, -1}, {-0.5f, -1, -1}, {0.5f, -1, -1}, {1.5f, -1, -1}}, "Right");
        AddFamily(BodyPointTpye::Left,
                  {{-1.5f, -1, 1}, {-0.5f, -1, 1}, {0.5f, -1, 1}, {1.5f, -1, 1}}, "Left");
    }

    void AddFamily(BodyPointTpye type, std::initializer_list<engine::Vector3> points,
                   const char* prefix) {
        BodyJoints family;
        family.Type = type;
        int i = 0;
        for (engine::Vector3 p : points) {
            auto* go = engine::GameObject::Create(std::string(prefix) + std::to_string(i++),
                                                  &bodyObject->transform());
            go->transform().SetPosition(p);
            family.Joints.push_back(&go->transform());
        }
        body->bodyJoints.push_back(family);
    }

    PartData* Record(PartTypes kind, float price = 10, const char* name = "Part") {
        auto* go = engine::GameObject::CreateRoot(engine.templates(), name);
        auto* data = go->AddComponent<PartData>();
        data->_partType = kind;
        // Anything but Legs is filed as Head, so a Tail record has _partType Tail but _type Head.
        data->_type = kind == PartTypes::Legs ? PartType::Leg : PartType::Head;
        data->_price = price;
        data->_name = name;
        return data;
    }
};
