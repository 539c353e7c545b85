// Reading order: every file is read and parsed first, then params (shared by the others),
// patterns, coin layouts, table, rod animation, upgrades, levels, settings and scene values.
// Template references are checked while reading and filled in only once everything passed, so
// a refused folder leaves the caller's registry as it was.
#include "config/asset_loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "config/json_node.h"
#include "config/levels_config.h"
#include "config/rod_configuration.h"
#include "foundation/params/param_const.h"
#include "foundation/params/param_progress_const.h"
#include "foundation/params/param_progress_range.h"
#include "foundation/params/param_range.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::logtext::Concat;

// These names do three jobs: appended to the folder they give the path to read, they are the keys
// of docs_, and they label the file in error messages. The same constant should therefore be used
// for parsing a file and for asking Doc for it.
constexpr const char* kParamsFile = "params.json";
constexpr const char* kPatternsFile = "patterns.json";
constexpr const char* kCoinLayoutsFile = "coin_layouts.json";
constexpr const char* kTableFile = "table.json";
constexpr const char* kRodAnimationFile = "rod_animation.json";
constexpr const char* kUpgradesFile = "upgrades.json";
constexpr const char* kLevelsFile = "levels.json";
constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kSceneFile = "scene.json";
/// Optional: without it the game has no daily level.
constexpr const char* kDailyLevelsFile = "daily_levels.json";
// The files Run parses up front; if one of them cannot be read, the whole folder is refused. A new
// required file has to be listed here before a Read step asks for it: Doc looks the name up with
// at(), and for an unknown name that throws std::out_of_range, which LoadAssets does not turn into
// a result. The daily levels are left out because they may be absent.
constexpr const char* kFiles[] = {kParamsFile,
                                  kPatternsFile,
                                  kCoinLayoutsFile,
                                  kTableFile,
                                  kRodAnimationFile,
                                  kUpgradesFile,
                                  kLevelsFile,
                                  kSettingsFile,
                                  kSceneFile};

/// The table lays out exactly this many rods per side.
constexpr size_t kRodsPerSide = 4;
/// Men on one rod: a bound far above any table, so a typo cannot ask for millions of nodes.
constexpr int kMaxMen = 16;
/// A level's hint: its card holds this much text, and its ghost arrow stays inside the aim's reach.
constexpr size_t kMostHintLines = 3;
// Compared with hint.text.size(), so it counts bytes, line breaks included. Three lines of 23
// plain letters make 69 + 2 breaks = 71 and pass; a letter outside ASCII takes more than one byte
// of the allowance.
constexpr size_t kMostHintChars = 72;
// Compared with the absolute value of the aim, so -60 and 60 both pass.
constexpr float kMostGhostAim = 60;
/// Speed factors must stay positive up to this level.
constexpr int kLastCheckedLevel = 10000;
/// The reception callback fires once the turn (90 × curve) passes its threshold.
constexpr float kReceptionCallbackCurve = kReceptionCallbackDegrees / 90.0f;

/// Collects the members a record reads, so that any other member is refused as unknown.
class Fields {
public:
    explicit Fields(const JsonNode& node) : node_(node) { node.ExpectObject(); }

    // Returns the object itself so that a record reads as one chain, such as f("width",
    // t.width)("length", t.length). The members are looked up by key, so the chain need not follow
    // the order of the file.
    template <class T>
    Fields& operator()(std::string_view key, T& out) {
        keys_.push_back(key);
        node_.Read(key, out);
        return *this;
    }
    /// Calls `read` with the member when it is there.
    Fields& With(std::string_view key, const std::function<void(const JsonNode&)>& read) {
        // The key is noted before the presence test, so an optional member counts as known whether
        // or not it is there. `read` runs at once, inside this call, which is why the callers'
        // lambdas may capture locals by reference and why a later read can use what an earlier one
        // stored.
        keys_.push_back(key);
        if (node_.Has(key)) read(node_.At(key));
        return *this;
    }
    // Has to be called by hand after the last read, since no destructor does it. Without the call
    // a misspelt member would pass unnoticed; called too early, it would refuse the members read
    // after it.
    void Done() const { node_.OnlyKeys(keys_); }

private:
    JsonNode node_;
    // Views and not copies: the text of a key must outlive the Fields object. The callers here
    // pass string literals, which live as long as the program.
    std::vector<std::string_view> keys_;
};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

