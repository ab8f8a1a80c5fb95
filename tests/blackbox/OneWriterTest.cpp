// Two programs on one data folder: while one holds the folder (the game, or a command that writes),
// a second one that would write is refused, or waits with --wait, and nothing of either is lost.
// Reports only read and need no lock.

#include "tests/blackbox/RecordFields.h"
#include "tests/blackbox/SafarProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace blackbox {
namespace {

class OneWriter : public SafarProgram {
protected:
    void SetUp() override {
        SafarProgram::SetUp();
        data = root / "data";
        ASSERT_EQ(Safar({"--data-dir", data.string(), "profile", "import", WriteFile("first", Travelled().Text()).string()})
                      .exitCode,
                  0);
    }
    void TearDown() override {
        Release();
        SafarProgram::TearDown();
    }
    // Holds the folder's lock as another running game would.
    void Hold() {
        held = ::open((data / "safar.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    }
    void Release() {
        if (held >= 0) ::close(held);
        held = -1;
    }
    RecordFields Next() const {
        RecordFields next = Travelled();
        next.rupees = "999999";
        next.cars = "3,12,17";
        return next;
    }
    fs::path data;
    int held = -1;
};

TEST_F(OneWriter, WhileTheFolderIsHeldWritersAreRefusedAndReadersServed) {
    const std::string before = Profile(data, "export");
    Hold();
    const std::string inUse = "safar: the data folder " + data.string() + " is in use";
    const std::vector<std::vector<std::string>> writers = {
        {"--data-dir", data.string(), "profile", "import", WriteFile("next", Next().Text()).string()},
        {"--data-dir", data.string(), "--headless", "--frames", "10", "--services", "latency=5"},
    };
    for (const auto& arguments : writers) {
        const ProgramResult run = Safar(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments[2];
        EXPECT_TRUE(run.err.starts_with(inUse)) << run.err;
    }
    EXPECT_EQ(Profile(data, "export"), before);
    EXPECT_EQ(Safar({"--data-dir", data.string(), "cloud", "show"}).exitCode, 0);
}

TEST_F(OneWriter, AnImportThatWaitsIsAppliedOnceTheFolderIsFree) {
    Hold();
    const fs::path next = WriteFile("next", Next().Text());
    auto waiting = std::async(std::launch::async, [&] {
        return Safar({"--data-dir", data.string(), "profile", "import", "--wait", next.string()});
    });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    EXPECT_EQ(Profile(data, "export"), Travelled().Text() + "\n");
    Release();
    const ProgramResult run = waiting.get();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Profile(data, "export"), Next().Text() + "\n");
}

// Two imports at once, as two scripts would run them: each is applied whole, one after the other.
TEST_F(OneWriter, TwoImportsAtOnceLeaveOneWholeRecord) {
    const fs::path next = WriteFile("next", Next().Text());
    const fs::path first = WriteFile("again", Travelled().Text());
    for (int round = 0; round < 5; ++round) {
        auto a = std::async(std::launch::async, [&] {
            return Safar({"--data-dir", data.string(), "profile", "import", "--wait", next.string()});
        });
        auto b = std::async(std::launch::async, [&] {
            return Safar({"--data-dir", data.string(), "profile", "import", "--wait", first.string()});
        });
        EXPECT_EQ(a.get().exitCode, 0);
        EXPECT_EQ(b.get().exitCode, 0);
        const std::string left = Profile(data, "export");
        EXPECT_TRUE(left == Next().Text() + "\n" || left == Travelled().Text() + "\n") << left;
    }
}

}  // namespace
}  // namespace blackbox
