#pragma once
// Plain data parts an object may carry: sprite, touch volume, button, audio source.
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace tb {

/// Room kept in a copied sprite's art name, longer than any name of the art folder, so a
/// script that gives the copy another picture in play (a happy face) does no heap work.
constexpr size_t kArtNameRoom = 31;

struct Sprite {
    std::string resource;          // art name (file stem under assets/art)
    Vec2 size{1, 1};               // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};        // point of the picture (0..1, from bottom left) at the object's position
    Color color;                   // always white with an alpha in game scripts
    int order = 0;                 // higher draws in front
    bool visible = true;           // the drawing switch
    std::optional<Rect> clip;      // part of the unit square to draw (loading bars)
    bool tiled = false;
    Vec2 tile{1, 1};               // repeats across the size when tiled
    Vec2 textureOffset;            // scrolling backgrounds
    // Frame animation: resources shown in turn while playing. Set with the sprite (scene file,
    // a copy): the scene lists the objects to animate by them when the sprite is given.
    std::vector<std::string> frames;
    float fps = 10;
    bool playing = false;
    bool animator = true;          // animator switch (frame animation runs only when on)
    double animTime = 0;
    // Optional text drawn over the picture (level numbers, labels).
    std::string text;
    float textSize = 0.5f;
    Color textColor{0.33f, 0.2f, 0.13f, 1};
    // The room the text has, in world units (0: as wide as its lines): a translation that
    // is longer wraps between words, then shrinks, and is never cut.
    Vec2 textBox{0, 0};

    const std::string& currentResource() const {
        if (frames.empty() || !playing) return resource;
        size_t i = size_t(animTime * fps) % frames.size();
        return frames[i];
    }
};

/// Box-shaped touch/trigger volume in the object's local frame.
struct Volume {
    Vec2 size{1, 1};
    Vec2 offset;
    bool enabled = true;
};

/// A button runs an operation of a script, found by name, when tapped.
struct Button {
    std::string targetObject;      // empty: the object itself
    std::string script;            // script type on the target
    std::string op;
    std::optional<int> arg;
    bool enabled = true;
};

struct AudioSource {
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    bool playing = false;
};

}  // namespace tb
