#include "platform/render/sprite_atlas.h"

#include "platform/render/sprite_file.h"
#include "platform/render/sprite_raster.h"

namespace tv {
namespace {

SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Sprites are stretched over quads of any size.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

SpriteAtlas::~SpriteAtlas() {
    for (auto& [name, texture] : textures_) SDL_DestroyTexture(texture);
}

std::optional<ContentError> SpriteAtlas::load(std::string_view text, const std::string& file) {
    std::vector<SpriteDef> defs;
    if (auto err = parseSpriteFile(text, file, defs)) return err;
    std::vector<std::pair<std::string, SDL_Texture*>> made;
    for (const auto& def : defs) {
        SurfacePtr surface = rasterize(def);
        SDL_Texture* texture = surface ? toTexture(renderer_, surface.get()) : nullptr;
        if (!texture) {
            for (auto& [name, t] : made) SDL_DestroyTexture(t);
            return ContentError{file, "/sprites/" + def.name, std::string("cannot make its texture: ") + SDL_GetError()};
        }
        made.emplace_back(def.name, texture);
    }
    for (auto& [name, texture] : made) put(name, texture);
    return std::nullopt;
}

bool SpriteAtlas::addImage(const std::string& name, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        return false;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgb.data()), image.width,
                                                          image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24));
    SDL_Texture* texture = surface ? toTexture(renderer_, surface.get()) : nullptr;
    if (!texture) return false;
    put(name, texture);
    return true;
}

SDL_Texture* SpriteAtlas::texture(std::string_view name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& [name, texture] : textures_) out.push_back(name);
    return out;
}

void SpriteAtlas::put(const std::string& name, SDL_Texture* texture) {
    auto [it, fresh] = textures_.try_emplace(name, texture);
    if (!fresh) {
        SDL_DestroyTexture(it->second);
        it->second = texture;
    }
}

}  // namespace tv
