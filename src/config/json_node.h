// Typed reading of one JSON document that knows where it is: every refusal names the file, the
// JSON path (a JSON pointer such as /levels/3/startRod) and the rule, as one message.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

/// A refused asset: "file: /json/path: rule".
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& path, const std::string& rule)
        : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + rule) {}
};

class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string file, std::string path = "")
        : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    const nlohmann::json& Raw() const { return *value_; }

    /// Throws AssetError naming this node.
    [[noreturn]] void Fail(const std::string& rule) const { throw AssetError(file_, path_, rule); }

    bool IsNull() const { return value_->is_null(); }
    bool IsString() const { return value_->is_string(); }
    bool IsObject() const { return value_->is_object(); }
    bool IsArray() const { return value_->is_array(); }

    /// Members of an object; refuses any other type.
    void ExpectObject() const;
    /// Refuses members other than these; members whose name starts with "//" are comments.
    void OnlyKeys(const std::vector<std::string_view>& keys) const;
    bool Has(std::string_view key) const;
    /// A member that must be there.
    JsonNode At(std::string_view key) const;

    /// Elements of an array; refuses any other type.
    size_t Size() const;
    JsonNode operator[](size_t index) const;

    float Float() const;
    int Int() const;
    bool Bool() const;
    std::string String() const;
    platform::Vec2 Vector2() const;
    platform::Vec3 Vector3() const;
    platform::Vec4 Vector4() const;

    // Optional members: the target keeps its default when the member is absent.
    void Read(std::string_view key, float& out) const;
    void Read(std::string_view key, int& out) const;
    void Read(std::string_view key, bool& out) const;
    void Read(std::string_view key, std::string& out) const;
    void Read(std::string_view key, platform::Vec2& out) const;
    void Read(std::string_view key, platform::Vec3& out) const;
    void Read(std::string_view key, platform::Vec4& out) const;

private:
    static std::string Escape(std::string_view key);
    std::string TypeName() const;
    template <int N>
    glm::vec<N, float> Vector() const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

/// Parses a whole document; malformed text is refused with its line and column.
nlohmann::json ParseJson(const std::string& text, const std::string& file);
