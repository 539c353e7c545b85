/*
 * Parses asset text into a JSON document and reads typed values out of it, tying each failure to a
 * file and a place in it. ParseJson checks nesting first, then parses with a callback that feeds
 * DuplicateFinder, and reports problems as AssetError. A JsonNode carries its value, file and
 * path; At and operator[] lengthen the path by one step as they descend, so a failing read knows
 * where it stands. The code after each Fail relies on it not returning.
 */
#include "config/json_node.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>

#include "platform/storage/outside_json.h"

using nlohmann::json;

// Works in one pass, so the tilde written for a slash is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string JsonNode::Escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonNode::TypeName() const {
    switch (value_->type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_float:
            return "a fractional number";
        // The library keeps signed and unsigned integers as separate types; both end up here.
        default:
            return "an integer";
    }
}

void JsonNode::ExpectObject() const {
    if (!value_->is_object()) Fail("expected an object, found " + TypeName());
}

void JsonNode::OnlyKeys(const std::vector<std::string_view>& keys) const {
    ExpectObject();
    for (const auto& [name, member] : value_->items()) {
        // A member whose name starts with "//" is passed over, so content can carry notes beside
        // its data.
        if (name.rfind("//", 0) == 0) continue;
        bool known = false;
        for (std::string_view k : keys) known = known || k == name;
        // Fails on a node made for the member, so the path ends in the unknown field and not in
        // its parent.
        if (!known)
            JsonNode(member, file_, path_ + "/" + Escape(name)).Fail("unknown field \"" + name + "\"");
    }
}

bool JsonNode::Has(std::string_view key) const {
    ExpectObject();
    return value_->contains(key);
}

JsonNode JsonNode::At(std::string_view key) const {
    ExpectObject();
    auto it = value_->find(key);
    // A missing member has no node of its own, so the path reported is that of the object lacking
    // it.
    if (it == value_->end()) Fail("missing field \"" + std::string(key) + "\"");
    return JsonNode(*it, file_, path_ + "/" + Escape(key));
}

size_t JsonNode::Size() const {
    if (!value_->is_array()) Fail("expected an array, found " + TypeName());
    return value_->size();
}

JsonNode JsonNode::operator[](size_t index) const {
    // Called only for its array check; the index is not checked, so callers must keep it below
    // Size().
    Size();
    return JsonNode((*value_)[index], file_, path_ + "/" + std::to_string(index));
}

float JsonNode::Float() const {
    if (!value_->is_number()) Fail("expected a number, found " + TypeName());
    const double d = value_->get<double>();
    // Tested after narrowing, because 1e39 is finite as a double but infinite as a float.
    if (!std::isfinite(static_cast<float>(d))) Fail("the number is beyond the single-precision range");
    return static_cast<float>(d);
}

int JsonNode::Int() const {
    // Judged by how the number is written: 5.0 is stored as a float and refused.
    if (!value_->is_number_integer()) Fail("expected an integer, found " + TypeName());
    // Large unsigned values are compared before any signed conversion; 18446744073709551615 read
    // as int64_t would become -1 and pass the range test below.
    if (value_->is_number_unsigned()) {
        if (value_->get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) Fail("the integer is beyond 32 bits");
        return static_cast<int>(value_->get<uint64_t>());
    }
    const int64_t v = value_->get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) Fail("the integer is beyond 32 bits");
    return static_cast<int>(v);
}

bool JsonNode::Bool() const {
    if (!value_->is_boolean()) Fail("expected true or false, found " + TypeName());
    return value_->get<bool>();
}

std::string JsonNode::String() const {
    if (!value_->is_string()) Fail("expected a string, found " + TypeName());
    return value_->get<std::string>();
}

// Elements go through operator[] and Float, so a bad one is reported at its own index, such as
// "/size/1".
template <int N>
glm::vec<N, float> JsonNode::Vector() const {
    if (!value_->is_array() || value_->size() != N)
        Fail("expected an array of " + std::to_string(N) + " numbers, found " +
             (value_->is_array() ? "an array of " + std::to_string(value_->size()) : TypeName()));
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = (*this)[static_cast<size_t>(i)].Float();
    return v;
}

platform::Vec2 JsonNode::Vector2() const {
    return Vector<2>();
}
platform::Vec3 JsonNode::Vector3() const {
    return Vector<3>();
}
platform::Vec4 JsonNode::Vector4() const {
    return Vector<4>();
}

// An absent key leaves the caller's value in place, which acts as the default. A key that is
// present must have the right type, so an explicit null fails.
void JsonNode::Read(std::string_view key, float& out) const {
    if (Has(key)) out = At(key).Float();
}
void JsonNode::Read(std::string_view key, int& out) const {
    if (Has(key)) out = At(key).Int();
}
void JsonNode::Read(std::string_view key, bool& out) const {
    if (Has(key)) out = At(key).Bool();
}
void JsonNode::Read(std::string_view key, std::string& out) const {
    if (Has(key)) out = At(key).String();
}
void JsonNode::Read(std::string_view key, platform::Vec2& out) const {
    if (Has(key)) out = At(key).Vector2();
}
void JsonNode::Read(std::string_view key, platform::Vec3& out) const {
    if (Has(key)) out = At(key).Vector3();
}
void JsonNode::Read(std::string_view key, platform::Vec4& out) const {
    if (Has(key)) out = At(key).Vector4();
}

