// Kills the headless game with SIGKILL at random moments while it dies over and
// over (each death a record, then a picture), restarts it on the same data folder
// and checks that nothing it had acknowledged is lost: every "shot_path=" line it
// logged stands for a death record and a picture that must both be there, whole.
// A last round without a kill replays the deaths whose picture a kill cut off,
// which must then have their pictures.
//
// kill_soak GAME CONTENT_DIR WORK_DIR [ROUNDS [SEED]]; TV_SOAK_ROUNDS overrides ROUNDS.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "platform/png/png_file.h"
#include "platform/store/store.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDeathsPerRound = 12;
constexpr const char* kPrefix = "die_r";

std::string tagFor(int round, int k) { return std::string(kPrefix) + std::to_string(round) + "_" + std::to_string(k); }

void writeScenario(const fs::path& file, const std::vector<std::string>& tags) {
    std::ofstream out(file);
    out << "record flash0 1\nplay 0\nwait 0.3\n";
    for (const auto& tag : tags) out << "die " << tag << " 0.05\nwait 0.1\n";
    out << "wait 0.2\n";
}

struct Run {
    int status = 0;  // as waitpid gives it
    std::set<std::string> acked;
};

// When to kill: after the game acknowledged `afterAcks` pictures, plus `delay`
// (so the kill lands inside a record's or a picture's write about as often as
// between them).
struct Kill {
    std::size_t afterAcks;
    std::chrono::microseconds delay;
};

// Starts the game on `scenario`; with a kill, SIGKILLs it then.
Run play(const std::string& game, const fs::path& content, const fs::path& data, const fs::path& scenario,
         std::optional<Kill> kill) {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(3);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 2);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(game.c_str(), game.c_str(), "--headless", "--content", content.c_str(), "--data-dir", data.c_str(),
                "--script", scenario.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::thread killer;
    auto armKiller = [&] {
        killer = std::thread([child, delay = kill->delay] {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
        });
    };
    if (kill && kill->afterAcks == 0) armKiller();
    Run run;
    std::string buffer;
    char chunk[4096];
    ssize_t n = 0;
    std::size_t scanned = 0;
    while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) {
        buffer.append(chunk, static_cast<std::size_t>(n));
        // Only whole lines count: a line cut by the kill was not acknowledged.
        for (std::size_t end; (end = buffer.find('\n', scanned)) != std::string::npos; scanned = end + 1) {
            const std::string line = buffer.substr(scanned, end - scanned);
            const auto mark = line.find("shot_path=");
            if (mark == std::string::npos) continue;
            run.acked.insert(fs::path(line.substr(mark + 10)).stem().string());
            if (kill && !killer.joinable() && run.acked.size() >= kill->afterAcks) armKiller();
        }
    }
    ::close(fds[0]);
    ::waitpid(child, &run.status, 0);
    if (killer.joinable()) killer.join();
    return run;
}

int setAsideFiles(const fs::path& data) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(data)) n += e.path().filename().string().find(".corrupt-") != std::string::npos;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: kill_soak GAME CONTENT_DIR WORK_DIR [ROUNDS [SEED]]\n";
        return 2;
    }
    const std::string game = argv[1];
    const fs::path content = argv[2];
    const fs::path work = argv[3];
    int rounds = argc > 4 ? std::atoi(argv[4]) : 5;
    if (const char* env = std::getenv("TV_SOAK_ROUNDS")) rounds = std::atoi(env);
    const unsigned seed = argc > 5 ? static_cast<unsigned>(std::atoi(argv[5])) : std::random_device{}();
    tv::logger().setSink(nullptr);

    fs::remove_all(work);
    const fs::path data = work / "data";
    fs::create_directories(data);
    const fs::path scenario = work / "round.scn";
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> killAfterAcks(0, kDeathsPerRound - 1);
    std::uniform_int_distribution<int> killDelayUs(0, 60000);

    std::set<std::string> acked;
    int failures = 0, kills = 0, cutPictures = 0;
    auto fail = [&](const std::string& why) {
        ++failures;
        std::cout << "FAIL " << why << "\n";
    };
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::string> tags;
        for (int k = 0; k < kDeathsPerRound; ++k) tags.push_back(tagFor(round, k));
        writeScenario(scenario, tags);
        const std::size_t afterAcks = killAfterAcks(random);
        // Before the first acknowledgement the kill may land in the start-up too.
        const auto delay = std::chrono::microseconds(afterAcks == 0 ? 1000 * (200 + killDelayUs(random) / 30) : killDelayUs(random));
        const Run run = play(game, content, data, scenario, Kill{afterAcks, delay});
        const bool killed = WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
        kills += killed;
        if (!killed && !(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0))
            fail("round " + std::to_string(round) + ": the game did not run (status " + std::to_string(run.status) + ")");
        acked.insert(run.acked.begin(), run.acked.end());

        // What the next start finds: the store as the game opens it.
        auto store = tv::Store::open(data / "store.db");
        if (!store->saving()) fail("round " + std::to_string(round) + ": the store does not save: " + store->notSavingWhy());
        if (setAsideFiles(data) != 0) fail("round " + std::to_string(round) + ": a store file was set aside");
        for (const auto& tag : acked) {
            if (store->getInt(tag, 0) != 1) fail("round " + std::to_string(round) + ": record " + tag + " lost");
            std::string why;
            if (!tv::readPng(data / (tag + ".png"), &why)) fail("round " + std::to_string(round) + ": picture lost: " + why);
        }
        for (const auto& tag : tags)
            cutPictures += store->getInt(tag, 0) == 1 && !tv::readPng(data / (tag + ".png"));
    }

    // Every death recorded without its picture dies once more, unkilled.
    std::vector<std::string> missing;
    {
        auto store = tv::Store::open(data / "store.db");
        for (const auto& key : store->keys())
            if (key.rfind(kPrefix, 0) == 0 && !tv::readPng(data / (key + ".png"))) missing.push_back(key);
    }
    writeScenario(scenario, missing);
    const Run last = play(game, content, data, scenario, std::nullopt);
    if (!WIFEXITED(last.status) || WEXITSTATUS(last.status) != 0) fail("the unkilled round did not end cleanly");
    int stillMissing = 0;
    for (const auto& tag : missing) stillMissing += !tv::readPng(data / (tag + ".png"));
    if (stillMissing) fail(std::to_string(stillMissing) + " collected deaths still have no picture");

    std::cout << "kill soak (seed " << seed << "): " << rounds << " rounds, " << kills << " killed mid-run, "
              << acked.size() << " acknowledged deaths checked each round, " << cutPictures
              << " pictures cut off by a kill, " << missing.size() << " retaken in the last round, " << stillMissing
              << " still missing\n";
    std::cout << (failures == 0 ? 1 : 0) << " passed, " << (failures == 0 ? 0 : 1) << " failed\n";
    if (failures == 0) fs::remove_all(work);
    return failures == 0 ? 0 : 1;
}
