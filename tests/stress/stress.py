#!/usr/bin/env python3
"""Tries to break the builder as a bad server, a child and a power cut would.

requests  fails the Nth request of the tour in each of four ways
monkey    random input, on phone and tablet
kill      kill -9 at random moments of the tour
caches    each cache file cut short, and overwritten
checksums each bundle of a start altered on its way, then a start without the alteration
writes    each write to the inventory fails, before or after it is carried out or long after its time-out, and the
          wardrobe must still show what the inventory holds, looks included, once the child has done as the popup says
"""
import argparse
import concurrent.futures
import contextlib
import json
import os
import random
import shutil
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path

from rig import Builder, Finding, Proxy, Services, call, kill, require

ROOT = Path(__file__).resolve().parents[2]


def tour():
    """The tour's input alone. Whoever plays it waits for the builder to come to rest after each step."""
    lines = (line.partition("#")[0].strip() for line in (ROOT / "host/scripts/tour.txt").read_text().splitlines())
    steps = [line for line in lines if line and line.split()[0] not in ("shot", "dump") and line != "wait idle"]
    return steps[: steps.index("wait exit") - 1] if "wait exit" in steps else steps


@contextlib.contextmanager
def new_folder():
    with tempfile.TemporaryDirectory(prefix="avatar-stress-") as folder:
        yield Path(folder)


def saved_ids(dump):
    return {slot["id"] for slot in dump["slots"] if slot["saved"]}


def require_at_rest(dump):
    require(not dump["locked"] or dump["popup"], "the lock is stuck")
    require(dump["inFlight"] == 0, "a request is still in flight")


def require_working_start(programs, folder, *options):
    with Builder(programs, folder, *options) as builder:
        dump = builder.do("wait state WARDROBE", "wait idle")
    require(not dump["popup"] and dump["outfit"], f"no figure, and the popup {dump['popup']}")
    return dump


def back_to_wardrobe(builder, dump):
    """As a user would get there: by closing each popup, and going back from each screen."""
    for _ in range(12):
        require_at_rest(dump)
        if dump["popup"]:
            dump = builder.do("tap FirstButton", "wait idle")
        elif dump["state"] != "WARDROBE":
            dump = builder.do("key Escape", "wait 1", "wait idle")
        else:
            return dump
    raise Finding(f"there is no way back from {dump['state']} with the popup {dump['popup']}")


def play_with_fault(programs, victim, how):
    """Returns how many requests were made."""
    with new_folder() as folder, Proxy(victim, how) as proxy, Services(programs, folder / "services", proxy) as services:
        try:
            with Builder(programs, folder / "app", "--config-url", services.link, "--seed", "1") as builder:
                before, dump = services.outfits(), builder.do("wait idle")
                last = ""
                for step in tour():
                    if proxy.failed_request():
                        break
                    before, last = services.outfits(), dump["popup"] or ""
                    dump = builder.do(step, "wait idle")
                if dump["state"] in ("START", "INIT_USER"):
                    require(dump["popup"], "the start hangs without a popup")
                else:
                    dump = back_to_wardrobe(builder, dump)
                    dump = builder.do("drag .8 .5 .2 .5 .2", "wait idle")
                    require(dump["state"] == "WARDROBE", "the wardrobe is dead")
                stored = services.outfits().keys()
                lost = before.keys() - stored
                require(len(lost) <= ("Delete" in last), f"outfits were lost: {lost}")
                # A slot that shows as saved must be in the inventory, or it is gone at the next start; a delete whose
                # answer was cut off, too, is asked after.
                unknown = saved_ids(dump) - stored
                require(not unknown, f"shown as saved, but gone: {unknown}")
        except Finding as finding:
            raise Finding(f"{proxy.failed_request()}: {finding}") from None
        finally:
            proxy.shutdown()
        return len(proxy.requests)


WAYS = ("status", "drop", "truncate", "garbage")


def requests_cases(programs, ways):
    count = play_with_fault(programs, None, None)
    return [(play_with_fault, victim, how) for victim in range(count) for how in ways]


