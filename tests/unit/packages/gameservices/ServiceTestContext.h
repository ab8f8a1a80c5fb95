/*
 * Turns the asynchronous requests of GamesClient into plain calls that return their result. Each
 * helper starts a request whose callback fills a local optional, then Await drains the shared
 * dispatcher on the test's thread until the value is there. SetUp must have run first, because the
 * clients are given the cloud path it sets, and TearDown destroys the clients before it removes
 * the folder.
 */
#pragma once
// A fresh cloud folder, a dispatcher drained as a frame loop would, and clients ("devices") on it.

#include "engine/core/Dispatcher.h"
#include "packages/gameservices/CloudDatabase.h"
#include "packages/gameservices/GamesClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace gameservices::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable string, and afterwards
        // pattern holds the path of the new directory.
        std::string pattern = (std::filesystem::temp_directory_path() / "safar-cloud-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Only the path is set here; the folder itself is not created.
        cloudDir = (root / "cloud").string();
    }
    void TearDown() override {
        clients.clear();  // join their threads before the dispatcher goes
        std::filesystem::remove_all(root);
    }

    static ServicePolicy FastPolicy() {
        ServicePolicy policy;
        policy.latencyMs = 2;
        return policy;
    }

    // The client is initialized but not signed in. The fixture owns it, and the reference is good
    // until TearDown.
    GamesClient& NewDevice(ServicePolicy policy = FastPolicy()) {
        clients.push_back(std::make_unique<GamesClient>(dispatcher, cloudDir, std::move(policy)));
        GamesClient& client = *clients.back();
        client.InitializeInstance(ClientConfiguration{true, true, false});
        return client;
    }

    // Drains frame after frame until the value has arrived; fails the test after two seconds.
    template <class T>
    T Await(std::optional<T>& value) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!value && std::chrono::steady_clock::now() < deadline) {
            dispatcher.Drain();
            // Checked again after the drain, so a value that has just arrived is returned without
            // another sleep.
            if (!value) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // After a timeout the caller carries on with a default T.
        EXPECT_TRUE(value.has_value()) << "no completion within two seconds";
        return value.value_or(T{});
    }

    // Waits, without draining, until a completion is queued for the next frame.
    bool WaitForQueuedCompletion() {
        // Running out of time only returns false here, so the caller has to check the result.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (dispatcher.Pending() == 0) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    SignInStatus SignIn(GamesClient& client, SignInInteractivity how = SignInInteractivity::CanPromptOnce) {
        std::optional<SignInStatus> status;
        client.Authenticate(how, [&](SignInStatus s) { status = s; });
        return Await(status);
    }
    GamesClient& SignedInDevice(ServicePolicy policy = FastPolicy()) {
        GamesClient& client = NewDevice(std::move(policy));
        // A failed sign-in marks the test as failed but still returns the client, as a reference
        // has to be returned.
        EXPECT_EQ(SignIn(client), SignInStatus::Success);
        return client;
    }

    std::pair<SavedGameRequestStatus, SavedGameMetadata> Open(
        GamesClient& client, const std::string& name,
        ConflictResolutionStrategy strategy = ConflictResolutionStrategy::UseLongestPlaytime,
        std::size_t readLimit = SavedGameClient::kWhole) {
        std::optional<std::pair<SavedGameRequestStatus, SavedGameMetadata>> result;
        // The callback copies the metadata into result, so what Open returns does not depend on
        // the reference the callback was given.
        client.SavedGame().OpenWithAutomaticConflictResolution(
            name, DataSource::ReadCacheOrNetwork, strategy,
            [&](SavedGameRequestStatus s, const SavedGameMetadata& m) { result.emplace(s, m); }, readLimit);
        return Await(result);
    }
    // Takes the metadata an Open on the same client returned; the bytes are copied out in the
    // callback.
    std::pair<SavedGameRequestStatus, Bytes> Read(GamesClient& client, const SavedGameMetadata& game) {
        std::optional<std::pair<SavedGameRequestStatus, Bytes>> result;
        client.SavedGame().ReadBinaryData(
            game, [&](SavedGameRequestStatus s, const Bytes& b) { result.emplace(s, b); });
        return Await(result);
    }
    std::pair<SavedGameRequestStatus, SavedGameMetadata> Commit(GamesClient& client,
                                                                const SavedGameMetadata& game,
                                                                const Bytes& data,
                                                                SavedGameMetadataUpdate update = {}) {
        std::optional<std::pair<SavedGameRequestStatus, SavedGameMetadata>> result;
        // With the default update nothing is set, so the stored description and play time are
        // kept.
        client.SavedGame().CommitUpdate(
            game, update, data,
            [&](SavedGameRequestStatus s, const SavedGameMetadata& m) { result.emplace(s, m); });
        return Await(result);
    }
    // Opens and commits in one go, as the game's write does.
    SavedGameRequestStatus Write(GamesClient& client, const std::string& name, const std::string& text) {
        auto [status, game] = Open(client, name);
        // A failed open is returned as it is and nothing is committed, so the status alone does
        // not tell which of the two steps failed.
        if (status != SavedGameRequestStatus::Success) return status;
        return Commit(client, game, ToBytes(text)).first;
    }
    bool Report(GamesClient& client, std::int64_t score, const std::string& leaderboard) {
        std::optional<bool> ok;
        client.ReportScore(score, leaderboard, [&](bool success) { ok = success; });
        // A timeout also gives false, but Await has then failed the test, so a refusal and a
        // missing answer can be told apart.
        return Await(ok);
    }
    bool Progress(GamesClient& client, const std::string& achievement, double progress) {
        std::optional<bool> ok;
        client.ReportProgress(achievement, progress, [&](bool success) { ok = success; });
        return Await(ok);
    }
    // Reads the database in the folder directly, not through a client, and so needs no sign-in. If
    // it cannot be read the test fails and the caller gets empty contents.
    CloudContents Cloud() {
        auto contents = CloudDatabase::ReadContents(cloudDir);
        EXPECT_TRUE(contents.has_value());
        return contents.value_or(CloudContents{});
    }

    std::filesystem::path root;
    std::string cloudDir;
    // Shared by the clients, so waiting for one device also runs completions queued by the others.
    engine::Dispatcher dispatcher;
    // Held by pointer so that references handed out earlier survive the vector's growth.
    std::vector<std::unique_ptr<GamesClient>> clients;
};

}  // namespace gameservices::testing
