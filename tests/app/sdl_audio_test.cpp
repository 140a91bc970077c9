// Sound channels: one per source, decoded ahead, paused together.
#include "draw_fixture.h"

#include <SDL_mixer.h>

#include "app/sdl_audio.h"

namespace {
// Writes a mono 16-bit PCM WAV at 22050 Hz. The data takes two bytes a sample, so 22050 * 5
// samples give 220500 bytes and a RIFF size of 220536. Numbers go out in the machine's own byte
// order, which must be little-endian for the file to be valid. The folder must already exist, as
// opening the stream creates none. The sound is a ramp from 0 to 29400 that starts again every 50
// samples, 441 times a second, within the 16-bit range.
void writeWav(const fs::path& p, int samples) {
    std::ofstream o(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    o << "RIFF"; u32(36 + samples * 2); o << "WAVEfmt "; u32(16); u16(1); u16(1); u32(22050); u32(44100); u16(2); u16(16);
    o << "data"; u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(uint16_t((i % 50) * 600));
}
}  // namespace

TEST_CASE("sound: a channel per source, restarted when played again; missing clips warn once") {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Fixture f;
    // Five seconds, so that the unlooped sound of 2:1 is still playing when it is checked after
    // the burst of clips.
    writeWav(f.root / "sounds" / "tone.wav", 22050 * 5);
    std::vector<std::string> warnings;
    {
        tb::app::SdlAudio audio(f.root, [&](const std::string& l) { warnings.push_back(l); });
        REQUIRE(audio.open());
        audio.playSource("1:1", "tone", true, 1);
        audio.playSource("2:1", "tone", false, 0.5f);
        int ch = audio.sourceChannel("1:1");
        REQUIRE(ch >= 0);
        CHECK(audio.sourceChannel("2:1") != ch);
        CHECK(Mix_Playing(ch));
        audio.playSource("1:1", "tone", true, 1);
        CHECK(audio.sourceChannel("1:1") == ch);
        audio.stopSource("1:1");
        CHECK_FALSE(Mix_Playing(ch));
        // Clips never take a source's channel, even when many play at once.
        for (int i = 0; i < 40; ++i) audio.playClip("tone", 1);
        CHECK(Mix_Playing(audio.sourceChannel("2:1")));
        // Three asks for a missing clip must add up to the single warning counted below.
        for (int i = 0; i < 3; ++i) audio.playClip("nope", 1);
        audio.stopSource("never-played");
        // More sources than channels: they still each get one.
        for (int i = 0; i < 20; ++i) audio.playSource("s" + std::to_string(i), "tone", false, 1);
        CHECK(audio.sourceChannel("s19") >= 0);
        CHECK(audio.sourceChannel("s19") < tb::app::SdlAudio::kSourceChannels);
    }
    // Counted after the block, so a warning given while closing would show up too.
    REQUIRE(warnings.size() == 1);
    CHECK(warnings[0].find("nope") != std::string::npos);
    SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    warnings.clear();
    {
        tb::app::SdlAudio audio(f.root, [&](const std::string& l) { warnings.push_back(l); });
        CHECK_FALSE(audio.open());
        // With no device open both calls must still return, and the failed open and the two asks
        // together give one warning.
        audio.playSource("1:1", "tone", true, 1);
        audio.playClip("tone", 1);
    }
    CHECK(warnings.size() == 1);
}

TEST_CASE("sound decoded ahead: a sound asked for early starts once its clip is ready, unless stopped first") {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Fixture f;
    writeWav(f.root / "sounds" / "tone.wav", 22050 * 5);
    writeWav(f.root / "sounds" / "long.wav", 22050 * 60);
    std::vector<std::string> warnings;
    // The callback writes to warnings, so audio is declared after it and is destroyed first.
    tb::app::SdlAudio audio(f.root, [&](const std::string& l) { warnings.push_back(l); }, true);
    REQUIRE(audio.open());
    // Whether the loader got there yet or not, the outcome after it is done is the same.
    audio.playSource("1:1", "long", true, 1);
    audio.playSource("2:1", "long", false, 1);
    audio.stopSource("2:1");
    audio.playSource("3:1", "tone", false, 1);
    audio.playSource("3:1", "long", false, 1);  // the last ask for a source wins
    audio.playClip("nope", 1);
    audio.finishLoading();
    audio.pump();
    REQUIRE(audio.sourceChannel("1:1") >= 0);
    CHECK(Mix_Playing(audio.sourceChannel("1:1")));
    // Either result is right: no channel if the stop came before the clip was ready, or an idle
    // one if the sound had already started.
    CHECK((audio.sourceChannel("2:1") < 0 || !Mix_Playing(audio.sourceChannel("2:1"))));
    REQUIRE(audio.sourceChannel("3:1") >= 0);
    // Both sources share one decoded chunk of the long clip, so equal pointers show that 3:1 plays
    // it and not the tone. The REQUIREs before this keep two nulls from passing as equal.
    CHECK(Mix_GetChunk(audio.sourceChannel("3:1")) == Mix_GetChunk(audio.sourceChannel("1:1")));
    REQUIRE(warnings.size() == 1);
    CHECK(warnings[0].find("nope") != std::string::npos);
}


TEST_CASE("sound: pausing holds every channel and lets it go on") {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Fixture f;
    writeWav(f.root / "sounds" / "tone.wav", 22050 * 5);
    tb::app::SdlAudio audio(f.root);
    REQUIRE(audio.open());
    audio.playSource("1:1", "tone", true, 1);
    int ch = audio.sourceChannel("1:1");
    audio.pauseAll(true);
    CHECK(Mix_Paused(ch));
    audio.pauseAll(false);
    CHECK_FALSE(Mix_Paused(ch));
    // Mix_Playing also counts a paused channel, so it can't replace the Mix_Paused checks; here it
    // shows the clip was not dropped.
    CHECK(Mix_Playing(ch));
}


TEST_CASE("sound: spoken clips come from the voice of the language in use, English where it has none") {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Fixture f;
    // Lengths tell the files apart: 1 s English, 2 s German, 3 s the plain sound.
    fs::create_directories(f.root / "sounds" / "voice" / "en");
    fs::create_directories(f.root / "sounds" / "voice" / "de");
    writeWav(f.root / "sounds" / "voice" / "en" / "cheer.wav", 22050);
    writeWav(f.root / "sounds" / "voice" / "en" / "welcome.wav", 22050);
    writeWav(f.root / "sounds" / "voice" / "de" / "cheer.wav", 22050 * 2);
    writeWav(f.root / "sounds" / "tone.wav", 22050 * 3);
    for (bool ahead : {false, true}) {
        CAPTURE(ahead);
        tb::app::SdlAudio audio(f.root, {}, ahead);
        REQUIRE(audio.open());
        CHECK(audio.voiceName() == "en");
        auto seconds = [&audio](const char* clip) {
            audio.finishLoading();
            audio.playSource("k", clip, false, 1);
            audio.pump();
            Mix_Chunk* c = Mix_GetChunk(audio.sourceChannel("k"));
            REQUIRE(c);
            int freq = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&freq, &format, &channels);
            // The mixer converts clips to its own format, so the length is worked out from the
            // opened spec, not the file's. At 44100 Hz, stereo, 16 bits, a second is 176400 bytes,
            // and 352800 bytes give 2.
            return int(std::lround(double(c->alen) / (freq * channels * SDL_AUDIO_BITSIZE(format) / 8)));
        };
        CHECK(seconds("cheer") == 1);
        audio.useVoice("de");
        CHECK(seconds("cheer") == 2);
        CHECK(seconds("welcome") == 1);  // no German clip: the English one
        CHECK(seconds("tone") == 3);
        // Going back must bring the English cheer again, not the German one just played under the
        // same name.
        audio.useVoice("en");
        CHECK(seconds("cheer") == 1);
    }
}
