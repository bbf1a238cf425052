/*
 * Draws text into SDL textures and keeps them, with the fonts they came from, in two lists ordered
 * by last use. render looks in index_ first; on a miss it gets a font, rasterises the text,
 * uploads it, puts the entry at the front and lets trim evict from the back. texts_, index_ and
 * bytes_ describe the same set of textures and have to change together. Failures give an empty
 * TextImage and are not cached, so the next call tries again.
 */
#include "platform/render/text_renderer.h"

#include <algorithm>

#include "platform/log/log.h"

namespace tv {
namespace {

constexpr int kWrappedAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};

std::size_t bytesOf(const TextImage& image) { return static_cast<std::size_t>(image.width) * image.height * 4; }

}  // namespace

TextRenderer::TextRenderer(std::string fontPath) : TextRenderer(std::move(fontPath), Limits{}) {}

TextRenderer::TextRenderer(std::string fontPath, Limits limits)
    : fontPath_(std::move(fontPath)), limits_(limits), ttfStarted_(TTF_Init() == 0) {
    if (!ttfStarted_) logger().error(std::string("cannot start the font library: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    // Fonts have to be closed while the font library is still running, so TTF_Quit comes last.
    for (auto& e : texts_) SDL_DestroyTexture(e.image.texture);
    for (auto& f : fonts_) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextRenderer::font(int pixelSize) {
    const auto it = std::find_if(fonts_.begin(), fonts_.end(), [&](const Font& f) { return f.pixelSize == pixelSize; });
    if (it != fonts_.end()) {
        fonts_.splice(fonts_.begin(), fonts_, it);
        return it->font;
    }
    if (!ttfStarted_) return nullptr;
    // The font file is a collection; its first face is the one with both scripts.
    TTF_Font* opened = TTF_OpenFontIndex(fontPath_.c_str(), pixelSize, 0);
    if (!opened) {
        // Logged once per TextRenderer, though later calls still try to open the font.
        if (!warned_) logger().error("cannot open font " + fontPath_ + ": " + TTF_GetError());
        warned_ = true;
        return nullptr;
    }
    fonts_.push_front({pixelSize, opened});
    while (fonts_.size() > limits_.fonts) {
        TTF_CloseFont(fonts_.back().font);
        fonts_.pop_back();
    }
    return opened;
}

TextImage TextRenderer::render(SDL_Renderer* renderer, std::string_view text, int pixelSize, int wrapWidth,
                               TextAlign align) {
    if (text.empty() || pixelSize < 1) return {};
    // Clamped before the key is built, so sizes 512 and 600 share one cache entry.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    Key key{renderer, pixelSize, wrapWidth, static_cast<int>(align), std::string(text)};
    if (const auto hit = index_.find(key); hit != index_.end()) {
        // splice moves the list node without invalidating iterators, so the one held in index_
        // needs no update.
        texts_.splice(texts_.begin(), texts_, hit->second);
        return hit->second->image;
    }
    TTF_Font* f = font(pixelSize);
    if (!f) return {};
    // Alignment is state of the font, which texts of other alignments share, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(f, kWrappedAlign[static_cast<int>(align)]);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) return {};
    // A wrapped block is one font height and a line skip for every further line.
    const int skip = std::max(TTF_FontLineSkip(f), 1);
    // Half a skip is added to round to the nearest line: height 68 with font height 20 and skip 24
    // gives 1 + (48 + 12) / 24 = 3.
    const int lines = 1 + std::max(0, (surface->h - TTF_FontHeight(f) + skip / 2) / skip);
    TextImage image{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h, lines};
    SDL_FreeSurface(surface);
    if (!image.texture) return {};
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);

    texts_.push_front({std::move(key), image});
    // `key` has been moved into the entry, so the index copies it from there.
    index_.emplace(texts_.front().key, texts_.begin());
    bytes_ += bytesOf(image);
    trim();
    // The texture is only lent: a later call may evict it, so ask again for each use instead of
    // keeping it.
    return image;
}

// Drops the oldest texts until both limits hold; the newest always stays.
void TextRenderer::trim() {
    while (texts_.size() > 1 && (texts_.size() > limits_.texts || bytes_ > limits_.textBytes)) {
        Entry& old = texts_.back();
        // `old` refers into the last list node, so the node is removed only after its size,
        // texture and key have been used.
        bytes_ -= bytesOf(old.image);
        SDL_DestroyTexture(old.image.texture);
        index_.erase(old.key);
        texts_.pop_back();
    }
}

}  // namespace tv
