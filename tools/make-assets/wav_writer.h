#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

inline constexpr int kSampleRate = 44100;

// Samples -1..1 (clipped) as a 16-bit mono PCM WAV file.
std::string EncodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);
void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples);

}  // namespace assets
