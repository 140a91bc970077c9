"""Pieces every scene generator writes the same way: a sprite and an object entry."""


def spr(image, size, order, **kw):
    s = {"image": image, "size": size, "order": order}
    s.update(kw)
    return s


def obj(name, pos=None, **kw):
    o = {"name": name}
    if pos is not None:
        o["pos"] = pos
    o.update(kw)
    return o
