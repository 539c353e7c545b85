// A named builder of a node tree: the scene's "prefab".
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace platform {

class SceneNode;

/// Instantiating a template creates a root node named after it and runs the builder on it;
/// creation callbacks run after the builder, so they see the finished tree.
struct Template {
    std::string name;
    std::function<void(SceneNode& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

/// Templates by name, for assets that refer to them.
class TemplateRegistry {
public:
    void Add(Template t) { templates_[t.name] = std::move(t); }
    /// nullptr when no template has this name.
    const Template* Find(const std::string& name) const {
        auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Template> templates_;
};

}  // namespace platform
