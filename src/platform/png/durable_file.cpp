/*
 * Replaces a file through a synced temp file and a rename, and reads a file whole into memory.
 * writeFileDurably takes a temp path beside the target, lets writeAndSync fill it, renames it over
 * the target and then syncs the folder. Failures come back as a return value with a text in
 * `error`, mostly built from errno.
 */
#include "platform/png/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/png/temp_file.h"

namespace tv {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads errno, so it has to run straight after the failing call, before another library call can
// change it.
std::string lastError(const std::string& what, const std::filesystem::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

bool syncFolder(const std::filesystem::path& folder, std::string& error) {
    // A bare file name such as "a.png" has an empty parent path, which stands for the working
    // directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = lastError("cannot open folder", folder);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = lastError("cannot sync folder", folder);
    ::close(fd);
    return ok;
}

bool writeAndSync(const std::filesystem::path& temp, std::span<const std::uint8_t> bytes, std::string& error) {
    // The "x" makes fopen fail on a name that already exists instead of truncating that file.
    File f(std::fopen(temp.c_str(), "wbx"));
    if (!f) {
        error = lastError("cannot create", temp);
        return false;
    }
    // fflush moves stdio's buffer into the kernel and fsync moves it on to the disk; fsync alone
    // would miss the bytes still buffered.
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() || std::fflush(f.get()) != 0 ||
        ::fsync(::fileno(f.get())) != 0) {
        error = lastError("cannot write", temp);
        return false;
    }
    // Closed by hand because FileCloser drops fclose's result; release() comes first so the file
    // is not closed twice.
    if (std::fclose(f.release()) != 0) {
        error = lastError("cannot close", temp);
        return false;
    }
    return true;
}

}  // namespace

bool writeFileDurably(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::filesystem::path temp = tempPathFor(file);
    std::error_code ec;
    if (!writeAndSync(temp, bytes, error)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + " to " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The new name is a change to the folder, which the fsync of the file itself does not cover.
    return syncFolder(file.parent_path(), error);
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file, std::string& error) {
    File f(std::fopen(file.c_str(), "rb"));
    if (!f) {
        error = lastError("cannot open", file);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[64 * 1024];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) out.insert(out.end(), chunk, chunk + n);
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
    if (std::ferror(f.get())) {
        error = lastError("cannot read", file);
        return std::nullopt;
    }
    return out;
}

}  // namespace tv
