// Runs a fuzz target without libFuzzer, so that every target is also a quick regression test under
// any compiler: first each input of the given corpus folders and files, then a fixed number of
// mutations of them. The mutations come from a seeded generator of our own (not <random>, whose
// distributions differ between standard libraries), so a run is the same on every machine and the
// same command finds the same failure again.
//
//   fuzz_<name> [--mutations=N] [--seed=N] PATH...
//
// A failing input (a crash, a sanitizer report or a failed check) is written beside the program as
// "<program>.failed-input" and named on stderr, to be replayed by passing that file as the PATH.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Present only in a sanitizer build: ASan and UBSan report and then end the process themselves, so
// this is where we learn which input it was.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

namespace fs = std::filesystem;
using Input = std::vector<std::uint8_t>;

constexpr std::size_t kMaxInputBytes = 1 << 16;

// SplitMix64: a few lines, good enough spread for choosing mutations, identical everywhere.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1; 0 when n is 0.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }

private:
    std::uint64_t state;
};

// Bytes that mean something in the texts our decoders read: separators, signs, digits, padding,
// JSON punctuation, and the edges of signed and unsigned bytes.
constexpr std::string_view kTellingBytes = "|,=-+.0159AZaz/{}[]\":e \n";
constexpr std::uint8_t kEdgeBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};

std::uint8_t TellingByte(Generator& rng) {
    const std::size_t pick = rng.Below(kTellingBytes.size() + std::size(kEdgeBytes));
    return pick < kTellingBytes.size() ? static_cast<std::uint8_t>(kTellingBytes[pick])
                                       : kEdgeBytes[pick - kTellingBytes.size()];
}

std::uint8_t AnyByte(Generator& rng) {
    return rng.Below(2) == 0 ? TellingByte(rng) : static_cast<std::uint8_t>(rng.Next());
}

void MutateOnce(Input& input, const std::vector<Input>& corpus, Generator& rng) {
    const std::size_t at = rng.Below(input.size() + 1);  // a position, the end included
    switch (rng.Below(7)) {
        case 0:  // flip one bit
            if (!input.empty())
                input[rng.Below(input.size())] ^= static_cast<std::uint8_t>(1u << rng.Below(8));
            break;
        case 1:  // overwrite one byte
            if (!input.empty()) input[rng.Below(input.size())] = AnyByte(rng);
            break;
        case 2:  // cut the end off
            input.resize(rng.Below(input.size() + 1));
            break;
        case 3: {  // insert a few bytes
            const std::size_t count = 1 + rng.Below(8);
            for (std::size_t i = 0; i < count; ++i) input.insert(input.begin() + at, AnyByte(rng));
            break;
        }
        case 4: {  // erase a run
            const std::size_t count = std::min(input.size() - at, 1 + rng.Below(16));
            input.erase(input.begin() + at, input.begin() + at + count);
            break;
        }
        case 5: {  // repeat a run of the input elsewhere in it
            if (input.empty()) break;
            const std::size_t from = rng.Below(input.size());
            const std::size_t count = 1 + rng.Below(std::min<std::size_t>(input.size() - from, 32));
            const Input run(input.begin() + from, input.begin() + from + count);
            input.insert(input.begin() + at, run.begin(), run.end());
            break;
        }
        default: {  // splice: keep this input's start, take another's end
            const Input& other = corpus[rng.Below(corpus.size())];
            const std::size_t from = rng.Below(other.size() + 1);
            input.resize(at);
            input.insert(input.end(), other.begin() + from, other.end());
            break;
        }
    }
    if (input.size() > kMaxInputBytes) input.resize(kMaxInputBytes);
}

Input ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What is running now, for the failure report. Set before each input; read from a signal handler,
// so only plain buffers.
struct Current {
    const Input* input = nullptr;
    char what[512] = {};
    char savePath[4096] = {};
} current;

volatile sig_atomic_t reported = 0;

void WriteAll(int fd, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

void WriteText(const char* text) {
    WriteAll(STDERR_FILENO, text, std::strlen(text));
}

// Async-signal-safe: open, write and close only.
void ReportFailure() {
    if (reported || current.input == nullptr) return;
    reported = 1;
    WriteText("\nreplay: failed on ");
    WriteText(current.what);
    const int fd = open(current.savePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteAll(fd, current.input->data(), current.input->size());
        close(fd);
        WriteText("\nreplay: the input is saved in ");
        WriteText(current.savePath);
    }
    WriteText("\n");
}

void OnSignal(int number) {
    ReportFailure();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

void InstallFailureReport() {
    // A failed check aborts; so does a sanitizer run with abort_on_error.
    std::signal(SIGABRT, OnSignal);
    if (__sanitizer_set_death_callback) {
        // The sanitizers keep their own handlers for faults, with their better reports.
        __sanitizer_set_death_callback(ReportFailure);
        return;
    }
    for (int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(number, OnSignal);
}

void Run(const Input& input, const std::string& what) {
    current.input = &input;
    std::snprintf(current.what, sizeof current.what, "%s", what.c_str());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current.input = nullptr;
}

bool ReadNumberOption(std::string_view arg, std::string_view name, std::uint64_t& value) {
    if (!arg.starts_with(name)) return false;
    value = std::strtoull(std::string(arg.substr(name.size())).c_str(), nullptr, 10);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t mutations = 2000;
    std::uint64_t seed = 1;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (ReadNumberOption(arg, "--mutations=", mutations) || ReadNumberOption(arg, "--seed=", seed))
            continue;
        std::error_code error;
        if (fs::is_directory(arg, error)) {
            for (const auto& entry : fs::directory_iterator(arg, error)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
        } else if (fs::is_regular_file(arg, error)) {
            files.emplace_back(arg);
        } else {
            std::fprintf(stderr, "replay: no such corpus file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    // A missing or empty corpus would make the test pass without running anything.
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s [--mutations=N] [--seed=N] CORPUS_FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    std::sort(files.begin(), files.end());  // directory order differs between file systems

    std::snprintf(current.savePath, sizeof current.savePath, "%s.failed-input", argv[0]);
    InstallFailureReport();

    std::vector<Input> corpus;
    for (const fs::path& file : files) {
        corpus.push_back(ReadFile(file));
        Run(corpus.back(), file.string());
    }
    Generator rng(seed);
    for (std::uint64_t n = 0; n < mutations; ++n) {
        Input input = corpus[rng.Below(corpus.size())];
        const std::size_t steps = 1 + rng.Below(4);
        for (std::size_t s = 0; s < steps; ++s) MutateOnce(input, corpus, rng);
        Run(input, "mutation " + std::to_string(n) + " of seed " + std::to_string(seed));
    }
    std::printf("replay: %zu corpus inputs and %llu mutations (seed %llu) passed\n", corpus.size(),
                static_cast<unsigned long long>(mutations), static_cast<unsigned long long>(seed));
    return 0;
}
