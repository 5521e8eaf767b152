#!/usr/bin/env python3
"""Measures the release build of the whole product at 540x960, from what its dumps say.

start   until a live figure stands in the wardrobe: first, later, and with a catalogue of 5,000 items; with the services
        in a process of their own, as a child waits, then settled, as the scripted runs play it
frames  the worst frame after each kind of step in the tour, without drawing; then the worst drawn frame of the whole
        tour, snapshots and AR included, next to the median drawn frame of the same run
memory  resident memory in the wardrobe, as soon as it is idle and a second later, and at the drawn tour's peak
soak    live counts and memory over a thousand edits and focus changes
swipe   a drawn frame while swiping, in a new wardrobe and in a full one
tiles   opening the Brickling's head items, and scrolling through them, in the sample catalogue and in one of 5,000 items
pictures  resident memory in a full wardrobe and in the editor, with sound pictures and with pictures that claim
        8192 x 8192 pixels, served by a proxy in front of the services
bundles resident memory over the tour, in a first start and the next, with the baked bundles, with every bundle
        carrying 200 MB of zeros that it never reads, and with such padded prints refused by their checksums

With --bare PROGRAM, `frames` and `memory` run a bare GL program between the builder's runs, as the yardstick of this
machine at this moment, and give the builder's figures as multiples of its: a program that draws the passes of one of
our frames at 540x960 with nothing around it, and prints `540x960 FULL med MS ...` and then `... rss MB`. With
--against FOLDER, `start`, `frames`, `memory` and `tiles` run the programs in that folder too, in turn with ours, so
that a change can be judged against the build before it in one run. The machine's load moves these figures by half or
more between runs; the multiples, taken in turn, move much less.
"""
import argparse
import collections
import contextlib
import ctypes
import itertools
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests/stress"))
from rig import Builder, Finding, Proxy, Services, lying_png  # noqa: E402
from stress import ROOT, new_folder, tour  # noqa: E402

PROGRAMS = ROOT / "build/release/bin"
STARTED = ("wait state WARDROBE", "wait idle")
LEFT, RIGHT = "drag .65 .5 .35 .5 .3", "drag .35 .5 .65 .5 .3"
EDITOR_CATEGORIES = ("Head", "Torso", "Legs", "Waist", "Cape", "NeckAccessory", "HeadAccessory", "HandAccessory")


def builder_on(folder, *options, draw=False, programs=PROGRAMS):
    return Builder(programs, folder, "--seed", "1", *options, draw=draw, alone=True)


def bare(program):
    """The bare program's median full frame at 540x960 in milliseconds, and its resident memory there in MB."""
    with tempfile.TemporaryDirectory(prefix="avatar-bare-") as scratch:
        printed = subprocess.run([program, "frame", "30"], cwd=scratch, check=True, capture_output=True, text=True).stdout
    frame = re.search(r"^540x960 FULL +med ([\d.]+)", printed, re.MULTILINE)
    resident = re.search(r"^hash .* rss (\d+)", printed, re.MULTILINE)
    if not frame or not resident:
        sys.exit(f"{program} printed no 540x960 FULL frame and resident memory:\n{printed}")
    return float(frame[1]), int(resident[1])


def span(values, unit=""):
    low, high = min(values), max(values)
    return f"{low:.1f}{unit}" if f"{low:.1f}" == f"{high:.1f}" else f"{low:.1f} to {high:.1f}{unit}"


def megabytes(dump):
    return round(dump["rssBytes"] / 2**20)


def builds(arguments):
    """This build and, with --against, the other one, to be measured in turn."""
    return {"this build": PROGRAMS, **({"the other build": arguments.against} if arguments.against else {})}


