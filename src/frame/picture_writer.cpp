/*
 * Logs the outcome of pictures a worker has finished, collecting results on each update and once
 * more on destruction.
 */
#include "frame/picture_writer.h"

#include "frame/engine_access.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace tv {

PictureWriter::~PictureWriter() { report(worker_.finished(true)); }

void PictureWriter::onUpdate(float) { report(worker_.finished(engine().headless())); }

// Reuses the writer already on the node, so repeated calls share one worker.
PictureWriter& PictureWriter::of(Node& top) {
    if (auto* w = top.get<PictureWriter>()) return *w;
    return *top.add<PictureWriter>();
}

void PictureWriter::report(const std::vector<PictureWorker::Written>& written) {
    for (const auto& w : written) {
        // An entry without a path reports the store's sync, not a picture.
        if (w.path.empty())
            logger().error("store sync err:" + w.error);
        else if (w.error.empty())
            logger().log("shot_path=" + w.path.string());
        else
            logger().error("shot err:" + w.error);
    }
}

}  // namespace tv
