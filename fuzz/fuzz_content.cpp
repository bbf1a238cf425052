// Any bytes as a content file, read as a node file, as a template that a node
// file uses twice, and as phrases; the real content files are the seeds as they are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/content/content_loader.h"
#include "platform/localization/localization.h"
#include "platform/log/log.h"
#include "platform/scene/registry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tv::logger().setSink(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tv::ComponentRegistry registry = tv::builtinComponents();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        tv::ContentLoader loader(registry);
        (void)loader.parseNode(text, "fuzz.json");
    }
    {
        tv::ContentLoader loader(registry);
        if (!loader.addTemplate("t", text, "templates/t.json"))
            (void)loader.parseNode(R"({"children": [{"template": "t"}, {"template": "t", "name": "u"}]})", "scene.json");
    }
    tv::Localization local;
    (void)local.loadPhrases(text, "phrases.json");
    return 0;
}
