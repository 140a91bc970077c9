/*
 * Turns the command line into an Options in two passes. The first looks for the language alone,
 * because the help texts are translated while the options are being declared; main puts that
 * language in use between the two calls. The second binds each option to a field of Options and
 * lets CLI11 check and store the values. Rules that tie several options together are left to main,
 * which tests them once parsing has succeeded.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/language.h"
#include "platform/settings.h"

namespace tb::app {

// The first --language value that names a known language wins. An unknown one is passed over
// without a message here, since the check in parseOptions rejects it later, and the environment
// decides the language of that message.
int languageBeforeOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        int found = -1;
        // The bound on i keeps a trailing --language from reading past the last argument.
        if (a == "--language" && i + 1 < argc) found = languageOfLocale(argv[i + 1]);
        else if (a.substr(0, 11) == "--language=") found = languageOfLocale(a.substr(11));
        if (found >= 0) return found;
    }
    return languageFromEnvironment();
}

// Gives -1 when the run goes on, the value main compares with kGoOn; any other result is the exit
// status. The texts are fetched through tr as the options are declared, so the language must be
// set before the call.
int parseOptions(int argc, char** argv, const DataDirs& dirs, Options& o) {
    char about[1024];
    // The size limit cuts an overlong text, such as one with a very long settings path, instead of
    // overrunning the buffer. A translation has to keep the single %s.
    std::snprintf(about, sizeof about,
                  tr("Tiny Bakery: a cooking game for children of 3 to 7. Without options it opens its window;\n"
                     "progress is kept in %s."),
                  tb::defaultSettingsPath().c_str());
    CLI::App cli{about};
    cli.footer(tr("Keys in the window: F11 full screen, M sound on or off, Ctrl+Shift+P the parents' menu\n"
                  "(or hold the small round button in the top left corner, beside the speaker, for two seconds).\n"
                  "Escape or Backspace is the back key of the menus; the kitchens ignore it."));
    auto fmt = cli.get_formatter();
    // The words around the options; their value names (FILE, DIR) stay as the examples write them.
    for (const char* label : {N_("Usage"), N_("OPTIONS")}) fmt->label(label, tr(label));
    // Options copy these defaults when they are created, so this comes before the help and version
    // flags, which name no group of their own. The later ones override it with their own group.
    cli.option_defaults()->group(tr("Options"));
    cli.set_help_flag("-h,--help", tr("Print this help message and exit"));
    // The text is built before parsing, so it shows the folder found at start, not one given with
    // --data-dir: scenes in /a/b/scenes print /a/b.
    cli.set_version_flag("--version", std::string("tinybakery ") + TB_VERSION + "\ndata: " +
                                          dirs.scenes.parent_path().lexically_normal().string(),
                          tr("Display program version information and exit"));
    const char* play = tr("Playing");
    const char* test = tr("Testing and bug reports");
    cli.add_flag("--fullscreen", o.fullscreen, tr("Start in full screen (F11 switches back and forth)"))->group(play);
    cli.add_flag("--mute", o.mute, tr("Start with the sound off (M, or the speaker in the corner, turns it on)"))->group(play);
    cli.add_flag("--kiosk", o.kiosk,
                 tr("For a child playing alone: full screen, the game's exit dialog does not quit and no link\n"
                 "opens; a grown-up quits from the parents' menu"))->group(play);
    cli.add_flag("--no-link-question", o.noGate,
                 tr("Open the rate and web links without first asking the grown-ups' question"))->group(play);
    cli.add_option("--language", o.language,
                   tr("Speak and write in this language from now on (en, de, fr, es, it, pt_BR, nl, pl, tr, ru)"))
        ->type_name("CODE")->group(play)
        ->check([](const std::string& v) {
            // For CLI11 an empty string means the value passed; any other text is the error it
            // reports.
            return languageOfLocale(v) < 0 ? std::string("not a language the game speaks: ") + v : std::string();
        });
    cli.add_option("--input", o.inputWay,
                   tr("The way to play: touch (drag), tap (tap to pick up, tap to put down), switch1 (one switch:\n"
                      "Space or Enter selects what the highlight shows), switch2 (Tab moves, Space or Enter selects),\n"
                      "dwell (rest the pointer), keys (arrows and Enter, or a gamepad); default as last set in\n"
                      "the parents' menu"))
        ->check(CLI::IsMember({"touch", "tap", "switch1", "switch2", "dwell", "keys"}))->group(play);
    // main takes a value above 0 as given and otherwise uses the stored one, so the range must
    // stay above 0. The same holds for --dwell-time.
    cli.add_option("--scan-step", o.scanStep, tr("Seconds the one-switch highlight rests on each thing (0.5 to 5, default 1.5)"))
        ->check(CLI::Range(0.5, 5.0))->group(play);
    cli.add_option("--dwell-time", o.dwellTime, tr("Seconds the pointer rests to choose (0.5 to 3, default 1.2)"))
        ->check(CLI::Range(0.5, 3.0))->group(play);
    // With a path given, even a headless, scripted or autoplay run uses that file; without one,
    // those runs keep their settings in memory.
    cli.add_option("--settings", o.settingsPath, tr("Keep progress in this file instead of the usual one"))->type_name("FILE")->group(play);
    cli.add_option("--data-dir", o.dataDir, tr("Read the game's scenes and pictures from this folder (holding scenes/ and assets/)"))
        ->type_name("DIR")->group(play);
    cli.add_option("--record", o.recordPath,
                   tr("Write everything the player does to this file as a replay script, so a problem can be\n"
                   "played again exactly (tinybakery --headless --script FILE)"))->type_name("FILE")->group(test);
    cli.add_flag("--headless", o.headless, "No window, no audio device: a simulated clock")->group(test);
    cli.add_option("--script", o.script, "Replay script to play (in the window, or with --headless)")->group(test);
    cli.add_option("--trace", o.tracePath, "Write the trace (JSON Lines) here")->group(test);
    cli.add_option("--fps", o.fps, "Frames per simulated second (headless)")->check(CLI::Range(1.0, 1000.0))->group(test);
    // A seed of 0 counts as not given, so main picks the default for it.
    cli.add_option("--seed", o.seed, "Random seed (default: random in a window, 1 headless)")->group(test);
    // Kept as raw text here; main splits each at its first colon, so 2.5:a.png is a.png at 2.5
    // seconds.
    cli.add_option("--shot", o.shotArgs, "T:FILE.png save the frame at simulated time T (repeatable)")->group(test);
    cli.add_option("--shots-dir", o.shotsDir,
                   "The folder a script's shot lines write in (default: the folder the run starts in)")
        ->type_name("DIR")->group(test);
    cli.add_option("--scene", o.startScene, "Scene to start in")->group(test);
    cli.add_option("--value", o.valueArgs, "NAME=N a process-wide value before the first scene (repeatable)")->group(test);
    // A negative duration means none was given, and the run then lasts until its last shot, or 5
    // seconds without shots. The range keeps users from typing that mark.
    cli.add_option("--duration", o.duration, "Headless without a script: simulated seconds to run")
        ->check(CLI::Range(0.0, kMaxRunSeconds))->group(test);
    // main numbers the first three names and treats anything else as the fourth, so a dish added
    // here needs its own case there.
    cli.add_option("--autoplay", o.autoplayDish, "Play a level by touch alone: donuts, cupcakes, pancakes or tarts")
        ->check(CLI::IsMember({"donuts", "cupcakes", "pancakes", "tarts"}))->group(test);
    cli.add_option("--level", o.autoplayLevel, "The level --autoplay plays")->check(CLI::Range(1, 5))->group(test);
    cli.add_option("--storm", o.storm, "Headless: this many random touches in every scene")
        ->check(CLI::Range(1, 1000000))->group(test);
    cli.add_option("--sweep", o.sweep, "Headless: remove each object of each scene in turn, then play this many seconds")
        ->check(CLI::Range(0.1, 600.0))->group(test);
    cli.add_flag("--check-scenes", o.checkScenes, "Validate every scene file and exit")->group(test);
    cli.add_option("--scenes-dir", o.scenesDir, "Scene data folder")->group(test);
    cli.add_option("--assets-dir", o.assetsDir, "Art and sound folder")->group(test);
    try {
        // Help and version requests also leave parse as a ParseError; exit prints their text and
        // gives 0, while a real error gives a nonzero status.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return -1;
}

}  // namespace tb::app