def start(arguments):
    """As a child waits for it, with the services in a process of their own; then as the scripted runs play it, with the
    services in the builder's process, where every frame first waits for their answers and for the workers to be done,
    so that all the work of the workers adds to the time."""
    def seconds(programs, folder, *options):
        with builder_on(folder, *options, draw=True, programs=programs) as builder:
            return builder.do("wait visible EditOutfitButton")["ms"] / 1000

    def starts(programs, folder, content, settled):
        if settled:
            options = ("--content", content) if content else ()
            return seconds(programs, folder, *options), seconds(programs, folder, *options)
        options = ("--content", str(content)) if content else ()
        with Services(programs, folder / "services", options=options) as services:
            link = ("--config-url", services.link)
            return seconds(programs, folder / "app", *link), seconds(programs, folder / "app", *link)

    with new_folder() as large:
        subprocess.run([PROGRAMS / "avatar-content", "--items", "5000", "--out", large], check=True, capture_output=True)
        for settled in False, True:
            for name, content in ("sample catalogue", None), ("5,000 items", large / "service"):
                runs = collections.defaultdict(list)
                for _ in range(5):
                    for build, programs in builds(arguments).items():
                        with new_folder() as folder:
                            runs[build].append(starts(programs, folder, content, settled))
                way = "settled, " if settled else ""
                for build, taken in runs.items():
                    first, later = map(statistics.median, zip(*taken))
                    print(f"start, {way}{name}, {build}: first {first:.2f} s, later {later:.2f} s", flush=True)


def drawn_tour(programs=PROGRAMS):
    """The worst and the median drawn frame from the wardrobe to the tour's end, AR included, in one run, in
    milliseconds."""
    with new_folder() as folder, builder_on(folder, draw=True, programs=programs) as builder:
        builder.do(*STARTED)
        dump = builder.do(*(line for step in tour() for line in (step, "wait idle")))
        return dump["frames"]["worstMs"], dump["frames"]["medianMs"]


def frames(arguments):
    """A frame that draws a snapshot of a figure may take longer; the others are held to 50 ms."""
    worst, plain = collections.Counter(), collections.Counter()
    with new_folder() as folder, builder_on(folder) as builder:
        kind, dump = "start", builder.do(*STARTED)
        for step in [None, *tour()]:
            if step:
                dump = builder.do(step, "wait idle")
                figure = dump["slots"][dump["activeSlot"]]["type"]
                kind = f"a tile, {figure}" if step.endswith(":*") else "a category" if "Content/" in step else step
            worst[kind] = max(worst[kind], dump["frames"]["worstMs"])
            plain[kind] = max(plain[kind], dump["frames"]["worstWithoutSnapshotMs"])
    for kind, ms in plain.most_common():
        print(f"worst frame, {kind}: {ms:.1f} ms" + (f" ({worst[kind]:.1f} with a snapshot)" if worst[kind] > ms else ""))

    ratios = collections.defaultdict(list)
    bares = []
    for round_ in range(arguments.rounds):
        if arguments.bare:
            bares.append(bare(arguments.bare)[0])
            print(f"round {round_ + 1}: bare frame {bares[-1]:.1f} ms", flush=True)
        for name, programs in builds(arguments).items():
            worst_drawn, median_drawn = drawn_tour(programs)
            yardstick = f", {worst_drawn / bares[-1]:.2f} bare frames" if bares else ""
            if bares:
                ratios[name].append(worst_drawn / bares[-1])
            print(f"drawn tour, {name}: worst frame {worst_drawn:.1f} ms{yardstick}, snapshots and AR included; "
                  f"median frame {median_drawn:.1f} ms", flush=True)
    if arguments.bare:
        bares.append(bare(arguments.bare)[0])
        print(f"bare frame {span(bares, ' ms')}")
        for name, values in ratios.items():
            print(f"worst drawn frame, {name}: {span(values)} bare frames, the bare frame before each")


