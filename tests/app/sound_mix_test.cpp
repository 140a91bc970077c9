// The sounds as the window hears them, decoded by SDL_mixer as the window decodes them: a whole
// level of every dish summed the way the mixer sums its channels never reaches full scale, and
// the music loops with no quiet gap.
#include <doctest/doctest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "autoplay/autoplay.h"
#include "cues/touch_answers.h"
#include "game/register_game.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace {

const std::string kSounds = std::string(TB_SOURCE_DIR) + "/assets/sounds/";

/// The clips as the window's mixer holds them: 44.1 kHz, 16-bit, stereo (our files are mono,
/// so the left channel is the whole sound).
struct Clips {
    Clips() {
        REQUIRE(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0);
        REQUIRE(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0);
    }
    ~Clips() {
        for (auto& [name, c] : chunks)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    /// The left channel of the clip; fails the test when the file is missing or unreadable.
    const std::vector<int16_t>& left(const std::string& clip) {
        auto it = samples.find(clip);
        if (it != samples.end()) return it->second;
        // Spoken clips are the English voice's, as the window plays them in English.
        std::string file = kSounds + "voice/en/" + clip + ".ogg";
        if (!std::filesystem::exists(file)) file = kSounds + clip + ".ogg";
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        REQUIRE_MESSAGE(c, "cannot read the sound " << clip << ": " << Mix_GetError());
        chunks[clip] = c;
        auto* s = reinterpret_cast<const int16_t*>(c->abuf);
        std::vector<int16_t> out(c->alen / 4);
        for (size_t i = 0; i < out.size(); ++i) out[i] = s[2 * i];
        return samples[clip] = std::move(out);
    }
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, std::vector<int16_t>> samples;
};

/// What the game asked of the mixer, and when on the simulated clock.
struct Recorded final : tb::AudioOut {
    struct Play {
        double at, until;  // until: -1 while it still sounds
        std::string clip;
        bool loop;
        float volume;
        std::string key;
    };
    void playSource(const std::string& key, const std::string& clip, bool loop, float volume) override {
        stopSource(key);  // a source plays one clip at a time
        plays.push_back({now(), -1, clip, loop, volume, key});
    }
    void stopSource(const std::string& key) override {
        for (auto& p : plays)
            if (p.key == key && p.until < 0) p.until = now();
    }
    void playClip(const std::string& clip, float volume) override { plays.push_back({now(), -1, clip, false, volume, ""}); }
    std::vector<Play> plays;
    const tb::Game* game = nullptr;

private:
    double now() const { return game ? game->time() : 0; }
};

/// The loudest moment of the sum, as SDL_mixer forms it: each channel's samples times its
/// volume (0..128) over 128, added. Loops repeat until stopped or the end.
struct Peak {
    double level = 0, at = 0;
    std::string what;  // the clips sounding then
};
Peak peakOfMix(Clips& clips, const std::vector<Recorded::Play>& plays, double end) {
    constexpr int kRate = 44100;
    std::vector<int32_t> sum(size_t(end * kRate) + 1, 0);
    for (const auto& p : plays) {
        if (p.clip.empty()) continue;
        const auto& s = clips.left(p.clip);
        if (s.empty()) continue;
        const int vol = int(std::lround(std::clamp(p.volume, 0.f, 1.f) * MIX_MAX_VOLUME));
        const size_t from = size_t(p.at * kRate);
        size_t to = p.until < 0 ? sum.size() : std::min(sum.size(), size_t(p.until * kRate));
        if (!p.loop) to = std::min(to, from + s.size());
        for (size_t i = from; i < to; ++i) sum[i] += s[(i - from) % s.size()] * vol / MIX_MAX_VOLUME;
    }
    size_t top = 0;
    for (size_t i = 0; i < sum.size(); ++i)
        if (std::abs(sum[i]) > std::abs(sum[top])) top = i;
    Peak p{std::abs(sum[top]) / 32768.0, double(top) / kRate, ""};
    for (const auto& q : plays) {
        const size_t from = size_t(q.at * kRate);
        const size_t n = q.clip.empty() ? 0 : clips.left(q.clip).size();
        const bool on = from <= top && (q.loop ? (q.until < 0 || top < size_t(q.until * kRate)) : top < from + n);
        if (on) p.what += " " + q.clip;
    }
    return p;
}

double dB(double x) { return 20 * std::log10(std::max(x, 1e-9)); }

}  // namespace

