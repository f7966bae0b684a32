#!/usr/bin/env python3
"""Reads the main thread's callgrind dumps of one host run (scripts/frame-budget) and prints the
frame budget: each frame's instructions besides the software path's pixel drawing, the frames over
the budget, the slowest frames and the instructions from the library's load to the first frame.

The run dumps before the library's load, just before each frame's call and after it, so the dumps
come as: start-up, then (between frames, frame) pairs. A frame's cost is its step plus the touches and keys
the host delivered between the previous step and it (a tap that builds a scene costs its frame);
the rest of the host's work between steps (its script, shots, dumps) is left out."""

import argparse
import glob
import os
import re
import sys

# What a phone's GPU does instead: SDL's render calls (the queue of copies, fills and geometry
# runs inside them), the mapped loop and its tile scan, the opaque copy, the blended fill.
PIXEL_DRAWING = [
    r"^SDL_Render",
    r"(^|::)drawMappedImage\(",
    r"(^|::)shownTiles\(",
    r"(^|::)copyOpaqueImage\(",
    r"(^|::)blendFillArgb\(",
]
# The host's calls into the game's natives, as an app's view makes them: a frame, and the touches
# and keys delivered before it.
# (Builds before the host went through the natives called engineHost_step, _touch and _key.)
STEP = ["after=host::NativeRenderer::render(double)", "after=engineHost_step"]
# The host's last call before each frame's (callgrind keeps only one --dump-before pattern).
BEFORE_STEP = ["after=engineHost_setDrawing", "before=engineHost_step"]
INPUT = [
    r"^host::NativeRenderer::touch\(",
    r"^host::NativeRenderer::keyDown\(",
    r"^engineHost_touch$",
    r"^engineHost_key$",
]


class Dump:
    def __init__(self):
        self.total = 0
        self.trigger = ""
        self.self_cost = {}  # function name -> exclusive Ir
        self.edges = {}  # (caller, callee) -> inclusive Ir of the calls


def read_dump(path, names):
    """One callgrind dump; `names` carries the compressed names across a run's files."""
    d = Dump()
    positions = 1
    fn = None
    callee = None
    pending_call = False
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            c = line[0]
            if c.isdigit() or c in "+-*":
                parts = line.split()
                cost = int(parts[positions]) if len(parts) > positions else 0
                if pending_call:
                    key = (fn, callee)
                    d.edges[key] = d.edges.get(key, 0) + cost
                    pending_call = False
                elif fn is not None:
                    d.self_cost[fn] = d.self_cost.get(fn, 0) + cost
                continue
            if line.startswith("fn="):
                fn = resolve(line[3:], names)
            elif line.startswith("cfn="):
                callee = resolve(line[4:], names)
            elif line.startswith("calls="):
                pending_call = True
            elif line.startswith("summary:") or line.startswith("totals:"):
                d.total = int(line.split()[1])
            elif line.startswith("positions:"):
                positions = len(line.split()) - 1
            elif line.startswith("desc: Trigger:"):
                d.trigger = line[len("desc: Trigger:") :].strip()
    return d


def resolve(text, names):
    m = re.match(r"\((\d+)\)(?: (.*))?$", text)
    if not m:
        return text
    if m.group(2) is not None:
        names[m.group(1)] = m.group(2)
    return names.get(m.group(1), "(" + m.group(1) + ")")


def matcher(patterns):
    rx = [re.compile(p) for p in patterns]
    cache = {}

    def match(name):
        if name not in cache:
            cache[name] = any(r.search(name) for r in rx)
        return cache[name]

    return match


def edges_into(d, wanted, outside=None):
    """Inclusive Ir of calls into `wanted` functions from callers that are not `wanted` (nor
    `outside`), so nested calls are counted once."""
    total = 0
    for (caller, callee), cost in d.edges.items():
        if wanted(callee) and not wanted(caller) and not (outside and outside(caller)):
            total += cost
    return total