namespace {

/// Follows the parser through the document to name where a member appears twice, which the
/// parser itself would pass over by keeping the last one.
class DuplicateFinder {
public:
    bool operator()(int /*depth*/, json::parse_event_t event, json& /*parsed*/) {
        switch (event) {
            case json::parse_event_t::object_start:
                Open(false);
                break;
            case json::parse_event_t::array_start:
                Open(true);
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                Close();
                break;
            case json::parse_event_t::key:
                Key();
                break;
            case json::parse_event_t::value:
                // Only scalars raise this event; objects and arrays are counted in Close.
                ElementDone();
                break;
        }
        // Returning false would make the parser discard the value.
        return true;
    }
    /// Called with the key just read, before the parser reports it.
    void SetKey(std::string key) { lastKey_ = std::move(key); }

    std::string duplicatePath;
    std::string duplicateKey;

private:
    // One open object or array. Arrays use index, the zero-based position of the element being
    // read; objects use key, the member being read.
    struct Frame {
        bool isArray;
        size_t index = 0;
        std::string key;
        /// Hashed, so an object of n members costs n look-ups, not n^2 comparisons.
        std::unordered_set<std::string> keys;
    };

    std::string PathOf(size_t frames) const {
        std::string path;
        for (size_t i = 0; i < frames; ++i)
            path += "/" + (stack_[i].isArray ? std::to_string(stack_[i].index) : stack_[i].key);
        return path;
    }
    void Open(bool isArray) { stack_.push_back(Frame{isArray, 0, {}, {}}); }
    // Pops first, so that the finished container counts as an element of the array around it.
    void Close() {
        if (!stack_.empty()) stack_.pop_back();
        ElementDone();
    }
    void ElementDone() {
        if (!stack_.empty() && stack_.back().isArray) ++stack_.back().index;
    }
    // In {"a":[1,{"b":0,"b":0}]} the second "b" arrives with three frames open; the outer two give
    // the path "/a/1".
    void Key() {
        if (stack_.empty()) return;
        Frame& top = stack_.back();
        if (!top.keys.insert(lastKey_).second && duplicatePath.empty()) {
            // The top frame is left out, so the path names the object holding the duplicate, and
            // the key is reported separately.
            duplicatePath = PathOf(stack_.size() - 1);
            duplicateKey = lastKey_;
        }
        top.key = lastKey_;
    }

    std::vector<Frame> stack_;
    std::string lastKey_;
};

/// "line L, column C" of the byte after `stop` bytes of `text`.
std::string LineColumn(const std::string& text, size_t stop) {
    stop = std::min(stop, text.size());
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < stop; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

json ParseJson(const std::string& text, const std::string& file) {
    // Runs before the parser, so text nested too deeply never reaches it.
    if (const auto deep = platform::FindTooDeepNesting(text))
        throw AssetError(file,
                         "line " + std::to_string(deep->line) + ", column " + std::to_string(deep->column),
                         deep->reason);
    // The parse_error handler must come before the json::exception one, its base class. The byte
    // it carries counts from 1, while LineColumn takes the number of bytes before the spot, hence
    // the subtraction.
    try {
        DuplicateFinder finder;
        // The lambda holds the finder by reference because the parser takes its callback by value;
        // a finder passed directly would record duplicates in a copy.
        json doc = json::parse(text, [&finder](int depth, json::parse_event_t event, json& parsed) {
            // On a key event the parsed value is the member's name, and it must be stored before
            // the finder handles the event.
            if (event == json::parse_event_t::key) finder.SetKey(parsed.get<std::string>());
            return finder(depth, event, parsed);
        });
        // Looked at only once the whole text has parsed, so malformed JSON is reported ahead of a
        // duplicate.
        if (!finder.duplicateKey.empty())
            throw AssetError(
                file, finder.duplicatePath, "the member \"" + finder.duplicateKey + "\" appears twice");
        return doc;
    } catch (const json::parse_error& e) {
        // Line and column of the byte where parsing stopped.
        throw AssetError(file,
                         LineColumn(text, e.byte == 0 ? 0 : e.byte - 1),
                         "malformed JSON: " + platform::JsonReason(e.what()));
    } catch (const json::exception& e) {
        // Any other error of the library (a number out of range): where the parser stopped.
        throw AssetError(file,
                         LineColumn(text, platform::JsonStopOffset(text)),
                         "malformed JSON: " + platform::JsonReason(e.what()));
    }
}
