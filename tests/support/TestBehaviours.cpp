/*
 * Defines the shared call list and registers the two behaviours' members under the names by which
 * they can be looked up.
 */
#include "support/TestBehaviours.h"

std::vector<std::string>& Calls() {
    // One list serves the whole process and keeps its entries until a test clears it.
    static std::vector<std::string> calls;
    return calls;
}

void Recorder::Describe(Registry<Recorder>& r) {
    // recordFixed is not registered, so code sets it directly.
    r.Field("label", &Recorder::label);
    r.Method("Ping", &Recorder::Ping);
}
HARVOK_REGISTER(Recorder);

void FieldBag::Describe(Registry<FieldBag>& r) {
    r.Field("flag", &FieldBag::flag)
        .Field("count", &FieldBag::count)
        .Field("speed", &FieldBag::speed)
        .Field("word", &FieldBag::word)
        .Field("point", &FieldBag::point)
        .Field("tint", &FieldBag::tint)
        .Field("tint32", &FieldBag::tint32)
        .Field("target", &FieldBag::target)
        .Field("recorder", &FieldBag::recorder)
        .Field("prefab", &FieldBag::prefab)
        .Field("numbers", &FieldBag::numbers)
        .Field("targets", &FieldBag::targets);
}
HARVOK_REGISTER(FieldBag);