def memory(arguments):
    """With --against, the bare program runs before each build."""
    bares = []
    for build, programs in builds(arguments).items():
        yardstick = bare(arguments.bare)[1] if arguments.bare else None
        bares += [yardstick] if yardstick else []

        def shown(megabytes_):
            return f"{megabytes_} MB" + (f", {megabytes_ / yardstick:.2f} times the bare program's" if yardstick else "")

        with new_folder() as folder, builder_on(folder, draw=True, programs=programs) as builder:
            wardrobe = builder.do(*STARTED)
            print(f"{build}, resident in the wardrobe: {shown(megabytes(wardrobe))}")
            # By then the screen has let go of what it loaded and did not draw.
            print(f"{build}, resident in the wardrobe a second later: {shown(megabytes(builder.do('wait 1')))}")
            if on_gpu := wardrobe.get("textureBytesOnGpu"):
                print(f"{build}, texture bytes on the GPU in the wardrobe: {on_gpu['held'] / 2**20:.1f} MB, against "
                      f"{on_gpu['asRgba'] / 2**20:.1f} MB for the same textures and levels uncompressed")
            most = max(megabytes(builder.do(step, "wait idle")) for step in tour())
            print(f"{build}, most resident during the tour: {shown(most)}", flush=True)
    if bares:
        print(f"bare program: {span(bares, ' MB')}")


def soak():
    edits = [f"tap {hat}*hat:*" for hat in ("hard", "pirate")] * 24
    visit = ["tap EditOutfitButton", "wait state ITEM_EDITTING", "tap Content/HeadAccessory", *edits, "tap DoneButton"]
    with new_folder() as folder, builder_on(folder) as builder:
        builder.do(*STARTED, "tap NewBricklingButton", "wait idle")
        for lap in range(11):
            steps = [*visit, "wait state WARDROBE", *[LEFT, RIGHT] * 26]
            dump = builder.do(*(line for step in steps for line in (step, "wait idle")), "wait 3")
            if lap in (0, 1, 5, 10):
                print(f"after {100 * lap + 100} edits and focus changes: {megabytes(dump)} MB, {dump['live']}")


def swipe():
    with new_folder() as folder:
        for full in False, True:
            with builder_on(folder) as builder:
                dump = builder.do(*STARTED)
                while full and not dump["popup"]:
                    dump = builder.do("tap NewBricklingButton", "wait idle")
            with builder_on(folder, draw=True) as builder:
                builder.do(*STARTED)
                dump = builder.do(*[LEFT, "wait idle", RIGHT, "wait idle"] * 3)
                print(f"swiping through {len(dump['slots'])} avatars: {dump['frames']['meanMs']:.1f} ms a frame")


def tiles(arguments):
    """The first opening is measured without drawing, as the frames are; the scrolling is drawn."""
    editing = (*STARTED, "tap NewBricklingButton", "wait idle", "tap EditOutfitButton", "wait state ITEM_EDITTING",
               "wait idle")
    with new_folder() as large:
        subprocess.run([PROGRAMS / "avatar-content", "--items", "5000", "--out", large], check=True, capture_output=True)
        for (name, options), (build, programs) in itertools.product(
                (("sample catalogue", ()), ("5,000 items", ("--content", large / "service"))), builds(arguments).items()):
            with new_folder() as folder:
                with builder_on(folder, *options, programs=programs) as builder:
                    builder.do(*editing)
                    opened = builder.do("tap Content/HeadAccessory", "wait idle")
                with builder_on(folder, *options, draw=True, programs=programs) as builder:
                    builder.do(*editing, "tap Content/HeadAccessory", "wait idle")
                    scrolled = builder.do(*["drag .9 .83 .1 .83 .3", "wait .2"] * 6)
            print(f"{len(opened['tiles'])} head items, {name}, {build}: opening "
                  f"{opened['frames']['worstWithoutSnapshotMs']:.1f} ms at worst, scrolling {scrolled['frames']['meanMs']:.1f} ms a frame")