def play_monkey(programs, seed, size, actions):
    """A finding is played again from its seed, which must find it again."""
    try:
        play_monkey_once(programs, seed, size, actions)
    except Finding as finding:
        try:
            play_monkey_once(programs, seed, size, actions)
        except Finding as again:
            same = "" if str(again) == str(finding) else f", as: {again}"
            raise Finding(f"{finding}; found again from the same seed{same}") from None
        raise Finding(f"{finding}; but not again from the same seed") from None


def play_monkey_once(programs, seed, size, actions):
    with new_folder() as folder:
        with Builder(programs, folder, "--seed", str(seed), "--size", size) as builder:
            dump = builder.do("wait state WARDROBE", "wait idle", f"monkey {actions}", "wait idle")
        require_at_rest(dump)
        with Services(programs, folder) as services:
            require(saved_ids(dump) == services.outfits().keys(), "the saved slots are not the inventory's outfits")


def acknowledged_saves(folder):
    """The outfits that the services said they had stored, and that the builder has not asked to delete since."""
    asked, saved = {}, set()
    for line in (folder / "host.jsonl").read_text().splitlines() if (folder / "host.jsonl").exists() else []:
        with contextlib.suppress(json.JSONDecodeError):  # The last line may be cut off.
            entry = json.loads(line)
            if entry["name"] == "OnSendRESTRequest":
                guid, url = entry["args"][:2]
                asked[guid] = url
                saved.discard(url.partition("DeleteOutfit/")[2])
            elif entry["name"] == "FinishRESTRequest":
                guid, status, body = entry["args"][0].split("|", 2)
                if status == "Complete" and "AddOutfit" in asked[guid]:
                    saved.add(json.loads(body)["Id"].lower())
    return saved


def play_tour(builder):
    builder.send("wait idle", *(line for step in tour() for line in (step, "wait idle")))


def play_and_kill(programs, seconds):
    with new_folder() as folder:
        with Builder(programs, folder, "--seed", "1") as builder:
            play_tour(builder)
            time.sleep(seconds)
            kill(builder.process)
        expected = acknowledged_saves(folder)
        require(expected <= saved_ids(require_working_start(programs, folder)), "an acknowledged save is gone")


def kill_cases(programs):
    start = time.monotonic()
    with new_folder() as folder, Builder(programs, folder, "--seed", "1") as builder:
        play_tour(builder)
    length, chance = time.monotonic() - start, random.Random(1)
    return [(play_and_kill, round(chance.uniform(0, length), 3)) for _ in range(50)]


