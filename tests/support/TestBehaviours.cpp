/*
 * Describes two behaviours to the type registry, giving each listed member the name it is known by
 * there, and holds one list of strings shared by all callers of Calls.
 */
#include "support/TestBehaviours.h"

std::vector<std::string>& Calls() {
    // Made on the first call and kept until the process ends, so entries carry over between tests
    // unless cleared.
    static std::vector<std::string> calls;
    return calls;
}

void Recorder::Describe(Registry<Recorder>& r) {
    r.Field("label", &Recorder::label);
    r.Method("Ping", &Recorder::Ping);
}
HARVOK_REGISTER(Recorder);

void FieldBag::Describe(Registry<FieldBag>& r) {
    r.Field("flag", &FieldBag::flag)
        .Field("count", &FieldBag::count, {-1000000, 1000000})
        .Field("speed", &FieldBag::speed, {-1000, 1000})
        .Field("word", &FieldBag::word)
        .Field("point", &FieldBag::point, {-1000, 1000})
        .Field("tint", &FieldBag::tint)
        .Field("tint32", &FieldBag::tint32)
        .Field("target", &FieldBag::target)
        .Field("recorder", &FieldBag::recorder)
        .Field("prefab", &FieldBag::prefab)
        .Field("numbers", &FieldBag::numbers, {0, 100})
        .Field("targets", &FieldBag::targets);
}
HARVOK_REGISTER(FieldBag);
