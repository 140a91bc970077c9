"""Watches an X server's screen from outside a program, for programs that cannot say when they
first drew (bench/window_figures.py uses it on the game too, so the comparison is fair).

Grabs are XGetImage calls through ctypes on libX11 (about 8 ms for a 1280 x 800 screen on
Xvfb): no extra packages, and fast enough that a first picture is seen within one grab.
"""
import ctypes, time

_x = ctypes.CDLL("libX11.so.6")


class _Image(ctypes.Structure):  # the head of XImage, up to the fields read here
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class _Attributes(ctypes.Structure):  # XWindowAttributes
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x.XDefaultRootWindow.restype = ctypes.c_ulong
_x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x.XGetImage.restype = ctypes.POINTER(_Image)
_x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                         ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_x.XDestroyImage.argtypes = [ctypes.POINTER(_Image)]
_x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                          ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                          ctypes.POINTER(ctypes.c_uint)]
class _Text(ctypes.Structure):  # XTextProperty
    _fields_ = [("value", ctypes.c_void_p), ("encoding", ctypes.c_ulong), ("format", ctypes.c_int),
                ("nitems", ctypes.c_ulong)]


_x.XGetWMName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Text)]
_x.XFree.argtypes = [ctypes.c_void_p]
_x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Attributes)]
_x.XSetErrorHandler.restype = ctypes.c_void_p
_ERRORS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore = _ERRORS(lambda display, event: 0)  # a window may vanish between listing and asking
_x.XSetErrorHandler.argtypes = [_ERRORS]
_x.XSetErrorHandler(_ignore)

TILE = 40  # pixels; the picture is compared tile by tile
IsViewable = 2