def start_damaged(programs, original, name, how):
    with new_folder() as folder:
        shutil.copytree(original, folder, dirs_exist_ok=True)
        contents = (folder / name).read_bytes()
        noise = random.Random(str(name)).randbytes(len(contents))  # The same noise each time, so a finding repeats.
        (folder / name).write_bytes(contents[: len(contents) // 2] if how == "cut" else noise)
        with Services(programs, folder / "services") as services:
            expected = services.outfits().keys()
            dump = require_working_start(programs, folder, "--config-url", services.link)
        require(saved_ids(dump) == expected, "the wardrobe has changed")


def caches_cases(programs, original):
    """After the tour, so that the caches hold the bundles of saved outfits as well as what the start needs."""
    with Services(programs, original / "services") as services:
        with Builder(programs, original, "--config-url", services.link, "--seed", "1") as builder:
            play_tour(builder)
    kept = ("services", "logs", "shared", "host.jsonl")
    names = sorted(file.relative_to(original) for file in original.rglob("*") if file.is_file())
    return [(start_damaged, original, name, how) for name in names if name.parts[0] not in kept for how in ("cut", "noise")]


BUNDLES = ("/bricks/", "/decorations/", "/stickersheets/")  # Those that the manifests give checksums for.


def cached_bundles(folder):
    return [file.read_bytes() for file in folder.rglob("*.bundle")]


def start_with_altered(programs, path):
    """The services' answer to `path` gets one entry more while the first start runs; the manifest stays as it is."""
    with new_folder() as folder, Proxy(alter=path) as proxy, Services(programs, folder / "services", proxy) as services:
        try:
            with Builder(programs, folder / "app", "--config-url", services.link, "--seed", "1") as builder:
                builder.do("wait state WARDROBE", "wait idle")
            require(proxy.altered, "the bundle was not asked for")
            require(not any(proxy.altered in bundle for bundle in cached_bundles(folder / "app")),
                    "the altered bundle was cached")
            log = (folder / "app/logs/builder.log").read_text(errors="replace")
            require("does not match its checksum" in log, "the altered bundle was not refused")

            proxy.alter, before = None, len(proxy.requests)
            require_working_start(programs, folder / "app", "--config-url", services.link, "--seed", "1")
            require(f"GET {path}" in proxy.requests[before:], "the next start did not fetch the genuine bundle")
            require(any(bundle.endswith(proxy.genuine) for bundle in cached_bundles(folder / "app")),
                    "the genuine bundle was not cached")
        finally:
            proxy.shutdown()


def checksums_cases(programs):
    with new_folder() as folder, Proxy() as proxy, Services(programs, folder / "services", proxy) as services:
        require_working_start(programs, folder / "app", "--config-url", services.link, "--seed", "1")
        proxy.shutdown()
    paths = sorted({request.split()[1] for request in proxy.requests if request.split()[1].startswith(BUNDLES)})
    return [(start_with_altered, path) for path in paths]


NEW_AVATAR = ("tap NewBricklingButton", "wait 0.1", "wait idle")
EDIT = ("tap EditOutfitButton", "wait state ITEM_EDITTING", "wait idle", "tap RandomizeOutfitButton", "wait idle")
DONE = ("tap DoneButton", "wait 1", "wait idle")
STAR = ("tap 0.24 0.2", "wait 0.1", "wait idle")  # Of the slot in focus.
DELETE = ("tap DeleteOutfitButton", "wait idle", "tap SecondButton", "wait 0.1", "wait idle")
# What comes before the write, the address that fails, the step that writes, and what the child does next as the popup
# says, which settles what the builder could not learn: the star of an avatar that is not saved yet, another try. (The
# popup of a new avatar tries again by itself.) An address of "inventory" makes the request that would tell what
# became of the write fail as well.
WRITES = {
    "new avatar": ((), "AddOutfit", NEW_AVATAR, ()),
    "new avatar, and the list": ((), "inventory", NEW_AVATAR, ()),
    "edited preset": (EDIT, "AddOutfit", DONE, STAR),
    "edited preset, and the list": (EDIT, "inventory", DONE, STAR),
    "edited avatar": (NEW_AVATAR + EDIT, "AddOutfit", DONE, STAR),
    "edited avatar, and the list": (NEW_AVATAR + EDIT, "inventory", DONE, STAR),
    "set profile": (NEW_AVATAR, "SetProfileOutfit", STAR, STAR),
    "set profile, and the list": (NEW_AVATAR, "inventory", STAR, STAR),
    "delete": (NEW_AVATAR, "DeleteOutfit", DELETE, DELETE),
    "delete, and the list": (NEW_AVATAR, "inventory", DELETE, DELETE),
    "delete profile": (NEW_AVATAR + STAR, "SetProfileOutfit", DELETE, DELETE),
}
ADDS = ("new avatar", "edited")
# Before the inventory carries the write out, and after: a status, a reset, half an answer, an empty one, noise, silence
# past the host's time-out. And a write that the inventory carries out only after the host has given up on it.
WRITE_WAYS = [f"{when}{how}" for when in ("", "stored-")
              for how in ("500", "drop", "truncate", "200", "garbage", "stall")] + ["late"]


def look(outfit):
    """What an outfit wears, leaving out what the inventory may write differently: the letter case of ids, slots, type
    and skin, the name, and the order in which an item carries the others."""
    def item(node):
        if not isinstance(node, dict) or not node:
            return ()
        carried = node.get("Item") or []
        carried = [carried] if isinstance(carried, dict) else carried
        return (str(node.get("Slot", "")).lower(), str(node.get("ItemId", "")).lower(),
                int(node.get("SubslotId") or 0), tuple(sorted(item(child) for child in carried)))

    return str(outfit.get("Type", "")).lower(), str(outfit.get("SkinMaterial", "")).lower(), item(outfit.get("Item"))


class OwnInventory:
    """The inventory of the builder's own services, asked directly, and the ids that it has ever issued."""

    def __init__(self, folder):
        self.folder = folder
        urls = (entry["args"][1] for entry in journal(folder) if entry["name"] == "OnSendRESTRequest")
        self.port = urllib.parse.urlparse(next(url for url in urls if "/inventory/" in url)).port
        self.issued = set()

    # Spelt so that a fault on the text "inventory" passes these by.
    def outfits(self):
        """The user's own, from the oldest: their ids in lower case, and what each wears."""
        status, reply = call(self.port, "GET", "/%69nventory/GetUserOutfits")
        require(status == 200, f"the inventory answers {status}")
        listed = json.loads(reply)["Outfits"]
        self.issued |= {outfit["Id"].lower() for outfit in listed}
        return [(outfit["Id"].lower(), look(outfit["OutfitDraft"])) for outfit in listed if outfit["UserCreated"]]

    def profile(self):
        status, reply = call(self.port, "GET", "/%69nventory/GetProfileOutfit")
        require(status == 200, f"the inventory answers {status}")
        return json.loads(reply)["Id"].lower() if reply else None

    def require_only_issued_ids(self):
        """Ids that the inventory gave the builder count as issued, as well as those that it lists."""
        asked = {}
        for entry in journal(self.folder):
            if entry["name"] == "OnSendRESTRequest":
                guid, url, method, body = entry["args"][:4]
                asked[guid] = url
                require("must_override" not in url + body, f"a made-up id went out: {method} {url} {body}")
                named = urllib.parse.unquote(url.partition("/DeleteOutfit/")[2])
                if "/SetProfileOutfit" in url or "/AddOutfit" in url:
                    named = json.loads(body).get("OutfitId", "")
                require(not named or named.lower() in self.issued, f"{method} {url} {body} names an unknown id")
            elif entry["name"] == "FinishRESTRequest":
                guid, status, body = entry["args"][0].split("|", 2)
                with contextlib.suppress(ValueError, KeyError, TypeError, AttributeError):
                    if status == "Complete" and "/AddOutfit" in asked[guid]:
                        self.issued.add(json.loads(body)["Id"].lower())
                    elif status == "Complete" and "/GetUserOutfits" in asked[guid]:
                        self.issued |= {outfit["Id"].lower() for outfit in json.loads(body)["Outfits"]}


def journal(folder):
    entries = []
    for line in (folder / "host.jsonl").read_text().splitlines():
        with contextlib.suppress(json.JSONDecodeError):  # The last line may be in the making.
            entries.append(json.loads(line))
    return entries


def require_as_held(dump, inventory, unsure=False):
    """The wardrobe's saved avatars of the user are the inventory's, each once and wearing what the inventory holds under
    its id. When the builder may be `unsure` of a write, which it had no way to learn, an avatar that it shows as unsaved
    may be in the inventory already: under an id of its own, even as the profile outfit, or in place of the saved
    version beside it; and an avatar that it was to delete may be gone. That lasts until the child has done what the
    popup said."""
    require_at_rest(dump)
    own = [slot for slot in dump["slots"] if slot["user"]]
    shown = {slot["id"].lower(): look(slot["wears"]) for slot in own if slot["saved"]}
    waiting = [look(slot["wears"]) for slot in own if not slot["saved"]]
    require(len(shown) == sum(slot["saved"] for slot in own), f"an avatar is shown twice: {sorted(shown)}")
    listed = inventory.outfits()
    held = dict(listed)
    require(len(held) == len(listed), f"the inventory lists an outfit twice: {[id for id, _ in listed]}")
    # While a popup stands, a new avatar's slot is still in the row, waiting for the popup's button to take it away.
    if dump["popup"]:
        return inventory.require_only_issued_ids()
    extra, gone = (set(held) - set(shown), set(shown) - set(held)) if unsure else (set(), set())
    require(len(extra) <= len(waiting) and len(gone) <= 1 and set(held) - extra == set(shown) - gone,
            f"the wardrobe shows {sorted(shown)} and {len(waiting)} unsaved, the inventory holds {sorted(held)}")
    for id in extra:
        require(held[id] in waiting, f"the inventory holds {id}, which the wardrobe shows nowhere")
    for id, wears in shown.items():
        require(id in gone or wears == held[id] or (unsure and held[id] in waiting),
                f"{id} wears other things in the wardrobe than in the inventory")
    starred = dump["slots"][dump["profileSlot"]]["id"].lower() if dump["profileSlot"] is not None else None
    profile = inventory.profile()
    require(starred == profile or unsure, f"the star is on {starred}, the profile outfit is {profile}")
    inventory.require_only_issued_ids()


def write_with_fault(programs, write, how):
    """The write fails once, and the child does as the popup says; then the avatar in focus is made the profile outfit
    and deleted, which names its id. The builder may be unsure of the write only until the child has done so."""
    before, address, act, settle = WRITES[write]
    unsure = address == "inventory" or how == "late"
    with new_folder() as folder, Builder(programs, folder, "--seed", "1") as builder:
        try:
            dump = builder.do("wait state WARDROBE", "wait idle", *before)
            inventory = OwnInventory(folder)
            require_as_held(dump, inventory)
            require_as_held(builder.do(f"fail {address} {how} {1 + (address == 'inventory')}", *act), inventory, unsure)
            # The popup's button of a new avatar tries again, which settles it.
            dump = back_to_wardrobe(builder, builder.do("fail none", "wait idle"))
            require_as_held(dump, inventory, unsure and bool(settle))
            for steps in (settle, STAR, DELETE) if settle else (STAR, DELETE):
                if not dump["slots"][dump["activeSlot"]]["user"]:
                    break  # A preset can be neither deleted nor wrongly named.
                require_as_held(builder.do(*steps), inventory)
                dump = back_to_wardrobe(builder, builder.do("wait idle"))
                require_as_held(dump, inventory)
        except Finding as finding:
            raise Finding(f"{write}, {how}: {finding}") from None


def writes_cases(ways):
    # An answer of 200 to a change of profile or a delete says that it was done, whatever its body.
    return [(write_with_fault, write, how) for write in WRITES for how in ways
            if how not in ("200", "garbage") or write.startswith(ADDS)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("run", choices=["requests", "monkey", "kill", "caches", "checksums", "writes"])
    parser.add_argument("--programs", type=Path, default=ROOT / "build/test/bin", help="default: the sanitized build")
    parser.add_argument("--sample", type=int, help="only this many of the cases, spread over all of them")
    parser.add_argument("--actions", type=int, default=2000, help="for each monkey")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--ways", default=",".join(WAYS), help="of failing a request, separated by commas")
    parser.add_argument("--write-ways", default=",".join(WRITE_WAYS), help="of failing a write, separated by commas")
    parser.add_argument("--pick", help="START:STOP:STEP, a slice of the cases, taken before --sample")
    options = parser.parse_args()
    programs = options.programs.resolve()

    with new_folder() as scratch:
        cases = {
            "requests": lambda: requests_cases(programs, [way for way in options.ways.split(",") if way in WAYS]),
            "monkey": lambda: [(play_monkey, seed, size, options.actions)
                               for seed in range(1, 21) for size in ("540x960", "1024x768")],
            "kill": lambda: kill_cases(programs),
            "caches": lambda: caches_cases(programs, scratch),
            "checksums": lambda: checksums_cases(programs),
            "writes": lambda: writes_cases([way for way in options.write_ways.split(",") if way in WRITE_WAYS]),
        }[options.run]()
        if options.pick:
            cases = cases[slice(*(int(part) if part else None for part in options.pick.split(":")))]
        total = len(cases)
        if options.sample and options.sample < total:
            cases = [cases[i * total // options.sample + i % min(4, total // options.sample)] for i in range(options.sample)]

        def holds(case):
            start = time.monotonic()
            try:
                case[0](programs, *case[1:])
                print(f"held {case[1:]} in {time.monotonic() - start:.0f} s", flush=True)
                return True
            except Finding as finding:
                print(f"FINDING {case[1:]}: {finding}", flush=True)
            except Exception as failure:  # The run goes on; a case that could not be played has not held.
                print(f"FINDING {case[1:]}: the run itself failed: {failure!r}", flush=True)
            return False

        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            held = sum(pool.map(holds, cases))
    print(f"{options.run}: {held} of {len(cases)} cases held (there are {total})")
    return held != len(cases)


if __name__ == "__main__":
    sys.exit(main())
