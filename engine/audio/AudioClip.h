#pragma once
// A sound held in memory: mono float samples (-1..1) at a sample rate. Clips are shared, immutable,
// by std::shared_ptr<const AudioClip>: a source and the mixer on the audio thread may both hold one,
// so a clip lives until the last of them lets go.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    static std::shared_ptr<const AudioClip> Make(std::string name, int sampleRate,
                                                 std::vector<float> samples);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }  // Hz
    const std::vector<float>& Samples() const { return samples; }
    int SampleCount() const { return int(samples.size()); }
    double Length() const { return double(samples.size()) / sampleRate; }  // s

private:
    std::string name;
    int sampleRate;
    std::vector<float> samples;
};

}  // namespace engine
