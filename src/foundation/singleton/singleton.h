// Scene components of which the scene holds exactly one, found lazily and cached.
#pragma once

#include <mutex>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

template <class T>
class Singleton : public platform::Component {
public:
    /// The cached instance; searched for (and cached) while absent. nullptr when the scene has none.
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance) _instance = Search();
        return _instance.Get();
    }

    /// Like Instance, but a found object is not cached.
    static T* InstanceNoVerbose() {
        std::lock_guard<std::mutex> guard(_lock);
        if (_instance) return _instance.Get();
        return Search();
    }

    /// Whether the cached instance is present; no search.
    static bool ObjectExists() { return static_cast<bool>(_instance); }

private:
    static T* Search() {
        platform::Scene* scene = platform::Scene::Current();
        return scene ? scene->First<T>() : nullptr;
    }

    static inline platform::Ref<T> _instance;
    static inline std::mutex _lock;
};
