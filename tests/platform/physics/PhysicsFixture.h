/*
 * Gives physics tests an engine with a PhysicsWorld and objects that write down the contacts they
 * receive. SetUp adds the world to the engine, Make builds an object with a box collider and a
 * contact log, Steps runs frames, and LogOf reads back what an object heard. The fixture owns the
 * world and the engine gets a raw pointer, so a test can also drop or replace the world midway.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Contact.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

// Records the contact calls its object receives, as "TriggerEnter:otherName".
class PhysicsContactLog : public Behaviour {
public:
    std::vector<std::string> calls;
    std::vector<Contact> contacts;
    void OnTriggerEnter(const Contact& c) override { Add("TriggerEnter", c); }
    void OnTriggerExit(const Contact& c) override { Add("TriggerExit", c); }
    void OnCollisionEnter(const Contact& c) override { Add("CollisionEnter", c); }
    void OnCollisionExit(const Contact& c) override { Add("CollisionExit", c); }
    static void Describe(Registry<PhysicsContactLog>&) {}

private:
    void Add(const char* what, const Contact& c) {
        // The name is copied now, so the entry stays readable after the other object is destroyed.
        // A contact without an other object is logged as "TriggerEnter:?".
        calls.push_back(std::string(what) + ":" + (c.Other() ? c.Other()->name : "?"));
        contacts.push_back(c);
    }
};

// An engine with a physics world, stepped one fixed step per frame.
class PhysicsTest : public EngineFixture {
protected:
    using Calls = std::vector<std::string>;

    void SetUp() override {
        EngineFixture::SetUp();
        physics = std::make_unique<PhysicsWorld>();
        engine->AddSystem(physics.get());
    }
    void TearDown() override {
        // The engine was handed a raw pointer to the world, so it is torn down while the world
        // still exists.
        engine.reset();
        physics.reset();
    }

    void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Frame(0.02);
    }

    // kind: "dynamic", "kinematic", "static" (a Rigidbody of that type) or "none" (a collider alone).
    GameObject* Make(const std::string& name, Vec2 at, const std::string& kind, bool trigger = false,
                     Vec2 size = {1, 1}) {
        GameObject* o = engine->CreateObject(name);
        o->localPosition = at;
        if (kind != "none") {
            auto* rb = o->AddComponent<Rigidbody>();
            // Any text but "dynamic" and "kinematic" ends up static here, misspellings included.
            rb->bodyType = kind == "dynamic"     ? BodyType::Dynamic
                           : kind == "kinematic" ? BodyType::Kinematic
                                                 : BodyType::Static;
        }
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<PhysicsContactLog>();
        return o;
    }

    // Needs an object that has a PhysicsContactLog: Make adds one, CreateObject alone does not.
    static Calls& LogOf(GameObject* o) { return o->GetComponent<PhysicsContactLog>()->calls; }
    static Collider* ColliderOf(GameObject* o) { return o->GetComponent<Collider>(); }

    std::unique_ptr<PhysicsWorld> physics;
};
