#pragma once
#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/png/rgb_image.h"

namespace tv {

// The sprites images can show, as textures of one renderer. Vector sprites are
// rasterized once when their file is loaded; pictures can be added at run time.
class SpriteAtlas {
public:
    explicit SpriteAtlas(SDL_Renderer* renderer);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Adds (or replaces) every sprite of a sprites.json text; `file` names it in
    // errors. Nothing changes when the text has an error.
    std::optional<ContentError> load(std::string_view text, const std::string& file);
    // A picture as a sprite, e.g. a saved screenshot; replaces one of that name.
    bool addImage(const std::string& name, const RgbImage& image);

    bool has(std::string_view name) const { return textures_.find(name) != textures_.end(); }
    SDL_Texture* texture(std::string_view name) const;  // null when there is none
    std::vector<std::string> names() const;

private:
    void put(const std::string& name, SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;
};

}  // namespace tv
