/*
 * Loads a content folder into a scene in a fixed order: template documents, prototypes built from
 * them, scene.json, then the phrases. Template documents stay in `templates_` between calls, so a
 * later parseNode() can use what loadFolder() or addTemplate() stored. Node paths met while
 * building collect in a PendingRefs and are resolved only once the nodes hang under a common top.
 * Errors travel back as values, and the first one ends the load without taking back what the
 * scene, the localization or `templates_` already received.
 */
#include "platform/content/content_loader.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "platform/content/content_folder.h"
#include "platform/content/node_builder.h"
#include "platform/content/scene_file.h"
#include "platform/content/text_file.h"
#include "platform/localization/localization.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace tv {

namespace fs = std::filesystem;

namespace {

// *.json directly in `dir`, by name, so loading never depends on directory order.
std::vector<fs::path> jsonFilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code overloads keep a missing folder from throwing: the iterator then starts at
    // its end and the list comes back empty, so a folder without templates is no error.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

std::variant<std::string, ContentError> readContentFile(const fs::path& path, const std::string& name) {
    auto text = readTextFile(path);
    if (!text) return ContentError{name, "", "cannot read the file " + path.string()};
    return std::move(*text);
}

// One slot of work for readAndParse(). `doc` starts as an error, so a slot counts as good only
// after a parsed document has been stored in it.
struct TemplateFile {
    std::string name;
    std::string file;  // as errors name it
    fs::path path;
    std::variant<Json, ContentError> doc = ContentError{};
};

// Reading and parsing the template files is most of loading a content folder, and
// each file stands alone: a few threads share them. Nothing is kept until every
// file is done, and the caller takes them in order, so the first bad file is
// still the one reported.
void readAndParse(std::vector<TemplateFile>& files) {
    // `next++` hands each index to exactly one thread, and a thread writes only to the slot it
    // drew, so the vector needs no lock as long as nobody resizes it meanwhile.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < files.size();) {
            TemplateFile& f = files[i];
            auto text = readContentFile(f.path, f.file);
            if (auto* e = std::get_if<ContentError>(&text))
                f.doc = std::move(*e);
            else
                f.doc = parseJsonDocument(std::get<std::string>(text), f.file);
        }
    };
    constexpr std::size_t kFilesPerHelper = 8;
    // hardware_concurrency() may return 0; raising it to 1 keeps `cores - 1` from wrapping around
    // to a huge unsigned number.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // With 20 files on 8 cores this is min(7, 20 / 8 = 2, 3) = 2 helpers beside the calling
    // thread; under 8 files no thread is started.
    const std::size_t helpers = std::min({cores - 1, files.size() / kFilesPerHelper, std::size_t{3}});
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    // The workers hold references to `next` and `files`, so they must end before this function
    // returns; joining also makes their results visible to the caller.
    for (auto& t : threads) t.join();
}

}  // namespace

ContentLoader::ContentLoader(const ComponentRegistry& registry) : registry_(registry) {}

ContentLoader::~ContentLoader() = default;

std::optional<ContentError> ContentLoader::addTemplate(const std::string& name, const std::string& jsonText,
                                                       const std::string& fileName) {
    // Parsing comes before the map is touched: a bad text leaves an earlier template of the same
    // name in place, a good one replaces it.
    auto doc = parseJsonDocument(jsonText, fileName);
    if (auto* e = std::get_if<ContentError>(&doc)) return *e;
    templates_[name] = std::make_shared<const TemplateSource>(TemplateSource{std::get<Json>(std::move(doc)), fileName});
    return {};
}

