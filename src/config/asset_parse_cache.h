// Asset documents already parsed, each with the bytes it was parsed from. Whoever loads the
// same folder game after game (a batch of attempts in one process) keeps one and hands it to
// every load: a file whose bytes have not changed gives the document parsed before.
// One thread at a time.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>

class AssetParseCache {
public:
    /// The document parsed from exactly these bytes of the file, or nullptr.
    std::shared_ptr<const nlohmann::json> Find(const std::filesystem::path& file,
                                               const std::string& bytes) const {
        const auto it = parsed_.find(file);
        return it != parsed_.end() && it->second.first == bytes ? it->second.second : nullptr;
    }
    /// Remembers the file's document in place of any earlier one.
    void Keep(const std::filesystem::path& file,
              std::string bytes,
              std::shared_ptr<const nlohmann::json> doc) {
        parsed_[file] = {std::move(bytes), std::move(doc)};
    }

private:
    std::map<std::filesystem::path, std::pair<std::string, std::shared_ptr<const nlohmann::json>>> parsed_;
};
