#pragma once
// A procedural clip: keyframed local transforms of named child paths, float curves that are read
// back as animator parameters, and named events. Every time in a clip is normalized: 0 is the
// start, 1 the end, whatever the clip's length in seconds.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Fields.h"

namespace engine {

// How the segment from a key to the next one is shaped. Smooth eases in and out (3t² − 2t³), so
// a motion settles at each key instead of changing speed abruptly.
enum class KeyInterpolation { Linear, Smooth };
template <>
struct EnumNames<KeyInterpolation> {
    static constexpr std::pair<const char*, KeyInterpolation> items[] = {
        {"Linear", KeyInterpolation::Linear}, {"Smooth", KeyInterpolation::Smooth}};
};

enum class TrackProperty { LocalPosition, LocalRotation, LocalScale };
template <>
struct EnumNames<TrackProperty> {
    static constexpr std::pair<const char*, TrackProperty> items[] = {
        {"LocalPosition", TrackProperty::LocalPosition},
        {"LocalRotation", TrackProperty::LocalRotation},
        {"LocalScale", TrackProperty::LocalScale}};
};

struct FloatKey {
    float time = 0;
    float value = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    void VisitFields(FieldVisitor& v) {
        FIELD(v, time);
        FIELD(v, value);
        FIELD(v, interpolation);
    }
};

struct VectorKey {
    float time = 0;
    Vector3 value;
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    void VisitFields(FieldVisitor& v) {
        FIELD(v, time);
        FIELD(v, value);
        FIELD(v, interpolation);
    }
};

// Moves one property of the object at `path` (a '/'-separated child path below the animator's
// object; empty for the object itself). Rotation keys are Euler degrees interpolated angle by
// angle, so two keys can describe more than half a turn (0 -> 360 is a full spin).
struct TransformTrack {
    std::string path;
    TrackProperty property = TrackProperty::LocalRotation;
    std::vector<VectorKey> keys;

    Vector3 Evaluate(float normalizedTime) const;
    void VisitFields(FieldVisitor& v) {
        FIELD(v, path);
        FIELD(v, property);
        FIELD(v, keys);
    }
};

// Writes its value at the current time into a float parameter of the animator every frame.
struct ParameterCurve {
    std::string parameter;
    std::vector<FloatKey> keys;

    float Evaluate(float normalizedTime) const;
    void VisitFields(FieldVisitor& v) {
        FIELD(v, parameter);
        FIELD(v, keys);
    }
};

// Calls HandleMessage(function) on the behaviours of the animator's object when playback passes
// `time`, in either direction.
struct AnimationEvent {
    float time = 0;
    std::string function;

    void VisitFields(FieldVisitor& v) {
        FIELD(v, time);
        FIELD(v, function);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds for one pass at speed 1
    bool loop = true;
    std::vector<TransformTrack> tracks;
    std::vector<ParameterCurve> curves;
    std::vector<AnimationEvent> events;

    // Orders keys and events by time; the evaluators rely on it.
    void SortByTime();
    void VisitFields(FieldVisitor& v) {
        FIELD(v, name);
        FIELD(v, length);
        FIELD(v, loop);
        FIELD(v, tracks);
        FIELD(v, curves);
        FIELD(v, events);
    }
};

}  // namespace engine