def pictures():
    """Sixteen avatars, as the services have them, then with each outfit and preset picture a lie, then with each item
    thumbnail in the editor a lie. A lie states 8192 x 8192 pixels in 62 bytes."""
    lie = lying_png(8192, 8192)
    with new_folder() as folder, Proxy() as proxy, Services(PROGRAMS, folder / "services", proxy) as services:
        def builder():
            return Builder(PROGRAMS, folder / "app", "--config-url", services.link, "--seed", "1", alone=True)

        def lies(path):
            return lie if any(kind in path for kind in ("/outfit-images/", "/thumbnails/", "/assets/")) else None

        def closed(dump):
            for _ in range(3):
                if dump["popup"]:
                    dump = run.do("tap FirstButton", "wait idle")
            return dump

        def seen(dump, where):
            print(f"{where}: {megabytes(dump)} MB, {proxy.rewritten} lying pictures, popup {dump['popup']}", flush=True)
            return closed(dump)

        def edit():
            """Opens every category, past any popup, and says which popups came."""
            popups = set()
            dump = run.do("tap EditOutfitButton", "wait state ITEM_EDITTING", "wait idle")
            for name in EDITOR_CATEGORIES:
                dump = run.do(f"tap Content/{name}", "wait idle")
                popups.add(dump["popup"])
                dump = closed(dump)
            dump = run.do("wait 2", "wait idle")
            return {**dump, "popup": popups - {None} or None}

        with builder() as filling:
            dump = filling.do(*STARTED)
            while len(dump["slots"]) < 16 and not dump["popup"]:
                dump = filling.do("tap NewBricklingButton", "wait idle")
        with builder() as run:
            seen(run.do(*STARTED, "wait 2", "wait idle"), f"{len(dump['slots'])} avatars, sound pictures, wardrobe")
            seen(edit(), "sound pictures, editor")
        proxy.rewrite = lies
        with builder() as run:
            seen(run.do(*STARTED, "wait 2", "wait idle"), "lying outfit and preset pictures, wardrobe")
        proxy.rewrite = None
        with builder() as run:
            run.do(*STARTED, "wait 2", "wait idle")
            proxy.rewrite, proxy.rewritten = lies, 0
            seen(edit(), "lying item thumbnails, editor")
        proxy.shutdown()


class _Hash128(ctypes.Structure):
    _fields_ = [("low", ctypes.c_uint64), ("high", ctypes.c_uint64)]


def checksum(data):
    """As the manifests give it: the 128-bit XXH3 hash, high half first."""
    library = ctypes.CDLL("libxxhash.so.0")
    library.XXH3_128bits.restype, library.XXH3_128bits.argtypes = _Hash128, [ctypes.c_char_p, ctypes.c_size_t]
    hashed = library.XXH3_128bits(data, len(data))
    return f"{hashed.high:016x}{hashed.low:016x}"


def packed_zeros(size):
    """(deflated, crc) of `size` zero bytes, made a megabyte at a time."""
    packer, crc, chunk, parts = zlib.compressobj(9, zlib.DEFLATED, -15), 0, bytes(1 << 20), []
    for _ in range(size // len(chunk)):
        parts.append(packer.compress(chunk))
        crc = zlib.crc32(chunk, crc)
    return b"".join(parts) + packer.flush(), crc


def padded(archive, padding, size, name="padding.bin"):
    """The archive with a first entry of `size` zeros, already deflated as `padding`, that no kind of bundle reads."""
    source = zipfile.ZipFile(archive)
    entries = [(name.encode(), 8, padding[1], padding[0], size)]
    for info in source.infolist():
        # The entry's data as it is packed: after its local header, whose name and extra field may differ in length.
        source.fp.seek(info.header_offset)
        name_length, extra_length = struct.unpack("<HH", source.fp.read(30)[26:30])
        source.fp.seek(info.header_offset + 30 + name_length + extra_length)
        entries.append((info.filename.encode(), info.compress_type, info.CRC, source.fp.read(info.compress_size),
                        info.file_size))
    body, directory = b"", b""
    for entry_name, method, crc, data, full in entries:
        fields = struct.pack("<HHHHHIIIHH", 20, 0, method, 0, 0x21, crc, len(data), full, len(entry_name), 0)
        directory += struct.pack("<IH", 0x02014B50, 20) + fields + struct.pack("<HHHII", 0, 0, 0, 0, len(body)) + entry_name
        body += struct.pack("<I", 0x04034B50) + fields + entry_name + data
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries), len(directory), len(body), 0)
    return body + directory + end