class Screen:
    def __init__(self, display):
        self.d = _x.XOpenDisplay(display.encode())
        if not self.d: raise RuntimeError("cannot open display " + display)
        self.root = _x.XDefaultRootWindow(self.d)

    def close(self):
        _x.XCloseDisplay(self.d)

    def window(self, title):
        """(x, y, w, h) of the mapped top-level window whose name is `title`, or None.
        Without a window manager a top-level window's position is its place on the screen."""
        root, parent, kids, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not _x.XQueryTree(self.d, self.root, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                             ctypes.byref(n)):
            return None
        found = None
        for i in range(n.value):
            # XFetchName refuses a name stored as UTF-8 (as some SDL programs do): read it raw.
            name = _Text()
            if not _x.XGetWMName(self.d, kids[i], ctypes.byref(name)) or not name.value: continue
            same = ctypes.string_at(name.value, name.nitems) == title.encode()
            _x.XFree(name.value)
            a = _Attributes()
            if same and _x.XGetWindowAttributes(self.d, kids[i], ctypes.byref(a)) and a.map_state == IsViewable:
                found = (a.x, a.y, a.width, a.height)
        if kids: _x.XFree(kids)
        return found

    def grab(self, rect):
        """The pixels of rect (x, y, w, h) of the screen, 4 bytes each, row after row."""
        x, y, w, h = rect
        im = _x.XGetImage(self.d, self.root, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not im: return None
        c = im.contents
        data = ctypes.string_at(c.data, c.bytes_per_line * c.height)
        if c.bytes_per_line != w * 4:  # padded rows: keep the pixels only
            data = b"".join(data[r * c.bytes_per_line:r * c.bytes_per_line + w * 4] for r in range(h))
        _x.XDestroyImage(im)
        return data


def blank(data):
    """True when every pixel has one colour (a window mapped but not yet drawn)."""
    return data == data[:4] * (len(data) // 4)


def tiles(data, w, h):
    """One hash per TILE x TILE tile, from every fourth row: cheap, and a change of a few pixels
    in one tile is noise for the question asked here (has the picture settled?)."""
    row = w * 4
    out = []
    for ty in range(0, h, TILE):
        rows = range(ty, min(h, ty + TILE), 4)
        for tx in range(0, row, TILE * 4):
            out.append(hash(b"".join(data[r * row + tx:r * row + min(row, tx + TILE * 4)] for r in rows)))
    return out


def changed(a, b):
    """Share of tiles that differ between two tile lists of the same window."""
    if len(a) != len(b): return 1.0
    return sum(x != y for x, y in zip(a, b)) / len(a)


def save_png(data, w, h, path):
    """Writes grabbed pixels (blue, green, red, pad) as a PNG through ImageMagick."""
    import subprocess
    rgb = bytearray(w * h * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
    subprocess.run(["convert", "ppm:-", path], input=b"P6 %d %d 255\n" % (w, h) + bytes(rgb), check=True)


def others(screen):
    """Top-level windows on the screen (any left over from an earlier run would spoil a grab)."""
    root, parent, kids, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not _x.XQueryTree(screen.d, screen.root, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                         ctypes.byref(n)):
        return 0
    count = 0
    for i in range(n.value):
        a = _Attributes()
        if _x.XGetWindowAttributes(screen.d, kids[i], ctypes.byref(a)) and a.map_state == IsViewable \
                and a.width > 8 and a.height > 8:
            count += 1
    if kids: _x.XFree(kids)
    return count


def watch(screen, title, t0, alive, timeout, hold=1.0, tolerance=0.03, like=0.6, ref=None, pictures=None,
          clock=time.time, sleep=time.sleep):
    """Follows the window `title` of a program started at unix time t0. Returns seconds after t0:
    - `mapped`: the window is on the screen;
    - `first_drawn`: its first picture that is not one flat colour;
    - `settled`: the first picture after which at most `tolerance` of the tiles changed for
      `hold` seconds (a bobbing arrow is allowed; a splash screen or an entrance is not);
    - `ready`: the first picture of which at least `like` of the tiles are those of the settled
      one (or of `ref`, tiles of a settled picture from an earlier run: then the watch stops
      there and `settled` is not looked for).
    Stops at `timeout` or when `alive()` turns false; a figure never reached is None. `tiles` is
    the settled picture's, for `ref` of later runs. With `pictures` (a path prefix) the first
    drawn and the settled pictures are saved as PREFIX_first.png and PREFIX_settled.png.
    `screen` needs window(title) and grab(rect) only; `clock` and `sleep` are the
    unix time and a wait (a test gives its own)."""
    out = {"mapped": None, "first_drawn": None, "ready": None, "settled": None, "grabs": 0}
    rect = since = since_tiles = since_data = None
    seen = []  # (time, tiles) of each new picture
    end = t0 + timeout
    while clock() < end and alive():
        if rect is None:
            rect = screen.window(title)
            if rect is None:
                sleep(0.005)
                continue
            if out["mapped"] is None: out["mapped"] = clock() - t0
            out["size"] = "%dx%d" % rect[2:]
        before = clock()
        data = screen.grab(rect)
        at = (before + clock()) / 2 - t0
        out["grabs"] += 1
        if data is None:  # the window went away (or was resized): find it again
            rect = None
            continue
        if blank(data): continue
        if out["first_drawn"] is None:
            out["first_drawn"] = at
            if pictures: save_png(data, rect[2], rect[3], pictures + "_first.png")
        sig = tiles(data, rect[2], rect[3])
        if ref is not None:
            if changed(sig, ref) <= 1 - like:
                out["ready"] = at
                break
            continue
        if not seen or seen[-1][1] != sig: seen.append((at, sig))
        if since is None or changed(sig, since_tiles) > tolerance:
            since, since_tiles, since_data = at, sig, data
        elif at - since >= hold:
            out["settled"], out["tiles"] = since, since_tiles
            out["ready"] = next(t for t, s in seen if changed(s, since_tiles) <= 1 - like)
            if pictures: save_png(since_data, rect[2], rect[3], pictures + "_settled.png")
            break
    return out