std::optional<ContentError> ContentLoader::readTemplateFiles(const fs::path& dir, std::vector<std::string>& names) {
    // A folder of templates names its files "FOLDER/STEM" (the chapters' tip cards: "tips/3_0").
    std::vector<std::string> prefixes{""};
    std::error_code ec;
    for (fs::directory_iterator it(dir / "templates", ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) prefixes.push_back(it->path().filename().string() + "/");
    // The empty prefix sorts first, so templates directly in the folder come before those in
    // subfolders. Only one level of subfolders is looked into.
    std::sort(prefixes.begin(), prefixes.end());
    std::vector<TemplateFile> files;
    for (const auto& prefix : prefixes) {
        for (const auto& path : jsonFilesIn(dir / "templates" / prefix)) {
            const std::string name = prefix + path.stem().string();
            files.push_back({name, "templates/" + name + ".json", path});
        }
    }
    readAndParse(files);
    // Templates ahead of the first bad file are already stored when its error is returned.
    for (auto& f : files) {
        if (auto* e = std::get_if<ContentError>(&f.doc)) return *e;
        auto source = TemplateSource{std::get<Json>(std::move(f.doc)), f.file};
        templates_[f.name] = std::make_shared<const TemplateSource>(std::move(source));
        names.push_back(f.name);
    }
    return {};
}

std::optional<ContentError> ContentLoader::loadFolder(const fs::path& dir, Scene& scene, Localization& localization) {
    std::vector<std::string> names;
    if (auto e = readTemplateFiles(dir, names)) return e;

    // Every NodeRef read below points into nodes that live on in `scene`.
    PendingRefs refs;
    NodeBuilder builder(registry_, templates_, refs);
    // Building starts only after all the documents are in `templates_`, so a template may use
    // another whose file comes later in name order.
    for (const auto& name : names) {
        auto prototype = builder.buildTemplate(name, "templates/" + name + ".json", "");
        if (auto* e = std::get_if<ContentError>(&prototype)) return *e;
        scene.addTemplate(name, std::get<std::shared_ptr<Node>>(std::move(prototype)));
    }

    const std::string sceneFile = "scene.json";
    std::error_code ec;
    // Checked apart from reading, so that a wrong folder gets a message naming it instead of a
    // plain read error.
    if (!fs::is_regular_file(dir / sceneFile, ec))
        return ContentError{sceneFile, "", "missing: every content folder needs one (in " + dir.string() + ")"};
    auto text = readContentFile(dir / sceneFile, sceneFile);
    if (auto* e = std::get_if<ContentError>(&text)) return *e;
    auto doc = parseJsonDocument(std::get<std::string>(text), sceneFile);
    if (auto* e = std::get_if<ContentError>(&doc)) return *e;
    if (auto e = readSceneFile(std::get<Json>(doc), sceneFile, builder, scene.root(), layerCollisions_)) return e;
    // Paths start at the scene's top and may name a node that stands later in scene.json, so this
    // has to wait until the whole tree is built.
    if (auto e = refs.resolve(scene.root())) return e;

    const auto phraseFiles = contentParts(dir, "phrases");
    if (phraseFiles.empty()) {
        logger().warning("content: no phrases.json in " + dir.string() + "; texts show their keys");
        return {};
    }
    PartNames keys;
    for (const auto& part : phraseFiles) {
        auto phrases = readContentFile(dir / part, part.string());
        if (auto* e = std::get_if<ContentError>(&phrases)) return *e;
        // Has to come before loadPhrases(), so that a key already given by an earlier part is
        // reported before this part's phrases are loaded.
        if (auto e = keys.add(std::get<std::string>(phrases), part.string(), "")) return e;
        if (auto e = localization.loadPhrases(std::get<std::string>(phrases), part.string())) return e;
    }
    return {};
}

std::variant<std::shared_ptr<Node>, ContentError> ContentLoader::parseNode(const std::string& jsonText,
                                                                           const std::string& fileName) {
    auto doc = parseJsonDocument(jsonText, fileName);
    if (auto* e = std::get_if<ContentError>(&doc)) return *e;
    PendingRefs refs;
    NodeBuilder builder(registry_, templates_, refs);
    auto built = builder.build(std::get<Json>(doc), fileName, "");
    if (auto* e = std::get_if<ContentError>(&built)) return *e;
    auto node = std::get<std::shared_ptr<Node>>(std::move(built));
    // A temporary parent gives the paths a top to start from, so a path beginning with the node's
    // own name can be found.
    auto top = Node::create();
    top->addChild(node);
    auto error = refs.resolve(*top);
    // Detached on success and failure alike, so the caller gets a node without a parent; `node`
    // keeps it alive meanwhile.
    node->detach();
    if (error) return *error;
    return node;
}

}  // namespace tv