def padded_tree(source, target, kinds, vouch):
    """A copy of a baked service tree whose bundles of these kinds are padded; with `vouch`, the manifests give the
    padded bundles' checksums, and otherwise still the genuine ones."""
    shutil.copytree(source, target)
    padding, swapped = packed_zeros(200 << 20), {}
    for kind in kinds:
        for bundle in sorted((target / kind).rglob("*.zip")):
            genuine = bundle.read_bytes()
            bundle.write_bytes(padded(bundle, padding, 200 << 20))
            swapped[checksum(genuine)] = checksum(bundle.read_bytes())
    for manifest in (target / "manifest.json", target / "manifest.xml"):
        text = manifest.read_text()
        for genuine, altered in swapped.items() if vouch else ():
            text = text.replace(genuine, altered)
        manifest.write_text(text)
    return len(swapped)


def highest(process):
    """The most memory that the process has held, in megabytes."""
    status = Path(f"/proc/{process.pid}/status").read_text()
    return next(int(line.split()[1]) for line in status.splitlines() if line.startswith("VmHWM")) // 1024


def played_on(run):
    """Plays the tour, and says how much memory that took."""
    wardrobe = popup = most = peak = None
    played = 0
    with contextlib.suppress(Finding), run:
        dump = run.do(*STARTED, "wait 1", "wait idle")
        wardrobe, popup, most = megabytes(dump), dump["popup"], megabytes(dump)
        # Refused prints end in the popup, whose Try again fetches them again. A step of the tour that the popup keeps
        # from happening ends the builder, and the tour there.
        for _ in range(3):
            if dump["popup"]:
                dump = run.do("tap FirstButton", "wait idle")
                most = max(most, megabytes(dump))
        peak = highest(run.process)
        for step in tour():
            dump = run.do(step, "wait idle")
            most, played, peak = max(most, megabytes(dump)), played + 1, highest(run.process)
    return (f"{wardrobe} MB in the wardrobe (popup {popup}); at most {most} MB over {played} steps of the tour, "
            f"peak {peak} MB")


def bundles():
    """Each tree is played on a new data folder twice: a first start, and the next one, which has the caches."""
    kinds = ("bricks", "decorations", "expressions", "capes", "stickersheets")
    source = ROOT / "build/release/content/service"
    with new_folder() as trees:
        cases = [("sound bundles", source)]
        count = padded_tree(source, trees / "padded", kinds, vouch=True)
        cases.append((f"{count} bundles of every kind padded", trees / "padded"))
        count = padded_tree(source, trees / "refused", ("decorations",), vouch=False)
        cases.append((f"{count} padded prints, refused by their checksums", trees / "refused"))
        for name, tree in cases:
            with new_folder() as folder:
                for start in ("first start", "next start"):
                    print(f"{name}, {start}: " + played_on(builder_on(folder, "--content", tree)), flush=True)


if __name__ == "__main__":
    measures = {measure.__name__: measure for measure in (start, frames, memory, soak, swipe, tiles, pictures, bundles)}
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("measure", choices=measures)
    parser.add_argument("--bare", type=Path, metavar="PROGRAM", help="the yardstick of frames and memory")
    parser.add_argument("--against", type=Path, metavar="FOLDER", help="another build's programs, measured in turn with ours")
    parser.add_argument("--rounds", type=int, default=1, help="drawn tours of each build, for frames")
    arguments = parser.parse_args()
    measure = measures[arguments.measure]
    measure(arguments) if measure in (start, frames, memory, tiles) else measure()