/// A computed number for a message: at most four decimals, no float noise.
std::string Rounded(float value) {
    // Room to spare: the largest float written in fixed notation has 39 digits, and the sign, the
    // point and four decimals bring it to 45 characters.
    char buf[64];
    const auto res = platform::numtext::ToChars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4);
    // Four decimals are printed first and then trimmed. 0.25 comes as "0.2500" and ends as "0.25";
    // 100 comes as "100.0000", loses zeros down to "100." and then the point. The point stops the
    // loop, so the zeros of the whole part stay. A tiny negative such as -0.00001 becomes "-0" and
    // is shown as "0".
    std::string s(buf, res.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

template <class Map>
std::string KnownNames(const Map& map) {
    std::string names;
    // The separator is chosen while `names` is still as the last round left it, so the first name
    // gets none: "fast" and "slow" give "fast, slow". An empty map gives "none", so that a message
    // ending in the list still reads as a sentence.
    for (const auto& [name, value] : map) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

/// The lowest number a parameter can give at this progress (either bound of a draw).
float LowestValue(const ParamBase& p,
                  const ParamRange* range,
                  const ParamProgressRange* progressRange,
                  float progress) {
    // The caller has done the casts, and at most one of the two pointers is set. The bounds of a
    // range may be written in either order, hence the minimum: [1.5, 0.8] gives 0.8.
    if (const auto* r = range) return std::min(r->value.x, r->value.y);
    if (const auto* r = progressRange) {
        // With no keys there is no range to ask for. The 0 returned here fails the test for a
        // positive factor, so an empty list is refused.
        if (r->values.empty()) return 0;
        const platform::Vec2 bounds = r->RangeAt(progress);
        return std::min(bounds.x, bounds.y);
    }
    // Both pointers are null: the parameter draws nothing and gives one number for each progress,
    // which is then also its lowest.
    return p.GetValue(progress);
}

// One load of one folder. The Read methods turn each document into objects held by store_, and the
// later ones lean on the earlier: ReadLevel needs the table and the patterns, ReadStartProgress
// counts the upgrades. A wrong value leaves through an AssetError thrown from deep inside, so no
// method returns a status. An object serves for a single Run, as the documents, pending layouts
// and fix-ups it gathers are not cleared.
class Loader {
public:
    Loader(fs::path dir, platform::TemplateRegistry& templates, AssetParseCache* parsed)
        : dir_(std::move(dir)), templates_(templates), parsed_(parsed) {}

    std::shared_ptr<AssetStore> Run() {
        store_ = std::make_shared<AssetStore>();
        // With the parsing done up front, a syntax error in scene.json is reported ahead of a
        // wrong value in params.json.
        for (const char* file : kFiles) docs_.emplace(file, Parse(file));
        ReadParams(Doc(kParamsFile));
        ReadPatterns(Doc(kPatternsFile));
        ReadCoinLayouts(Doc(kCoinLayoutsFile));
        ReadTable(Doc(kTableFile));
        ReadRodAnimation(Doc(kRodAnimationFile));
        ReadUpgrades(Doc(kUpgradesFile));
        ReadLevels(Doc(kLevelsFile));
        // Comes after ReadLevels, because the daily levels are written into the catalogue made
        // there and their progress is compared with its number of levels. A missing file is passed
        // over, but one that exists must be readable and valid, or the whole folder is refused.
        if (platform::Storage::Exists(dir_ / kDailyLevelsFile)) {
            docs_.emplace(kDailyLevelsFile, Parse(kDailyLevelsFile));
            ReadDailyLevels(Doc(kDailyLevelsFile));
        }
        ReadSettings(Doc(kSettingsFile));
        ReadScene(Doc(kSceneFile));
        // The one step that writes to templates_. Any new Read step has to stand before it, so
        // that a failure there still finds the registry untouched.
        Commit();
        return store_;
    }

private:
    // Files

    /// The file's document; from the cache, when one was given, while the bytes are the same.
    std::shared_ptr<const json> Parse(const char* file) {
        const fs::path path = dir_ / file;
        platform::Expected<std::string> bytes = platform::Storage::ReadAll(path);
        if (!bytes) throw AssetError(file, "", "cannot read the file: " + bytes.Error());
        // The bytes are read from storage even when there is a cache, since they are what Find
        // compares. The cache saves the parsing, not the reading.
        if (parsed_)
            if (auto doc = parsed_->Find(path, *bytes)) return doc;
        auto doc = std::make_shared<const json>(ParseJson(*bytes, file));
        // Reached only when ParseJson has returned, so a text that does not parse is not kept. The
        // bytes are moved away here and must not be used below. The document is const, so a later
        // load that gets it from the cache finds it as it was parsed.
        if (parsed_) parsed_->Keep(path, std::move(*bytes), doc);
        return doc;
    }

    JsonNode Doc(const char* file) const {
        // docs_ goes on owning the document for the life of the Loader, so nodes made from it can
        // be used throughout Run.
        JsonNode root(*docs_.at(file), file);
        root.ExpectObject();
        return root;
    }

    // Shared pieces

    platform::Curve ReadCurve(const JsonNode& n) const {
        // A curve comes as null, as the name of one in params.json, as a shape, or as a list of
        // keys. Null gives a curve without keys: RequiredCurve refuses that, while the callers
        // that read an optional curve accept it.
        if (n.IsNull()) return {};
        if (n.IsString()) {
            const std::string name = n.String();
            auto it = store_->curves.find(name);
            if (it == store_->curves.end())
                n.Fail("unknown curve " + Quoted(name) +
                       " (params.json /curves has: " + KnownNames(store_->curves) + ")");
            // Returned by value: each record that names the curve gets a Curve object of its own,
            // unlike a named parameter, which is shared.
            return it->second->curve;
        }
        n.ExpectObject();
        // A record gives a shape or keys, not both. With "shape" present ReadCurveShape refuses
        // "keys" as unknown, and without it the next line refuses "from" and "to".
        if (n.Has("shape")) return ReadCurveShape(n);
        n.OnlyKeys({"keys"});
        const JsonNode keys = n.At("keys");
        platform::Curve curve;
        for (size_t i = 0; i < keys.Size(); ++i) {
            const JsonNode key = keys[i];
            platform::Keyframe k;
            if (key.IsArray()) {
                // In the array form the tangents come as a pair or not at all: [0.5, 1] leaves
                // them as Keyframe sets them, and [0.5, 1, 0] is refused. The object form can set
                // just one of them.
                if (key.Size() != 2 && key.Size() != 4)
                    key.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
                k.time = key[0].Float();
                k.value = key[1].Float();
                if (key.Size() == 4) {
                    k.inTangent = key[2].Float();
                    k.outTangent = key[3].Float();
                }
            } else {
                key.OnlyKeys({"time", "value", "inTangent", "outTangent"});
                k.time = key.At("time").Float();
                k.value = key.At("value").Float();
                key.Read("inTangent", k.inTangent);
                key.Read("outTangent", k.outTangent);
            }
            // AddKey answers with a negative index when it does not take the key, which is read
            // here as a time already in use. Two keys at time 0.5 therefore refuse the file,
            // instead of leaving a curve with fewer keys than were written.
            if (curve.AddKey(k) < 0) key.Fail(Concat("a second key at time ", k.time));
        }
        return curve;
    }

    platform::Curve ReadCurveShape(const JsonNode& n) const {
        n.OnlyKeys({"shape", "from", "to"});
        // The starting values describe the unit curve, so {"shape": "easeIn"} alone runs from (0,
        // 0) to (1, 1).
        platform::Vec2 from(0, 0);
        platform::Vec2 to(1, 1);
        n.Read("from", from);
        n.Read("to", to);
        // Only the times are compared, so a falling or flat curve is fine: from [0, 1] to [1, 0]
        // passes, from [1, 0] to [1, 1] does not. The test is written as a negation so that a
        // value that is not a number fails too.
        if (!(to.x > from.x)) n.Fail("the curve must end (to) at a later time than it starts (from)");
        const JsonNode shapeNode = n.At("shape");
        const std::string shape = shapeNode.String();
        if (shape == "linear") return platform::Curve::Linear(from.x, from.y, to.x, to.y);
        if (shape == "easeIn") return platform::Curve::EaseIn(from.x, from.y, to.x, to.y);
        if (shape == "easeOut") return platform::Curve::EaseOut(from.x, from.y, to.x, to.y);
        if (shape == "easeInOut") return platform::Curve::EaseInOut(from.x, from.y, to.x, to.y);
        if (shape == "thereAndBack") return platform::Curve::ThereAndBack(from.x, from.y, to.x, to.y);
        // Fail throws and does not come back, which is why the function may end here without
        // returning a curve. ReadParam ends the same way.
        shapeNode.Fail("unknown curve shape " + Quoted(shape) +
                       " (known: linear, easeIn, easeOut, easeInOut, thereAndBack)");
    }

    /// A curve the game reads: it must have keys.
    void RequiredCurve(Fields& f, const JsonNode& record, std::string_view key, platform::Curve& out) const {
        // Going through With marks the key as known to the caller's Fields. What counts afterwards
        // is whether `out` has keys, not whether the member was there: null and an empty "keys"
        // list are blamed on the member itself, an absent member on the record around it.
        f.With(key, [&](const JsonNode& n) { out = ReadCurve(n); });
        if (out.length() > 0) return;
        if (record.Has(key)) record.At(key).Fail("the game reads this curve: it needs at least one key");
        record.Fail("missing curve " + Quoted(std::string(key)) + ", which the game reads");
    }

    /// [progress, value] or {"progress", "value"}.
    static ParamProgressConst::Value ReadProgressConstKey(const JsonNode& v) {
        ParamProgressConst::Value key;
        if (v.IsArray()) {
            if (v.Size() != 2) v.Fail("a key is [progress, value]");
            key.progress = v[0].Float();
            key.value = v[1].Float();
        } else {
            v.OnlyKeys({"progress", "value"});
            key.progress = v.At("progress").Float();
            key.value = v.At("value").Float();
        }
        return key;
    }

    /// [progress, lower, upper] or {"progress", "value": [lower, upper]}.
    static ParamProgressRange::Value ReadProgressRangeKey(const JsonNode& v) {
        ParamProgressRange::Value key;
        if (v.IsArray()) {
            if (v.Size() != 3) v.Fail("a key is [progress, lower, upper]");
            key.progress = v[0].Float();
            key.value = platform::Vec2(v[1].Float(), v[2].Float());
        } else {
            v.OnlyKeys({"progress", "value"});
            key.progress = v.At("progress").Float();
            key.value = v.At("value").Vector2();
        }
        return key;
    }

    std::shared_ptr<ParamBase> ReadParam(const JsonNode& n) const {
        // Null means that no parameter is set and gives a null pointer. RequiredParam refuses
        // that; the optional settings keep it, so the code that uses them can meet a null pointer.
        if (n.IsNull()) return nullptr;
        if (n.IsString()) {
            const std::string name = n.String();
            auto it = store_->params.find(name);
            if (it == store_->params.end())
                n.Fail("unknown parameter " + Quoted(name) +
                       " (params.json /params has: " + KnownNames(store_->params) + ")");
            // The object itself and not a copy: all records that name this parameter share one
            // ParamBase, so changing it through one of them would show in the others. A parameter
            // written out in place gets an object of its own.
            return it->second;
        }
        n.ExpectObject();
        // Read before any check of the members, because the kind decides which ones are allowed:
        // "value" for const and range, "values" for the two progress kinds.
        const std::string kind = n.At("kind").String();
        if (kind == "const") {
            n.OnlyKeys({"kind", "value"});
            auto p = std::make_shared<ParamConst>();
            p->value = n.At("value").Float();
            return p;
        }
        if (kind == "range") {
            n.OnlyKeys({"kind", "value"});
            auto p = std::make_shared<ParamRange>();
            p->value = n.At("value").Vector2();
            return p;
        }
        if (kind == "progressConst") {
            n.OnlyKeys({"kind", "values"});
            auto p = std::make_shared<ParamProgressConst>();
            const JsonNode values = n.At("values");
            for (size_t i = 0; i < values.Size(); ++i) p->values.push_back(ReadProgressConstKey(values[i]));
            return p;
        }
        if (kind == "progressRange") {
            n.OnlyKeys({"kind", "values"});
            auto p = std::make_shared<ParamProgressRange>();
            const JsonNode values = n.At("values");
            for (size_t i = 0; i < values.Size(); ++i) p->values.push_back(ReadProgressRangeKey(values[i]));
            return p;
        }
        // Caught ahead of the general message below, so that someone who puts a curve here is told
        // where curves belong and not merely that the kind is unknown.
        if (kind == "curve")
            n.At("kind").Fail(
                "a curve parameter gives no number here (use const, range, progressConst or "
                "progressRange; curves belong in params.json /curves)");
        n.At("kind").Fail("unknown parameter kind " + Quoted(kind) +
                          " (known: const, range, progressConst, progressRange)");
    }

    /// A parameter the game reads: it must be set.
    void RequiredParam(Fields& f,
                       const JsonNode& record,
                       std::string_view key,
                       std::shared_ptr<ParamBase>& out) const {
        // The pointer decides, as the keys do in RequiredCurve: a null in the file fails just as a
        // missing member does, but the message then points at the member.
        f.With(key, [&](const JsonNode& n) { out = ReadParam(n); });
        if (out) return;
        if (record.Has(key)) record.At(key).Fail("the game reads this parameter: it must be set");
        record.Fail("missing parameter " + Quoted(std::string(key)) + ", which the game reads");
    }

    // Tries each whole level from 0 to the last one, since a factor that varies with progress can
    // dip between two good ends. For a draw the lower bound counts: a range of [0, 1.2] is refused
    // at level 0, although most draws from it would be positive. The first failing level is the
    // one named in the message.
    void RequirePositiveOverLevels(const JsonNode& n, const ParamBase& p) const {
        // The kind of parameter is looked up once, not at each of the ten thousand levels.
        const auto* range = dynamic_cast<const ParamRange*>(&p);
        // A parameter is of one kind, so the second cast is skipped once the first has matched.
        // Both pointers stay null for the kinds that give a single number.
        const auto* progressRange = range ? nullptr : dynamic_cast<const ParamProgressRange*>(&p);
        for (int level = 0; level <= kLastCheckedLevel; ++level) {
            const float lowest = LowestValue(p, range, progressRange, static_cast<float>(level));
            // Zero fails along with the negative numbers, and the negated form also refuses a
            // value that is not a number.
            if (!(lowest > 0))
                n.Fail(Concat("a speed factor must stay above 0 over levels 0 to ",
                              kLastCheckedLevel,
                              "; at level ",
                              level,
                              " it can be ",
                              lowest));
        }
    }

    /// Checks a template name now and fills the slot once the whole folder has passed.
    void TemplateRef(const JsonNode& n, const platform::Template*& slot, bool allowNone) {
        if (n.IsNull()) {
            if (!allowNone) n.Fail("a template name is required here");
            slot = nullptr;
            return;
        }
        const std::string name = n.String();
        // The layouts of this folder are not registered until Commit, so they are looked up among
        // the pending ones. That is why the coin layouts must be read before the levels that name
        // them.
        if (!pendingLayouts_.count(name) && !templates_.Find(name))
            n.Fail("no template named " + Quoted(name) +
                   " is registered (the scene registers the templates it builds; coin layouts are "
                   "\"coins/<name>\")");
        // Keeps the address of the caller's field until Commit. The object that holds the field
        // must therefore neither move nor be copied to its final place in the meantime: the table
        // and the levels are filled on the heap where they will stay, the scene values directly
        // inside store_.
        fixups_.push_back({&slot, name});
    }

    void RequiredTemplate(Fields& f,
                          const JsonNode& record,
                          std::string_view key,
                          const platform::Template*& slot) {
        f.With(key, [&](const JsonNode& n) { TemplateRef(n, slot, false); });
        // Asks the record and not the slot, because a slot stays unfilled until Commit even when
        // the reference is good. A null in the file does not get this far: TemplateRef has refused
        // it.
        if (!record.Has(key)) record.Fail("missing template " + Quoted(std::string(key)));
    }

    platform::MaterialRef ReadMaterial(const JsonNode& n) const {
        auto m = std::make_shared<platform::Material>();
        Fields f(n);
        f("name", m->name)("color", m->color)("gloss", m->gloss)("unlit", m->unlit)("additive", m->additive);
        f.Done();
        return m;
    }

    // params.json

    void ReadParams(const JsonNode& root) {
        Fields f(root);
        f.With("curves", [&](const JsonNode& curves) {
            curves.ExpectObject();
            for (const auto& [name, value] : curves.Raw().items()) {
                // A member whose name starts with "//" is a remark in the file and may hold
                // anything. Searching backwards from position 0 can match only at the very start,
                // so this is a plain prefix test. The other records get their members checked
                // through Fields or OnlyKeys instead.
                if (name.rfind("//", 0) == 0) continue;
                auto c = std::make_shared<ParamCurve>();
                // A curve may name another one, but only one that is in store_ already. The json
                // type used here walks its members in alphabetical order, so "b" can refer to "a"
                // while "a" referring to "b" is refused as unknown, whatever their order in the
                // file.
                c->curve = ReadCurve(curves.At(name));
                store_->curves[name] = c;
            }
        });
        f.With("params", [&](const JsonNode& params) {
            params.ExpectObject();
            for (const auto& [name, value] : params.Raw().items()) {
                if (name.rfind("//", 0) == 0) continue;
                const JsonNode p = params.At(name);
                // Refused before ReadParam could look the name up. Parameters thus do not refer to
                // each other, and the order in which they are read has no effect.
                if (p.IsString()) p.Fail("a named parameter is defined here, not referred to");
                auto param = ReadParam(p);
                if (!param) p.Fail("a named parameter cannot be null");
                store_->params[name] = param;
            }
        });
        f.Done();
    }

    // patterns.json

    void ReadPatterns(const JsonNode& root) {
        Fields f(root);
        f.With("patterns", [&](const JsonNode& list) {
            for (size_t i = 0; i < list.Size(); ++i) {
                const JsonNode n = list[i];
                auto pattern = std::make_shared<RodPattern>();
                Fields pf(n);
                pf("name", pattern->name)("durationPerLength", pattern->durationPerLength);
                RequiredCurve(pf, n, "curve", pattern->curve);
                pf.Done();
                if (pattern->name.empty()) n.Fail("a pattern needs a name");
                // Levels refer to patterns by name, and the assignment below would silently
                // replace the first pattern with the second.
                if (store_->patterns.count(pattern->name))
                    n.At("name").Fail("a second pattern named " + Quoted(pattern->name));
                // By the formula in the message, a durationPerLength of 3 with a travel of 0.4 and
                // a speed factor of 2 makes a cycle of 3 x 0.4 / 2 = 0.6. With 0 the cycle would
                // have no length at all.
                if (!(pattern->durationPerLength > 0))
                    (n.Has("durationPerLength") ? n.At("durationPerLength") : n)
                        .Fail(Concat(
                            "durationPerLength must be greater than 0 (a cycle lasts durationPerLength x "
                            "travel / speed factor), found ",
                            pattern->durationPerLength));
                store_->patterns[pattern->name] = pattern;
            }
        });
        f.Done();
    }

    // coin_layouts.json

    void ReadCoinLayouts(const JsonNode& root) {
        Fields f(root);
        f.With("layouts", [&](const JsonNode& list) {
            for (size_t i = 0; i < list.Size(); ++i) {
                const JsonNode n = list[i];
                std::string name;
                std::vector<platform::Vec3> coins;
                Fields lf(n);
                lf("name", name).With("coins", [&](const JsonNode& c) {
                    for (size_t k = 0; k < c.Size(); ++k) coins.push_back(c[k].Vector3());
                });
                lf.Done();
                if (name.empty()) n.Fail("a coin layout needs a name");
                if (coins.empty()) n.Fail("a coin layout holds at least one coin position");
                // From here on the layout goes by its template name, the one that levels.json has
                // to use. The duplicate test and both records below are keyed by it, not by the
                // bare name.
                const std::string templateName = CoinLayoutTemplateName(name);
                if (pendingLayouts_.count(templateName))
                    n.At("name").Fail("a second coin layout named " + Quoted(name));
                // The positions wait here until Commit makes templates of them. The names go to
                // store_ as well, in the order of the file, which the map does not keep.
                pendingLayouts_[templateName] = coins;
                store_->coinLayouts.push_back(templateName);
            }
        });
        f.Done();
    }

    // table.json

    /// Into the table's own record: the template fix-ups point at its fields.
    void ReadAppearance(const JsonNode& n, RodAppearanceSettings& a) {
        Fields f(n);
        RequiredTemplate(f, n, "manPrefab", a.manPrefab);
        RequiredTemplate(f, n, "handlePrefab", a.handlePrefab);
        RequiredTemplate(f, n, "rodPrefab", a.rodPrefab);
        RequiredTemplate(f, n, "tablePlugPrefab", a.tablePlugPrefab);
        f.Done();
    }

    void ReadRods(const JsonNode& list, float tableWidth, std::vector<RodConfiguration>& out) const {
        // An exact count, not a minimum. Later checks of levels against rodsConfigs.size() and
        // opponentRodsConfigs.size() rest on it.
        if (list.Size() != kRodsPerSide)
            list.Fail(
                Concat("the table lays out exactly ", kRodsPerSide, " rods per side, found ", list.Size()));
        for (size_t i = 0; i < list.Size(); ++i) {
            const JsonNode n = list[i];
            RodConfiguration rod;
            Fields f(n);
            f("width", rod.width)("menAmount", rod.menAmount).With("ballPattern", [&](const JsonNode& p) {
                for (size_t k = 0; k < p.Size(); ++k) rod.ballPattern.push_back(p[k].Int());
            });
            f.Done();
            if (rod.menAmount < 0) n.At("menAmount").Fail("menAmount cannot be negative");
            if (rod.menAmount > kMaxMen)
                n.At("menAmount")
                    .Fail(Concat("menAmount ",
                                 rod.menAmount,
                                 " is more men than a rod can carry (at most ",
                                 kMaxMen,
                                 ")"));
            if (rod.width < 0)
                n.At("width").Fail("width is a share of the table width and cannot be negative");
            // The distance the rod can slide: the table's width, less the share the rod spans,
            // less the width of one man. On a table 1 wide, a rod of width 0.75 has 0.25 left
            // before the man is taken off. A travel of exactly 0 is allowed, and the small
            // tolerance below keeps float rounding from refusing it.
            const float travel = tableWidth - tableWidth * rod.width - kManWidth;
            if (travel < -1e-6f)
                (n.Has("width") ? n.At("width") : n)
                    .Fail(Concat("width ",
                                 rod.width,
                                 " leaves the rod no travel: table width - table width x width - ",
                                 kManWidth,
                                 " = ",
                                 Rounded(travel),
                                 " must not be negative"));
            out.push_back(rod);
        }
    }

    void ReadTable(const JsonNode& root) {
        auto table = std::make_shared<TableConfiguration>();
        TableConfiguration& t = *table;
        Fields f(root);
        f("width", t.width)("length", t.length)("height", t.height)("floorHeight", t.floorHeight);
        f("inactiveMenScale", t.inactiveMenScale)("menScale", t.menScale)("shadowZOffset", t.shadowZOffset);
        RequiredTemplate(f, root, "shadowPrefab", t.shadowPrefab);
        RequiredTemplate(f, root, "separatorPrefab", t.separatorPrefab);
        f.With("separatorMaterial", [&](const JsonNode& n) { t.separatorMaterial = ReadMaterial(n); });
        f.With("playerRodAppearance", [&](const JsonNode& n) { ReadAppearance(n, t.playerRodAppearance); });
        f.With("opponentRodAppearance",
               [&](const JsonNode& n) { ReadAppearance(n, t.opponentRodAppearance); });
        // Uses t.width, so it must stay after the chain that reads the width. The order of the
        // members in the file does not matter.
        f.With("rodsConfigs", [&](const JsonNode& n) { ReadRods(n, t.width, t.rodsConfigs); });
        f.With("opponentRodsConfigs",
               [&](const JsonNode& n) { ReadRods(n, t.width, t.opponentRodsConfigs); });
        f.Done();
        if (!(t.width > 0))
            (root.Has("width") ? root.At("width") : root).Fail("the table width must be greater than 0");
        if (!(t.length > 0))
            (root.Has("length") ? root.At("length") : root).Fail("the table length must be greater than 0");
        // These members went through With, which passes over an absent one without a word, so
        // their presence is checked here. The shadow and separator templates need no entry:
        // RequiredTemplate has checked them.
        for (const char* key : {"separatorMaterial",
                                "playerRodAppearance",
                                "opponentRodAppearance",
                                "rodsConfigs",
                                "opponentRodsConfigs"})
            if (!root.Has(key)) root.Fail("missing field " + Quoted(key));
        // Published only when all checks have passed. ReadLevel takes the table from here, both to
        // check the rods and to give each level its tableConfig.
        store_->table = table;
    }

    // rod_animation.json

    void ReadRodAnimation(const JsonNode& root) {
        auto anim = std::make_shared<RodAnimationConfiguration>();
        RodAnimationConfiguration& a = *anim;
        Fields f(root);
        f("transitionDuration", a.transitionDuration)("upDownDuration", a.upDownDuration);
        f("receptionXDelta", a.receptionXDelta)("receptionDuration", a.receptionDuration);
        f("passDuration", a.passDuration)("kickDuration", a.kickDuration);
        RequiredCurve(f, root, "receptionXCurve", a.receptionXCurve);
        RequiredCurve(f, root, "receptionAngleCurve", a.receptionAngleCurve);
        RequiredCurve(f, root, "passXCurve", a.passXCurve);
        // The one curve of this file that may be null, empty or left out; the others go through
        // RequiredCurve.
        f.With("passAngleCurve", [&](const JsonNode& n) { a.passAngleCurve = ReadCurve(n); });
        RequiredCurve(f, root, "kickCurve", a.kickCurve);
        f.Done();
        // Samples the curve at 1001 points from 0 to 1 and stops at the first one above the
        // threshold. For 5 degrees the curve must exceed 5 / 90, about 0.056. Merely touching the
        // threshold is not enough, as the comparison is strict.
        bool passesFive = false;
        for (int i = 0; i <= 1000 && !passesFive; ++i)
            passesFive =
                a.receptionAngleCurve.Evaluate(static_cast<float>(i) / 1000.0f) > kReceptionCallbackCurve;
        if (!passesFive)
            root.At("receptionAngleCurve")
                .Fail(
                    "the reception turn (90 x curve) never passes 5 degrees, so no rod would ever take the "
                    "ball");
        store_->rodAnimation = anim;
    }

    // upgrades.json

    void ReadUpgrades(const JsonNode& root) {
        auto upgrades = std::make_shared<UpgradesConfig>();
        Fields f(root);
        f.With("kickPowerLevels", [&](const JsonNode& list) {
            for (size_t i = 0; i < list.Size(); ++i) {
                UpgradesConfig::Upgrade u;
                Fields uf(list[i]);
                uf("cost", u.cost)("value", u.value);
                uf.Done();
                // The place in the list is the level number, which KickPowerLevel in scene.json
                // refers to. Moving or removing an entry changes what the numbers after it mean.
                upgrades->kickPowerLevels.push_back(u);
            }
        });
        f.Done();
        if (upgrades->kickPowerLevels.empty())
            (root.Has("kickPowerLevels") ? root.At("kickPowerLevels") : root)
                .Fail("at least one kick-power level (level 0) is required");
        EnsureAllConfigs().upgradesConfig = upgrades;
    }

    // levels.json

    std::shared_ptr<RodPattern> PatternRef(const JsonNode& n) const {
        // Null stands for a rod without a pattern. Where that makes no sense, as in the pattern
        // pool, the caller has to refuse null before calling.
        if (n.IsNull()) return nullptr;
        const std::string name = n.String();
        auto it = store_->patterns.find(name);
        if (it == store_->patterns.end())
            n.Fail("unknown pattern " + Quoted(name) +
                   " (patterns.json has: " + KnownNames(store_->patterns) + ")");
        return it->second;
    }

    void ReadBehaviours(const JsonNode& list,
                        size_t rodsOnTable,
                        const char* side,
                        std::vector<RodBehaviourConfiguration>& out) const {
        // A minimum: with four rods on the table a list of three is refused, while a list of five
        // is read and kept whole. Code that walks the behaviours cannot take their number for the
        // number of rods.
        if (list.Size() < rodsOnTable)
            list.Fail(Concat("a level needs a behaviour for each of the table's ",
                             rodsOnTable,
                             " ",
                             side,
                             " rods, found ",
                             list.Size()));
        out.resize(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) {
            const JsonNode n = list[i];
            RodBehaviourConfiguration& b = out[i];
            Fields f(n);
            f("isUp", b.isUp)("randomPosition", b.randomPosition)("invisible", b.invisible);
            f("startPosition", b.startPosition);
            f.With("pattern", [&](const JsonNode& p) { b.pattern = PatternRef(p); });
            f.Done();
            if (b.startPosition < 0 || b.startPosition > 1)
                n.At("startPosition")
                    .Fail(Concat("startPosition is a share of the travel from 0 to 1, found ",
                                 b.startPosition));
        }
    }

    /// {"text": "...", "ghostAim": degrees}, both optional; null: no hint.
    static void ReadHint(const JsonNode& n, LevelHint& hint) {
        if (n.IsNull()) return;
        // Any record shows the hint, even an empty {}, which leaves the text and the ghost arrow
        // unset. To have no hint a level leaves the member out or sets it to null.
        hint.shown = true;
        Fields f(n);
        f("text", hint.text);
        f.With("ghostAim", [&](const JsonNode& a) {
            hint.ghost = true;
            hint.ghostAim = a.Float();
            if (!(std::fabs(hint.ghostAim) <= kMostGhostAim))
                a.Fail(Concat("ghostAim is an aim in degrees from -",
                              kMostGhostAim,
                              " to ",
                              kMostGhostAim,
                              ", found ",
                              hint.ghostAim));
        });
        f.Done();
        // The limits apply only to a text that is in the file: leaving it out is a valid choice
        // with a meaning of its own, while writing an empty one is refused.
        if (n.Has("text")) {
            const JsonNode text = n.At("text");
            // One line more than there are line breaks: "a\nb" counts as 2, and so does "a\n",
            // because a break at the end opens another line.
            const size_t lines =
                1 + static_cast<size_t>(std::count(hint.text.begin(), hint.text.end(), '\n'));
            if (hint.text.empty())
                text.Fail("a hint's text cannot be empty: leave it out for the gesture lines");
            if (lines > kMostHintLines || hint.text.size() > kMostHintChars)
                text.Fail(Concat("a hint fits its card in ",
                                 kMostHintLines,
                                 " lines and ",
                                 kMostHintChars,
                                 " characters, found ",
                                 lines,
                                 " lines and ",
                                 hint.text.size()));
        }
    }

    std::shared_ptr<LevelConfig> ReadLevel(const JsonNode& n) {
        auto level = std::make_shared<LevelConfig>();
        LevelConfig& l = *level;
        const TableConfiguration& table = *store_->table;
        l.tableConfig = store_->table;
        Fields f(n);
        f("name", l.name)("startRod", l.startRod)("startMan", l.startMan)("startWithPass", l.startWithPass);
        // Null is allowed for this template and means that the level has no additional objects.
        // The slot lies inside the level's own heap object, which stays where it is until Commit
        // fills it.
        f.With("additionsObjects", [&](const JsonNode& a) { TemplateRef(a, l.additionsObjects, true); });
        f.With("playerRods", [&](const JsonNode& r) {
            ReadBehaviours(r, table.rodsConfigs.size(), "player", l.playerRods);
        });
        f.With("opponentRods", [&](const JsonNode& r) {
            ReadBehaviours(r, table.opponentRodsConfigs.size(), "opponent", l.opponentRods);
        });
        f.With("hint", [&](const JsonNode& h) { ReadHint(h, l.hint); });
        f.Done();
        for (const char* key : {"playerRods", "opponentRods"})
            if (!n.Has(key)) n.Fail("missing field " + Quoted(key));

        // The value is checked even when the file leaves it out, because the default must suit the
        // table too. In that case there is no member to blame, and the message points at the
        // level.
        const JsonNode startRodNode = n.Has("startRod") ? n.At("startRod") : n;
        const int rods = static_cast<int>(table.rodsConfigs.size());
        if (l.startRod < 0 || l.startRod >= rods)
            startRodNode.Fail(
                Concat("startRod ", l.startRod, " is not one of the table's ", rods, " player rods"));
        // The index fits: startRod is below the number of rods on the table, and ReadBehaviours
        // made sure there are at least that many behaviours.
        const RodBehaviourConfiguration& start = l.playerRods[static_cast<size_t>(l.startRod)];
        const JsonNode startBehaviour = n.At("playerRods")[static_cast<size_t>(l.startRod)];
        if (start.invisible)
            startBehaviour.At("invisible")
                .Fail(Concat("the start rod (player rod ",
                             l.startRod,
                             ") is invisible: it has no man to take the ball"));
        // A raised start rod is accepted when it has a pattern; only one that is raised and has
        // none is refused.
        if (start.isUp && !start.pattern)
            startBehaviour.At("isUp").Fail(Concat("the start rod (player rod ",
                                                  l.startRod,
                                                  ") starts raised: a raised man does not take the ball"));
        // The number of men comes from the table, not from the level. With 3 men startMan may be
        // 0, 1 or 2; a rod with no men fails for any value, as even 0 is not below 0.
        const int men = table.rodsConfigs[static_cast<size_t>(l.startRod)].menAmount;
        if (l.startMan < 0 || l.startMan >= men)
            (n.Has("startMan") ? n.At("startMan") : n)
                .Fail(Concat(
                    "startMan ", l.startMan, " is not one of the ", men, " men of player rod ", l.startRod));
        return level;
    }

    void ReadLevels(const JsonNode& root) {
        auto catalogue = std::make_shared<LevelsConfig>();
        LevelsConfig& c = *catalogue;
        Fields f(root);
        f.With("levels", [&](const JsonNode& list) {
            // The place in the list is the level's progress number, so the first authored level is
            // 0. ReadDailyLevels relies on this to tell authored levels from generated ones.
            for (size_t i = 0; i < list.Size(); ++i) c.levels.push_back(ReadLevel(list[i]));
        });
        f.With("baseLevel", [&](const JsonNode& n) {
            if (!n.IsNull()) c.baseLevel = ReadLevel(n);
        });
        f.With("testLevel", [&](const JsonNode& n) {
            if (!n.IsNull()) c.testLevel = ReadLevel(n);
        });
        f.With("patterns", [&](const JsonNode& list) {
            for (size_t i = 0; i < list.Size(); ++i) {
                // PatternRef would accept a null and put an empty pointer into the pool, from
                // which generated levels draw.
                if (list[i].IsNull()) list[i].Fail("a pool holds patterns, not null");
                c.patterns.push_back(PatternRef(list[i]));
            }
        });
        f.With("coins", [&](const JsonNode& list) {
            c.coins.resize(list.Size());  // sized first: the fix-ups point into it
            for (size_t i = 0; i < list.Size(); ++i) TemplateRef(list[i], c.coins[i], false);
        });
        RequiredParam(f, root, "ballSpeedFactor", c.ballSpeedFactor);
        RequiredParam(f, root, "opponentRodSpeedFactor", c.opponentRodSpeedFactor);
        RequiredParam(f, root, "playerRodSpeedFactor", c.playerRodSpeedFactor);
        f.Done();

        if (!c.baseLevel)
            (root.Has("baseLevel") ? root.At("baseLevel") : root)
                .Fail("a base level is required: it is played for every level beyond the authored ones");
        if (c.baseLevel->playerRods.size() < 2)
            root.At("baseLevel").At("playerRods").Fail("the base level needs at least two player rods");
        if (c.patterns.empty())
            (root.Has("patterns") ? root.At("patterns") : root)
                .Fail("the pattern pool is empty: generated levels draw a pattern for every opponent rod");
        if (c.coins.empty())
            (root.Has("coins") ? root.At("coins") : root)
                .Fail("the coin pool is empty: generated levels draw a coin layout");
        // These checks follow the RequiredParam calls, which have made sure that the three
        // pointers are set and may be dereferenced.
        RequirePositiveOverLevels(root.At("ballSpeedFactor"), *c.ballSpeedFactor);
        RequirePositiveOverLevels(root.At("opponentRodSpeedFactor"), *c.opponentRodSpeedFactor);
        RequirePositiveOverLevels(root.At("playerRodSpeedFactor"), *c.playerRodSpeedFactor);
        // Hands over the same heap object, not a copy. The fix-ups taken above point into its
        // levels and its coin list, and a copy would leave them filling the wrong fields.
        EnsureAllConfigs().levelsConfig = catalogue;
    }

    // daily_levels.json

    void ReadDailyLevels(const JsonNode& root) {
        // ReadLevels must have run: it is what sets levelsConfig. The daily levels are added to
        // that catalogue in place.
        LevelsConfig& catalogue = *EnsureAllConfigs().levelsConfig;
        DailyLevels& daily = catalogue.daily;
        Fields f(root);
        // Counted like the index of a level. With 20 authored levels, 0 to 19 are taken and 20 is
        // the lowest progress that passes the check at the end.
        f("progress", daily.progress);
        f.With("candidates", [&](const JsonNode& list) {
            for (size_t i = 0; i < list.Size(); ++i) {
                DailyCandidate c;
                Fields cf(list[i]);
                cf("seed", c.seed)("runs", c.runs)("wins", c.wins);
                cf.Done();
                if (c.seed < 0) list[i].At("seed").Fail("a seed is not negative");
                if (c.runs < 1) list[i].At("runs").Fail("a candidate was played at least once");
                // The runs are checked first, so the upper bound used here is at least 1. Winning
                // every run is allowed: 5 wins of 5 pass, 6 of 5 do not.
                if (c.wins < 0 || c.wins > c.runs)
                    list[i].At("wins").Fail(
                        Concat("wins ", c.wins, " is not between 0 and the runs, ", c.runs));
                daily.candidates.push_back(c);
            }
        });
        f.Done();
        // A daily level is a generated one: an authored level has no dressing to draw.
        if (daily.progress < static_cast<int>(catalogue.levels.size()))
            (root.Has("progress") ? root.At("progress") : root)
                .Fail(Concat("progress ",
                             daily.progress,
                             " is an authored level; a daily level is generated, from ",
                             catalogue.levels.size(),
                             " on"));
    }

    // settings.json

    void ReadGameSettings(const JsonNode& n, RuntimeSettings::GameSettings& g) const {
        // The keys are the field names letter for letter, in whatever case style each one has.
        // Changing a key here without changing settings.json makes the member there unknown, and
        // Done then refuses the folder.
        Fields f(n);
        f("TargetFps", g.TargetFps)("withSlowMo", g.withSlowMo)("slowmoFactor", g.slowmoFactor);
        f("livesPerLevel", g.livesPerLevel)("addCreaturesPerLevel", g.addCreaturesPerLevel);
        f("maxCreaturesPerWave", g.maxCreaturesPerWave)("tomatoBossLivesCost", g.tomatoBossLivesCost);
        f("maxDistBossDeathDemage", g.maxDistBossDeathDemage);
        f("maxCasualtiesByBossDeathDemage", g.maxCasualtiesByBossDeathDemage);
        f("delayBetweenWaves", g.delayBetweenWaves);
        // Parameters and curves need their own readers, so they go through With. None of those in
        // the game settings is required: a null in the file is accepted and ends as a null pointer
        // or a curve without keys.
        f.With("delayBetweenTomatoes", [&](const JsonNode& p) { g.delayBetweenTomatoes = ReadParam(p); });
        f("DefaultCritRate", g.DefaultCritRate)("tomatoSpeed", g.tomatoSpeed);
        f.With("tomatoSpeedFactor", [&](const JsonNode& p) { g.tomatoSpeedFactor = ReadParam(p); });
        f.With("tomatoScale", [&](const JsonNode& p) { g.tomatoScale = ReadParam(p); });
        f("tomatoHP", g.tomatoHP)("tomatoHPLevelFactor", g.tomatoHPLevelFactor);
        f("tomatoSlowDownDuration", g.tomatoSlowDownDuration);
        f.With("tomatoSlowDownCurve", [&](const JsonNode& c) { g.tomatoSlowDownCurve = ReadCurve(c); });
        f("tomatoHitEffectOffset", g.tomatoHitEffectOffset)("tomatoDeathAnimationDuration",
                                                            g.tomatoDeathAnimationDuration);
        f("tomatoHeight", g.tomatoHeight);
        f.With("tomatoBossSpeedFactor", [&](const JsonNode& p) { g.tomatoBossSpeedFactor = ReadParam(p); });
        f.With("tomatoBossScale", [&](const JsonNode& p) { g.tomatoBossScale = ReadParam(p); });
        f("tomatoBossHPFactor", g.tomatoBossHPFactor)("onlyMainCharacterSlowdownTomatoes",
                                                      g.onlyMainCharacterSlowdownTomatoes);
        f("garlicArrowSpeed", g.garlicArrowSpeed)("garlicArrowReflections", g.garlicArrowReflections);
        f("hittedTomatoesForPerfect", g.hittedTomatoesForPerfect)("perfectShotsForPerfect",
                                                                  g.perfectShotsForPerfect);
        f("perfectDamageMultiplier", g.perfectDamageMultiplier)("greenGarlicShootingDelay",
                                                                g.greenGarlicShootingDelay);
        f("greenGarlicAmingDuration", g.greenGarlicAmingDuration)("greenGarlicMaxShootDistance",
                                                                  g.greenGarlicMaxShootDistance);
        f("levelsAmount", g.levelsAmount)("layerMultiplier", g.layerMultiplier);
        f("levelPathResolution", g.levelPathResolution)("levelPathSpacing", g.levelPathSpacing);
        f("CoinsPerHealthMultiplier", g.CoinsPerHealthMultiplier);
        f.With("controls", [&](const JsonNode& c) {
            // A nested record needs a Fields of its own. The outer one knows only the name
            // "controls" and would not notice a misspelt member inside it.
            Fields cf(c);
            cf("minDragDistance", g.controls.minDragDistance)("maxDragDistance", g.controls.maxDragDistance);
            cf.Done();
        });
        f.Done();
    }

    void ReadUISettings(const JsonNode& n, RuntimeSettings::UISettings& u) const {
        Fields f(n);
        f("CoinCounterSpeed", u.CoinCounterSpeed)("CoinFadeInDurationMin", u.CoinFadeInDurationMin);
        f("CoinFadeInDurationMax", u.CoinFadeInDurationMax)("CoinFadeOutDurationMin",
                                                            u.CoinFadeOutDurationMin);
        f("CoinFadeOutDurationMax", u.CoinFadeOutDurationMax);
        // Optional, like the other curve of this record: an explicit null gives a curve without
        // keys, and no error.
        f.With("CoinMovementCurve", [&](const JsonNode& c) { u.CoinMovementCurve = ReadCurve(c); });
        f("CoinMoveDurationMin", u.CoinMoveDurationMin)("CoinMoveDurationMax", u.CoinMoveDurationMax);
        f("CoinEndScale", u.CoinEndScale)("CoinMinSpawnDelay", u.CoinMinSpawnDelay)("CoinMaxSpawnDelay",
                                                                                    u.CoinMaxSpawnDelay);
        f("CoinZPosition", u.CoinZPosition)("CoinMoveToDestinationOnZ", u.CoinMoveToDestinationOnZ);
        f("CoinCameraBoundsMargin", u.CoinCameraBoundsMargin)("CoinMaximum", u.CoinMaximum);
        f("GoalRewardFadeInDuration", u.GoalRewardFadeInDuration)("GoalRewardFadeOutDuration",
                                                                  u.GoalRewardFadeOutDuration);
        f.With("GoalRewardMoveCurve", [&](const JsonNode& c) { u.GoalRewardMoveCurve = ReadCurve(c); });
        f("GoalRewardMoveDuration", u.GoalRewardMoveDuration)("GoalRewardPattern", u.GoalRewardPattern);
        f("ProgressBarSpeed", u.ProgressBarSpeed)("LevelPattern", u.LevelPattern)("TwoDigitsPattern",
                                                                                  u.TwoDigitsPattern);
        f("UpgradePanelMoveInDuration", u.UpgradePanelMoveInDuration)("UpgradePanelMoveOutDuration",
                                                                      u.UpgradePanelMoveOutDuration);
        f("UpgradeTabFadeIn", u.UpgradeTabFadeIn)("UpgradeTabFadeOut", u.UpgradeTabFadeOut);
        f("GameOverPanelDelay", u.GameOverPanelDelay)("DamagePopupSpeed", u.DamagePopupSpeed);
        f("DamagePopupFadeInDuration", u.DamagePopupFadeInDuration)("DamagePopupFadeOutDuration",
                                                                    u.DamagePopupFadeOutDuration);
        f("DamagePopupCritPattern", u.DamagePopupCritPattern)("HundredThousandsPattern",
                                                              u.HundredThousandsPattern);
        f("TenThousandsPattern", u.TenThousandsPattern)("ThousandsPattern", u.ThousandsPattern);
        f("HundredMillionsPattern", u.HundredMillionsPattern)("TenMillionsPattern", u.TenMillionsPattern);
        f("MillionsPattern", u.MillionsPattern)("TraumaDecreaseSpeed", u.TraumaDecreaseSpeed);
        f("TraumaMultiplier", u.TraumaMultiplier)("ShakeIntensity", u.ShakeIntensity)("ShakeCount",
                                                                                      u.ShakeCount);
        f("ShakeDelay", u.ShakeDelay);
        f.Done();
    }

    void ReadSettings(const JsonNode& root) {
        // Both objects are made before the file is looked at, so store_ gets non-null settings
        // even where a whole section is left out; its fields then stay as constructed.
        auto game = std::make_shared<RuntimeSettings::GameSettings>();
        auto ui = std::make_shared<RuntimeSettings::UISettings>();
        Fields f(root);
        f.With("game", [&](const JsonNode& n) { ReadGameSettings(n, *game); });
        f.With("ui", [&](const JsonNode& n) { ReadUISettings(n, *ui); });
        f.Done();
        store_->gameSettings = game;
        store_->uiSettings = ui;
    }

    // scene.json

    void ReadCameraFit(const JsonNode& n, CameraFit& c) const {
        Fields f(n);
        f("pitch", c.pitch)("goalAt", c.goalAt)("targetAtLeast", c.targetAtLeast)("width", c.width);
        f("targetAtMost", c.targetAtMost)("steepest", c.steepest);
        f.Done();
        // Must come before the checks, which compare the two. With a pitch of 50, a missing
        // steepest becomes 50 and passes, 70 passes, and 40 is refused.
        if (!n.Has("steepest")) c.steepest = c.pitch;  // no steeper than the pitch
        if (!(c.steepest >= c.pitch && c.steepest < 89))
            n.At("steepest").Fail("steepest must lie between the pitch and 89 degrees");
        if (!(c.pitch > 5 && c.pitch < 89)) n.At("pitch").Fail("the pitch must lie between 5 and 89 degrees");
        // The bounds depend on each other, so the message points at the whole record. 0.3 and 0.9
        // pass; two equal values do not, since goalAt must be strictly the larger.
        if (!(c.targetAtLeast >= 0 && c.targetAtLeast < c.goalAt && c.goalAt <= 1))
            n.Fail("needs 0 <= targetAtLeast < goalAt <= 1");
        if (!(c.width > 0)) n.At("width").Fail("the width must be greater than 0");
    }

    void ReadCamera(const JsonNode& n, CameraSetup& c) const {
        Fields f(n);
        f("priority", c.priority)("offset", c.offset)("lookAt", c.lookAt)("fieldOfView", c.fieldOfView)(
            "damping", c.damping)("sideKeep", c.sideKeep)("lookSideKeep", c.lookSideKeep)("maxYaw", c.maxYaw);
        // The range checks of ReadCameraFit run only for a section that is in the file. A camera
        // without it keeps the CameraFit it was constructed with, unchecked.
        f.With("portrait", [&](const JsonNode& v) { ReadCameraFit(v, c.portrait); });
        f.With("landscape", [&](const JsonNode& v) { ReadCameraFit(v, c.landscape); });
        f.Done();
    }

    void ReadScene(const JsonNode& root) {
        // The sections are written straight into store_, so one that is left out keeps its
        // constructed values. The template slot of the direction visualiser also lies in here,
        // which gives its fix-up an address that holds until Commit.
        SceneValues& s = store_->scene;
        Fields f(root);
        f.With("touch", [&](const JsonNode& n) { ReadTouch(n, s.touch); });
        f.With("directionVisualiser",
               [&](const JsonNode& n) { ReadDirectionVisualiser(n, s.directionVisualiser); });
        f.With("timeController", [&](const JsonNode& n) { ReadTimeController(n, s.timeController); });
        f.With("touchVisualizer", [&](const JsonNode& n) { ReadTouchVisualizer(n, s.touchVisualizer); });
        f.With("player", [&](const JsonNode& n) { ReadStartProgress(n, s.player); });
        f.With("settings", [&](const JsonNode& n) { ReadStartSettings(n, s.settings); });
        f.With("save", [&](const JsonNode& n) { ReadSave(n, s.save); });
        f.With("coin", [&](const JsonNode& n) { ReadCoin(n, s.coin); });
        f.With("man", [&](const JsonNode& n) { ReadMan(n, s.man); });
        f.With("ball", [&](const JsonNode& n) { ReadBall(n, s.ball); });
        f.With("cameras", [&](const JsonNode& n) { ReadCameras(n, s.cameras); });
        f.Done();
        // Sections the game cannot do without.
        for (const char* key : {"directionVisualiser", "timeController", "touchVisualizer", "coin", "man"})
            if (!root.Has(key)) root.Fail("missing section " + Quoted(key));
    }

    static void ReadTouch(const JsonNode& n, TouchTuning& t) {
        Fields f(n);
        f("releaseHeight", t.releaseHeight)("minTapTimeToKick", t.minTapTimeToKick);
        f.Done();
    }

    void ReadDirectionVisualiser(const JsonNode& n, DirectionVisualiserValues& d) {
        Fields f(n);
        f("kickMaxAngle", d.kickMaxAngle)("distance", d.distance)("gaps", d.gaps)("scale", d.scale);
        RequiredTemplate(f, n, "pointerPrefab", d.pointerPrefab);
        f.Done();
        if (!(d.kickMaxAngle >= 0 && d.kickMaxAngle <= 90))
            (n.Has("kickMaxAngle") ? n.At("kickMaxAngle") : n)
                .Fail(Concat("kickMaxAngle ", d.kickMaxAngle, " must be from 0 to 90 degrees"));
        // The gap matters only where there is a distance to fill: with a distance of 0 a gap of 0
        // passes, with a distance of 1 it is refused.
        if (d.distance > 0 && !(d.gaps > 0))
            (n.Has("gaps") ? n.At("gaps") : n)
                .Fail(Concat("gaps must be greater than 0 where distance is (",
                             d.distance,
                             "): the row of markers would never end"));
    }

    void ReadTimeController(const JsonNode& n, TimeControllerValues& t) const {
        Fields f(n);
        f("timeTransitionDuration", t.timeTransitionDuration)("slowMoValue", t.slowMoValue);
        RequiredCurve(f, n, "timeTransitionCurve", t.timeTransitionCurve);
        f.Done();
    }

    void ReadTouchVisualizer(const JsonNode& n, TouchVisualizerValues& t) const {
        Fields f(n);
        f("appearDuration", t.appearDuration)("alpha", t.alpha)("bandColumns", t.bandColumns);
        RequiredCurve(f, n, "appearCurve", t.appearCurve);
        f.Done();
        if (t.bandColumns < 2) n.At("bandColumns").Fail("the band's mesh needs at least 2 columns");
    }

    /// The progress a game without a save file starts from.
    void ReadStartProgress(const JsonNode& n, ProgressValues& p) const {
        Fields f(n);
        f("LastUnlockedLevel", p.LastUnlockedLevel)("KickPowerLevel", p.KickPowerLevel);
        f("TotalCoins", p.TotalCoins);
        f.Done();
        // Looks at the members in the file and not at the filled record, so only values that
        // somebody wrote are tested.
        for (const char* key : {"LastUnlockedLevel", "KickPowerLevel", "TotalCoins"})
            if (n.Has(key) && n.At(key).Int() < 0) n.At(key).Fail("progress values cannot be negative");
        // Needs ReadUpgrades to have run, which put upgradesConfig in place with at least one
        // entry. With five entries the highest valid level is 4.
        const int levels = static_cast<int>(store_->allConfigs->upgradesConfig->kickPowerLevels.size());
        if (p.KickPowerLevel >= levels)
            n.At("KickPowerLevel")
                .Fail(Concat("KickPowerLevel ",
                             p.KickPowerLevel,
                             " has no entry: upgrades.json lists ",
                             levels,
                             " kick-power levels (0 to ",
                             levels - 1,
                             ")"));
    }

    /// The settings a game without stored preferences starts with.
    static void ReadStartSettings(const JsonNode& n, SettingsValues& s) {
        Fields f(n);
        f("music", s.music)("fx", s.fx)("controlsType", s.controlsType);
        f.Done();
        // Compared letter for letter, case included, so "inverseDragControls" is refused.
        if (s.controlsType != "SameWayDragControls" && s.controlsType != "InverseDragControls")
            n.At("controlsType")
                .Fail("controlsType is \"SameWayDragControls\" or \"InverseDragControls\", found " +
                      Quoted(s.controlsType));
    }

    static void ReadSave(const JsonNode& n, SaveValues& s) {
        Fields f(n);
        f("SavePath", s.SavePath);
        f.Done();
        if (s.SavePath.empty()) n.At("SavePath").Fail("SavePath cannot be empty");
    }

    void ReadCoin(const JsonNode& n, CoinValues& c) const {
        Fields f(n);
        f("rotationDuration", c.rotationDuration)("popDuration", c.popDuration)("effectDuration",
                                                                                c.effectDuration);
        f("rotationDiff", c.rotationDiff)("triggerRadius", c.triggerRadius);
        RequiredCurve(f, n, "upDownCurve", c.upDownCurve);
        RequiredCurve(f, n, "effectCurve", c.effectCurve);
        f.Done();
    }

    void ReadMan(const JsonNode& n, ManValues& m) const {
        Fields f(n);
        RequiredParam(f, n, "maxSpeed", m.maxSpeed);
        // Optional, unlike maxSpeed above: a null in the file leaves the pointer null, so the code
        // that uses kickForce has to allow for it.
        f.With("kickForce", [&](const JsonNode& p) { m.kickForce = ReadParam(p); });
        f("curveKick", m.curveKick)("triggerSize", m.triggerSize)("preColliderSize", m.preColliderSize);
        f.Done();
    }

    static void ReadBall(const JsonNode& n, BallPhysics& b) {
        Fields f(n);
        f("radius", b.radius)("mass", b.mass)("linearDamping", b.linearDamping)("angularDamping",
                                                                                b.angularDamping);
        f("friction", b.friction)("rollingFriction", b.rollingFriction)("restitution", b.restitution);
        f("wallRestitution", b.wallRestitution)("maxSpeed", b.maxSpeed);
        f.Done();
        if (!(b.radius > 0)) n.At("radius").Fail("the ball's radius must be greater than 0");
        if (!(b.mass > 0)) n.At("mass").Fail("the ball's mass must be greater than 0");
    }

    void ReadCameras(const JsonNode& n, CameraValues& c) const {
        Fields f(n);
        f.With("rod", [&](const JsonNode& v) { ReadCamera(v, c.rod); });
        f.With("man", [&](const JsonNode& v) { ReadCamera(v, c.man); });
        f.With("ball", [&](const JsonNode& v) { ReadCamera(v, c.ball); });
        f.With("complete", [&](const JsonNode& v) { ReadCamera(v, c.complete); });
        f("blendTime", c.blendTime);
        f.Done();
    }

    // Success

    AllConfigs& EnsureAllConfigs() {
        // The upgrades and the levels are read from separate files but share one AllConfigs. The
        // first call makes it and later calls return the same object, so neither reader wipes out
        // what the other has set.
        if (!store_->allConfigs) store_->allConfigs = std::make_shared<AllConfigs>();
        return *store_->allConfigs;
    }

    /// Registers the coin layouts, then points every checked reference at its template.
    void Commit() {
        // The layouts go in first, because a slot may name one of them and Find can give it only
        // once it is registered.
        for (auto& [name, coins] : pendingLayouts_)
            templates_.Add(platform::Template{name, CoinLayoutBuilder(name, coins)});
        // TemplateRef has seen each of these names, either in the registry or among the pending
        // layouts. The slots receive the pointers that the registry hands out, so the registry has
        // to live as long as the loaded store is used.
        for (const Fixup& fix : fixups_) *fix.slot = templates_.Find(fix.name);
    }

    static std::function<void(platform::SceneNode&)> CoinLayoutBuilder(const std::string& name,
                                                                       std::vector<platform::Vec3> coins) {
        // The function takes its own copy of the name and the positions, as it runs when a
        // template is built, long after the Loader is gone. It does not change them, so the same
        // layout can be built many times.
        return [name, coins = std::move(coins)](platform::SceneNode& root) {
            platform::Scene& scene = root.GetScene();
            // Looked up at build time: the coin template may be registered after the assets load.
            const platform::Template* coin = scene.Templates().Find("coin");
            if (!coin) {
                // A missing coin template is no reason to stop: the layout's node stays without
                // coins and the game goes on. It cannot be checked while loading, because the
                // template may still be registered later.
                platform::Log::Warning("coin layout ", name, ": no template named \"coin\" is registered");
                return;
            }
            // Each coin becomes a child of the layout's node, so the positions in the file are
            // relative to that node and move with it.
            for (const platform::Vec3& position : coins)
                scene.Instantiate(*coin, &root).SetLocalPosition(position);
        };
    }

    struct Fixup {
        // The address of the field to fill, inside an object that store_ will own; the Fixup
        // itself owns nothing.
        const platform::Template** slot;
        std::string name;
    };

    fs::path dir_;
    platform::TemplateRegistry& templates_;
    AssetParseCache* parsed_;  // nullptr: parse every file
    std::shared_ptr<AssetStore> store_;
    std::map<std::string, std::shared_ptr<const json>> docs_;
    // Keyed by the full template name, so that TemplateRef can look up a reference just as it is
    // written in the levels.
    std::map<std::string, std::vector<platform::Vec3>> pendingLayouts_;
    std::vector<Fixup> fixups_;
};

}  // namespace

AssetLoadResult LoadAssets(const std::filesystem::path& assetsDir,
                           platform::TemplateRegistry& templates,
                           AssetParseCache* parsed) {
    AssetLoadResult result;
    try {
        // The assignment takes place only if Run returns. When it throws, result.store stays empty
        // and the half-filled store goes with the Loader, so a caller does not get to see it.
        result.store = Loader(assetsDir, templates, parsed).Run();
    } catch (const AssetError& e) {
        result.error = e.what();
    } catch (const nlohmann::json::exception& e) {
        // A library error no check foresaw is still a refusal, never an abort.
        result.store.reset();
        // An exception of the JSON library does not say which file it came from, so the folder is
        // named instead. An AssetError was raised for a particular file and its text is used as it
        // is.
        result.error = assetsDir.string() + ": " + e.what();
    }
    return result;
}

std::string ValidateAssetsOrExplain(const std::filesystem::path& assetsDir,
                                    platform::TemplateRegistry templates) {
    // The registry comes by value, so Commit adds the layouts to this function's own copy and the
    // caller's stays as it was. The loaded store is dropped here along with that copy, and only
    // the text of the error, empty on success, goes back.
    return LoadAssets(assetsDir, templates).error;
}
