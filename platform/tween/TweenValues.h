#pragma once
// The values behind the Tweens facade. Every write goes through the tween's target check first
// (TweenState), so these may hold raw pointers to their transform.
#include <functional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenState.h"

namespace engine {
class Transform;
}

namespace engine::detail {

inline float LerpValue(float a, float b, float p) {
    return a + (b - a) * p;
}
inline Vector3 LerpValue(Vector3 a, Vector3 b, float p) {
    return Vector3::LerpUnclamped(a, b, p);
}
inline Color LerpValue(Color a, Color b, float p) {
    return Color::LerpUnclamped(a, b, p);
}
inline float AddValue(float a, float b) {
    return a + b;
}
inline Vector3 AddValue(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color AddValue(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Any value with a getter and a setter.
template <class T>
class LerpedValue final : public TweenValue {
  public:
    LerpedValue(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Capture(bool relative) override {
        start_ = get_ ? get_() : T{};
        if (relative) end_ = AddValue(start_, end_);
    }
    void Apply(float p) override {
        if (!set_) return;
        // The ends are written as given, not as a lerp that may round off them.
        set_(p == 1.0f ? end_ : (p == 0.0f ? start_ : LerpValue(start_, end_, p)));
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

// World or local rotation towards Euler angles, by spherical interpolation: the shortest way
// between the two orientations whatever Euler triples describe them.
class RotationValue final : public TweenValue {
  public:
    RotationValue(Transform& t, Vector3 endEuler, bool local)
        : transform_(&t), endEuler_(endEuler), local_(local) {}
    void Capture(bool relative) override;
    void Apply(float p) override;

  private:
    Transform* transform_;
    Vector3 endEuler_;
    bool local_;
    Quaternion start_, end_;
};

class ShakeRotationValue final : public TweenValue {
  public:
    ShakeRotationValue(Transform& t, float duration, Vector3 strength, int vibrato,
                       float randomness, bool fadeOut)
        : transform_(&t),
          duration_(duration),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(randomness),
          fadeOut_(fadeOut) {}
    void Capture(bool relative) override;
    void Apply(float p) override;

  private:
    Transform* transform_;
    float duration_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Quaternion start_;
    std::vector<Vector3> swings_;  // Euler offsets; the first and last are zero
};

}  // namespace engine::detail