def where(d, frame_cost, drawing, count=4):
    """The biggest functions of a frame that are not wrappers of most of it (nor drawing)."""
    inclusive = dict(d.self_cost)
    for (caller, callee), cost in d.edges.items():
        if caller != callee:
            inclusive[caller] = inclusive.get(caller, 0) + cost
    picks = []
    for name, cost in sorted(inclusive.items(), key=lambda kv: -kv[1]):
        if cost > 0.9 * frame_cost or drawing(name) or name.startswith("0x"):
            continue
        picks.append("%s %.1f" % (short(name), cost / 1e6))
        if len(picks) == count:
            break
    return ", ".join(picks)


def short(name):
    name = re.sub(r"\(.*", "", name)
    return re.sub(r"^(engine|glamzy|host)::|\(anonymous namespace\)::", "", name)


def dump_files(prefix):
    files = glob.glob(prefix + ".*-01")
    number = lambda p: int(re.search(r"\.(\d+)-01$", p).group(1))
    return sorted(files, key=number)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("prefix", help="the run's --callgrind-out-file")
    ap.add_argument("--budget", type=float, default=12.0, help="M instructions (default 12)")
    ap.add_argument("--fps", type=float, default=60.0, help="frames per game second")
    ap.add_argument("--slowest", type=int, default=5)
    ap.add_argument("--tsv", help="writes every frame's figures here")
    a = ap.parse_args()

    drawing = matcher(PIXEL_DRAWING)
    delivered = matcher(INPUT)
    names = {}
    files = dump_files(a.prefix)
    dumps = [read_dump(p, names) for p in files]
    # The first dump holds the host's start before the library's load.
    if len(dumps) < 3 or "loadLibrary" not in dumps[0].trigger:
        sys.exit("frame_budget: %s has no dump before the library's load" % a.prefix)
    frames = []  # (frame, M besides drawing, M drawing, where)
    load_total = load_besides = 0
    i = 1
    while i + 1 < len(dumps):
        between, step = dumps[i], dumps[i + 1]
        if not any(t in between.trigger for t in BEFORE_STEP) or not any(
            t in step.trigger for t in STEP
        ):
            sys.exit("frame_budget: dumps %d and %d are not a step's pair" % (i + 1, i + 2))
        n = len(frames) + 1
        drawn = edges_into(step, drawing)
        if n == 1:
            # From the library's load: everything on the main thread up to the first frame's end.
            load_total = between.total + step.total
            load_besides = load_total - drawn - edges_into(between, drawing)
            cost = step.total - drawn
        else:
            cost = step.total - drawn + edges_into(between, delivered)
        frames.append((n, cost, drawn, step))
        i += 2

    if a.tsv:
        with open(a.tsv, "w") as out:
            out.write("frame\tgame_s\tM_besides_drawing\tM_drawing\n")
            for n, cost, drawn, _ in frames:
                out.write("%d\t%.3f\t%.3f\t%.3f\n" % (n, (n - 1) / a.fps, cost / 1e6, drawn / 1e6))

    budget = a.budget * 1e6
    costs = sorted(c for _, c, _, _ in frames)
    print("frames: %d; besides pixel drawing: median %.3f M, mean %.3f M, total %.1f M"
          % (len(frames), costs[len(costs) // 2] / 1e6, sum(costs) / len(costs) / 1e6,
             sum(costs) / 1e6))
    print("pixel drawing left out: %.1f M (%s)" % (sum(d for _, _, d, _ in frames) / 1e6,
                                                  ", ".join(PIXEL_DRAWING)))
    print("library load to the end of the first frame: %.1f M instructions on the main thread "
          "(%.1f M besides pixel drawing)" % (load_total / 1e6, load_besides / 1e6))
    over = [f for f in frames if f[1] > budget]
    print("frames over %.1f M: %d" % (a.budget, len(over)))
    print()
    table(over, a, drawing)
    print()
    print("the %d slowest frames:" % a.slowest)
    table(sorted(frames, key=lambda f: -f[1])[: a.slowest], a, drawing)


def table(rows, a, drawing):
    if not rows:
        return
    print("| frame | game s | M besides drawing | M drawing | biggest (M, inclusive) |")
    print("|---|---|---|---|---|")
    for n, cost, drawn, step in rows:
        print("| %d | %.2f | %.1f | %.1f | %s |"
              % (n, (n - 1) / a.fps, cost / 1e6, drawn / 1e6, where(step, cost, drawing)))


if __name__ == "__main__":
    main()
