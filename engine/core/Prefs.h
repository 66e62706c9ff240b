#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

// The preference store: integers, floats and strings by key.
//
// Values live in memory for fast reads and every change is written through to SQLite at once, so
// a crash loses nothing and Save() has nothing left to do. A value stored as one type and read as
// another gives the caller's default. One store per folder: two stores on the same folder would
// each keep their own cache and overwrite each other.
class Prefs {
public:
    // Opens (or creates) the store in `folder`. A damaged database is logged, kept aside as
    // "<name>.damaged" and replaced by an empty one; if the folder cannot be used at all, the store
    // logs an error and keeps its values in memory only.
    explicit Prefs(std::filesystem::path folder);
    // A store that never touches the disk.
    static Prefs InMemory();

    Prefs(Prefs&& other) noexcept;
    Prefs& operator=(Prefs&& other) noexcept;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    ~Prefs();

    static constexpr const char* kFileName = "prefs.sqlite";

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every write is already on disk; kept for callers that flush.
    void Save() {}

    // Groups the writes made while it lives into one commit: a crash at any point leaves all of
    // them or none on disk. Reads see the new values at once. Batches may nest; the outermost
    // one commits.
    class Batch {
    public:
        explicit Batch(Prefs& prefs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& prefs_;
    };

    // The database file, or empty for an in-memory store (or one that fell back to memory).
    const std::filesystem::path& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }
    std::size_t count() const { return values_.size(); }

private:
    struct Database;
    using Value = std::variant<std::int32_t, float, std::string>;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    Prefs();
    void Set(std::string_view key, Value value);
    void Open(const std::filesystem::path& folder);
    void BeginBatch();
    void EndBatch();

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    std::unique_ptr<Database> db_;
    std::filesystem::path path_;
    int batchDepth_ = 0;
    bool batchOpen_ = false;
};

}  // namespace engine
