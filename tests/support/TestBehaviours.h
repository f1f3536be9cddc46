/*
 * Two behaviours for exercising the engine: one appends its callbacks to a list shared by all its
 * instances, so their relative order can be compared, and the other only holds data to be filled
 * through its registered fields.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

// What the test behaviours did, in order ("Name:Call").
std::vector<std::string>& Calls();

// Records every engine call it receives.
class Recorder : public Behaviour {
public:
    std::string label = "r";
    // While this is false, fixed steps leave no entry in the list.
    bool recordFixed = false;
    void Awake() override { Calls().push_back(label + ":Awake"); }
    void Start() override { Calls().push_back(label + ":Start"); }
    void Update() override { Calls().push_back(label + ":Update"); }
    void FixedUpdate() override {
        if (recordFixed) Calls().push_back(label + ":FixedUpdate");
    }
    void OnDestroy() override { Calls().push_back(label + ":OnDestroy"); }
    void Ping() { Calls().push_back(label + ":Ping"); }
    static void Describe(Registry<Recorder>& r);
};

// Fields of every kind the loader reads.
class FieldBag : public Behaviour {
public:
    // The scalars start at zero or false, so a different value shows that something wrote to them.
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string word;
    Vec2 point;
    Color tint;
    Color32 tint32;
    Handle<GameObject> target;
    Handle<Recorder> recorder;
    TemplateRef prefab;
    std::vector<int> numbers;
    std::vector<Handle<GameObject>> targets;
    static void Describe(Registry<FieldBag>& r);
};
