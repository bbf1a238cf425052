#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/png/picture_worker.h"
#include "platform/scene/node.h"
#include "platform/scene/script.h"

namespace tv {

// Encoding and writing a picture takes longer than a frame may, so it runs on the
// picture worker; the writer sits on the scene's top node, so when the scene goes
// away every pending write finishes first.
class PictureWriter : public ComponentOf<PictureWriter, Script> {
public:
    static constexpr std::string_view kType = "PictureWriter";

    PictureWriter() = default;
    // A copy has no writes of its own to wait for.
    PictureWriter(const PictureWriter&) : ComponentOf() {}
    PictureWriter& operator=(const PictureWriter&) = delete;
    ~PictureWriter() override;

    // Headless play must log the same line at the same frame every run, so it
    // waits for the write at the next frame instead of polling.
    void onUpdate(float) override;

    void write(std::string path, RgbImage picture) { worker_.write(std::move(path), std::move(picture)); }
    // A sync the pictures handed over after it must wait for.
    void sync(std::function<std::string()> job) { worker_.run(std::move(job)); }

    static PictureWriter& of(Node& top);

private:
    static void report(const std::vector<PictureWorker::Written>& written);

    PictureWorker worker_;
};

}  // namespace tv
