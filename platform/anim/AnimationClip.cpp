/*
 * Evaluates tracks and curves at a normalized time by blending the two keys around it. Both go
 * through Sample, which needs the keys already ordered by SortByTime.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {

float Shape(float t, KeyInterpolation interpolation) {
    return interpolation == KeyInterpolation::Smooth ? t * t * (3.0f - 2.0f * t) : t;
}

template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above guarantee a key on either side. With keys at 0 and 0.5, time 0.125 gives t
    // = 0.25, which Smooth shapes to 0.15625.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    // The earlier key's interpolation shapes the segment.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return lerp(a.value, b.value, Shape(t, a.interpolation));
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // Stable, so events that share a time keep their listed order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Vector3 TransformTrack::Evaluate(float normalizedTime) const {
    return Sample(keys, normalizedTime, Vector3{},
                  [](Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); });
}

float ParameterCurve::Evaluate(float normalizedTime) const {
    return Sample(keys, normalizedTime, 0.0f,
                  [](float a, float b, float t) { return a + (b - a) * t; });
}

void AnimationClip::SortByTime() {
    for (auto& track : tracks) SortKeys(track.keys);
    for (auto& curve : curves) SortKeys(curve.keys);
    SortKeys(events);
}

}  // namespace engine