TEST_CASE("a whole level of every dish, mixed as the window mixes it, stays under full scale") {
    Clips clips;
    for (int dish = 1; dish <= 4; ++dish) {
        CAPTURE(dish);
        tb::ScriptRegistry registry;
        tb::registerGameScripts(registry);
        tb::MemorySettings settings;
        settings.set("level" + std::to_string(dish), 5);  // the busiest counter: five customers
        tb::SimulatedDevice device;
        Recorded audio;
        tb::GameServices gs;
        gs.registry = &registry;
        gs.settings = &settings;
        gs.device = &device;
        gs.audio = &audio;
        gs.scenesDir = std::string(TB_SOURCE_DIR) + "/scenes";
        tb::Game game(gs);
        audio.game = &game;
        tb::installTouchAnswers(game);
        game.loadScene("mainmenu");
        tb::AutoPlayer::Options o;
        o.dish = dish;
        o.level = 5;
        tb::AutoPlayer bot(game, o);
        for (int i = 0; i < 60 * 60 * 20 && !bot.finished(); ++i) {
            bot.tick();
            game.frame(1.0 / 60);
        }
        REQUIRE(bot.won());
        game.frame(1.0 / 60);
        for (int i = 0; i < 60 * 4; ++i) game.frame(1.0 / 60);  // the winning cheer to its end
        const Peak peak = peakOfMix(clips, audio.plays, game.time() + 1);
        MESSAGE("dish " << dish << ": " << audio.plays.size() << " sounds in " << game.time() << " s, peak "
                        << dB(peak.level) << " dBFS at " << peak.at << " s:" << peak.what);
        // A decibel to spare: in the window a clip starts on the mixer's buffer, not on the frame.
        CHECK(dB(peak.level) < -1);
    }
}

TEST_CASE("the music loops with no quiet gap, the join included") {
    Clips clips;
    const auto& s = clips.left("music");
    REQUIRE(s.size() > 44100 * 10);
    // Loudness in 0.1 s windows round the loop, the last one running on into the start; a
    // breath between two bars is shorter than that.
    const size_t w = 44100 / 10;
    std::vector<double> rms;
    for (size_t at = 0; at < s.size(); at += w / 2) {
        double e = 0;
        for (size_t i = 0; i < w; ++i) {
            double v = s[(at + i) % s.size()] / 32768.0;
            e += v * v;
        }
        rms.push_back(std::sqrt(e / double(w)));
    }
    std::vector<double> sorted = rms;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const auto quietest = std::min_element(rms.begin(), rms.end());
    MESSAGE("median " << dB(median) << " dBFS, quietest " << dB(*quietest) << " dBFS at "
                      << double(quietest - rms.begin()) * double(w / 2) / 44100 << " s");
    CHECK(dB(*quietest) > dB(median) - 20);
    // No click where it joins: the last sample runs on into the first.
    CHECK(std::abs(s.back() - s.front()) < 1200);
}

TEST_CASE("each kind of kitchen has its own welcome line, spoken in the same voice") {
    Clips clips;
    for (const char* kind : {"bowl", "oven", "pan", "press", "freezer", "counter"}) {
        CAPTURE(kind);
        const auto& s = clips.left(std::string("welcome_") + kind);
        // Short, and as loud as the cheers: the voice peaks at about -8 dBFS.
        CHECK(s.size() < 44100 * 2);
        int16_t peak = 0;
        for (int16_t v : s) peak = std::max<int16_t>(peak, int16_t(std::abs(v)));
        CHECK(dB(peak / 32768.0) == doctest::Approx(-8).epsilon(0.1));
    }
}
