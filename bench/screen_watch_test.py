"""Checks what bench/screen_watch.py reads from a sequence of pictures, on a simulated clock:
a window that maps, shows a flat colour, then a splash whose pixels keep moving, a card that stays
shorter than the hold, then its main screen with a small animation (a bobbing pixel)."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_watch as sw  # noqa: E402

W, H = 200, 120  # 5 x 3 tiles of 40 px
T0 = 1000.0


def picture(colour, spots=()):
    px = bytearray(bytes(colour) * (W * H))
    for x, y, c in spots:
        px[(y * W + x) * 4:(y * W + x) * 4 + 4] = bytes(c)
    return bytes(px)


def flat(at): return picture((250, 240, 230, 0))


def splash(at):  # a spot in every tile, moving 10 px a grab: never still
    return picture((0, 0, 0, 0), [((int(at * 1000) + 40 * k) % W, 40 * (k // 5) + 8, (255, 0, 0, 0))
                                  for k in range(15)])


def card(at):  # still, but for less than the hold: a loading card
    return picture((255, 255, 255, 0), [(20, 20, (0, 0, 0, 0))])


def main(at):  # one pixel bobs every 100 ms on a sampled row: one tile of 15 changes
    return picture((90, 160, 220, 0), [(5 + int(at * 10) % 2, 4, (255, 255, 255, 0)), (100, 60, (0, 0, 0, 0))])


class Program:
    """The screen and the clock: each grab takes 10 ms and shows the script's picture of then."""
    def __init__(self, script, mapped_at):
        self.now, self.script, self.mapped_at = T0, script, mapped_at

    def clock(self): return self.now

    def sleep(self, s): self.now += s

    def window(self, title): return (0, 0, W, H) if self.now - T0 >= self.mapped_at else None

    def grab(self, rect):
        at = self.now - T0
        self.now += 0.010
        return [show(at) for since, show in self.script if at >= since][-1]


def run(script, mapped_at=0.15, **kw):
    prog = Program(script, mapped_at)
    return sw.watch(prog, "t", T0, lambda: True, 10, hold=1.0, tolerance=0.1, clock=prog.clock,
                    sleep=prog.sleep, **kw)


def near(a, b): return a is not None and abs(a - b) < 0.03


checks = []
first = run([(0, flat), (0.4, splash), (1.3, card), (2.0, main)])
checks += [("mapped", near(first["mapped"], 0.15)),
           ("a flat colour is no picture; the splash is one", near(first["first_drawn"], 0.4)),
           ("ready and settled when the main screen shows, its bob allowed, not at the short card",
            near(first["ready"], 2.0) and near(first["settled"], 2.0))]
# A later start compares with the settled tiles of the first and stops at the first like them.
later = run([(0, flat), (0.3, splash), (1.2, main)], ref=first["tiles"])
checks += [("later start: ready", near(later["ready"], 1.2) and later["settled"] is None)]
# Never still: the watch ends at its timeout and makes up nothing.
never = run([(0, flat), (0.2, splash)])
checks += [("never still", near(never["first_drawn"], 0.2) and never["settled"] is None and never["ready"] is None)]
unmapped = run([(0, flat)], mapped_at=99)
checks += [("never mapped", unmapped["mapped"] is None and unmapped["first_drawn"] is None)]
a, b = sw.tiles(main(0), W, H), sw.tiles(splash(0), W, H)
checks += [("share of changed tiles", sw.changed(a, a) == 0 and sw.changed(a, b) == 1.0 and sw.changed(a, a[:3]) == 1.0)]

failed = [name for name, ok in checks if not ok]
for name in failed: print("FAILED:", name)
print("%d passed, %d failed" % (len(checks) - len(failed), len(failed)))
sys.exit(1 if failed else 0)
