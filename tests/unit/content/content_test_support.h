#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/content/content_error.h"
#include "platform/content/content_loader.h"
#include "platform/scene/components.h"
#include "platform/scene/registry.h"

namespace tv::testing {

// A game-side component with one field of every kind a component can describe.
class Probe : public ComponentOf<Probe> {
public:
    static constexpr std::string_view kType = "Probe";
    static constexpr std::array<std::string_view, 2> kModes{"calm", "wild"};
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 spot;
    Vec3 depth;
    Color tint;
    std::vector<std::string> names;
    std::vector<float> steps;
    std::map<std::string, std::string> table;
    NodeRef target;
    std::vector<NodeRef> route;
    int mode = 0;
    void describe(FieldVisitor& v) override {
        v.field("flag", flag);
        v.field("count", count);
        v.field("speed", speed);
        v.field("label", label);
        v.field("spot", spot);
        v.field("depth", depth);
        v.field("tint", tint);
        v.field("names", names);
        v.field("steps", steps);
        v.field("table", table);
        v.field("target", target);
        v.field("route", route);
        v.choice("mode", mode, kModes);
    }
};

inline ComponentRegistry testRegistry() {
    auto r = builtinComponents();
    r.add<Probe>();
    return r;
}

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("tv-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& relative, const std::string& text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

// An error at `file` and `path` whose message holds every one of `words`.
inline void expectError(const ContentError& e, const std::string& file, const std::string& path,
                        const std::vector<std::string>& words) {
    EXPECT_EQ(e.file, file);
    EXPECT_EQ(e.jsonPath, path) << e.describe();
    for (const auto& w : words) EXPECT_THAT(e.message, ::testing::HasSubstr(w)) << e.describe();
}

// A node file that must load; a failure names the loader's error.
inline std::shared_ptr<Node> parseWith(ContentLoader& loader, const std::string& json) {
    auto result = loader.parseNode(json, "level.json");
    if (auto* e = std::get_if<ContentError>(&result)) {
        ADD_FAILURE() << e->describe();
        return nullptr;
    }
    return std::get<std::shared_ptr<Node>>(result);
}

// A node file that must not load; its error, for the caller to check.
inline ContentError errorWith(ContentLoader& loader, const std::string& json) {
    auto result = loader.parseNode(json, "level.json");
    if (auto* e = std::get_if<ContentError>(&result)) return *e;
    ADD_FAILURE() << "loaded without an error: " << json;
    return {};
}

}  // namespace tv::testing
