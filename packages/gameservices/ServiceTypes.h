#pragma once
// The small vocabulary of the games service: how sign-in may ask the player, and the status codes its
// completions carry.

namespace gameservices {

enum class SignInInteractivity {
    NoPrompt,         // succeeds only for a player this client has signed in before
    CanPromptAlways,  // asks the player each time
    CanPromptOnce,    // asks until the player declines once; InitializeInstance forgets the refusal
};

// 0 is success; every other value a failure.
enum class SignInStatus : int {
    Success = 0,
    UiSignInRequired = 1,  // would need a prompt that the interactivity forbids
    DeveloperError = 2,    // authenticate before InitializeInstance
    NetworkError = 3,      // the service did not answer in time
    InternalError = 4,
    Canceled = 5,  // the player declined the prompt
    AlreadyInProgress = 6,
};

// 1 is success; failures are negative.
enum class SavedGameRequestStatus : int {
    Success = 1,
    TimeoutError = -1,
    InternalError = -2,        // the cloud refused or could not be read
    AuthenticationError = -3,  // no player signed in
    BadInputError = -4,        // bad name, a game not open, data too large, saved games not enabled
};

// The emulated cloud has no local cache: both sources read the cloud folder.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// Which version survives when a commit finds that another device committed since this one opened.
enum class ConflictResolutionStrategy {
    UseLongestPlaytime,  // ties go to the newer commit, so equal play times lose nothing just written
    UseMostRecentlySaved,
};

enum class ServiceScreen { None, Leaderboards, Achievements };

inline bool IsSuccess(SignInStatus status) {
    return status == SignInStatus::Success;
}
inline bool IsSuccess(SavedGameRequestStatus status) {
    return status == SavedGameRequestStatus::Success;
}

}  // namespace gameservices
