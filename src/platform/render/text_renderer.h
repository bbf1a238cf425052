#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/font_path.h"
#include "platform/scene/components.h"

namespace tv {

// A line or block of text rendered white; tint it with the texture's colour and
// alpha modulation. The texture stays owned by the TextRenderer.
struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int lines = 0;  // after wrapping
};

// Renders UTF-8 text (Chinese and English) in one font file at any pixel size.
// Fonts are opened per size and rendered texts kept as textures, both in bounded
// caches that drop the least recently used entry. Must go before the renderers
// it drew for.
class TextRenderer {
public:
    struct Limits {
        std::size_t texts = 512;
        std::size_t textBytes = 32u << 20;  // texture pixels kept, 4 bytes each
        std::size_t fonts = 12;
    };
    static constexpr int kMaxPixelSize = 512;

    explicit TextRenderer(std::string fontPath);
    TextRenderer(std::string fontPath, Limits limits);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // `wrapWidth` 0 breaks only at newlines; lines align inside the widest one.
    // Empty text or a font that cannot be opened gives no texture.
    TextImage render(SDL_Renderer* renderer, std::string_view text, int pixelSize, int wrapWidth,
                     TextAlign align = TextAlign::Center);

    const std::string& fontPath() const { return fontPath_; }
    std::size_t cachedTexts() const { return texts_.size(); }
    std::size_t cachedBytes() const { return bytes_; }
    std::size_t openFonts() const { return fonts_.size(); }

private:
    struct Key {
        SDL_Renderer* renderer;
        int pixelSize;
        int wrapWidth;
        int align;
        std::string text;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        Key key;
        TextImage image;
    };
    struct Font {
        int pixelSize;
        TTF_Font* font;
    };
    TTF_Font* font(int pixelSize);
    void trim();

    std::string fontPath_;
    Limits limits_;
    bool ttfStarted_ = false;
    bool warned_ = false;
    std::list<Font> fonts_;    // most recently used first
    std::list<Entry> texts_;   // most recently used first
    std::map<Key, std::list<Entry>::iterator, std::less<>> index_;
    std::size_t bytes_ = 0;
};

}  // namespace tv
