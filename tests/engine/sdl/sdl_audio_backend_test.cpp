/*
 * Runs the mixer backend on SDL's dummy sound driver, or on a driver name that does not exist, and
 * checks channels, volume and log lines. The fixture writes two wav files and captures the log.
 * Each test sets SDL_AUDIODRIVER before it builds the backend, since SDL reads the variable when
 * audio starts; a later change would not affect a device already open.
 */
#include "engine/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/effect_player.h"
#include "engine/platform/log.h"
#include "sdl_test_support.h"

namespace engine {
namespace {

// A second of a quiet tone as 16-bit mono PCM.
void WriteTone(const std::filesystem::path& file) {
    const int rate = 22050;
    std::vector<std::int16_t> samples(rate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // At 0.1 radians a sample and 22050 samples a second this is about 351 Hz, with a peak of
        // 3000 out of 32767.
        samples[i] = static_cast<std::int16_t>(3000 * std::sin(static_cast<double>(i) * 0.1));
    }
    const auto put = [](std::ofstream& out, std::uint32_t value, int bytes) {
        // Low byte first, as WAV wants: 22050 is 0x5622 and goes out in four bytes as 22 56 00 00.
        for (int b = 0; b < bytes; ++b) out.put(static_cast<char>((value >> (8 * b)) & 0xFF));
    };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    // The 36 counts what follows this field before the samples: 4 bytes of WAVE, 24 of the format
    // chunk and 8 of the data chunk's header. With 44100 bytes of samples the field is 44136.
    put(out, 36 + data, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, rate, 4);
    put(out, rate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, data, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), data);
}

class SdlAudioBackendTest : public testing::Test {
  protected:
    void SetUp() override {
        root = test::UniqueTempDir("audio");
        WriteTone(root / "Audio" / "button.wav");
        WriteTone(root / "Audio" / "move.wav");
        previousSink_ =
            Log::SetSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be replaced before the fixture is
        // destroyed.
        Log::SetSink(previousSink_);
        std::filesystem::remove_all(root);
        unsetenv("SDL_AUDIODRIVER");
    }

    std::filesystem::path root;
    std::vector<std::string> log;

  private:
    Log::Sink previousSink_;
};

TEST_F(SdlAudioBackendTest, EachEffectHasAChannelAndAReplayRestartsIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend(ResourceLocator({root}));
    ASSERT_TRUE(backend.IsOpen()) << (log.empty() ? "" : log.front());
    const auto button = backend.Load("Audio/button");
    const auto move = backend.Load("Audio/move");
    ASSERT_TRUE(button && move);
    EXPECT_NE(*button, *move);
    EXPECT_FALSE(backend.Load("Audio/nowhere")) << "a missing clip does not load";

    backend.PlayFromStart(*button);
    // The tone lasts a second, so the first play is still sounding when the second one comes.
    backend.PlayFromStart(*button);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the second play restarted the first, not layered";
    backend.PlayFromStart(*move);
    EXPECT_EQ(Mix_Playing(-1), 2) << "different effects sound together";

    backend.SetVolume(*move, 0.25f);
    // A volume of -1 asks without setting; a quarter of the maximum 128 is 32.
    EXPECT_EQ(Mix_Volume(*move, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(SdlAudioBackendTest, ChannelsOfAGoneScreenAreReused) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = std::make_shared<SdlAudioBackend>(ResourceLocator({root}));
    ASSERT_TRUE(backend->IsOpen());
    for (int screen = 0; screen < 5; ++screen) {
        // Declared inside the loop, so one screen's players are gone before the next screen's
        // load. If they kept their channels, the count would climb to 10.
        std::vector<std::unique_ptr<EffectPlayer>> players;
        for (const char* clip : {"button", "move"}) {
            players.push_back(
                std::make_unique<EffectPlayer>(clip, std::string("Audio/") + clip, backend));
            EXPECT_TRUE(players.back()->IsLoaded());
        }
        EXPECT_EQ(backend->ChannelsInUse(), 2u);
    }
    EXPECT_EQ(backend->ChannelsInUse(), 0u);
}

TEST_F(SdlAudioBackendTest, WithoutASoundDeviceTheGameStaysSilentAndGoesOn) {
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    SdlAudioBackend backend(ResourceLocator({root}));
    EXPECT_FALSE(backend.IsOpen());
    ASSERT_EQ(log.size(), 1u) << "one line says why";
    EXPECT_NE(log[0].find("no sound device"), std::string::npos) << log[0];
    const auto channel = backend.Load("Audio/button");
    ASSERT_TRUE(channel) << "clips load onto silent channels, with no line per clip";
    backend.SetVolume(*channel, 0.7f);
    backend.PlayFromStart(*channel);
    backend.Release(*channel);
    // Still the line from opening: neither the load nor the calls on the silent channel added one.
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace engine
